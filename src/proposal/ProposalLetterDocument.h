#pragma once

#include "legalrefs/LegalJurisdiction.h"

#include <QString>

namespace pvx {

// The reply letter being drafted. Its jurisdiction picks the letter's form (salutation, closing,
// date line).
struct ProposalLetterDocument
{
    QString senderName;
    QString senderAddress;
    QString senderContact;
    QString recipientName;
    QString recipientAddress;
    QString referenceNumber;
    QString subject;
    QString bodyText;
    LegalJurisdiction jurisdiction = LegalJurisdiction::hungary;
};

}  // namespace pvx

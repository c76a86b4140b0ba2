#pragma once

#include "legalrefs/LegalJurisdiction.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace pvx {

class Clock;

// Fixed texts per jurisdiction for the proposal workflow and its letters. None of them follows the
// UI language: a letter's frame follows the letter's jurisdiction.

// A flag or symbol, a space and the Hungarian name ("🇭🇺 Magyarország").
QString flagLabel(LegalJurisdiction jurisdiction);

QString letterReferenceLabel(LegalJurisdiction jurisdiction);
QString letterSubjectLabel(LegalJurisdiction jurisdiction);
QString letterSalutation(LegalJurisdiction jurisdiction);
QString letterClosing(LegalJurisdiction jurisdiction);

// The place and date line of a letter for today, in the clock's time zone ("Budapest, 2025.
// március 05." for Hungary, "05 marca 2025 r." for Poland, ...). Germany formats with the user's
// own locale, every other jurisdiction with a fixed one.
QString letterDateLine(LegalJurisdiction jurisdiction, const Clock &clock);

// The legal database's code of each member ("US", "HU", "DE", "GB", "PL", "RU", "INT"), in
// declaration order of the members. `usa` and `ucc` both give "US", so both present give it twice.
QStringList jurisdictionCodes(const QSet<LegalJurisdiction> &jurisdictions);

// The database code of one jurisdiction.
QString jurisdictionCode(LegalJurisdiction jurisdiction);

// Sorts ascending by raw value: germany, hungary, international, poland, russia, ucc, uk, usa.
void sortJurisdictions(QList<LegalJurisdiction> &jurisdictions);

}  // namespace pvx

#pragma once

#include "legalrefs/LegalCaseType.h"

#include <QString>
#include <QStringList>

namespace pvx {

class PromptManager;

// The case-type layer: a block of Hungarian instructions that tells the model what kind of case it
// faces, which database codes concern it, what to look for and how to structure the reply. The
// letter prompt carries it, and the case-type search reads its database-codes line.

// Marker of the database-codes line.
inline const QString caseTypeCodesMarker = QStringLiteral("ÉRINTETT ADATBÁZIS KÓDOK:");

// The block the program carries for the case type: lines joined by a line feed, none at the end.
QString builtInPromptLayer(LegalCaseType type);

// The active bundle's case schema for the case type whenever it has one, used unchanged even when
// empty; the built-in block otherwise. Main thread (it reads the prompt manager).
QString promptLayer(LegalCaseType type, const PromptManager &prompts);

// The database codes a layer names: the first line holding the marker, the marker removed, split
// at commas, each piece trimmed, empty pieces dropped. Spelling, case and full stops are kept.
// Empty when no line has the marker.
QStringList caseTypeDatabaseCodes(const QString &layer);

}  // namespace pvx

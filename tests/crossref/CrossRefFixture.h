#pragma once

#include "common/UserDefaults.h"
#include "crossref/GlossaryQueries.h"
#include "crossref/UCCCrossRefController.h"
#include "crossref/UCCCrossRefSearch.h"
#include "crossref/UCCCrossRefSources.h"
#include "crossref/UCCCrossRefViewState.h"
#include "legaldb/LegalDatabaseService.h"
#include "localization/InterfaceLanguage.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace pvx::test {

// The JSON Lines sources of a small legal database, as the builder reads them.
struct LegalSources
{
    QList<QJsonObject> jurisdictions;
    QList<QJsonObject> codes;
    // "US-UCC-9" -> its paragraph rows.
    QMap<QString, QList<QJsonObject>> paragraphs;
    QList<QJsonObject> glossary;
    // Lines of the cross-reference bridge (none: the database has an empty table).
    QList<QJsonObject> bridge;
};

QJsonObject jurisdiction(const QString &code);
QJsonObject legalCode(const QString &jurisdiction, const QString &code);
QJsonObject paragraph(const QString &code, const std::optional<QString> &number, const std::optional<QString> &title,
                      const QString &content);
// A line of the cross-reference bridge.
QJsonObject bridgeEntry(const QString &from, const QString &term, const QStringList &targets);
// An entry of a glossary category with the same text in every language; no related terms.
QJsonObject glossaryEntry(const QString &term, const QString &category, const QString &text);

// Writes the sources into `folder`/sources and builds `folder`/<name> with the real builder.
// Throws std::runtime_error with the builder's messages when it refuses.
QString buildLegalDatabase(const QString &folder, const QString &name, const LegalSources &sources);
// Drops tables of a built database (a database from elsewhere that lacks them).
void dropTables(const QString &path, const QStringList &tables);

// The sources most tests share: US codes CFR-12, UCC-9, UCC-1 and UCC-10, Hungarian paragraphs for
// the searches (two of 30 words with 6 and 5 English markers, one of 20), a Geneva text that lacks
// most articles and gives "1. cikk" twice, and a small glossary where "Res judicata" is not the best
// hit for its own name.
LegalSources standardSources();

// Words of a paragraph: `leading` first, then `markers` times "the", then filler up to `total`.
QString wordsWithMarkers(const QStringList &leading, int markers, int total);

// The window's state with its operations over one database, as the view makes them.
class CrossRefParts
{
public:
    CrossRefParts(const QString &folder, std::shared_ptr<DatabasePool> pool);
    ~CrossRefParts();

    UserDefaults defaults;
    InterfaceLanguage language;
    LegalDatabaseService database;
    UCCCrossRefViewState state;
    UCCCrossRefSources sources;
    UCCCrossRefSearch search;
    GlossaryQueries glossary;
    UCCCrossRefController controller;
};

// Waits until no read of the state runs; false on a time-out.
bool settle(UCCCrossRefViewState &state, int timeoutMs = 20000);

// Terms, codes and paragraph numbers of lists, for comparisons.
QStringList codesOf(const QList<LegalCode> &codes);
QStringList numbersOf(const QList<LegalParagraph> &paragraphs);
QStringList contentsOf(const QList<LegalParagraph> &paragraphs);
QStringList termsOf(const QList<LegalGlossaryEntry> &entries);

}  // namespace pvx::test

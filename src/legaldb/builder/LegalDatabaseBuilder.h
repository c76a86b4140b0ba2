#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace pvx {

// Builds the legal database from a schema file and folders of JSON Lines sources. Each folder may
// hold any of: jurisdictions.jsonl, codes.jsonl with paragraphs/<JURISDICTION>-<code>.jsonl,
// glossary.jsonl, case_patterns.jsonl and crossref_bridge.jsonl. Folders are read in the order given and rows keep the
// order of their files, so the same inputs always give the same file, byte for byte.
class LegalDatabaseBuilder
{
public:
    class Failure : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Counts
    {
        int jurisdictions = 0;
        int codes = 0;
        int paragraphs = 0;
        int glossaryTerms = 0;
        int casePatterns = 0;
        int bridgeTerms = 0;
    };

    LegalDatabaseBuilder(QString schemaPath, QStringList sourceFolders);
    ~LegalDatabaseBuilder();

    // The glossary is always refused when a term repeats (compared in lower case after NFC), a
    // category is not one of the glossary's eleven, a text is not in NFC, or a related term names
    // no entry or the entry itself. A complete glossary (the shipped one) must also give all four
    // translations and descriptions of every entry; test sources may leave some out, as a database
    // from elsewhere may, so that reading absent values stays covered.
    void setRequireCompleteGlossary(bool require) { m_requireCompleteGlossary = require; }

    // Writes the database to outputPath (through a temporary file next to it, renamed at the
    // end, so an interrupted build leaves no half-written database behind). Throws Failure.
    Counts build(const QString &outputPath);

private:
    void exec(const QString &sql);
    sqlite3_stmt *prepare(const char *sql);
    void insertJurisdictions(const QString &folder);
    void insertCodes(const QString &folder);
    void insertParagraphs(const QString &file, const QString &code, qint64 codeId);
    void insertGlossary(const QString &folder);
    void checkRelatedTerms() const;
    void insertCasePatterns(const QString &folder);
    void insertCrossRefBridge(const QString &folder);
    void checkStep(sqlite3_stmt *statement, const QString &where);

    QString m_schemaPath;
    QStringList m_sources;
    sqlite3 *m_db = nullptr;
    Counts m_counts;
    QHash<QString, qint64> m_jurisdictionIds;
    bool m_requireCompleteGlossary = false;

    // What the related-term check needs of each glossary line, after every folder is read.
    struct GlossaryLine
    {
        QString where;
        QString termKey;
        QStringList relatedTerms;
    };
    QList<GlossaryLine> m_glossaryLines;
    QHash<QString, QString> m_glossaryTermLines;  // term key -> "file:line" of its entry
    QHash<QString, QString> m_bridgeTermLines;    // "language term" -> "file:line" of its entry
};

}  // namespace pvx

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
// glossary.jsonl and case_patterns.jsonl. Folders are read in the order given and rows keep the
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
    };

    LegalDatabaseBuilder(QString schemaPath, QStringList sourceFolders);
    ~LegalDatabaseBuilder();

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
    void insertCasePatterns(const QString &folder);
    void checkStep(sqlite3_stmt *statement, const QString &where);

    QString m_schemaPath;
    QStringList m_sources;
    sqlite3 *m_db = nullptr;
    Counts m_counts;
    QHash<QString, qint64> m_jurisdictionIds;
};

}  // namespace pvx

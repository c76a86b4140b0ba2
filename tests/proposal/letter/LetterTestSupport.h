#pragma once

// Set-up shared by the letter drafting tests (kept out of the Q_OBJECT test files): a fixture legal
// database with made-up paragraphs and precedent patterns, built by the project's builder.

#include "proposal/analysis/AnalysisTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace pvx::test {

// One made-up precedent pattern.
struct FixturePattern
{
    QString patternId;
    QString caseType;
    QString title;
    QString source;
    QString decisionEssence;
    std::optional<QString> keySentence;
};

#ifdef PVX_LEGALDB_BUILDER
inline QString buildLetterDatabase(const QTemporaryDir &dir, const QList<FixtureParagraph> &paragraphs,
                                   const QList<FixturePattern> &patterns)
{
    const QString source = dir.filePath(QStringLiteral("src"));
    if (!QDir().mkpath(source))
        return {};
    QFile file(source + QStringLiteral("/case_patterns.jsonl"));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (const FixturePattern &pattern : patterns) {
        const QJsonObject row{{"pattern_id", pattern.patternId},
                              {"case_type", pattern.caseType},
                              {"jurisdiction", "HU"},
                              {"title", pattern.title},
                              {"violation_pattern", "minta"},
                              {"hierarchy_conflict", "nincs"},
                              {"decision_essence", pattern.decisionEssence},
                              {"applicable_to", "mind"},
                              {"source", pattern.source},
                              {"key_sentence", pattern.keySentence ? QJsonValue(*pattern.keySentence) : QJsonValue()}};
        file.write(QJsonDocument(row).toJson(QJsonDocument::Compact) + '\n');
    }
    file.close();
    return buildLegalDatabase(dir, paragraphs);
}
#endif

}  // namespace pvx::test

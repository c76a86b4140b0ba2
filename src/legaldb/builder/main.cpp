// pvx_legaldb_builder --schema FILE --output FILE [--source FOLDER]... [--complete-glossary]
//
// Writes the prebuilt legal database from the schema and the JSON Lines folders, in the order
// given. A folder named with --optional-source is skipped when it does not exist (the statute data
// pack, which not every checkout has). --complete-glossary refuses a glossary entry without all four
// translations and descriptions (the shipped database is built with it).
#include "LegalDatabaseBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString schema;
    QString output;
    QStringList sources;
    bool completeGlossary = false;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--schema") && hasValue) {
            schema = args[++i];
        } else if (arg == QLatin1String("--output") && hasValue) {
            output = args[++i];
        } else if (arg == QLatin1String("--source") && hasValue) {
            sources.append(args[++i]);
        } else if (arg == QLatin1String("--complete-glossary")) {
            completeGlossary = true;
        } else if (arg == QLatin1String("--optional-source") && hasValue) {
            const QString folder = args[++i];
            if (QFileInfo(folder).isDir())
                sources.append(folder);
            else
                std::fprintf(stderr, "pvx_legaldb_builder: %s not found, building without it\n", qPrintable(folder));
        } else {
            std::fprintf(stderr,
                         "usage: pvx_legaldb_builder --schema FILE --output FILE [--source FOLDER]... "
                         "[--optional-source FOLDER]... [--complete-glossary]\n");
            return 2;
        }
    }
    if (schema.isEmpty() || output.isEmpty()) {
        std::fprintf(stderr, "pvx_legaldb_builder: --schema and --output are required\n");
        return 2;
    }

    QElapsedTimer timer;
    timer.start();
    try {
        pvx::LegalDatabaseBuilder builder(schema, sources);
        builder.setRequireCompleteGlossary(completeGlossary);
        const pvx::LegalDatabaseBuilder::Counts counts = builder.build(output);
        std::printf("%s: %d jurisdictions, %d codes, %d paragraphs, %d glossary terms, %d case patterns, "
                    "%d bridge terms (%lld ms)\n",
                    qPrintable(QFileInfo(output).fileName()), counts.jurisdictions, counts.codes, counts.paragraphs,
                    counts.glossaryTerms, counts.casePatterns, counts.bridgeTerms, static_cast<long long>(timer.elapsed()));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "pvx_legaldb_builder: %s\n", error.what());
        return 1;
    }
    return 0;
}

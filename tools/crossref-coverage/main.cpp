// pvx_crossref_coverage [--database FILE] [--sample N] [--seed S]
//
// Runs the cross-reference window's target search, as the window runs it (the same query, limit
// and filters), over every UCC section towards Hungarian law and over every Hungarian paragraph
// towards the UCC, once through the bridge and once with the sources' own words only, and prints
// how many sources find at least one counterpart, the time one search takes, and N UCC sections
// chosen at random with their first three targets.
#include "crossref/CrossRefBridge.h"
#include "crossref/UCCCrossRefSearch.h"
#include "legaldb/Database.h"
#include "legaldb/LegalDatabaseService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace pvx;
using Direction = UCCCrossRefDirection;

namespace {

// A paragraph to search from, paired with the name of the result row it is counted under.
struct Source
{
    LegalParagraph paragraph;
    QString group;  // "UCC", "Ptk Book 6", "Ptk", "other Hungarian"
};

// Results of one set of searches. The found count rises by one for a source with any target at
// all, however many it has, and there is one time per source, so the median is taken over sources.
struct Tally
{
    int sources = 0;
    int found = 0;
    QList<double> milliseconds;

    void print(const char *label) const
    {
        // Sorts a copy, because print is const and the times stay in the order they were measured.
        QList<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        // With an even count this takes the upper of the two middle values: four times give index
        // 2, the third smallest. No times at all give 0 instead of reading past the end.
        const double median = sorted.isEmpty() ? 0 : sorted.at(sorted.size() / 2);
        const double worst = sorted.isEmpty() ? 0 : sorted.last();
        std::printf("  %-40s %5d of %5d  (%5.1f %%)   median %6.2f ms, slowest %6.2f ms\n", label, found, sources,
                    sources ? 100.0 * found / sources : 0.0, median, worst);
    }
};

// Builds the query from the source, searches the opposite jurisdiction and filters what comes
// back; the time covers all three steps. The time is written on every normal return, but the terms
// only when the query had text, so a caller passing a list should pass an empty one.
QList<LegalParagraph> targetsOf(Database &db, const LegalParagraph &source, Direction direction,
                                const CrossRefBridge &bridge, double *milliseconds, QStringList *terms = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    const UCCCrossRefSearch::TargetQuery query = UCCCrossRefSearch::makeTargetQuery(source, direction);
    QList<LegalParagraph> kept;
    // A source that yields no query text never reaches the search. It returns an empty list and so
    // counts as a source without a counterpart.
    if (!query.text.isEmpty()) {
        // The jurisdiction is that of the targets, not of the source: a Hungarian paragraph looks
        // in US law, a UCC section in HU law.
        const QStringList jurisdictions{direction == Direction::huToUCC ? QStringLiteral("US") : QStringLiteral("HU")};
        const UCCCrossRefSearch::TargetsFound found =
            UCCCrossRefSearch::searchTargets(db, query, jurisdictions, bridge);
        kept = UCCCrossRefSearch::keptTargets(found.paragraphs, direction, direction == Direction::uccToHU);
        if (terms)
            *terms = found.terms;
    }
    *milliseconds = timer.nsecsElapsed() / 1e6;
    return kept;
}

// Joins code, number and title for printing. A missing number becomes an empty string, which
// leaves two spaces before the title.
QString label(const LegalParagraph &paragraph)
{
    return paragraph.legalCodeCode + QLatin1Char(' ') + paragraph.paragraphNumber.value_or(QString())
        + QStringLiteral(" ") + paragraph.title.value_or(QStringLiteral("(no title)"));
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString path = QStringLiteral(PVX_LEGALDB_SHIPPED);
    int sampleSize = 25;
    unsigned seed = 2026;
    const QStringList arguments = app.arguments();
    // Options are read as name and value pairs. A last option without a value is ignored, and an
    // unknown option is skipped together with its value. A sample or seed that is not a number
    // becomes 0.
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--database"))
            path = arguments[i + 1];
        else if (arguments[i] == QLatin1String("--sample"))
            sampleSize = arguments[i + 1].toInt();
        else if (arguments[i] == QLatin1String("--seed"))
            seed = arguments[i + 1].toUInt();
    }

    const std::shared_ptr<DatabasePool> pool = LegalDatabaseService::openReadOnly(path);
    // The whole report runs inside one read, and the value the lambda returns becomes the exit
    // status.
    return pool->read([&](Database &db) {
        const CrossRefBridge bridge = CrossRefBridge::read(db);
        // A default-constructed bridge serves the comparison run, so both runs go through exactly
        // the same code.
        const CrossRefBridge plain;
        std::printf("%s\n", qPrintable(path));
        if (bridge.isEmpty())
            std::printf("  (this database has no bridge table)\n");

        QList<Source> ucc;
        for (const LegalCode &code : LegalDatabaseService::legalCodesQuery(db, QStringLiteral("US"))) {
            // The US jurisdiction may hold other codes too; only those with this prefix count as
            // sources.
            if (!code.code.startsWith(QLatin1String("UCC-")))
                continue;
            for (const LegalParagraph &paragraph :
                 LegalDatabaseService::paragraphsQuery(db, code.code, QStringLiteral("US")))
                ucc.append({paragraph, QStringLiteral("UCC")});
        }
        QList<Source> hungarian;
        for (const LegalCode &code : LegalDatabaseService::legalCodesQuery(db, QStringLiteral("HU"))) {
            for (const LegalParagraph &paragraph :
                 LegalDatabaseService::paragraphsQuery(db, code.code, QStringLiteral("HU"))) {
                // The group is both the map key and the printed row name. For Ptk the number
                // decides: "6:22" goes to Book 6, while a paragraph without a number falls under
                // the other books.
                QString group = QStringLiteral("other Hungarian");
                if (code.code == QLatin1String("Ptk"))
                    group = paragraph.paragraphNumber.value_or(QString()).startsWith(QLatin1String("6:"))
                        ? QStringLiteral("Ptk Book 6")
                        : QStringLiteral("Ptk, other books");
                else if (code.code == QLatin1String("GENFI-1965"))
                    group = QStringLiteral("GENFI-1965");
                hungarian.append({paragraph, group});
            }
        }

        // The pairs hold pointers, so neither bridge is copied. Both passes walk the same sources
        // in the same order, which makes their rows comparable.
        for (const auto &[name, withBridge] :
             {std::pair{"through the bridge", &bridge}, std::pair{"own words only", &plain}}) {
            std::printf("\n%s\n", name);
            Tally toHungarian;
            // as_const keeps the loop from detaching the list, which would copy it if it were
            // shared.
            for (const Source &source : std::as_const(ucc)) {
                double ms = 0;
                const bool found = !targetsOf(db, source.paragraph, Direction::uccToHU, *withBridge, &ms).isEmpty();
                ++toHungarian.sources;
                toHungarian.found += found;
                toHungarian.milliseconds.append(ms);
            }
            toHungarian.print("UCC -> Magyar, UCC sections");
            QMap<QString, Tally> toUCC;
            Tally allHungarian;
            for (const Source &source : std::as_const(hungarian)) {
                double ms = 0;
                const bool found = !targetsOf(db, source.paragraph, Direction::huToUCC, *withBridge, &ms).isEmpty();
                // Each paragraph is counted twice, in its group and in the total. The map creates
                // an empty tally the first time a group appears, and nothing is inserted while the
                // pointer to it is in use.
                for (Tally *tally : {&toUCC[source.group], &allHungarian}) {
                    ++tally->sources;
                    tally->found += found;
                    tally->milliseconds.append(ms);
                }
            }
            // QMap walks its keys in code unit order, so capitals come first: GENFI-1965, then the
            // two Ptk rows, then "other Hungarian".
            for (auto tally = toUCC.constBegin(); tally != toUCC.constEnd(); ++tally)
                tally->print(qPrintable(QStringLiteral("Magyar -> UCC, ") + tally.key()));
            allHungarian.print("Magyar -> UCC, every Hungarian paragraph");
        }

        std::printf("\n%d UCC sections at random (seed %u), UCC -> Magyar, first three targets\n", sampleSize, seed);
        // The same seed over the same sections gives the same sample with the same standard
        // library; how std::shuffle draws its numbers is left to the implementation.
        std::mt19937 generator(seed);
        QList<Source> shuffled = ucc;
        std::shuffle(shuffled.begin(), shuffled.end(), generator);
        // Stops at the last section when the sample asks for more than there are; zero or a
        // negative size lists none.
        for (int i = 0; i < sampleSize && i < shuffled.size(); ++i) {
            double ms = 0;
            QStringList terms;
            // The sample is searched through the bridge only, and the measured time is dropped.
            const QList<LegalParagraph> targets =
                targetsOf(db, shuffled[i].paragraph, Direction::uccToHU, bridge, &ms, &terms);
            std::printf("%2d. %s\n    searched: %s\n", i + 1, qPrintable(label(shuffled[i].paragraph)),
                        qPrintable(terms.join(QStringLiteral(", "))));
            for (qsizetype t = 0; t < targets.size() && t < 3; ++t)
                std::printf("    %lld) %s\n", static_cast<long long>(t + 1), qPrintable(label(targets[t])));
            if (targets.isEmpty())
                std::printf("    (none)\n");
        }
        return 0;
    });
}

// Citation finding of the validity check (act titles, decree citations, well-known acts) and of the
// analysis (acts and decrees with their sections, code sections, articles) on hostile texts: long
// runs of digits or numerals, openings of a decree's date that never close, a section window full
// of digits. A pasted or recognised document may hold any of them, and neither the validity check
// nor the analysis may freeze on one. Each row also runs on an ordinary letter of the same size, so
// the hostile figure can be read against it.
//
// Bound: every row must stay under one second per run (the figures are milliseconds in a release
// build; before the scans were made linear, 36,000 digits took 45 s and 144 KB of unclosed
// openings 27 s). A row over the bound ends with an error naming it, so a run shows at once
// whether any input went back to quadratic time.
//
// The validity check looks its citations up in the shipped legal database, as the letter's check
// does (PVX_LEGALDB_SHIPPED; without it, every lookup fails at once and only the scan is timed).
#include "legaldb/LegalDatabaseService.h"
#include "legaldb/ValidityCheckService.h"
#include "proposal/analysis/CitationExtractor.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using pvx::LegalDatabaseService;
using pvx::ValidityCheckService;

constexpr double boundSeconds = 1.0;

struct Input
{
    const char *name;
    QString (*make)();
};

QString letterOf(qsizetype size)
{
    const QString sentence = QStringLiteral(
        "A felperes a 2013. évi V. törvény 6:519. § (1) bekezdése és a 12/2020. (II. 7.) Korm. rendelet 3. §-a "
        "alapján kéri a kár megtérítését; a Ptk. 6:521. §-a és az Alaptörvény XXVIII. cikk (1) bekezdése szerint. ");
    QString text;
    while (text.size() < size)
        text += sentence;
    return text;
}

// A section window of a title, filled with digits up to its end, again and again.
QString digitWindows()
{
    const QString block = QStringLiteral("2016. évi CL. törvény ") + QString(2990, u'1') + QStringLiteral(". § ");
    return block.repeated(144'000 / block.size() + 1);
}

const Input inputs[] = {
    {"36,000 digits", [] { return QString(36'000, u'7'); }},
    {"36,000 digits, then a decree", [] { return QString(36'000, u'7') + QStringLiteral("/2020. (I. 1.) X rendelet"); }},
    {"144 KB of unclosed \"1/2021. (\"", [] { return QStringLiteral("1/2021. (").repeated(16'000); }},
    {"144 KB of \"1/2021. (\", closed at the end",
     [] { return QStringLiteral("1/2021. (").repeated(16'000) + QStringLiteral(") x"); }},
    {"144 KB of decrees", [] { return QStringLiteral("1/2021. (I. 1.) X rendelet ").repeated(5'500); }},
    {"36,000 numerals, then an article", [] { return QString(36'000, u'X') + QStringLiteral(". cikk"); }},
    {"144 KB of digit-filled section windows", digitWindows},
    {"144 KB of white space after a number", [] { return QStringLiteral("12/2020.") + QString(144'000, u' '); }},
    {"ordinary letter, 144 KB", [] { return letterOf(144'000); }},
};
constexpr int inputCount = int(sizeof inputs / sizeof inputs[0]);

const QString &inputText(int which)
{
    static QStringList made;
    if (made.isEmpty()) {
        for (const Input &input : inputs)
            made << input.make();
    }
    return made.at(which);
}

LegalDatabaseService &legalDatabase()
{
    static LegalDatabaseService *service = [] {
        const QString shipped = QStringLiteral(PVX_LEGALDB_SHIPPED);
        if (!QFileInfo::exists(shipped))
            return new LegalDatabaseService(nullptr);
        return new LegalDatabaseService(LegalDatabaseService::openReadOnly(shipped));
    }();
    return *service;
}

const ValidityCheckService &validityCheck()
{
    static QTemporaryDir cacheFolder;
    static const ValidityCheckService *service = new ValidityCheckService(legalDatabase(), cacheFolder.path());
    return *service;
}

template<class Run>
void timeWithBound(benchmark::State &state, Run run)
{
    const int which = int(state.range(0));
    state.SetLabel(inputs[which].name);
    const QString &text = inputText(which);
    qsizetype found = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state)
        found = run(text);
    const double perRun = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()
        / double(state.iterations());
    state.counters["found"] = double(found);
    state.SetBytesProcessed(qint64(state.iterations()) * text.toUtf8().size());
    if (perRun > boundSeconds)
        state.SkipWithError("over the bound of one second per run");
}

void BM_ValidityCheck(benchmark::State &state)
{
    timeWithBound(state, [](const QString &text) { return validityCheck().extractCodeReferences(text).size(); });
}
BENCHMARK(BM_ValidityCheck)->DenseRange(0, inputCount - 1)->Unit(benchmark::kMillisecond);

void BM_DecreeCitations(benchmark::State &state)
{
    timeWithBound(state, [](const QString &text) { return ValidityCheckService::decreeCitations(text).size(); });
}
BENCHMARK(BM_DecreeCitations)->DenseRange(0, inputCount - 1)->Unit(benchmark::kMillisecond);

void BM_AnalysisCitations(benchmark::State &state)
{
    timeWithBound(state, [](const QString &text) { return pvx::extractCitations(text).size(); });
}
BENCHMARK(BM_AnalysisCitations)->DenseRange(0, inputCount - 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Throughput of legal reference detection and of the reference mapping on (a) the Hungarian Civil
// Code, read in place from the legal data pack, (b) a generated 5 MB mixed-language legal text and
// (c) hostile inputs of 1 MB each: punctuation-free words, long digit runs, thousands of "§" signs.
// Detection runs on every text block whenever the blocks are rebuilt, so it has to stay fast and
// close to linear whatever the text. Goal: at least 20 MB/s on (a) and (b), and no 1 MB input
// above one second.
//
// The growth series runs each kind of text ((a) repeated, (b), and a dense run of "§ 1 ") at 1, 2,
// 5 and 10 MB and prints the time per MB ("ms/MB"): for a linear detector the figure stays flat as
// the size grows.
//
// "MB" is 10^6 bytes of the text in UTF-8, the size the text has as a file; the "MB/s" counter
// shows it. The data pack is found through PARLAVOX_LEGAL_DATA or next to the source tree
// (../shared/legal-data); without it, the Civil Code rows are skipped.
#include "legalrefs/LegalReferenceEngine.h"
#include "legalrefs/LegalReferenceMappingEngine.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <map>
#include <mutex>

namespace {

using pvx::LegalJurisdiction;
using pvx::LegalReference;
using pvx::LegalReferenceEngine;
using pvx::LegalReferenceMappingEngine;

const LegalReferenceEngine &engine()
{
    static const LegalReferenceEngine instance;
    return instance;
}

QString legalDataFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("PARLAVOX_LEGAL_DATA");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    for (const char *relative : {"/../shared/legal-data", "/../../shared/legal-data"}) {
        const QString candidate = QDir::cleanPath(QStringLiteral(PVX_SOURCE_DIR) + QLatin1String(relative));
        if (QDir(candidate).exists())
            return candidate;
    }
    return {};
}

// The Civil Code as a lawyer's document quotes it: one block per section, headed by its citation
// ("Ptk. 6:519. § [title]") and then the text of the section as the data pack holds it. The
// headings give the detector and the mapping one citation per block on top of those in the text.
// Empty when the data pack is not there.
const QStringList &civilCodeBlocks()
{
    static const QStringList blocks = [] {
        QStringList result;
        const QString folder = legalDataFolder();
        if (folder.isEmpty())
            return result;
        QFile file(folder + QStringLiteral("/paragraphs/HU-Ptk.jsonl"));
        if (!file.open(QIODevice::ReadOnly))
            return result;
        while (!file.atEnd()) {
            const QJsonObject row = QJsonDocument::fromJson(file.readLine()).object();
            if (row.isEmpty())
                continue;
            QString block = QStringLiteral("Ptk. ") + row.value(QLatin1String("paragraph_number")).toString()
                + QStringLiteral(". §");
            const QString title = row.value(QLatin1String("title")).toString();
            if (!title.isEmpty())
                block += QStringLiteral(" [") + title + u']';
            block += u'\n' + row.value(QLatin1String("content")).toString();
            result << block;
        }
        return result;
    }();
    return blocks;
}

const QString &civilCodeText()
{
    static const QString text = civilCodeBlocks().join(QStringLiteral("\n\n"));
    return text;
}

// Sentences of the kinds a lawyer's inbox holds, in Hungarian, German, English, Polish and
// Russian, each with or without citations; picked with a fixed seed so every run measures the
// same text.
const QStringList &mixedSentences()
{
    static const QStringList sentences = {
        QStringLiteral(
            u"A felperes a Ptk. 6:519. §-a alapján kártérítést követel, mert a szerződést az alperes megszegte."),
        QStringLiteral(u"Az ítélet ellen a kézbesítéstől számított tizenöt napon belül fellebbezésnek van helye."),
        QStringLiteral(u"A bíróság a § 12/A (3) bekezdése szerint járt el, és a határidőt meghosszabbította."),
        QStringLiteral(u"Ptk 6:22 szerint az elévülési idő öt év; ezt az alperes vitatta."),
        QStringLiteral(u"Der Kläger stützt seinen Anspruch auf BGB § 823a sowie auf § 280 Abs. 1 BGB."),
        QStringLiteral(u"Die Frist beginnt mit der Zustellung des Urteils und endet nach einem Monat."),
        QStringLiteral(
            u"Nach Art. 6(1) der Verordnung ist die Verarbeitung nur rechtmäßig, wenn eine Bedingung erfüllt ist."),
        QStringLiteral(u"The holder in due course is protected under UCC § 3-104 and UCC 3-302."),
        QStringLiteral(u"Processing was unlawful under GDPR Art. 6(1) and the Data Protection Act 2018."),
        QStringLiteral(u"The tenant relied on the Landlord and Tenant Act 1985 in the county court."),
        QStringLiteral(u"The parties agreed that the contract shall be governed by the laws of England and Wales."),
        QStringLiteral(u"Powód wywodzi roszczenie z k.c. art. 415 oraz z art. 471 kodeksu cywilnego."),
        QStringLiteral(u"Sąd oddalił powództwo w całości i obciążył powoda kosztami postępowania."),
        QStringLiteral(u"Истец ссылается на ГК РФ 10 и на статью 309 Гражданского кодекса."),
        QStringLiteral(u"По смыслу GK RF st. 15 убытки подлежат возмещению в полном объеме, GPK 131 и APK 125."),
        QStringLiteral(u"Суд установил, что ответчик не исполнил обязательство в установленный срок."),
        QStringLiteral(u"See Article 17 of the Convention and § 5 of the implementing act."),
        QStringLiteral(u"A szerződő felek megállapodnak, hogy a vitás kérdéseket tárgyalás útján rendezik 😀."),
    };
    return sentences;
}

QString generatedMixedText(qsizetype utf8Bytes)
{
    const QStringList &sentences = mixedSentences();
    quint32 state = 20260216;
    const auto nextRandom = [&state](quint32 bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    QString text;
    qsizetype size = 0;
    while (size < utf8Bytes) {
        const QString &sentence =
            sentences.at(static_cast<qsizetype>(nextRandom(static_cast<quint32>(sentences.size()))));
        const QString separator = nextRandom(5) == 0 ? QStringLiteral("\n\n") : QStringLiteral(" ");
        text += sentence + separator;
        size += sentence.toUtf8().size() + separator.size();
    }
    return text;
}

const QString &mixedText()
{
    static const QString text = generatedMixedText(5'000'000);
    return text;
}

// The same text cut into blocks of a few sentences, as the reader pipeline holds it.
const QStringList &mixedBlocks()
{
    static const QStringList blocks = mixedText().split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    return blocks;
}

QString repeatedToSize(const QString &unit, qsizetype utf8Bytes)
{
    const qsizetype unitBytes = unit.toUtf8().size();
    return unit.repeated(std::max<qsizetype>(1, utf8Bytes / unitBytes));
}

// A megabyte of English-looking words without punctuation or digits: the run of words that the
// act rule ("… Act 2018") would otherwise have to walk again from every word.
QString punctuationFreeWords()
{
    const QStringList words = {QStringLiteral("the"),    QStringLiteral("court"),   QStringLiteral("held"),
                               QStringLiteral("that"),   QStringLiteral("parties"), QStringLiteral("act"),
                               QStringLiteral("agreed"), QStringLiteral("under"),   QStringLiteral("contract"),
                               QStringLiteral("Act"),    QStringLiteral("article"), QStringLiteral("gk")};
    quint32 state = 7;
    QString text;
    while (text.size() < 1'000'000) {
        state = state * 1664525u + 1013904223u;
        text += words.at(static_cast<qsizetype>((state >> 8) % words.size())) + u' ';
    }
    return text;
}

const char *const hostileNames[] = {
    "words_no_punctuation", "section_sign_digit_run", "article_digit_run_x", "section_signs_only",
    "section_sign_space",   "section_sign_1",         "gk_then_spaces",      "gk_rf_st_repeated",
    "hungarian_words",      "words_then_act_year",
};
constexpr int hostileCount = static_cast<int>(std::size(hostileNames));

const QString &hostile(int which)
{
    static const QList<QString> texts = [] {
        QList<QString> result;
        result << punctuationFreeWords();
        result << QStringLiteral(u"§ ") + QString(1'000'000, u'7');
        result << QStringLiteral(u"art. ") + QString(999'000, u'1') + u'x';
        result << repeatedToSize(QStringLiteral(u"§"), 1'000'000);
        result << repeatedToSize(QStringLiteral(u"§ "), 1'000'000);
        result << repeatedToSize(QStringLiteral(u"§ 1 "), 1'000'000);
        result << QStringLiteral(u"gk") + QString(999'000, u' ') + u'x';
        result << repeatedToSize(QStringLiteral(u"gk rf st "), 1'000'000);
        result << repeatedToSize(QStringLiteral(u"árvíztűrő tükörfúrógép "), 1'000'000);
        // One run of a megabyte of words that does end in an act: a single match as long as the text.
        result << punctuationFreeWords() + QStringLiteral("Act 2018");
        Q_ASSERT(result.size() == hostileCount);
        return result;
    }();
    return texts.at(which);
}

void setThroughput(benchmark::State &state, qsizetype utf8Bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * utf8Bytes);
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * utf8Bytes / 1e6, benchmark::Counter::kIsRate);
}

qsizetype utf8Size(const QStringList &blocks)
{
    qsizetype size = 0;
    for (const QString &block : blocks)
        size += block.toUtf8().size();
    return size;
}

void detectWhole(benchmark::State &state, const QString &text)
{
    if (text.isEmpty()) {
        state.SkipWithError("legal data pack not found (set PARLAVOX_LEGAL_DATA)");
        return;
    }
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<LegalReference> references = engine().detectReferences(text);
        found = references.size();
        benchmark::DoNotOptimize(references.constData());
    }
    state.counters["references"] = static_cast<double>(found);
    setThroughput(state, text.toUtf8().size());
}

void detectBlocks(benchmark::State &state, const QStringList &blocks)
{
    if (blocks.isEmpty()) {
        state.SkipWithError("legal data pack not found (set PARLAVOX_LEGAL_DATA)");
        return;
    }
    for (auto _ : state) {
        for (const QString &block : blocks)
            benchmark::DoNotOptimize(engine().detectReferences(block).constData());
    }
    setThroughput(state, utf8Size(blocks));
}

// The mapping as the reader pipeline runs it: the references of every block, source hungary,
// target usa. Throughput is counted against the text the references came from.
void mapBlocks(benchmark::State &state, const QStringList &blocks)
{
    if (blocks.isEmpty()) {
        state.SkipWithError("legal data pack not found (set PARLAVOX_LEGAL_DATA)");
        return;
    }
    QList<QList<LegalReference>> references;
    for (const QString &block : blocks)
        references << engine().detectReferences(block);
    const LegalReferenceMappingEngine mapper;
    qsizetype items = 0;
    for (auto _ : state) {
        const auto result = mapper.buildMapping(references, LegalJurisdiction::hungary, {LegalJurisdiction::usa});
        items = result.mapping.size();
        benchmark::DoNotOptimize(result.aggregates.constData());
    }
    state.counters["items"] = static_cast<double>(items);
    setThroughput(state, utf8Size(blocks));
}

void BM_CivilCode_Detect(benchmark::State &state)
{
    detectWhole(state, civilCodeText());
}
BENCHMARK(BM_CivilCode_Detect)->Unit(benchmark::kMillisecond);

void BM_CivilCode_DetectPerBlock(benchmark::State &state)
{
    detectBlocks(state, civilCodeBlocks());
}
BENCHMARK(BM_CivilCode_DetectPerBlock)->Unit(benchmark::kMillisecond);

void BM_CivilCode_Mapping(benchmark::State &state)
{
    mapBlocks(state, civilCodeBlocks());
}
BENCHMARK(BM_CivilCode_Mapping)->Unit(benchmark::kMillisecond);

void BM_Mixed5MB_Detect(benchmark::State &state)
{
    detectWhole(state, mixedText());
}
BENCHMARK(BM_Mixed5MB_Detect)->Unit(benchmark::kMillisecond);

void BM_Mixed5MB_DetectPerBlock(benchmark::State &state)
{
    detectBlocks(state, mixedBlocks());
}
BENCHMARK(BM_Mixed5MB_DetectPerBlock)->Unit(benchmark::kMillisecond);

void BM_Mixed5MB_Mapping(benchmark::State &state)
{
    mapBlocks(state, mixedBlocks());
}
BENCHMARK(BM_Mixed5MB_Mapping)->Unit(benchmark::kMillisecond);

void BM_Hostile_Detect(benchmark::State &state)
{
    const int which = static_cast<int>(state.range(0));
    state.SetLabel(hostileNames[which]);
    detectWhole(state, hostile(which));
}
BENCHMARK(BM_Hostile_Detect)->DenseRange(0, hostileCount - 1)->Unit(benchmark::kMillisecond);

// --- growth series ------------------------------------------------------------------------------

const char *const growthKinds[] = {"civil_code", "mixed", "section_sign_1"};
constexpr int growthKindCount = static_cast<int>(std::size(growthKinds));

// About `utf8Bytes` of the kind (at least that much), made of whole blocks, sentences or
// citations, so none is cut.
QString growthText(int kind, qsizetype utf8Bytes)
{
    switch (kind) {
    case 0: {
        // The Civil Code's blocks, from the first again after the last, up to the size.
        const QStringList &blocks = civilCodeBlocks();
        if (blocks.isEmpty())
            return {};
        QStringList parts;
        qsizetype size = 0;
        for (qsizetype i = 0; size < utf8Bytes; ++i) {
            const QString &block = blocks.at(i % blocks.size());
            parts << block;
            size += block.toUtf8().size() + 2;
        }
        return parts.join(QStringLiteral("\n\n"));
    }
    case 1:
        return generatedMixedText(utf8Bytes);
    default:
        return repeatedToSize(QStringLiteral(u"§ 1 "), utf8Bytes);
    }
}

const QString &cachedGrowthText(int kind, int megabytes)
{
    static std::mutex mutex;
    static std::map<std::pair<int, int>, QString> texts;
    const std::lock_guard lock(mutex);
    auto found = texts.find({kind, megabytes});
    if (found == texts.end())
        found =
            texts.emplace(std::make_pair(kind, megabytes), growthText(kind, qsizetype(megabytes) * 1'000'000)).first;
    return found->second;
}

void BM_Growth_Detect(benchmark::State &state)
{
    const int kind = static_cast<int>(state.range(0));
    const int megabytes = static_cast<int>(state.range(1));
    const QString &text = cachedGrowthText(kind, megabytes);
    state.SetLabel(QStringLiteral("%1 %2 MB").arg(QLatin1String(growthKinds[kind])).arg(megabytes).toStdString());
    if (text.isEmpty()) {
        state.SkipWithError("legal data pack not found (set PARLAVOX_LEGAL_DATA)");
        return;
    }
    const double utf8Megabytes = static_cast<double>(text.toUtf8().size()) / 1e6;
    qsizetype found = 0;
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const QList<LegalReference> references = engine().detectReferences(text);
        spent += std::chrono::steady_clock::now() - started;
        found = references.size();
        benchmark::DoNotOptimize(references.constData());
    }
    const double milliseconds = std::chrono::duration<double, std::milli>(spent).count();
    state.counters["ms/MB"] = milliseconds / static_cast<double>(state.iterations()) / utf8Megabytes;
    state.counters["references"] = static_cast<double>(found);
    setThroughput(state, text.toUtf8().size());
}
BENCHMARK(BM_Growth_Detect)
    ->ArgsProduct({benchmark::CreateDenseRange(0, growthKindCount - 1, 1), {1, 2, 5, 10}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

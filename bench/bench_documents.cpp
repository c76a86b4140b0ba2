// Regression benchmark of document text extraction: our code runs warm inside this process (four
// threads, recognition models already loaded), timed beside the reference tools run as child
// processes. The ratios it prints compare unlike things and only show a change in our code from one
// run to the next; the like-for-like comparison, process against process, is bench/compare.
//   - the text layer of a 200-page PDF: extractPDFText against `pdftotext` (poppler-utils);
//   - one scanned A4 page: TextRecognizer on the page image, and the whole scanned-PDF route
//     (draw at 2 pixels per point, then recognise), against the `tesseract` command-line tool on
//     the same image with the same languages and engine.
#include "documents/DocumentText.h"
#include "platform/TextRecognizer.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString path(const QString &name)
{
    return workDir().filePath(name);
}

QString legalLine(int page, int line)
{
    static const char *const words[] = {"szerződés", "contract",  "kötelezettség", "Vertrag",        "határidő",
                                        "umowa",     "bíróság",   "liability",     "Frist",          "zobowiązanie",
                                        "felek",     "agreement", "kártérítés",    "Schadensersatz", "termin"};
    QString text = QStringLiteral("%1.%2. §").arg(page + 1).arg(line + 1);
    for (int w = 0; w < 9; ++w)
        text += u' ' + QString::fromUtf8(words[(page * 7 + line * 3 + w) % 15]);
    return text;
}

// 200 A4 pages of 45 lines of text each, made once.
const QString &textPdf()
{
    static const QString file = [] {
        const QString name = path(QStringLiteral("text-200.pdf"));
        QPdfWriter writer(name);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(72);
        QPainter painter(&writer);
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(11);
        painter.setFont(font);
        for (int page = 0; page < 200; ++page) {
            if (page > 0)
                writer.newPage();
            for (int line = 0; line < 45; ++line)
                painter.drawText(20, 40 + line * 16, legalLine(page, line));
        }
        painter.end();
        return name;
    }();
    return file;
}

// A scanned A4 page at 144 dpi (2 pixels per point): 30 lines of text as pixels only; written as
// PNG for the command-line tool and as an image-only PDF for the scanned-PDF route.
const QImage &scannedPage()
{
    static const QImage image = [] {
        QImage page(1191, 1684, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(24);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int line = 0; line < 30; ++line)
            painter.drawText(100, 140 + line * 44, legalLine(3, line));
        painter.end();
        page.save(path(QStringLiteral("scan.png")));

        QPdfWriter writer(path(QStringLiteral("scan.pdf")));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(72);
        QPainter pdf(&writer);
        pdf.drawImage(QRectF(0, 0, 595.28, 841.89), page);
        pdf.end();
        return page;
    }();
    return image;
}

QByteArray runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return process.readAllStandardOutput();
}

void BM_ExtractPDFText200Pages(benchmark::State &state)
{
    const QString file = textPdf();
    qsizetype characters = 0;
    for (auto _ : state) {
        const QString text = pvx::extractPDFText(file);
        characters = text.size();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["chars"] = double(characters);
}
BENCHMARK(BM_ExtractPDFText200Pages)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReferencePdftotext200Pages(benchmark::State &state)
{
    const QString file = textPdf();
    qsizetype bytes = 0;
    for (auto _ : state) {
        bytes = runTool(QStringLiteral("pdftotext"),
                        {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")})
                    .size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ReferencePdftotext200Pages)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RecognizeScannedPage(benchmark::State &state)
{
    const QImage &page = scannedPage();
    const pvx::TextRecognizer recognizer;
    for (auto _ : state)
        benchmark::DoNotOptimize(recognizer.recognize(page, 144));
}
BENCHMARK(BM_RecognizeScannedPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExtractScannedPdfPage(benchmark::State &state)
{
    scannedPage();
    const QString file = path(QStringLiteral("scan.pdf"));
    for (auto _ : state)
        benchmark::DoNotOptimize(pvx::extractPDFText(file));
}
BENCHMARK(BM_ExtractScannedPdfPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReferenceTesseractCli(benchmark::State &state)
{
    scannedPage();
    const QString file = path(QStringLiteral("scan.png"));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            runTool(QStringLiteral("tesseract"),
                    {file, QStringLiteral("-"), QStringLiteral("-l"), pvx::TextRecognizer::builtInLanguages(),
                     QStringLiteral("--oem"), QStringLiteral("1"), QStringLiteral("--dpi"), QStringLiteral("144")}));
}
BENCHMARK(BM_ReferenceTesseractCli)->Unit(benchmark::kMillisecond)->Iterations(3);

// Remembers the mean wall time of every benchmark so the ratios can be printed afterwards.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.iterations > 0)
                seconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void printRatio(const RatioReporter &reporter, const char *ours, const char *reference)
{
    const auto a = reporter.seconds.find(ours);
    const auto b = reporter.seconds.find(reference);
    if (a == reporter.seconds.end() || b == reporter.seconds.end() || b->second <= 0)
        return;
    std::printf("%-30s / %-30s = %.2fx\n", ours, reference, a->second / b->second);
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for the generated documents
    benchmark::Initialize(&argc, argv);
    for (const char *tool : {"pdftotext", "tesseract"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            std::fprintf(stderr, "%s is not installed: its comparison is skipped\n", tool);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nIn-process ratios (warm, not like for like; bench/compare measures the goals):\n");
    printRatio(reporter, "BM_ExtractPDFText200Pages", "BM_ReferencePdftotext200Pages");
    printRatio(reporter, "BM_RecognizeScannedPage", "BM_ReferenceTesseractCli");
    printRatio(reporter, "BM_ExtractScannedPdfPage", "BM_ReferenceTesseractCli");
    benchmark::Shutdown();
    return 0;
}

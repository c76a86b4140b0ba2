// pvx_bench_inputs FOLDER [--quick]
//
// Writes the inputs the process comparisons of bench/compare run on, so that both sides of every
// comparison read the same files:
//   text-200.pdf          200 A4 pages of 45 text lines each (a text layer)
//   scan.png, scan.pdf    one A4 page scanned at 144 dpi (pixels only), as an image and as a PDF
//   speech60-48k.m4a      60 minutes of speech-like AAC at 48 kHz (120 s chunks can be copied)
//   speech10-48k.m4a      the same for 10 minutes, to see whether memory grows with the length
//   speech10-44k.m4a      10 minutes at 44.1 kHz (120 s is no whole number of frames: re-encoded)
//   speech60-44k.m4a      60 minutes at 44.1 kHz mono, a long dictation for the voice filter
//   parts/part_NNN.mp3    30 MP3 speech parts of 15 to 27 s, and parts.txt listing them for ffmpeg
//   mixed-5MB.txt         5 MB of generated mixed-language legal sentences, as bench_legalrefs uses
//   civil-code.txt        the Hungarian Civil Code from the legal data pack, when it is found
// --quick makes the long recording 20 minutes instead of 60 (for a trial run of the script).
#include "platform/MediaSynth.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <stdexcept>

namespace {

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

void writeTextPdf(const QString &file)
{
    QPdfWriter writer(file);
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
}

void writeScannedPage(const QString &png, const QString &pdf)
{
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
    if (!page.save(png))
        throw std::runtime_error("cannot write the scanned page");

    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter drawing(&writer);
    drawing.drawImage(QRectF(0, 0, 595.28, 841.89), page);
    drawing.end();
}

void writeSpeech(const QString &file, double seconds, int rate)
{
    pvx::MediaSynth::Tone speech;
    speech.shape = pvx::MediaSynth::Shape::speechLike;
    speech.channels = 1;
    speech.sampleRate = rate;
    speech.seconds = seconds;
    pvx::MediaSynth::writeAudio(file, speech);
}

void writeParts(const QString &folder)
{
    QDir().mkpath(folder + QStringLiteral("/parts"));
    QFile list(folder + QStringLiteral("/parts.txt"));
    if (!list.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the part list");
    for (int i = 0; i < 30; ++i) {
        const QString part = folder + QStringLiteral("/parts/part_%1.mp3").arg(i, 3, 10, QLatin1Char('0'));
        writeSpeech(part, 15 + (i % 7) * 2, 24000);
        list.write("file '" + part.toUtf8() + "'\n");
    }
}

// The same sentences, seed and separators as the mixed text of bench_legalrefs, so the MB/s of a
// whole process can be set beside the in-process figure.
QString mixedText(qsizetype utf8Bytes)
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

// The Civil Code one block per section ("Ptk. 6:519. § [title]" and the section's text), blocks
// joined by blank lines, as bench_legalrefs builds it. Empty without the data pack.
QString civilCodeText()
{
    const QString folder = legalDataFolder();
    if (folder.isEmpty())
        return {};
    QFile file(folder + QStringLiteral("/paragraphs/HU-Ptk.jsonl"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList blocks;
    while (!file.atEnd()) {
        const QJsonObject row = QJsonDocument::fromJson(file.readLine()).object();
        if (row.isEmpty())
            continue;
        QString block =
            QStringLiteral("Ptk. ") + row.value(QLatin1String("paragraph_number")).toString() + QStringLiteral(". §");
        const QString title = row.value(QLatin1String("title")).toString();
        if (!title.isEmpty())
            block += QStringLiteral(" [") + title + u']';
        block += u'\n' + row.value(QLatin1String("content")).toString();
        blocks << block;
    }
    return blocks.join(QStringLiteral("\n\n"));
}

void writeText(const QString &file, const QString &text)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write a text input");
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for the generated documents
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: pvx_bench_inputs FOLDER [--quick]\n");
        return 2;
    }
    const QString folder = args.first();
    const bool quick = args.contains(QStringLiteral("--quick"));
    try {
        QDir().mkpath(folder);
        const auto file = [&folder](const char *name) { return folder + u'/' + QLatin1String(name); };
        QElapsedTimer timer;
        timer.start();
        writeTextPdf(file("text-200.pdf"));
        writeScannedPage(file("scan.png"), file("scan.pdf"));
        writeSpeech(file("speech60-48k.m4a"), quick ? 1200 : 3600, 48000);
        writeSpeech(file("speech10-48k.m4a"), 600, 48000);
        writeSpeech(file("speech10-44k.m4a"), 600, 44100);
        writeSpeech(file("speech60-44k.m4a"), quick ? 1200 : 3600, 44100);
        writeParts(folder);
        writeText(file("mixed-5MB.txt"), mixedText(5'000'000));
        const QString civilCode = civilCodeText();
        if (!civilCode.isEmpty())
            writeText(file("civil-code.txt"), civilCode);
        else
            std::fprintf(stderr, "legal data pack not found (set PARLAVOX_LEGAL_DATA): no Civil Code input\n");
        std::fprintf(stderr, "inputs written in %.1f s\n", double(timer.elapsed()) / 1000.0);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "pvx_bench_inputs: %s\n", error.what());
        return 1;
    }
    return 0;
}

// Writes a small seed corpus for every fuzz target into <folder>/<target>/: a few well-formed
// inputs of each kind, made here by code, so the fuzzers start from the shapes they must handle.
// All texts are invented.
//
//   fuzz_seeds <folder>
#include "documents/KWZipWriter.h"
#include "platform/MediaSynth.h"
#include "proposal/ExtractedLegalParagraph.h"
#include "proposal/LegalAnalysisCheckpoint.h"
#include "proposal/ProposalSchema.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QString root;

void write(const QString &target, const QString &name, const QByteArray &bytes)
{
    const QString folder = QDir(root).filePath(target);
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

QByteArray compact(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

void promptBundles()
{
    const QByteArray bundle =
        R"({"bundleVersion":3,"updatedAt":"2025-01-31","releaseName":"Próba","releaseNotes":null,)"
        R"("engineVersion":1,"outputFormat":"json","prompts":{"criminal":{"schema":"{}","letterSystemPromptHU":"Írj levelet.",)"
        R"("caseTypeLayer":null},"unknownCase":{}},"global":{"ocrUserPrompt":"Olvasd el.",)"
        R"("tenyallasUserTemplate":"Tények: {{DOCUMENT}}","bizonyitekokUserTemplate":" "}})";
    write("promptBundle", "bundle.json", bundle);
    write("promptBundle", "history.json", "[" + bundle + R"(,{"bundleVersion":1e0,"updatedAt":"","prompts":{}}])");
    write("promptBundle", "wrong-type.json", R"({"bundleVersion":"2","updatedAt":"x","prompts":[]})");
}

void aiReplies()
{
    write("aiReplies", "claude.json",
          R"({"content":[{"type":"text","text":"```json\n{\"a\": 1}\n```"}],"stop_reason":"end_turn"})");
    write("aiReplies", "openai.json", R"({"choices":[{"message":{"content":"Válasz: {\"b\": [1, 2]} vége"}}]})");
    write("aiReplies", "transcript.json", R"({"text":"Tisztelt Bíróság!"})");
    write("aiReplies", "transcript.txt", "Egyszerű átirat szövege.");
    write("aiReplies", "fenced.txt", "```json\r\n{\"x\": \"y\"}\n```");
    write("aiReplies", "error.json", R"({"error":{"message":"rate limited"}})");
}

void proposalRecords()
{
    pvx::JurisdictionMatch match;
    match.code = QStringLiteral("BGB § 823");
    match.title = QStringLiteral("Beispiel");
    match.content = QStringLiteral("Beispieltext.");
    match.dbParagraphId = 5;
    pvx::ExtractedLegalParagraph paragraph;
    paragraph.code = QStringLiteral("Ptk. 6:519");
    paragraph.title = QStringLiteral("Próba");
    paragraph.content = QStringLiteral("Próba szöveg.");
    paragraph.searchKeywords = {QStringLiteral("kár"), QStringLiteral("próba")};
    paragraph.matchesByJurisdiction.insert(QStringLiteral("DE"), {match});
    pvx::LegalAnalysisCheckpoint checkpoint;
    checkpoint.cacheKey = QStringLiteral("abc");
    checkpoint.fromIndex = 1;
    checkpoint.totalCount = 3;
    checkpoint.paragraphs = {paragraph};
    checkpoint.detectedDocType = QStringLiteral("keresetlevel");
    checkpoint.documentText = QStringLiteral("Próba dokumentum.");
    write("proposalRecords", "checkpoint.json", compact(checkpoint.toJson()));
    write("proposalRecords", "paragraph.json", compact(paragraph.toJson()));
    write("proposalRecords", "match.json", compact(match.toJson()));

    pvx::ProposalSchema schema;
    schema.name = QStringLiteral("Munkajog");
    schema.caseType = pvx::LegalCaseType::labor;
    schema.jurisdictions = {pvx::LegalJurisdiction::hungary, pvx::LegalJurisdiction::germany};
    write("proposalRecords", "schemas.json", compact(QJsonArray{schema.toJson(), QJsonObject{{"id", 1}}, "x"}));

    write("proposalRecords", "facts.json",
          R"({"felek":{"nev":"Kis Anna","szerep":"felperes","kor":34},"idozites":["2024","2025"],)"
          R"("tenyallasPontok":"egy pont","bizonyitekok":[{"cim":"Szerződés","datum":"2024-01-02"},true,2.5],)"
          R"("eredmeny":null,"jogalapok":[["Ptk. 6:519"]],"forras":1e300})");
}

void legalReferences()
{
    write("legalReferences", "mixed.txt",
          "A Ptk. 6:519. § és a § 12/A (3) bekezdés, BGB § 823a, UCC § 2-207, GDPR Art. 6(1), "
          "k.c. art. 415, ГК РФ ст. 10, GPK 131, apk rf st. 1, under the Data Protection Act 2018.");
    write("legalReferences", "spaces.txt", "gk \n\t rf   article\u00A012 Article 5(2) ART.7 § 1.2.3 §5:159/A");
}

void ftsSearch()
{
    const char *queries[] = {"kártérítés",      "promise OR order", "Ptk. 6:519", "\"quoted\" words",
                             "Schaden  haftet", "злоупотреблении",  "a b",        "  \t "};
    int n = 0;
    for (const char *query : queries)
        write("ftsSearch", QStringLiteral("query-%1").arg(++n), QByteArray(1, char(n * 37)) + query);
}

void richText()
{
    write("richText", "document.rtf",
          "{\\rtf1\\ansi\\ansicpg1250 {\\fonttbl{\\f0 Times;}}\\u336?szi jelent\\'e9s\\par\n"
          "{\\b F\\u337\\'f5} \\tab x\\line y{\\*\\pict\\pngblip 89504e47}}");
    write("richText", "page.html",
          "<html><head><meta charset=\"windows-1250\"><style>p{}</style></head>"
          "<body><p>\xC1rv\xEDzt\xFBr\xF5</p><img src=\"x.png\"><br>t&amp;k</body></html>");
    write("richText", "plain.txt", "Első sor\n\tmásodik sor\r\nharmadik");
    write("richText", "latin2.txt", "\xE1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p");
    write("richText", "utf16.txt", QByteArray("\xFF\xFE", 2) + QByteArray("A\0b\0", 4));
    const QByteArray docx = pvx::KWZipWriter::makeArchive(
        {{QStringLiteral("[Content_Types].xml"), "<Types/>"},
         {QStringLiteral("word/document.xml"),
          "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
          "<w:p><w:r><w:t>Egy</w:t><w:tab/><w:t xml:space=\"preserve\"> kett\xC5\x91</w:t></w:r></w:p>"
          "<w:p><w:r><w:br/><w:noBreakHyphen/></w:r></w:p></w:body></w:document>"}});
    write("richText", "document.docx", docx);
    const QByteArray odt = pvx::KWZipWriter::makeArchive(
        {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"},
         {QStringLiteral("content.xml"),
          "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text>"
          "<text:h>C\xC3\xADm</text:h><text:p>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>d</text:p>"
          "</office:text></office:body></office:document-content>"}});
    write("richText", "document.odt", odt);
    write("richText", "document.doc", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
}

void textDecoder()
{
    write("textDecoder", "utf8", QByteArray(1, 0) + "\xEF\xBB\xBF\xC5\x91sz");
    write("textDecoder", "windows-1250", QByteArray(1, 2) + "\x8A\x9A\xF5\xFB");
    write("textDecoder", "undefined-byte", QByteArray(1, 3) + "\x81\xE1");
    write("textDecoder", "named", QByteArray(1, char(0x85)) + "koi8r\xC1\xC2");
    write("textDecoder", "utf-16", QByteArray(1, 6) + QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6));
}

// A WAV header and a few samples, written out byte by byte.
QByteArray wav(quint32 rate, quint16 channels, const QByteArray &samples)
{
    QByteArray bytes;
    const auto u32 = [&bytes](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes += char((v >> (8 * i)) & 0xFF);
    };
    const auto u16 = [&bytes](quint16 v) {
        bytes += char(v & 0xFF);
        bytes += char(v >> 8);
    };
    bytes += "RIFF";
    u32(36 + quint32(samples.size()));
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(quint16(channels * 2));
    u16(16);
    bytes += "data";
    u32(quint32(samples.size()));
    return bytes + samples;
}

void mediaProbe()
{
    QByteArray samples;
    for (int i = 0; i < 200; ++i)
        samples += QByteArray::fromRawData(reinterpret_cast<const char *>(&i), 2);
    write("mediaProbe", "tone.wav", QByteArray(1, 1) + wav(8000, 1, samples));
    write("mediaProbe", "stereo.wav", QByteArray(1, 0) + wav(44100, 2, samples));

    QTemporaryDir scratch;
    struct Made
    {
        const char *name;
        int selector;
    };
    for (const Made &made : {Made{"tone.m4a", 3}, Made{"tone.mp3", 2}}) {
        const QString path = QDir(scratch.path()).filePath(QString::fromLatin1(made.name));
        pvx::MediaSynth::Tone tone;
        tone.seconds = 0.1;
        tone.sampleRate = 8000;
        pvx::MediaSynth::writeAudio(path, tone);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            std::exit(1);
        write("mediaProbe", QString::fromLatin1(made.name), QByteArray(1, char(made.selector)) + file.readAll());
    }
    const QString video = QDir(scratch.path()).filePath(QStringLiteral("clip.mp4"));
    pvx::MediaSynth::writeVideo(video, 0.2, true);
    QFile file(video);
    if (!file.open(QIODevice::ReadOnly))
        std::exit(1);
    write("mediaProbe", QStringLiteral("clip.mp4"), QByteArray(1, 4) + file.readAll());
}

void zipEntries()
{
    write("readZipEntry", "archive.zip",
          QByteArray(1, 0)
              + pvx::KWZipWriter::makeArchive({{QStringLiteral("word/document.xml"), "<w:document/>"},
                                               {QStringLiteral("a"), QByteArray(300, 'a')}}));
}

void deadlineStore()
{
    const QByteArray record =
        R"({"id":"8F0C3B52-6C2B-4E8A-9D43-2A8C1E0F7B61","name":"Fellebbezés beadása","category":"Fellebbezés / jogorvoslat",)"
        R"("caseType":"Munkajog","priority":"Sürgős","status":"Nyitott","clientName":"Kovács Kft.","caseID":"P.12/2026",)"
        R"("dueDate":803296800.5,"isCompleted":false,"calendarEventId":"E1","notificationIds":["a-30-9","a-7-9"],)"
        R"("createdAt":790000000,"notes":"Csatolni","recurrence":"monthly"})";
    const QByteArray second = R"({"id":"1D4E2A9B-0C7F-4B5E-8A31-6F2D9C8B7A10","name":"Tárgyalás","dueDate":803900000})";
    write("deadlineStore", "book.json", "[" + record + "," + second + "]");
    QByteArray damaged = "[" + record + "," + second + "]";
    damaged.replace("Tárgyalás",
                    "T\xff"
                    "rgyal\xe1s");
    write("deadlineStore", "invalid-byte.json", damaged);
    write("deadlineStore", "cut-short.json", "[" + record + "," + second.left(40));
    write("deadlineStore", "repeated-id.json", "[" + record + "," + record + "," + record + "]");
    write("deadlineStore", "no-due-date.json", R"([{"id":"8F0C3B52-6C2B-4E8A-9D43-2A8C1E0F7B61","name":"x"},7,null])");
    write("deadlineStore", "not-an-array.json", R"({"id":"x"})");
    write("deadlineStore", "empty.json", "[]");
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    root = QFile::decodeName(argv[1]);
    promptBundles();
    aiReplies();
    proposalRecords();
    legalReferences();
    ftsSearch();
    richText();
    textDecoder();
    mediaProbe();
    zipEntries();
    deadlineStore();
    return 0;
}

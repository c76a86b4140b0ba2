// Writes a small seed corpus for every fuzz target into <folder>/<target>/: a few well-formed
// inputs of each kind, made here by code, so the fuzzers start from the shapes they must handle.
// All texts are invented.
//
//   fuzz_seeds <folder>
#include "common/Clock.h"
#include "documents/KWZipWriter.h"
#include "platform/CalendarStore.h"
#include "platform/MediaSynth.h"
#include "platform/NotificationScheduler.h"
#include "platform/Notifications.h"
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
#include <QTimeZone>

#include <cstdio>

namespace {

// Each generator makes its inputs and hands them to write(), which stores them under root; main
// sets root once from its argument before the first generator runs. No generator uses another's
// output, so their order is free. Some inputs are literals, while others come from the program's
// own code (toJson, the zip writer, the calendar store, the notification scheduler, the media
// synth) and so have the shape it really produces. Inputs with wrong types, cut text or bad bytes
// stand beside the good ones. A file that cannot be opened ends the run with exit code 1.
QString root;

void write(const QString &target, const QString &name, const QByteArray &bytes)
{
    const QString folder = QDir(root).filePath(target);
    // The result is not looked at: if the folder could not be made, the open below fails and
    // reports the path.
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    // Truncate makes a second run replace the old seed, so no tail of a longer earlier file is
    // left behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

QByteArray compact(const QJsonValue &value)
{
    // QJsonDocument can hold only an array or an object at the top. A value that is neither turns
    // into an empty object through toObject() and would be written as {}.
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

void promptBundles()
{
    // One bundle mixes filled fields with explicit nulls, a case with no fields at all and a
    // template that is only a space, so null, missing and blank are all present in the same input.
    const QByteArray bundle =
        R"({"bundleVersion":3,"updatedAt":"2025-01-31","releaseName":"Próba","releaseNotes":null,)"
        R"("engineVersion":1,"outputFormat":"json","prompts":{"criminal":{"schema":"{}","letterSystemPromptHU":"Írj levelet.",)"
        R"("caseTypeLayer":null},"unknownCase":{}},"global":{"ocrUserPrompt":"Olvasd el.",)"
        R"("tenyallasUserTemplate":"Tények: {{DOCUMENT}}","bizonyitekokUserTemplate":" "}})";
    write("promptBundle", "bundle.json", bundle);
    // The list form of the same data, for the half of the target that calls decodeList. Its second
    // entry writes the version as 1e0, a JSON number equal to 1, with an empty date and no
    // prompts.
    write("promptBundle", "history.json", "[" + bundle + R"(,{"bundleVersion":1e0,"updatedAt":"","prompts":{}}])");
    // Well-formed JSON with the wrong types: the version is a string and prompts is an array where
    // the good bundle has an object.
    write("promptBundle", "wrong-type.json", R"({"bundleVersion":"2","updatedAt":"x","prompts":[]})");
}

void aiReplies()
{
    // In a raw string \n and \" stay as typed, so they reach the file as JSON escapes. Only after
    // the JSON is parsed does the text become a fenced block with real line breaks.
    write("aiReplies", "claude.json",
          R"({"content":[{"type":"text","text":"```json\n{\"a\": 1}\n```"}],"stop_reason":"end_turn"})");
    write("aiReplies", "openai.json", R"({"choices":[{"message":{"content":"Válasz: {\"b\": [1, 2]} vége"}}]})");
    write("aiReplies", "transcript.json", R"({"text":"Tisztelt Bíróság!"})");
    write("aiReplies", "transcript.txt", "Egyszerű átirat szövege.");
    // An ordinary literal this time, so the file holds real CR and LF bytes: CRLF after the
    // opening fence, a bare LF before the closing one.
    write("aiReplies", "fenced.txt", "```json\r\n{\"x\": \"y\"}\n```");
    write("aiReplies", "error.json", R"({"error":{"message":"rate limited"}})");
}

void proposalRecords()
{
    // The three records nest: the match goes into the paragraph under DE, and the paragraph into
    // the checkpoint. The checkpoint seed therefore covers all three, and the paragraph and the
    // match are also written alone, because the target tries a single top-level object as each
    // record type.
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
    // Must lie between 0 and the number of paragraphs, the range the target checks on a decoded
    // checkpoint. Here it is 1 with one paragraph, the upper end; adding to totalCount does not
    // widen it.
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
    // A full preset, then an object holding just a numeric id, then a bare string. The target
    // saves and deletes another preset and compares these entries one by one, so the odd ones test
    // that they are kept as stored.
    write("proposalRecords", "schemas.json", compact(QJsonArray{schema.toJson(), QJsonObject{{"id", 1}}, "x"}));

    // The values take many JSON shapes: object, array of strings, plain string, array mixing an
    // object with a boolean and a number, null, and an array inside an array. 1e300 is a valid
    // number that fits no 64-bit integer.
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
    // One extra byte goes in front of the query text, with a different value in each file. The
    // last query is nothing but white space.
    for (const char *query : queries)
        write("ftsSearch", QStringLiteral("query-%1").arg(++n), QByteArray(1, char(n * 37)) + query);
}

void richText()
{
    write("richText", "document.rtf",
          "{\\rtf1\\ansi\\ansicpg1250 {\\fonttbl{\\f0 Times;}}\\u336?szi jelent\\'e9s\\par\n"
          "{\\b F\\u337\\'f5} \\tab x\\line y{\\*\\pict\\pngblip 89504e47}}");
    // The accented letters are single windows-1250 bytes, as the meta tag declares, and do not
    // form valid UTF-8.
    write("richText", "page.html",
          "<html><head><meta charset=\"windows-1250\"><style>p{}</style></head>"
          "<body><p>\xC1rv\xEDzt\xFBr\xF5</p><img src=\"x.png\"><br>t&amp;k</body></html>");
    // The line endings are mixed on purpose: the target compares the text read from a UTF-8 file
    // with its decoded bytes, so a reader that normalised \r\n would be caught.
    write("richText", "plain.txt", "Első sor\n\tmásodik sor\r\nharmadik");
    write("richText", "latin2.txt", "\xE1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p");
    // The lengths are given because the text contains zero bytes; built from the bare pointer, the
    // array would end after the A. The leading FF FE marks little-endian UTF-16 and makes the
    // target skip its UTF-8 comparison.
    write("richText", "utf16.txt", QByteArray("\xFF\xFE", 2) + QByteArray("A\0b\0", 4));
    const QByteArray docx = pvx::KWZipWriter::makeArchive(
        {{QStringLiteral("[Content_Types].xml"), "<Types/>"},
         {QStringLiteral("word/document.xml"),
          "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
          "<w:p><w:r><w:t>Egy</w:t><w:tab/><w:t xml:space=\"preserve\"> kett\xC5\x91</w:t></w:r></w:p>"
          "<w:p><w:r><w:br/><w:noBreakHyphen/></w:r></w:p></w:body></w:document>"}});
    write("richText", "document.docx", docx);
    // The mimetype entry comes first, as the format expects. In the body, the text:s element
    // stands for three spaces, and the tab and line break are elements too, so the reader has to
    // turn markup into characters.
    const QByteArray odt = pvx::KWZipWriter::makeArchive(
        {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"},
         {QStringLiteral("content.xml"),
          "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text>"
          "<text:h>C\xC3\xADm</text:h><text:p>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>d</text:p>"
          "</office:text></office:body></office:document-content>"}});
    write("richText", "document.odt", odt);
    // Eight leading bytes and 504 zeros, 512 in all: the start of a DOC file with no document
    // behind it.
    write("richText", "document.doc", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
}

void textDecoder()
{
    // Each seed here opens with one byte, different in every file, before the encoded text.
    // QByteArray(1, 0) is one byte of value zero, not an empty array.
    write("textDecoder", "utf8", QByteArray(1, 0) + "\xEF\xBB\xBF\xC5\x91sz");
    write("textDecoder", "windows-1250", QByteArray(1, 2) + "\x8A\x9A\xF5\xFB");
    write("textDecoder", "undefined-byte", QByteArray(1, 3) + "\x81\xE1");
    write("textDecoder", "named", QByteArray(1, char(0x85)) + "koi8r\xC1\xC2");
    // After the mark come D83D and DE00, low byte first: a surrogate pair for the single character
    // U+1F600. The explicit length keeps the zero byte inside it from ending the array.
    write("textDecoder", "utf-16", QByteArray(1, 6) + QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6));
}

// A WAV header and a few samples, written out byte by byte.
QByteArray wav(quint32 rate, quint16 channels, const QByteArray &samples)
{
    // WAV numbers are stored low byte first, whatever the machine: u32(8000), which is 0x1F40,
    // appends 40 1F 00 00.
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
    // The RIFF size leaves out its own eight leading bytes: 44 bytes of header less 8 is 36, plus
    // the samples. With 400 sample bytes it is 436.
    u32(36 + quint32(samples.size()));
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    // Bytes per second, then bytes per frame, at two bytes a sample. For 44100 Hz stereo these are
    // 176400 and 4; they must agree with the 16 bits written next.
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

    // The synth writes to a path, but a seed needs a byte in front of the media data, so each file
    // is made here and read back. The folder is removed on return, so the reading must happen
    // before that.
    QTemporaryDir scratch;
    struct Made
    {
        const char *name;
        // Written as the single byte before the file's content. The five seeds use 0 to 4, each
        // value once.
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
    // The target reads the first byte as an index into its list of names and the rest as the
    // archive. Byte 0 selects word/document.xml, which this archive contains, so the lookup has
    // something to find.
    write("readZipEntry", "archive.zip",
          QByteArray(1, 0)
              + pvx::KWZipWriter::makeArchive({{QStringLiteral("word/document.xml"), "<w:document/>"},
                                               {QStringLiteral("a"), QByteArray(300, 'a')}}));
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return file.readAll();
}

// Event files as the calendar store writes them, and as calendar programs may leave them, all under
// the UID fuzz_calendarEvent gives its file.
void calendarEvents()
{
    const QByteArray uid = "0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F0";
    QTemporaryDir scratch;
    pvx::CalendarStore store(QDir(scratch.path()).filePath(QStringLiteral("Calendar")));
    pvx::CalendarStore::Event event;
    // The title holds characters that iCalendar text must escape (semicolon, comma, backslash) and
    // is long enough to be folded over several lines; the notes add line breaks.
    event.title = QStringLiteral("[Sürgős] Kovács; Nagy, \"Bt.\" \\ fellebbezés — egy hosszú cím, amely a sor "
                                 "hosszát is meghaladja, hogy a fájl sorai tördeltek legyenek");
    event.start = QDateTime(QDate(2026, 7, 1), QTime(12, 0), QTimeZone::utc());
    event.end = event.start.addSecs(3600);
    event.notes = QStringLiteral("Parlavox Deadline Manager\nÜgyfél: Kovács Kft.\nÜgyirat: P.123/2026");
    // One day and two hours before the start, in seconds.
    event.alarmOffsets = {-86400, -7200};
    const std::optional<QString> id = store.save(event);
    if (!id) {
        std::fprintf(stderr, "cannot write a calendar event\n");
        std::exit(1);
    }
    const QByteArray saved = contentOf(store.folder() + QLatin1Char('/') + *id + QStringLiteral(".ics"));
    // The store picks its own id on saving, so it is replaced in the text by the fixed UID the
    // target looks for.
    write("calendarEvent", "saved.ics", QByteArray(saved).replace(id->toLatin1(), uid));

    const QByteArray head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Calendar//EN\r\n";
    // The start is 14:00 Budapest summer time, 12:00 UTC, the same moment as in the saved event.
    // The first alarm is an absolute time exactly one day earlier; the second counts from the end,
    // 13:00 UTC less 15 minutes, so 12:45 UTC.
    write("calendarEvent", "zoned.ics",
          head
              + "BEGIN:VTIMEZONE\r\nTZID:Europe/Budapest\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
                "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nBEGIN:DAYLIGHT\r\n"
                "DTSTART:19700329T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\n"
                "END:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:"
              + uid
              + "\r\nDTSTAMP:20260601T080000Z\r\nDTSTART;TZID=Europe/Budapest:20260701T140000\r\n"
                "DTEND;TZID=Europe/Budapest:20260701T150000\r\nSUMMARY:Tárgyalás\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n"
                "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER;VALUE=DATE-TIME:20260630T120000Z\r\n"
                "DESCRIPTION:x\r\nEND:VALARM\r\nBEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER;RELATED=END:-PT15M\r\n"
                "END:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // The start is a bare date while the end is a time without a zone. The description is folded:
    // the line break and the one space after it vanish on unfolding, which leaves "harmadik;vége"
    // once the escapes are undone.
    write("calendarEvent", "all-day-floating.ics",
          head + "BEGIN:VEVENT\r\nUID:" + uid
              + "\r\nDTSTART;VALUE=DATE:20260701\r\nDTEND:20260702T000000\r\nSUMMARY:Egész nap\r\n"
                "DESCRIPTION:Első sor\\nMásodik\\, harmadik\\;\r\n vége\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // The SUMMARY belongs to the task, and the wanted event has none, so a reader that ignores
    // component borders would take the wrong title. In the X-UNKNOWN line the first colon is
    // inside quotes and does not start the value.
    write("calendarEvent", "task-then-event.ics",
          head + "BEGIN:VTODO\r\nSUMMARY:feladat\r\nEND:VTODO\r\nBEGIN:VEVENT\r\nUID:" + uid
              + "\r\nDTSTART:20260701T120000Z\r\nX-UNKNOWN;X-PARAM=\"a:b\":érték\r\nEND:VEVENT\r\n"
                "BEGIN:VEVENT\r\nUID:other\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
}

// Pending reminders as the scheduler writes them, an older file with fields missing, and one damaged
// entry among good ones.
void pendingNotifications()
{
    class StandingClock final : public pvx::Clock
    {
    public:
        // A fixed moment, so the outcome does not depend on the day the seeds are made. 06:00 UTC
        // is 08:00 in Budapest in June: the 18:00 request below is still ahead and the 07:00 one
        // an hour past.
        QDateTime now() const override { return QDateTime(QDate(2026, 6, 10), QTime(6, 0), QTimeZone::utc()); }
        QTimeZone timeZone() const override { return QTimeZone("Europe/Budapest"); }
    };
    class Quiet final : public pvx::Notifications
    {
    public:
        void post(const Notification &) override {}
    };
    QTemporaryDir scratch;
    const QString path = QDir(scratch.path()).filePath(QStringLiteral("PendingNotifications.json"));
    {
        StandingClock clock;
        Quiet notifications;
        pvx::NotificationScheduler scheduler(notifications, clock, path);
        pvx::NotificationScheduler::Request request;
        request.identifier = QStringLiteral("6F1C2B7E-0000-4000-8000-00000000000A-30-9");
        request.title = QStringLiteral("Egy hónapos emlékeztető");
        request.body = QStringLiteral("30 nap múlva — 100% \"Kft\" %@");
        request.categoryIdentifier = QStringLiteral("DEADLINE_REMINDER");
        request.userInfo.insert(QStringLiteral("deadlineId"), QStringLiteral("6F1C2B7E-0000-4000-8000-00000000000A"));
        request.date = QDate(2026, 7, 1);
        request.time = QTime(9, 0);
        request.attachment = pvx::NotificationScheduler::Attachment{QStringLiteral("monkey_chill"),
                                                                    QStringLiteral("/tmp/monkey_chill-A-9.png")};
        scheduler.add(request);
        // The same request object is changed and added again, so fields not set here, such as the
        // title and body, carry over from the one before.
        request.identifier = QStringLiteral("6F1C2B7E-0000-4000-8000-00000000000A-0-18");
        request.date = QDate(2026, 6, 10);
        request.time = QTime(18, 0);
        request.attachment.reset();
        request.defaultSound = false;
        scheduler.add(request);
        request.identifier = QStringLiteral("past-0-8");
        request.userInfo.clear();
        request.time = QTime(7, 0);
        scheduler.add(request);  // its moment has passed: kept, never shown
    }
    write("pendingNotifications", "written.json", contentOf(path));
    write("pendingNotifications", "older.json",
          R"({"version":1,"requests":[{"identifier":"A-1-9","date":"2026-06-11","time":"09:00:00"}]})");
    // The first entry is complete but has a number among its userInfo values. After it come a date
    // that is a word, an entry that is not an object, and one with an empty identifier, 30
    // February and hour 25.
    write("pendingNotifications", "damaged-entry.json",
          R"({"version":1,"requests":[{"identifier":"A-0-8","title":"t","body":"b","sound":true,)"
          R"("category":"DEADLINE_REMINDER","userInfo":{"deadlineId":"A","n":5},"date":"2026-06-10",)"
          R"("time":"08:00:00","deliverable":true},{"identifier":"B-0-8","date":"yesterday"},42,)"
          R"({"identifier":"","date":"2026-02-30","time":"25:00:00"}]})");
}

void deadlineStore()
{
    const QByteArray record =
        R"({"id":"8F0C3B52-6C2B-4E8A-9D43-2A8C1E0F7B61","name":"Fellebbezés beadása","category":"Fellebbezés / jogorvoslat",)"
        R"("caseType":"Munkajog","priority":"Sürgős","status":"Nyitott","clientName":"Kovács Kft.","caseID":"P.12/2026",)"
        R"("dueDate":803296800.5,"isCompleted":false,"calendarEventId":"E1","notificationIds":["a-30-9","a-7-9"],)"
        R"("createdAt":790000000,"notes":"Csatolni","recurrence":"monthly"})";
    // Only id, name and due date, so the other fields of the first record are missing here. Its
    // due date is a whole number, the first one's has a fraction.
    const QByteArray second = R"({"id":"1D4E2A9B-0C7F-4B5E-8A31-6F2D9C8B7A10","name":"Tárgyalás","dueDate":803900000})";
    write("deadlineStore", "book.json", "[" + record + "," + second + "]");
    QByteArray damaged = "[" + record + "," + second + "]";
    // Neither replacement is valid UTF-8: ff never occurs in it, and e1 announces a three-byte
    // character but is followed by a plain s. The JSON around the name stays intact.
    damaged.replace("Tárgyalás",
                    "T\xff"
                    "rgyal\xe1s");
    write("deadlineStore", "invalid-byte.json", damaged);
    // The first 40 bytes of the second record end inside its id string, 33 characters into the 36,
    // so the array, the object and the string are all left open.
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
    // Converts the argument from the system's file name encoding. It has to come before the
    // generators, because write() builds every path from root.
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
    calendarEvents();
    pendingNotifications();
    deadlineStore();
    return 0;
}

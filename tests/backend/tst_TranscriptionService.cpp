/*
 * Sends small audio files through TranscriptionService to a local fake HTTP server and checks the
 * JSON request, the decoding of the reply, the progress reports and the errors. init() writes a
 * fresh audio file and remembers its bytes, a test scripts the reply, and transcribe() returns the
 * value or the error as one outcome. The service puts its upload body in a file in the work
 * folder, so many tests end by checking that no such file is left after success, timeout or a
 * dropped connection. The temp folder is redirected once, before the first call, to keep that
 * check free of other programs' files.
 */
#include "BackendTestSupport.h"
#include "backend/ConsentManager.h"
#include "backend/SessionManager.h"
#include "backend/TranscriptionService.h"
#include "common/AppPaths.h"
#include "common/OpenAIError.h"
#include "common/Text.h"
#include "support/TestKeyring.h"
#include "support/TestMain.h"

#include <QDir>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <tuple>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_TranscriptionService {

using namespace std::chrono_literals;
using pvx::DomainError;
using pvx::NetworkError;
using pvx::OpenAIError;
using pvx::TranscriptionService;
using pvx::test::FakeBackend;
using pvx::test::outcomeOf;
using Reply = FakeBackend::Reply;
using Limits = pvx::BackendRequest::Limits;

using Progress = std::tuple<qint64, qint64, double>;

class TestTranscriptionService : public QObject
{
    Q_OBJECT

private:
    FakeBackend m_backend;
    TranscriptionService m_service;
    QTemporaryDir m_temp;  // the system temp dir of this run, so the work folder is ours alone
    QString m_audioPath;
    QByteArray m_audio;

    // Waits for the service to finish and catches its error in the outcome, so failing calls can
    // be examined like good ones. The audio comes from m_audioPath, which a test may change
    // beforehand.
    pvx::test::Outcome<QString> transcribe(std::optional<QString> language = std::nullopt,
                                           std::optional<QString> prompt = std::nullopt,
                                           TranscriptionService::ProgressHandler onProgress = {})
    {
        return outcomeOf(m_service.transcribe(m_audioPath, language, prompt, std::move(onProgress)));
    }

    // Empty after a clean run, and also when the work folder does not exist, since QDir then lists
    // nothing.
    QStringList leftoverUploadFiles() const
    {
        return QDir(pvx::AppPaths::workDir())
            .entryList({QStringLiteral("pvx-transcribe-*")}, QDir::Files | QDir::Hidden);
    }

    // The size must be a multiple of 4, because the buffer is filled in whole 32-bit words: 10
    // bytes would get 2 words and leave the last 2 bytes unset.
    static QByteArray randomBytes(qsizetype size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
        return bytes;
    }

    // Keeps m_audio equal to the file's content, as tests compare the base64 they receive with it.
    // The local QFile flushes and closes on return, so the service reads the complete file.
    void writeAudio(const QByteArray &bytes, const QString &name = QStringLiteral("chunk_001.m4a"))
    {
        m_audio = bytes;
        m_audioPath = m_temp.filePath(name);
        QFile file(m_audioPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        // QDir::tempPath() follows TMPDIR on Unix, so this has to be set before the work folder is
        // first used.
        qputenv("TMPDIR", m_temp.path().toUtf8());
        QVERIFY(m_backend.start());
        // Once is enough here, since no test in this class changes the backend address.
        pvx::test::useBackend(m_backend);
        pvx::ConsentManager::setKeychainServiceForTesting(
            pvx::test::uniqueKeychainService(QStringLiteral("tst_TranscriptionService")));
    }

    // The audio file is written anew each time because one test replaces it with 6 MiB and another
    // points m_audioPath at a missing file.
    void init()
    {
        m_backend.clear();
        pvx::SessionManager::shared().resetForTesting();
        // The length is given because the data starts with zero bytes, which would end a C string
        // at once: 4 + 8 + 2 = 14. The literal is split after \x20 because the f that follows
        // would otherwise be read as another hex digit.
        writeAudio(QByteArray("\x00\x00\x00\x20"
                              "ftypM4A \xff\xfe",
                              14));
    }

    void requestHasItsExactShapeAndNoSessionToken()
    {
        m_backend.setReply(QStringLiteral("/api/session/start"), Reply::json(QJsonObject{{"token", "tok"}}));
        QCoro::waitFor(pvx::SessionManager::shared().startSession(QStringLiteral("d"), QStringLiteral("macos")));
        // A token must be held at this point, or the missing X-Session-Token header below would
        // prove nothing.
        QVERIFY(pvx::SessionManager::shared().sessionToken());
        m_backend.setReply(QStringLiteral("/api/transcribe"), Reply::json(QJsonObject{{"text", "Jó napot"}}));
        // Created after the session call, so the list holds only the limits of the transcription
        // request.
        pvx::test::LimitsRecorder timeouts;
        timeouts.install(5s);

        const auto outcome = transcribe(QStringLiteral(" hu"), QStringLiteral("előző szavak"));
        QCOMPARE(outcome.value, std::optional<QString>(QStringLiteral("Jó napot")));

        const FakeBackend::Request request = m_backend.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QStringLiteral("/api/transcribe"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(request.hasHeader("X-Device-Id"));
        QVERIFY(!request.hasHeader("X-Session-Token"));
        // The language goes out as " hu" with its space: a value is dropped when blank but not
        // trimmed when sent. Comparing the whole object also rules out extra members.
        const QJsonObject expected{
            {"audio_base64", QString::fromLatin1(m_audio.toBase64())},
            {"filename", "chunk_001.m4a"},
            {"model", "gpt-4o-mini-transcribe"},
            {"language", " hu"},
            {"prompt", "előző szavak"},
        };
        QCOMPARE(request.json(), expected);
        // The last limit is 4 MiB, 4194304 bytes. The 5 s installed above does not show up here,
        // because the recorder stores what was requested.
        QCOMPARE(timeouts.requested, (QList<Limits>{{60s, 600s, 4 * 1024 * 1024}}));
        QVERIFY(leftoverUploadFiles().isEmpty());
    }

    // A missing, empty or blank value leaves its member out of the body altogether. A prompt
    // longer than 800 characters keeps its end, not its beginning.
    void optionalMembers_data()
    {
        QTest::addColumn<std::optional<QString>>("language");
        QTest::addColumn<std::optional<QString>>("prompt");
        QTest::addColumn<QJsonValue>("sentLanguage");  // undefined: left out
        QTest::addColumn<QJsonValue>("sentPrompt");

        const std::optional<QString> none;
        // QJsonObject::value() gives Undefined for a key that is not there, so this tells a
        // left-out member from one sent as null.
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("neither") << none << none << absent << absent;
        QTest::newRow("blank language, newline prompt")
            << std::optional<QString>(QStringLiteral("  ")) << std::optional<QString>(QStringLiteral("\n\n")) << absent
            << absent;
        QTest::newRow("empty strings") << std::optional<QString>(QString()) << std::optional<QString>(QString())
                                       << absent << absent;
        QTest::newRow("prompt kept untrimmed")
            << std::optional<QString>(QStringLiteral("de")) << std::optional<QString>(QStringLiteral(" a b \n"))
            << QJsonValue("de") << QJsonValue(" a b \n");

        // 1000 characters: the first 200 go, the last 800 stay.
        const QString thousand = QString(200, QLatin1Char('x')) + QString(800, QLatin1Char('y'));
        QTest::newRow("1000 characters") << none << std::optional<QString>(thousand) << absent
                                         << QJsonValue(QString(800, QLatin1Char('y')));

        // Characters of several UTF-16 units: the cut counts what a reader sees and never splits one.
        QString family = QStringLiteral("👨‍👩‍👧");  // one character, eight UTF-16 units
        // Three characters, then 400 rounds of two, make 803, so exactly these three must go. A
        // round takes 8 + 2 UTF-16 units, so a cut at 800 units would keep just 80 rounds, or 160
        // characters.
        QString emojiPrompt = QStringLiteral("elő");
        QString emojiTail;
        for (int i = 0; i < 400; ++i)
            emojiTail += family + QStringLiteral("e\u0301");  // e + combining acute: one character
        emojiPrompt += emojiTail;
        QTest::newRow("grapheme-safe cut")
            << none << std::optional<QString>(emojiPrompt) << absent << QJsonValue(emojiTail);
    }

    void optionalMembers()
    {
        QFETCH(std::optional<QString>, language);
        QFETCH(std::optional<QString>, prompt);
        QFETCH(QJsonValue, sentLanguage);
        QFETCH(QJsonValue, sentPrompt);
        m_backend.setReply(QStringLiteral("/api/transcribe"), Reply::json(QJsonObject{{"text", "ok"}}));
        QVERIFY(transcribe(language, prompt).value);
        const QJsonObject body = m_backend.lastRequest().json();
        QCOMPARE(body.value("language"), sentLanguage);
        QCOMPARE(body.value("prompt"), sentPrompt);
        // Counted with text::length(), not QString::size(): the emoji row has 800 characters but
        // 4000 UTF-16 units.
        if (sentPrompt.isString())
            QVERIFY(pvx::text::length(sentPrompt.toString()) <= 800);
    }

    // Any status from 200 to 299 is a success and 300 is already an error. A body that is not JSON
    // is taken as the transcript itself, but valid JSON without a string "text" member is a decode
    // error and is not passed on as plain text.
    void replyDecoding_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");   // null: the call fails
        QTest::addColumn<QString>("error");  // the error's description

        const QString missing = QStringLiteral("OpenAI decode error: Missing 'text' field");
        QTest::newRow("text member") << 200 << QByteArray("{\"text\":\" Szia \\n\",\"x\":1}") << " Szia \n"
                                     << QString();
        // The "" here is empty but not null, so this row expects success with an empty transcript.
        QTest::newRow("empty text") << 200 << QByteArray("{\"text\":\"\"}") << "" << QString();
        QTest::newRow("201") << 201 << QByteArray("{\"text\":\"ok\"}") << "ok" << QString();
        QTest::newRow("299") << 299 << QByteArray("{\"text\":\"ok\"}") << "ok" << QString();
        QTest::newRow("plain text") << 200 << QByteArray("Jó napot kívánok") << "Jó napot kívánok" << QString();
        QTest::newRow("empty body") << 200 << QByteArray() << QString() << missing;
        QTest::newRow("not UTF-8") << 200 << QByteArray("\xff\xfe\xfd", 3) << QString() << missing;
        // An error object with a 2xx status is no transcript.
        QTest::newRow("error object") << 200 << QByteArray("{\"error\":{\"message\":\"quota\"}}") << QString()
                                      << missing;
        QTest::newRow("text not a string") << 200 << QByteArray("{\"text\":42}") << QString() << missing;
        QTest::newRow("text null") << 200 << QByteArray("{\"text\":null}") << QString() << missing;
        QTest::newRow("array") << 200 << QByteArray("[{\"text\":\"a\"}]") << QString() << missing;
        QTest::newRow("500 with body") << 500 << QByteArray("{\"error\":\"boom\"}") << QString()
                                       << "OpenAI HTTP 500: {\"error\":\"boom\"}";
        QTest::newRow("404 empty") << 404 << QByteArray() << QString() << "OpenAI HTTP 404: ";
        // 0xC3 opens a two-byte UTF-8 sequence and 0x28 cannot continue it, so the body is
        // unreadable and a placeholder appears. The empty 404 body above is valid text and leaves
        // nothing after the colon.
        QTest::newRow("503 not UTF-8") << 503 << QByteArray("\xc3\x28", 2) << QString() << "OpenAI HTTP 503: <no body>";
        QTest::newRow("300") << 300 << QByteArray("{\"text\":\"ok\"}") << QString()
                             << "OpenAI HTTP 300: {\"text\":\"ok\"}";
    }

    void replyDecoding()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(QString, error);
        m_backend.setReply(QStringLiteral("/api/transcribe"), Reply::text(body, status, "application/json"));
        const auto outcome = transcribe();
        if (!text.isNull()) {
            QCOMPARE(outcome.value, std::optional<QString>(text));
        } else {
            const auto failure = outcome.errorAs<OpenAIError>();
            QVERIFY(failure);
            QCOMPARE(failure->description(), error);
            // The code is compared with the status only for HTTP errors; for the 2xx decode errors
            // the description alone is checked.
            if (status >= 300)
                QCOMPARE(failure->code(), status);
        }
        QCOMPARE(leftoverUploadFiles(), QStringList());
    }

    // Progress must start at 0, never go back, and end at the full body size, with the same total
    // in each report.
    void progressIsReportedForALargeBody()
    {
        writeAudio(randomBytes(6 * 1024 * 1024));
        m_backend.setReply(QStringLiteral("/api/transcribe"), Reply::json(QJsonObject{{"text", "kész"}}));
        QList<Progress> reports;
        const auto outcome =
            transcribe(std::nullopt, std::nullopt, [&reports](qint64 sent, qint64 expected, double fraction) {
                reports.append({sent, expected, fraction});
            });
        QCOMPARE(outcome.value, std::optional<QString>(QStringLiteral("kész")));

        const qint64 bodySize = m_backend.lastRequest().body.size();
        // 6 MiB is 6291456 bytes, and base64 turns every 3 bytes into 4 characters: 8388608,
        // exactly 8 MiB. The JSON around it takes the body over that.
        QVERIFY(bodySize > 8 * 1024 * 1024);
        // At least three, so that something is reported between the first and the last.
        QVERIFY2(reports.size() >= 3, qPrintable(QString::number(reports.size())));
        QCOMPARE(reports.first(), Progress(0, bodySize, 0.0));
        QCOMPARE(reports.last(), Progress(bodySize, bodySize, 1.0));
        for (qsizetype i = 1; i < reports.size(); ++i) {
            const auto [sent, expected, fraction] = reports.at(i);
            QCOMPARE(expected, bodySize);
            // Equal values are allowed, as two reports may come without new bytes in between.
            QVERIFY(sent >= std::get<0>(reports.at(i - 1)));
            QCOMPARE(fraction, double(sent) / double(bodySize));
        }
        QCOMPARE(QJsonDocument::fromJson(m_backend.lastRequest().body).object().value("audio_base64").toString(),
                 QString::fromLatin1(m_audio.toBase64()));
    }

    // The reply comes after 2000 ms but the limit is 200 ms, so the call ends while the request is
    // still open, and the upload file must be gone by then too.
    void timeoutRemovesTheUploadFile()
    {
        pvx::test::LimitsRecorder timeouts;
        timeouts.install(200ms);
        Reply slow = Reply::json(QJsonObject{{"text", "late"}});
        slow.delayMs = 2000;
        m_backend.setReply(QStringLiteral("/api/transcribe"), slow);
        const auto error = transcribe().errorAs<NetworkError>();
        QVERIFY(error);
        QVERIFY(error->isTimeout());
        QCOMPARE(leftoverUploadFiles(), QStringList());
    }

    void droppedConnectionRemovesTheUploadFile()
    {
        m_backend.setReply(QStringLiteral("/api/transcribe"), Reply::dropped());
        const auto outcome = transcribe();
        // A connection closed without a reply is a NetworkError, not an OpenAIError, which stands
        // for replies that did arrive.
        QVERIFY(outcome.errorAs<NetworkError>());
        QCOMPARE(leftoverUploadFiles(), QStringList());
    }

    // A local file problem has its own error domain and names the file in its message. The request
    // count of 0 shows that the audio is read before the server is contacted.
    void unreadableAudioFailsBeforeAnythingIsSent()
    {
        m_audioPath = m_temp.filePath(QStringLiteral("missing.m4a"));
        const auto error = transcribe().errorAs<DomainError>();
        QVERIFY(error);
        QCOMPARE(error->domain(), TranscriptionService::fileErrorDomain);
        QVERIFY(error->message().contains(QStringLiteral("missing.m4a")));
        QCOMPARE(m_backend.requestCount(), 0);
        QCOMPARE(leftoverUploadFiles(), QStringList());
    }
};

PVX_GUILESS_TEST_MAIN(TestTranscriptionService)

} // namespace tst_TranscriptionService

#include "tst_TranscriptionService.moc"

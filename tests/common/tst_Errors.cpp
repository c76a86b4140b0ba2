/*
 * Checks the texts and fields that the error classes report, once through the common base Error
 * and once through errorDescription() on a std::exception_ptr. Both text tests are table-driven:
 * Qt Test calls the _data slot first, then runs the slot of the same name once for each row. A row
 * carries a callable that throws, not an error object, so one table can hold unrelated types, even
 * a plain int. The last test needs no table and reads the accessors directly.
 */
#include "common/DomainError.h"
#include "common/NetworkError.h"
#include "common/OpenAIError.h"
#include "support/TestMain.h"

#include <QtTest>

#include <functional>
#include <stdexcept>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_Errors {

using namespace pvx;

class TestErrors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void descriptions_data()
    {
        // QFETCH looks a column up by name and checks its type, so both must match the fetches in
        // descriptions().
        QTest::addColumn<std::function<void()>>("thrower");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bad status") << std::function<void()>([] {
            throw OpenAIError::badStatus(429, QStringLiteral("{\"error\":\"slow down\"}"));
        }) << QStringLiteral("OpenAI HTTP 429: {\"error\":\"slow down\"}");
        QTest::newRow("decoding") << std::function<void()>([] {
            throw OpenAIError::decoding(QStringLiteral("Missing 'text' field"));
        }) << QStringLiteral("OpenAI decode error: Missing 'text' field");
        QTest::newRow("api") << std::function<void()>([] { throw OpenAIError::api(QStringLiteral("quota")); })
                             << QStringLiteral("OpenAI error: quota");
        QTest::newRow("domain with text") << std::function<void()>([] {
            throw DomainError(DomainError::appDomain, -12, QStringLiteral("Cannot read TXT."));
        }) << QStringLiteral("Cannot read TXT.");
        // Without a text of its own, the error builds one from its domain and code. The apostrophe
        // is U+2019, so a straight one would fail the comparison.
        QTest::newRow("domain without text")
            << std::function<void()>([] { throw DomainError(QStringLiteral("Parlavox"), -999); })
            << QStringLiteral("The operation couldn\u2019t be completed. (Parlavox error -999.)");
        QTest::newRow("time-out") << std::function<void()>([] { throw NetworkError::timedOut(); })
                                  << QStringLiteral("The request timed out.");
    }

    void descriptions()
    {
        QFETCH(std::function<void()>, thrower);
        QFETCH(QString, expected);
        // Caught as the common base, the way a view that shows the text catches it.
        try {
            // An exception not derived from Error would pass the handler below and leave the slot.
            thrower();
            QFAIL("nothing thrown");
        } catch (const Error &e) {
            QCOMPARE(e.description(), expected);
            // what() gives bytes, which must be UTF-8 for the curly apostrophe row to match.
            QCOMPARE(QString::fromUtf8(e.what()), expected);
        }
    }

    // What a view shows for any caught error, the application's own or not.
    void describingACaughtError_data()
    {
        QTest::addColumn<std::function<void()>>("thrower");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own error") << std::function<void()>([] {
            throw OpenAIError::badStatus(502, QStringLiteral("Bad Gateway"));
        }) << QStringLiteral("OpenAI HTTP 502: Bad Gateway");
        // The bytes C3 A9 are one UTF-8 character, U+00E9; read as Latin-1 they would become two.
        QTest::newRow("standard exception")
            << std::function<void()>([] { throw std::runtime_error("disk full: \xc3\xa9"); })
            << QStringLiteral("disk full: \u00e9");
        QTest::newRow("anything else") << std::function<void()>([] { throw 42; }) << QStringLiteral("Unknown error.");
        // An empty function throws nothing, which leaves the exception pointer null.
        QTest::newRow("no error") << std::function<void()>() << QStringLiteral("Unknown error.");
    }

    void describingACaughtError()
    {
        QFETCH(std::function<void()>, thrower);
        QFETCH(QString, expected);
        std::exception_ptr error;
        try {
            // Calling an empty std::function throws std::bad_function_call, which would turn the
            // "no error" row into another standard exception.
            if (thrower)
                thrower();
        } catch (...) {
            // The pointer keeps the exception alive after the handler ends, so it can be described
            // outside it.
            error = std::current_exception();
        }
        QCOMPARE(errorDescription(error), expected);
    }

    void fieldsAreKept()
    {
        const OpenAIError e = OpenAIError::badStatus(502, QStringLiteral("gateway"));
        QCOMPARE(e.kind(), OpenAIError::Kind::badStatus);
        QCOMPARE(e.code(), 502);
        QCOMPARE(e.body(), QStringLiteral("gateway"));
        const DomainError d(QStringLiteral("OpenAIHTTP"), 500, QStringLiteral("Érvénytelen szerver válasz"));
        QCOMPARE(d.domain(), QStringLiteral("OpenAIHTTP"));
        QCOMPARE(d.code(), 500);
        // Cancelling and timing out must stay distinguishable, so the second check rules out an
        // overlap.
        QVERIFY(NetworkError::cancelled().isCancelled());
        QVERIFY(!NetworkError::cancelled().isTimeout());
    }
};

PVX_GUILESS_TEST_MAIN(TestErrors)

} // namespace tst_Errors

#include "tst_Errors.moc"

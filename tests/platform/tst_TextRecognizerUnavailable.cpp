#include "common/DomainError.h"
#include "platform/TextRecognizer.h"
#include "support/TestMain.h"

#include <QCoro/QCoroTask>

#include <QtTest>

#include <optional>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_TextRecognizerUnavailable {

using namespace pvx;

// Runs with PARLAVOX_TESSERACT_LIBRARY naming a library that is not there: recognition must fail as
// an engine that cannot start does, with the loader's reason, however often and from whichever
// thread it is asked for.
class TestTextRecognizerUnavailable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cannotStartWithoutTheLibrary_data()
    {
        QTest::addColumn<bool>("inBackground");
        // The first row loads (and fails to), the second meets the failure it left.
        QTest::newRow("calling thread") << false;
        QTest::newRow("pool thread") << true;
        QTest::newRow("calling thread again") << false;
    }

    void cannotStartWithoutTheLibrary()
    {
        QFETCH(bool, inBackground);
        QImage page(400, 200, QImage::Format_RGB32);
        page.fill(Qt::white);
        const TextRecognizer recognizer(QStringLiteral("eng"));

        std::optional<DomainError> error;
        if (inBackground) {
            QCoro::waitFor([&]() -> QCoro::Task<void> {
                try {
                    co_await recognizer.recognizeInBackground(page, 144);
                } catch (const DomainError &thrown) {
                    error = thrown;
                }
            }());
        } else {
            try {
                recognizer.recognize(page, 144);
            } catch (const DomainError &thrown) {
                error = thrown;
            }
        }

        QVERIFY(error);
        QCOMPARE(error->domain(), TextRecognizer::errorDomain);
        QCOMPARE(error->code(), 1);
        const QString message = error->message();
        const QString library = qEnvironmentVariable("PARLAVOX_TESSERACT_LIBRARY");
        QVERIFY(!library.isEmpty());
        QVERIFY2(message.contains(QLatin1String("languages eng")), qPrintable(message));
        QVERIFY2(message.contains(library), qPrintable(message));
        QVERIFY2(message.contains(QLatin1String("cannot open shared object file")), qPrintable(message));
    }
};

PVX_GUILESS_TEST_MAIN(TestTextRecognizerUnavailable)

} // namespace tst_TextRecognizerUnavailable

#include "tst_TextRecognizerUnavailable.moc"

#include "../documents/DocumentFixtures.h"

#include "common/DomainError.h"
#include "platform/TextRecognizer.h"
#include "support/TestMain.h"

#include <QCoro/QCoroTask>

#include <QPainter>
#include <QThread>
#include <QtConcurrent>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_TextRecognizer {

using namespace pvx;

// Whether a library whose file name contains `name` is mapped into this process.
bool isMapped(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

class TestTextRecognizer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Tesseract is opened by the first recognition, not at start: a run that never recognises text
    // does not load it (nor Leptonica and the rest it brings).
    void tesseractIsLoadedOnFirstUse()
    {
        QVERIFY(!isMapped("libtesseract.so"));
        QVERIFY(!isMapped("liblept.so"));
        const QImage image = fixtures::textImage(QStringLiteral("Loaded on demand"));
        QCOMPARE(TextRecognizer().recognize(image, 144), QStringLiteral("Loaded on demand"));
        QVERIFY(isMapped("libtesseract.so"));
        QVERIFY(isMapped("liblept.so"));
    }

    void defaultsToTheFourLanguages()
    {
        QCOMPARE(TextRecognizer::defaultLanguages(), QStringLiteral("hun+eng+deu+pol"));
        QCOMPARE(TextRecognizer().languages(), QStringLiteral("hun+eng+deu+pol"));
    }

    void recognisesLinesInOrder()
    {
        const QImage image = fixtures::textImage(QStringLiteral("The first line of text\nA second line below it"));
        QCOMPARE(TextRecognizer().recognize(image, 144),
                 QStringLiteral("The first line of text\nA second line below it"));
    }

    // Hungarian letters come through with the default languages.
    void readsHungarian()
    {
        const QImage image = fixtures::textImage(QStringLiteral(u"Tisztelt Bíróság! A határidő lejárt."));
        QCOMPARE(TextRecognizer().recognize(image, 144), QStringLiteral(u"Tisztelt Bíróság! A határidő lejárt."));
    }

    // Transparent pixels are paper, not ink.
    void transparentBackgroundCountsAsWhite()
    {
        QImage image(900, 160, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(48);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(40, 100, QStringLiteral("Transparent paper"));
        painter.end();
        QCOMPARE(TextRecognizer().recognize(image, 144), QStringLiteral("Transparent paper"));
    }

    void emptyImages()
    {
        QCOMPARE(TextRecognizer().recognize(QImage()), QString());
        QImage white(400, 300, QImage::Format_RGB32);
        white.fill(Qt::white);
        QCOMPARE(TextRecognizer().recognize(white), QString());
    }

    void languageSetting()
    {
        QVERIFY(!TextRecognizer::setDefaultLanguages(QStringLiteral("../../etc/passwd")));
        QVERIFY(!TextRecognizer::setDefaultLanguages(QString()));
        QVERIFY(!TextRecognizer::setDefaultLanguages(QStringLiteral("eng+")));
        QCOMPARE(TextRecognizer::defaultLanguages(), QStringLiteral("hun+eng+deu+pol"));
        QVERIFY(TextRecognizer::setDefaultLanguages(QStringLiteral("eng")));
        QCOMPARE(TextRecognizer().languages(), QStringLiteral("eng"));
        QVERIFY(TextRecognizer::setDefaultLanguages(TextRecognizer::builtInLanguages()));
    }

    void unknownLanguageIsAnError()
    {
        const QImage image = fixtures::textImage(QStringLiteral("text"));
        QVERIFY_THROWS_EXCEPTION(DomainError, TextRecognizer(QStringLiteral("xxq")).recognize(image));
        QVERIFY_THROWS_EXCEPTION(DomainError, TextRecognizer(QStringLiteral("a/b")).recognize(image));
        // The thread's engine still works afterwards.
        QCOMPARE(TextRecognizer().recognize(image, 144), QStringLiteral("text"));
    }

    // Off the main thread, and several threads at once, each with an engine of its own.
    void inBackgroundAndInParallel()
    {
        const QImage image = fixtures::textImage(QStringLiteral("Background recognition"));
        const QThread *mainThread = QThread::currentThread();
        const QSize size = image.size();
        QString result;
        const QThread *resumedOn = nullptr;
        QCoro::waitFor([&]() -> QCoro::Task<void> {
            result = co_await TextRecognizer().recognizeInBackground(image, 144);
            resumedOn = QThread::currentThread();
        }());
        QCOMPARE(result, QStringLiteral("Background recognition"));
        QCOMPARE(resumedOn, mainThread);
        QCOMPARE(image.size(), size);  // the caller's image is untouched

        QList<QFuture<QString>> runs;
        for (int i = 0; i < 3; ++i)
            runs.append(QtConcurrent::run([image] { return TextRecognizer().recognize(image, 144); }));
        for (QFuture<QString> &run : runs)
            QCOMPARE(run.result(), QStringLiteral("Background recognition"));

        bool thrown = false;
        QCoro::waitFor([&]() -> QCoro::Task<void> {
            try {
                co_await TextRecognizer(QStringLiteral("xxq")).recognizeInBackground(image);
            } catch (const DomainError &) {
                thrown = true;
            }
        }());
        QVERIFY(thrown);
    }
};

PVX_GUI_TEST_MAIN(TestTextRecognizer)

} // namespace tst_TextRecognizer

#include "tst_TextRecognizer.moc"

#include "documents/KWZipWriter.h"
#include "platform/CalendarStore.h"
#include "platform/LanguageRecognizer.h"
#include "platform/ZipPackage.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_MissingLibraries {

using namespace pvx;

// Run with files named as libical, libzip and cld2 first on the loader's path that are no libraries
// at all (tests/platform/CMakeLists.txt): opening any of them fails, as on a system without them.
class TestMissingLibraries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void calendarFailsAsAnUnwritableOne()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("Calendar"));
        QVERIFY(QDir().mkpath(folder));
        // An event written earlier, when libical was there.
        const QString identifier = QStringLiteral("7C9E6679-7425-40DE-944B-E07FC1F90AE7");
        const QString eventFile = folder + QLatin1Char('/') + identifier + QStringLiteral(".ics");
        QFile file(eventFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Parlavox//Deadlines//EN\r\nBEGIN:VEVENT\r\n"
                   "UID:7C9E6679-7425-40DE-944B-E07FC1F90AE7\r\nDTSTAMP:20260601T080000Z\r\n"
                   "DTSTART:20260701T120000Z\r\nDTEND:20260701T130000Z\r\nSUMMARY:Tárgyalás\r\n"
                   "END:VEVENT\r\nEND:VCALENDAR\r\n");
        file.close();

        CalendarStore store(folder);
        // The access is the folder's, as at every start.
        QVERIFY(store.hasAccess());

        CalendarStore::Event event;
        event.title = QStringLiteral("Fellebbezési határidő");
        event.start = QDateTime(QDate(2026, 9, 1), QTime(8, 30), QTimeZone::utc());
        event.end = event.start.addSecs(3600);
        event.alarmOffsets = {-7200};
        QVERIFY(!store.save(event));
        QVERIFY(!store.event(identifier));
        QCOMPARE(store.identifiers(), QStringList());
        // Nothing was written: the folder holds the earlier event alone.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{identifier + QStringLiteral(".ics")});

        // Removing needs no libical.
        QVERIFY(store.remove(identifier));
        QVERIFY(!QFile::exists(eventFile));
    }

    void zipPackageOpensAsADamagedOne()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("letter.docx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(KWZipWriter::makeArchive({{QStringLiteral("word/document.xml"), QByteArray("<w:document/>")}}));
        file.close();

        QVERIFY(!ZipPackage::open(path));
    }

    void everyTextIsUndeterminedWithoutTheLanguageModule()
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            QVERIFY(!LanguageRecognizer::dominantLanguage(
                QStringLiteral("A bíróság a keresetet elutasítja, a felperes viseli a perköltséget.")));
        }
        QCOMPARE(LanguageRecognizer::codeFromCld2(QStringLiteral("iw")), QStringLiteral("he"));
    }
};

PVX_GUILESS_TEST_MAIN(TestMissingLibraries)

} // namespace tst_MissingLibraries

#include "tst_MissingLibraries.moc"

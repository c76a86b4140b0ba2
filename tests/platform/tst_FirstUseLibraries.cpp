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

#include <dlfcn.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_FirstUseLibraries {

using namespace pvx;

namespace {

// Whether the process has the library loaded, without loading it.
bool isLoaded(const char *soname)
{
    void *handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

}  // namespace

// The libraries the program opens on first use: not loaded by what every start does (and not
// linked: this program links what the program links), loaded and working once a use needs them.
class TestFirstUseLibraries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void calendarLoadsLibicalAtItsFirstEvent()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("Calendar"));

        // What a start does with the calendar: the deadlines make the store and look at the access.
        CalendarStore store(folder);
        QVERIFY(store.hasAccess());
        QCOMPARE(store.identifiers(), QStringList());
        QVERIFY(!store.event(QStringLiteral("7C9E6679-7425-40DE-944B-E07FC1F90AE7")));
        QVERIFY2(!isLoaded(PVX_ICAL_LIBRARY), "libical loaded before the first event");

        CalendarStore::Event event;
        event.title = QStringLiteral("Fellebbezési határidő");
        event.start = QDateTime(QDate(2026, 9, 1), QTime(8, 30), QTimeZone::utc());
        event.end = event.start.addSecs(3600);
        event.alarmOffsets = {-7200};
        const std::optional<QString> identifier = store.save(event);
        QVERIFY(identifier);
        QVERIFY(isLoaded(PVX_ICAL_LIBRARY));

        const std::optional<CalendarStore::Event> read = store.event(*identifier);
        QVERIFY(read);
        QCOMPARE(read->title, event.title);
        QCOMPARE(read->start, event.start);
        QCOMPARE(read->end, event.end);
        QCOMPARE(read->alarmOffsets, event.alarmOffsets);
        QCOMPARE(store.identifiers(), QStringList{*identifier});
        QVERIFY(QFile::exists(folder + QLatin1Char('/') + CalendarStore::combinedFileName));
    }

    void zipPackageLoadsLibzipWhenOpened()
    {
        QVERIFY2(!isLoaded(PVX_ZIP_LIBRARY), "libzip loaded before the first package");

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("letter.docx"));
        const QByteArray documentXml("<w:document><w:body><w:p>Tisztelt Bíróság!</w:p></w:body></w:document>");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(KWZipWriter::makeArchive({{QStringLiteral("word/document.xml"), documentXml}}));
        file.close();

        const std::unique_ptr<ZipPackage> package = ZipPackage::open(path);
        QVERIFY(package);
        QVERIFY(isLoaded(PVX_ZIP_LIBRARY));
        QVERIFY(package->contains("word/document.xml"));
        QVERIFY(!package->contains("content.xml"));
        QCOMPARE(package->read("word/document.xml", 1024), documentXml);
        // Past the limit, whatever the entry's header says.
        QVERIFY(!package->read("word/document.xml", 16));
    }

    void languageRecognizerLoadsCld2AtItsFirstText()
    {
        QVERIFY2(!isLoaded(PVX_CLD2_LIBRARY), "cld2 loaded before the first text");
        QVERIFY(!LanguageRecognizer::dominantLanguage(QString()));
        QVERIFY(!isLoaded(PVX_CLD2_LIBRARY));

        QCOMPARE(LanguageRecognizer::dominantLanguage(
                     QStringLiteral("A bíróság a keresetet elutasítja, a felperes viseli a perköltséget.")),
                 QStringLiteral("hu"));
        QVERIFY(isLoaded(PVX_CLD2_LIBRARY));
        // cld2's own spelling is still mended on the way out.
        QCOMPARE(LanguageRecognizer::dominantLanguage(
                     QStringLiteral("בית המשפט דוחה את התביעה והתובע יישא בהוצאות המשפט במלואן.")),
                 QStringLiteral("he"));
    }
};

PVX_GUILESS_TEST_MAIN(TestFirstUseLibraries)

} // namespace tst_FirstUseLibraries

#include "tst_FirstUseLibraries.moc"

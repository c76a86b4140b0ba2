#include "common/UserDefaults.h"
#include "support/StoreFaults.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QRect>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_UserDefaults {

using pvx::UserDefaults;
using pvx::test::StoreFault;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// What QSettings reads from the file now: it keeps what it wrote or read of a path for the whole
// process, so it reads a copy under a fresh name.
QVariant readBack(const QString &file, const QString &key)
{
    static int copies = 0;
    const QString copy = file + QStringLiteral(".copy-%1").arg(++copies);
    QFile::copy(file, copy);
    QSettings settings(copy, QSettings::IniFormat);
    return settings.value(key);
}

}  // namespace

class TestUserDefaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What the store writes reads back through QSettings exactly as what QSettings itself writes:
    // files of earlier runs and of this one are the same format.
    void readsBackAsQSettingsWrites_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QByteArray allBytes;
        for (int b = 0; b < 256; ++b)
            allBytes += char(b);
        QTest::newRow("plain text") << "kw_uiLanguage" << QVariant(QStringLiteral("hu"));
        QTest::newRow("accents") << "k" << QVariant(QStringLiteral("Árvíztűrő tükörfúrógép"));
        QTest::newRow("outside the BMP") << "k" << QVariant(QStringLiteral("határidő 🔥 ✓"));
        QTest::newRow("separators") << "k" << QVariant(QStringLiteral("a, b; c = d"));
        QTest::newRow("outer spaces") << "k" << QVariant(QStringLiteral("  kettő  "));
        QTest::newRow("leading @") << "k" << QVariant(QStringLiteral("@ByteArray(nem az)"));
        QTest::newRow("controls and escapes") << "k"
                                              << QVariant(QStringLiteral("a\nb\tc\x01"
                                                                         "f\\\"q\x7f"));
        QTest::newRow("NUL and digits") << "k"
                                        << QVariant(QString::fromUtf16(u"x\u0000"
                                                                       "12ab",
                                                                       6));
        QTest::newRow("empty text") << "k" << QVariant(QString());
        QTest::newRow("true") << "pvx.biometricEnabled" << QVariant(true);
        QTest::newRow("false") << "cc_mac_player" << QVariant(false);
        QTest::newRow("integer") << "pvx.promptBundle.pinnedVersion" << QVariant(42);
        QTest::newRow("large integer") << "k" << QVariant(qint64(9007199254740993LL));
        QTest::newRow("double") << "dictaphoneInputGain" << QVariant(1.25);
        QTest::newRow("every byte") << "k" << QVariant(allBytes);
        QTest::newRow("JSON bytes") << "pvx_deadlines_v3"
                                    << QVariant(QByteArray(R"([{"id":"A","name":"Fellebbezés, 3 nap","n":[1,2]}])"));
        QTest::newRow("invalid UTF-8 bytes") << "pvx_deadlines_v3" << QVariant(QByteArray("[\"\xff\xfe\xc3\"]"));
        QTest::newRow("empty bytes") << "k" << QVariant(QByteArray());
        QTest::newRow("text list") << "k" << QVariant(QStringList{"a", "b, c", "@d"});
        QTest::newRow("empty list") << "k" << QVariant(QStringList{});
        QTest::newRow("key in a group") << "csoport/al kulcs" << QVariant(QStringLiteral("v"));
        QTest::newRow("key with accents") << "kulcs_é%" << QVariant(QStringLiteral("v"));
        QTest::newRow("rectangle") << "k" << QVariant(QRect(1, 2, 30, 40));
        QTest::newRow("date and time") << "k"
                                       << QVariant(QDateTime(QDate(2026, 6, 10), QTime(9, 30), QTimeZone::utc()));
    }

    void readsBackAsQSettingsWrites()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QTemporaryDir dir;
        const QString ours = dir.filePath(QStringLiteral("ours.conf"));
        const QString theirs = dir.filePath(QStringLiteral("theirs.conf"));
        {
            QSettings settings(theirs, QSettings::IniFormat);
            settings.setValue(QStringLiteral("other"), QStringLiteral("x"));
            settings.setValue(key, value);
            settings.sync();
            QCOMPARE(settings.status(), QSettings::NoError);
        }
        {
            UserDefaults defaults(ours);
            QVERIFY(defaults.setValue(QStringLiteral("other"), QStringLiteral("x")));
            QVERIFY(defaults.setValue(key, value));
        }
        const QVariant expected = readBack(theirs, key);
        const QVariant actual = readBack(ours, key);
        QCOMPARE(actual.metaType(), expected.metaType());
        QCOMPARE(actual, expected);
        QCOMPARE(readBack(ours, QStringLiteral("other")), QVariant(QStringLiteral("x")));
        // And a store opened on QSettings' file reads what a store opened on its own file reads.
        QCOMPARE(UserDefaults(theirs).value(key), UserDefaults(ours).value(key));
    }

    // A file QSettings wrote keeps every other value, groups included, when one key changes.
    void keepsWhatAnEarlierFileHolds()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Parlavox.conf"));
        {
            QSettings settings(file, QSettings::IniFormat);
            settings.setValue(QStringLiteral("kw_appearanceMode"), QStringLiteral("light"));
            settings.setValue(QStringLiteral("pvx_deadlines_v3"), QByteArray("[{\"name\":\"Ügy\"}]"));
            settings.setValue(QStringLiteral("group/inner"), QStringList{"a", "b"});
        }
        {
            UserDefaults defaults(file);
            QVERIFY(defaults.setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("en")));
        }
        QCOMPARE(readBack(file, QStringLiteral("kw_appearanceMode")).toString(), QStringLiteral("light"));
        QCOMPARE(readBack(file, QStringLiteral("pvx_deadlines_v3")).toByteArray(), QByteArray("[{\"name\":\"Ügy\"}]"));
        QCOMPARE(readBack(file, QStringLiteral("group/inner")).toStringList(), QStringList({"a", "b"}));
        QCOMPARE(readBack(file, QStringLiteral("kw_uiLanguage")).toString(), QStringLiteral("en"));
    }

    // The file holds client data (the deadline book): owner-only, in a folder only the owner enters,
    // whatever the umask; a file an earlier version left readable is made owner-only by the next write.
    void fileIsOwnerOnly()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("config/Parlavox"));
        const QString file = folder + QStringLiteral("/Parlavox.conf");
        const mode_t oldMask = ::umask(022);
        {
            UserDefaults defaults(file);
            QVERIFY(defaults.setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("hu")));
        }
        QCOMPARE(modeOf(file), mode_t(0600));
        QCOMPARE(modeOf(folder), mode_t(0700));

        QVERIFY(
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        {
            UserDefaults defaults(file);
            QVERIFY(defaults.setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("en")));
        }
        ::umask(oldMask);
        QCOMPARE(modeOf(file), mode_t(0600));
        QCOMPARE(modeOf(folder), mode_t(0700));
        QCOMPARE(UserDefaults(file).string(QStringLiteral("kw_uiLanguage")), QStringLiteral("en"));
    }

    // A write the file does not take: false, writeFailed with the key and a reason, the value still
    // read from memory, the file as it was. Once the fault is gone, the next write stores the kept
    // change with its own.
    void failedWriteIsReportedAndKept_data()
    {
        QTest::addColumn<StoreFault>("fault");
        for (StoreFault fault :
             {StoreFault::readOnlyFolder, StoreFault::danglingLink, StoreFault::fullDisk, StoreFault::unreadableFile})
            QTest::newRow(qPrintable(pvx::test::faultName(fault))) << fault;
    }

    void failedWriteIsReportedAndKept()
    {
        QFETCH(StoreFault, fault);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Parlavox"));
        QVERIFY(QDir().mkpath(folder));
        pvx::test::StoreFaultFixture fixture(fault, folder);
        const QString file = fixture.file();
        {
            QSettings earlier(file, QSettings::IniFormat);
            earlier.setValue(QStringLiteral("kw_appearanceMode"), QStringLiteral("light"));
        }
        const QByteArray before = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        std::unique_ptr<UserDefaults> defaults;
        QString reason;
        {
            pvx::test::OrdinaryUser user(dir.path());
            fixture.arm(nullptr);
            defaults = std::make_unique<UserDefaults>(file);
            fixture.arm(defaults.get());
            QSignalSpy failed(defaults.get(), &UserDefaults::writeFailed);
            QSignalSpy changed(defaults.get(), &UserDefaults::changed);
            QVERIFY(!defaults->setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("en")));
            QCOMPARE(failed.count(), 1);
            QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("kw_uiLanguage"));
            reason = failed.at(0).at(1).toString();
            QVERIFY(!reason.isEmpty());
            QCOMPARE(defaults->writeError(), reason);
            QCOMPARE(changed.count(), 1);
            QVERIFY(defaults->hasUnwrittenChanges());
            QCOMPARE(defaults->string(QStringLiteral("kw_uiLanguage")), QStringLiteral("en"));
            // A second change fails the same way and is kept as well.
            QVERIFY(!defaults->setValue(QStringLiteral("cc_mac_deadlines"), true));
        }
        if (fault == StoreFault::fullDisk)
            QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        if (fault != StoreFault::danglingLink) {
            // Nothing was written over the file (an unreadable one above all: its values are unknown).
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }

        fixture.clear(defaults.get());
        QSignalSpy errorChanged(defaults.get(), &UserDefaults::writeErrorChanged);
        QVERIFY(defaults->sync());
        QVERIFY(defaults->writeError().isEmpty());
        QCOMPARE(errorChanged.count(), 1);
        QVERIFY(!defaults->hasUnwrittenChanges());
        const UserDefaults reread(file);
        QCOMPARE(reread.string(QStringLiteral("kw_uiLanguage")), QStringLiteral("en"));
        QVERIFY(reread.boolean(QStringLiteral("cc_mac_deadlines")));
        if (fault != StoreFault::danglingLink)
            QCOMPARE(reread.string(QStringLiteral("kw_appearanceMode")), QStringLiteral("light"));
    }

    // Two stores on one file (or another run) each keep what the other wrote.
    void anotherWriterIsTakenIn()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Parlavox.conf"));
        UserDefaults first(file);
        UserDefaults second(file);
        QVERIFY(first.setValue(QStringLiteral("a"), 1));
        QVERIFY(second.setValue(QStringLiteral("b"), 2));
        QVERIFY(first.setValue(QStringLiteral("c"), 3));
        const UserDefaults reread(file);
        QCOMPARE(reread.integer(QStringLiteral("a")), std::optional<qint64>(1));
        QCOMPARE(reread.integer(QStringLiteral("b")), std::optional<qint64>(2));
        QCOMPARE(reread.integer(QStringLiteral("c")), std::optional<qint64>(3));
        QVERIFY(first.sync());
        QCOMPARE(first.integer(QStringLiteral("b")), std::optional<qint64>(2));
    }
};

PVX_GUILESS_TEST_MAIN(TestUserDefaults)

} // namespace tst_UserDefaults

#include "tst_UserDefaults.moc"

#include "common/UserDefaults.h"
#include "support/StoreFaults.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QProcess>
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

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList keysOf(const QSignalSpy &spy)
{
    QStringList keys;
    for (const QList<QVariant> &arguments : spy)
        keys << arguments.at(0).toString();
    return keys;
}

// A writer in a process of its own, started by the tests below as
// `<test program> userDefaultsWriter <file> <prefix> <count>`: it stores the keys <prefix>0 ... one
// write each, and prints each key once the store said the file holds it.
int runWriter(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    UserDefaults defaults(QString::fromLocal8Bit(argv[1]));
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const int count = QByteArray(argv[3]).toInt();
    QTextStream out(stdout);
    for (int i = 0; i < count; ++i) {
        const QString key = prefix + QString::number(i);
        if (defaults.setValue(key, i))
            out << key << Qt::endl;
    }
    return 0;
}

[[maybe_unused]] const bool writerRegistered = pvx::test::registerTestProgram("userDefaultsWriter", &runWriter);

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

    // A key is stored under the name QSettings reads it back by: no slash at either end, one
    // between parts. Reads and removals take the key the same way.
    void keysAreNormalised_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("leading slash") << "/a"
                                       << "a";
        QTest::newRow("trailing slash") << "a/"
                                        << "a";
        QTest::newRow("doubled slash") << "a//b"
                                       << "a/b";
        QTest::newRow("slashes everywhere") << "//g///h//k/"
                                            << "g/h/k";
        QTest::newRow("plain group key") << "g/k"
                                         << "g/k";
    }

    void keysAreNormalised()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Parlavox.conf"));
        const QString theirs = dir.filePath(QStringLiteral("theirs.conf"));
        {
            QSettings settings(theirs, QSettings::IniFormat);
            settings.setValue(key, QStringLiteral("érték"));
        }
        {
            UserDefaults defaults(file);
            QVERIFY(defaults.setValue(key, QStringLiteral("érték")));
            QCOMPARE(defaults.string(stored), QStringLiteral("érték"));
            QCOMPARE(defaults.string(key), QStringLiteral("érték"));
        }
        QCOMPARE(readBack(file, stored).toString(), QStringLiteral("érték"));
        QCOMPARE(readBack(file, key).toString(), QStringLiteral("érték"));
        QCOMPARE(UserDefaults(theirs).string(stored), QStringLiteral("érték"));

        UserDefaults reread(file);
        QVERIFY(reread.contains(key));
        QVERIFY(reread.remove(key));
        QVERIFY(!UserDefaults(file).contains(stored));
    }

    // A key with nothing but slashes in it cannot be stored nor read back: the write is refused
    // and said to have failed, nothing is kept, and the file is left alone.
    void emptyKeyIsRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("empty") << "";
        QTest::newRow("one slash") << "/";
        QTest::newRow("slashes") << "///";
    }

    void emptyKeyIsRefused()
    {
        QFETCH(QString, key);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Parlavox.conf"));
        UserDefaults defaults(file);
        QVERIFY(defaults.setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("hu")));
        const QByteArray before = fileBytes(file);
        QSignalSpy failed(&defaults, &UserDefaults::writeFailed);
        QVERIFY(!defaults.setValue(key, QStringLiteral("v")));
        QVERIFY(!defaults.setData(key, "v"));
        QVERIFY(!defaults.remove(key));
        QCOMPARE(failed.count(), 3);
        QCOMPARE(failed.at(0).at(0).toString(), key);
        QVERIFY(!failed.at(0).at(1).toString().isEmpty());
        QVERIFY(!defaults.contains(key));
        QVERIFY(!defaults.hasUnwrittenChanges());
        QCOMPARE(fileBytes(file), before);
        QCOMPARE(UserDefaults(file).string(QStringLiteral("kw_uiLanguage")), QStringLiteral("hu"));
    }

    // A line QSettings cannot parse costs that line: every other value is read (the deadline book
    // among them), writes succeed, and the write that replaces the file reads it again first, so a
    // value put in meanwhile stays too. A file QSettings reports damaged is kept beside it, once
    // (a line without "=" QSettings skips without a word, as it always did).
    void malformedLineCostsOnlyItself_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        QTest::addColumn<bool>("keptAside");
        const QByteArray clean = "[General]\nkw_uiLanguage=hu\npvx_deadlines_v3=\"@ByteArray([1,2])\"\n\n"
                                 "[group]\ninner=x\n";
        QByteArray beforeSection = clean;
        beforeSection.replace("[group]", "[Broken\n[group]");
        QByteArray atStart = clean;
        atStart.replace("[General]\n", "[General]\nno equals sign\n");
        QTest::newRow("section without ] at the end") << clean + "[Broken\n" << true;
        QTest::newRow("section without ] before a section") << beforeSection << true;
        QTest::newRow("line without = among the root keys") << atStart << false;
        QTest::newRow("line without = in a group") << clean + "stray\n" << false;
    }

    void malformedLineCostsOnlyItself()
    {
        QFETCH(QByteArray, damaged);
        QFETCH(bool, keptAside);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Parlavox.conf"));
        putFile(file, damaged);
        UserDefaults defaults(file);
        QCOMPARE(defaults.string(QStringLiteral("kw_uiLanguage")), QStringLiteral("hu"));
        QCOMPARE(defaults.data(QStringLiteral("pvx_deadlines_v3")), QByteArray("[1,2]"));
        QCOMPARE(defaults.string(QStringLiteral("group/inner")), QStringLiteral("x"));

        // Another program adds a value to the file, still damaged, before our write.
        QByteArray meanwhile = damaged;
        meanwhile.replace("[General]\n", "[General]\nlate=meanwhile\n");
        putFile(file, meanwhile);

        QSignalSpy changed(&defaults, &UserDefaults::changed);
        QVERIFY(defaults.setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("en")));
        QVERIFY(keysOf(changed).contains(QStringLiteral("late")));
        QCOMPARE(QFile::exists(file + QStringLiteral(".unreadable")), keptAside);
        if (keptAside)
            QCOMPARE(fileBytes(file + QStringLiteral(".unreadable")), meanwhile);
        QVERIFY(defaults.setValue(QStringLiteral("cc_mac_deadlines"), true));

        const UserDefaults reread(file);
        QCOMPARE(reread.string(QStringLiteral("kw_uiLanguage")), QStringLiteral("en"));
        QCOMPARE(reread.data(QStringLiteral("pvx_deadlines_v3")), QByteArray("[1,2]"));
        QCOMPARE(reread.string(QStringLiteral("group/inner")), QStringLiteral("x"));
        QCOMPARE(reread.string(QStringLiteral("late")), QStringLiteral("meanwhile"));
        QVERIFY(reread.boolean(QStringLiteral("cc_mac_deadlines")));
        QSettings settings(file, QSettings::IniFormat);
        QCOMPARE(settings.status(), QSettings::NoError);
        if (keptAside)
            QCOMPARE(fileBytes(file + QStringLiteral(".unreadable")), meanwhile);
        QVERIFY(!QFile::exists(file + QStringLiteral(".unreadable-2")));
    }

    // What a merge takes in from another writer is announced, and only that: a value this store
    // wrote as a number and reads back as text is no change.
    void mergedKeysAreAnnounced()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Parlavox.conf"));
        UserDefaults first(file);
        UserDefaults second(file);
        QVERIFY(first.setValue(QStringLiteral("a"), 1));
        QVERIFY(first.setValue(QStringLiteral("group/shared"), QStringLiteral("first")));

        QSignalSpy secondChanged(&second, &UserDefaults::changed);
        QVERIFY(second.setValue(QStringLiteral("b"), 2));
        QCOMPARE(keysOf(secondChanged), QStringList({"a", "group/shared", "b"}));
        QCOMPARE(second.integer(QStringLiteral("a")), std::optional<qint64>(1));

        QSignalSpy firstChanged(&first, &UserDefaults::changed);
        QVERIFY(first.sync());
        QCOMPARE(keysOf(firstChanged), QStringList{"b"});
        QVERIFY(first.sync());
        QCOMPARE(keysOf(firstChanged), QStringList{"b"});

        QVERIFY(second.remove(QStringLiteral("a")));
        QVERIFY(first.sync());
        QCOMPARE(keysOf(firstChanged), QStringList({"b", "a"}));
        QVERIFY(!first.contains(QStringLiteral("a")));
    }

    // A key both stores changed since they last saw the file: its merger makes the value from the
    // common one, the file's and ours; the result is written and announced. A key only one of
    // them changed needs no merger.
    void mergerMakesTheValueBothChanged()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Parlavox.conf"));
        UserDefaults first(file);
        QVERIFY(first.setValue(QStringLiteral("list"), QStringLiteral("x")));
        UserDefaults second(file);
        QStringList calls;
        second.setMerger(QStringLiteral("list"), [&calls](const QVariant &base, const QVariant &stored,
                                                          const QVariant &ours) -> QVariant {
            calls << base.toString() + QLatin1Char('|') + stored.toString() + QLatin1Char('|') + ours.toString();
            return stored.toString() + QLatin1Char('+') + ours.toString();
        });

        QVERIFY(first.setValue(QStringLiteral("list"), QStringLiteral("xa")));
        QSignalSpy changed(&second, &UserDefaults::changed);
        QVERIFY(second.setValue(QStringLiteral("list"), QStringLiteral("xb")));
        QCOMPARE(calls, QStringList{"x|xa|xb"});
        QCOMPARE(second.string(QStringLiteral("list")), QStringLiteral("xa+xb"));
        QVERIFY(keysOf(changed).contains(QStringLiteral("list")));
        QCOMPARE(UserDefaults(file).string(QStringLiteral("list")), QStringLiteral("xa+xb"));

        QVERIFY(second.setValue(QStringLiteral("list"), QStringLiteral("c")));
        QVERIFY(first.setValue(QStringLiteral("other"), 1));
        QVERIFY(second.setValue(QStringLiteral("list"), QStringLiteral("d")));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(UserDefaults(file).string(QStringLiteral("list")), QStringLiteral("d"));
    }

    // Two processes writing the same file at once, one key per write: every key a store said was
    // written is in the file at the end.
    void twoProcessesLoseNothing()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Parlavox.conf"));
        constexpr int count = 200;
        QProcess writers[2];
        for (int w = 0; w < 2; ++w) {
            writers[w].setProgram(QCoreApplication::applicationFilePath());
            writers[w].setArguments({QStringLiteral("userDefaultsWriter"), file,
                                     QStringLiteral("writer%1_").arg(w), QString::number(count)});
            writers[w].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        }
        for (QProcess &writer : writers)
            writer.start();
        QStringList acknowledged;
        for (QProcess &writer : writers) {
            QVERIFY(writer.waitForFinished(-1));
            QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
            QCOMPARE(writer.exitCode(), 0);
            acknowledged += QString::fromUtf8(writer.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        }
        QCOMPARE(acknowledged.size(), 2 * count);
        const UserDefaults reread(file);
        QStringList missing;
        for (const QString &key : std::as_const(acknowledged)) {
            if (!reread.contains(key))
                missing << key;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 keys lost: ").arg(missing.size())
                                                 + missing.mid(0, 10).join(QLatin1Char(' '))));
        QCOMPARE(reread.integer(QStringLiteral("writer1_%1").arg(count - 1)), std::optional<qint64>(count - 1));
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

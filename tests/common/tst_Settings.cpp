/*
 * Checks that UserDefaults keeps typed values in its settings file, that BuildSettings lets
 * environment variables override built-in values, and that animations start switched off. The
 * storage tests work in a temporary directory of their own, and two of them read the file back
 * through a second object. The backend root and animation tests change state shared by the whole
 * process, which later tests in the same program also see. A slot with a matching _data function
 * runs once for each row.
 */
#include "common/Animations.h"
#include "common/BuildSettings.h"
#include "common/UserDefaults.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_Settings {

using pvx::BuildSettings;
using pvx::UserDefaults;

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One write and one real removal make 2 emissions; the repeated removal must add none.
    void changedIsEmittedForWritesAndRemovals()
    {
        QTemporaryDir dir;
        UserDefaults defaults(dir.filePath(QStringLiteral("d.conf")));
        QSignalSpy spy(&defaults, &UserDefaults::changed);

        defaults.setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("de"));
        defaults.remove(QStringLiteral("kw_uiLanguage"));
        defaults.remove(QStringLiteral("kw_uiLanguage"));  // already gone: nothing changes
        QCOMPARE(spy.count(), 2);
        // The first index picks the emission and the second its argument, so this is the key sent
        // with the write.
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("kw_uiLanguage"));
        QVERIFY(!defaults.contains(QStringLiteral("kw_uiLanguage")));
    }

    // asBool is what boolean() must return with a fallback of false: the number 1 counts as true,
    // the text "dark" does not.
    void valuesSurviveARestart_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("asBool");
        QTest::newRow("bool true") << QStringLiteral("pvx.biometricEnabled") << QVariant(true) << true;
        QTest::newRow("bool false") << QStringLiteral("pvx.biometricEnabled") << QVariant(false) << false;
        QTest::newRow("number one") << QStringLiteral("cc_mac_player") << QVariant(1) << true;
        QTest::newRow("text") << QStringLiteral("kw_appearanceMode") << QVariant(QStringLiteral("dark")) << false;
    }

    void valuesSurviveARestart()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(bool, asBool);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("d.conf"));
        {
            // The inner scope destroys the first object before the file is opened again, which
            // plays the part of a restart.
            UserDefaults defaults(file);
            defaults.setValue(key, stored);
        }
        UserDefaults reopened(file);
        QVERIFY(reopened.contains(key));
        QCOMPARE(reopened.boolean(key, false), asBool);
        // Compared as text, so true has to come back as "true" and 1 as "1".
        QCOMPARE(reopened.string(key), stored.toString());
    }

    // integer() reports an absent key as an empty optional, while number() and boolean() return
    // the caller's fallback. Text that is not a number counts as absent for integer().
    void typedReadsOfAbsentOrOddValues()
    {
        QTemporaryDir dir;
        UserDefaults defaults(dir.filePath(QStringLiteral("d.conf")));
        QVERIFY(!defaults.integer(QStringLiteral("pvx.promptBundle.pinnedVersion")).has_value());
        QCOMPARE(defaults.number(QStringLiteral("dictaphoneInputGain"), 1.0), 1.0);
        QCOMPARE(defaults.boolean(QStringLiteral("missing"), true), true);
        defaults.setValue(QStringLiteral("pvx.promptBundle.pinnedVersion"), QStringLiteral("not a number"));
        QVERIFY(!defaults.integer(QStringLiteral("pvx.promptBundle.pinnedVersion")).has_value());
        defaults.setValue(QStringLiteral("pvx.promptBundle.pinnedVersion"), 7);
        // With value_or an empty optional shows up as -1 in the failure message instead of
        // throwing.
        QCOMPARE(defaults.integer(QStringLiteral("pvx.promptBundle.pinnedVersion")).value_or(-1), 7);
    }

    void jsonDataRoundTrips()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("d.conf"));
        // Quotes, "=", ";" and an escaped line break must all survive the settings file's own format.
        const QByteArray json = "[{\"name\":\"Fő \\\"séma\\\"\",\"translateEnabled\":true},{\"x\":\"a=b;c\\nd\"}]";
        {
            UserDefaults defaults(file);
            defaults.setData(QStringLiteral("pvx.pipelineSchemas.v1"), json);
        }
        UserDefaults reopened(file);
        QCOMPARE(reopened.data(QStringLiteral("pvx.pipelineSchemas.v1")), json);
    }

    void buildSettingsHonourTheEnvironment_data()
    {
        QTest::addColumn<QString>("envValue");
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("expectedApiRoot");
        QTest::newRow("override") << QStringLiteral("http://127.0.0.1:4321") << true
                                  << QStringLiteral("http://127.0.0.1:4321/api");
        // Root and path must meet in a single slash, so this row expects the same address as the
        // one above.
        QTest::newRow("trailing slash") << QStringLiteral("http://127.0.0.1:4321/") << true
                                        << QStringLiteral("http://127.0.0.1:4321/api");
        QTest::newRow("built-in") << QString() << false << QStringLiteral("https://api.parlavox.hu/api");
    }

    void buildSettingsHonourTheEnvironment()
    {
        QFETCH(QString, envValue);
        QFETCH(bool, set);
        QFETCH(QString, expectedApiRoot);
        // The test sets the variable under the name the code reports, and the next check pins that
        // name.
        const QByteArray name = BuildSettings::environmentName(BuildSettings::Key::backendRoot).toLatin1();
        QCOMPARE(name, QByteArray("PARLAVOX_BACKEND_ROOT"));
        const QByteArray saved = qgetenv(name.constData());
        // The built-in row removes the variable, since one that is set but empty is a different
        // case from one that is unset.
        if (set)
            qputenv(name.constData(), envValue.toUtf8());
        else
            qunsetenv(name.constData());
        // The rows share one process, so apiRoot() has to follow the environment as it is now; a
        // value kept from the first row would fail the last.
        QCOMPARE(BuildSettings::apiRoot(), expectedApiRoot);
        qputenv(name.constData(), saved);
    }

    void animationsAreOffInTests()
    {
        QCOMPARE(pvx::Animations::duration(300), 0);
        // The switch is global, so it is turned off again below for the tests that follow.
        pvx::Animations::setEnabled(true);
        QCOMPARE(pvx::Animations::duration(300), 300);
        pvx::Animations::setEnabled(false);
    }

    void emptyOverrideSwitchesTheCrashReporterOff()
    {
        // The test environment sets the variable to an empty value.
        QVERIFY(qEnvironmentVariableIsSet("PARLAVOX_CRASH_REPORTER_ADDRESS"));
        QCOMPARE(BuildSettings::value(BuildSettings::Key::crashReporterAddress), QString());
    }
};

PVX_GUILESS_TEST_MAIN(TestSettings)

} // namespace tst_Settings

#include "tst_Settings.moc"

/*
 * Checks the values the settings screen shows: the legal database record, the About texts, the
 * maker's addresses, the current activity, the chosen appearance and the version. Most tests are
 * table-driven: a slot ending in _data fills rows, and the slot of the same name runs once per
 * row, fetching the columns by name. The database record goes through a real file at
 * LegalDBLocalMeta::filePath(), cleared by init() beforehand, while the other stored values live
 * in a temporary folder. Expected texts are written out literally, so a changed translation has to
 * be changed here too.
 */
#include "common/UserDefaults.h"
#include "legaldb/LegalDBLocalMeta.h"
#include "reader/ReaderModel.h"
#include "settings/AboutTexts.h"
#include "activity/ActivityList.h"
#include "reader/ReaderPipeline.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"
#include "settings/CurrentActivity.h"
#include "settings/MakerInfo.h"
#include "settings/SettingsValues.h"
#include "support/FixedClock.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_SettingsValues {

using namespace pvx;
using Stage = ReaderModel::WorkStage;

// QTest runs all slots on one object, so m_dir and the files in it outlive a single row. A test
// that needs a clean start has to remove its own file.
class TestSettingsValues : public QObject
{
    Q_OBJECT

private:
    // Deleted with its contents when the test object is destroyed.
    QTemporaryDir m_dir;

    // Keeps the type of the "contents" column right: QTest stores a bare literal streamed into a
    // row as a QString, which would not match a QByteArray column.
    static QByteArray utf8(const char *text) { return QByteArray(text); }

private Q_SLOTS:
    // QTest calls this before each test function and again before each data row, so a record
    // written by one row cannot be read by the next. QFile::remove does not delete a folder, which
    // is why the folder row cleans up after itself.
    void init() { QFile::remove(LegalDBLocalMeta::filePath()); }

    // What the About card shows of the installed legal database, from the file the updater writes.
    // Anything that is not a whole record falls back to the application's own database.
    void legalDatabaseMeta_data()
    {
        QTest::addColumn<QByteArray>("contents");  // "<none>" for no file, "<folder>" for a folder
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("origin");  // Hungarian

        // The stored source word and the text shown for it are separate columns: "bundle" is what
        // the record holds, "beépített" is its Hungarian label.
        const QString bundle = QStringLiteral("bundle");
        const QString builtIn = QStringLiteral("beépített");
        const QString fallback = QStringLiteral("1.0.0");
        QTest::newRow("no file") << utf8("<none>") << fallback << bundle << builtIn;
        // A whole record has three text fields, with a time that names its zone; here all of it is
        // taken over.
        QTest::newRow("downloaded update")
            << utf8("{\"version\":\"2026.04.01\",\"installedAt\":\"2026-04-02T08:30:00Z\",\"source\":\"downloaded\"}")
            << QStringLiteral("2026.04.01") << QStringLiteral("downloaded") << QStringLiteral("letöltött");
        // A numeric offset such as +02:00 stands for a zone just as Z does.
        QTest::newRow("reset to the bundle")
            << utf8("{\"version\":\"1.0.0\",\"installedAt\":\"2026-04-02T08:30:00+02:00\",\"source\":\"bundle\"}")
            << fallback << bundle << builtIn;
        // The source is kept as written, capital included. Only the exact word "bundle" gets the
        // built-in label, so "Bundle" is shown as "letöltött".
        QTest::newRow("unexpected source counts as downloaded")
            << utf8("{\"version\":\"7\",\"installedAt\":\"2026-04-02T08:30:00Z\",\"source\":\"Bundle\"}")
            << QStringLiteral("7") << QStringLiteral("Bundle") << QStringLiteral("letöltött");
        QTest::newRow("extra keys are ignored")
            << utf8("{\"version\":\"3\",\"installedAt\":\"2026-04-02T08:30:00Z\",\"source\":\"downloaded\",\"x\":1}")
            << QStringLiteral("3") << QStringLiteral("downloaded") << QStringLiteral("letöltött");
        // From here on a single bad field rejects the whole record: the valid version 2026.04.01
        // is dropped as well and 1.0.0 is expected.
        QTest::newRow("numeric installedAt")
            << utf8("{\"version\":\"2026.04.01\",\"installedAt\":765000000,\"source\":\"downloaded\"}") << fallback
            << bundle << builtIn;
        // Without Z or an offset the time does not name a definite moment, so the record is
        // refused although the date itself is readable.
        QTest::newRow("installedAt without a zone")
            << utf8("{\"version\":\"2026.04.01\",\"installedAt\":\"2026-04-02T08:30:00\",\"source\":\"downloaded\"}")
            << fallback << bundle << builtIn;
        QTest::newRow("installedAt not a date")
            << utf8("{\"version\":\"2026.04.01\",\"installedAt\":\"yesterday\",\"source\":\"downloaded\"}") << fallback
            << bundle << builtIn;
        QTest::newRow("missing source") << utf8("{\"version\":\"2026.04.01\",\"installedAt\":\"2026-04-02T08:30:00Z\"}")
                                        << fallback << bundle << builtIn;
        // The number 2026 is not turned into the text "2026"; the version has to be a JSON string.
        QTest::newRow("numeric version") << utf8(
            "{\"version\":2026,\"installedAt\":\"2026-04-02T08:30:00Z\",\"source\":\"downloaded\"}")
                                         << fallback << bundle << builtIn;
        // A key that is present with null is treated like a missing one.
        QTest::newRow("null source") << utf8(
            "{\"version\":\"2026.04.01\",\"installedAt\":\"2026-04-02T08:30:00Z\",\"source\":null}")
                                     << fallback << bundle << builtIn;
        // Well-formed JSON, but its root is an array and not an object.
        QTest::newRow("an array") << utf8("[\"2026.04.01\"]") << fallback << bundle << builtIn;
        QTest::newRow("no JSON") << utf8("version=2026.04.01") << fallback << bundle << builtIn;
        QTest::newRow("cut short") << utf8("{\"version\":\"2026.04.01\",\"installedAt\":") << fallback << bundle
                                   << builtIn;
        QTest::newRow("empty") << QByteArray() << fallback << bundle << builtIn;
        // Something exists at the path, yet it cannot be read as a file.
        QTest::newRow("a folder in its place") << utf8("<folder>") << fallback << bundle << builtIn;
    }

    void legalDatabaseMeta()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, version);
        QFETCH(QString, source);
        QFETCH(QString, origin);
        const QString path = LegalDBLocalMeta::filePath();
        if (contents == "<folder>") {
            QVERIFY(QDir().mkpath(path));
        } else if (contents != "<none>") {
            // The file object ends with this block, which closes it and flushes its buffer.
            // Without that, the read below could meet an incomplete file.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }

        // Called without arguments, this has to look at the same path the test has just written.
        const LegalDBLocalMeta meta = SettingsValues::legalDatabaseMeta();
        QCOMPARE(meta.version, version);
        QCOMPARE(meta.source, source);
        // Only validity is checked, because a fallback record takes the current time, which no row
        // can know in advance. The exact time is tested with a fixed clock in
        // fallbackRecordTakesTheClocksTime().
        QVERIFY(meta.installedAt.isValid());
        QCOMPARE(AboutTexts::forLanguage(AppLanguage::hu).originText(meta.source), origin);

        if (contents == "<folder>")
            QVERIFY(QDir(path).removeRecursively());
    }

    // The fallback record carries the clock's time, to the second, as its installation time.
    void fallbackRecordTakesTheClocksTime()
    {
        // The half second is there to be cut off: 07:08:09.500 has to come back as 07:08:09,
        // neither kept nor rounded up to 07:08:10.
        const test::FixedClock clock(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9, 500), Qt::UTC));
        // No test creates absent.json, so this overload has to take the fallback path, using the
        // clock it is given.
        const LegalDBLocalMeta meta =
            SettingsValues::legalDatabaseMeta(m_dir.filePath(QStringLiteral("absent.json")), clock);
        // The extra parentheses are needed because the preprocessor would split the braced
        // initializer at its commas into several macro arguments.
        QCOMPARE(meta,
                 (LegalDBLocalMeta{QStringLiteral("1.0.0"), QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9), Qt::UTC),
                                   QStringLiteral("bundle")}));
    }

    // The order inside each list is fixed by aboutTexts(), which compares all nine texts at once
    // and picks the built-in and downloaded labels by position 3 and 4.
    void aboutTexts_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("rights");
        QTest::newRow("Hungarian") << AppLanguage(AppLanguage::hu)
                                   << QStringList{"NÉVJEGY",   "Verzió",    "Jogi adatbázis",
                                                  "beépített", "letöltött", "Fejlesztő",
                                                  "Weboldal",  "Kapcsolat", "Adatvédelmi nyilatkozat"}
                                   << QStringLiteral("Minden jog fenntartva.");
        QTest::newRow("German") << AppLanguage(AppLanguage::de)
                                << QStringList{"ÜBER",       "Version",         "Rechtsdatenbank",
                                               "integriert", "heruntergeladen", "Entwickler",
                                               "Website",    "Kontakt",         "Datenschutz"}
                                << QStringLiteral("Alle Rechte vorbehalten.");
        QTest::newRow("Polish") << AppLanguage(AppLanguage::pl)
                                << QStringList{"O APLIKACJI", "Wersja", "Baza prawna", "wbudowana",           "pobrana",
                                               "Deweloper",   "Strona", "Kontakt",     "Polityka prywatności"}
                                << QStringLiteral("Wszelkie prawa zastrzeżone.");
        // Shared by the last four rows, since a language without texts of its own, and the
        // automatic setting, have to give exactly the English ones.
        const QStringList english{"ABOUT",     "Version", "Legal database", "built-in",      "downloaded",
                                  "Developer", "Website", "Contact",        "Privacy Policy"};
        const QString englishRights = QStringLiteral("All rights reserved.");
        QTest::newRow("English") << AppLanguage(AppLanguage::en) << english << englishRights;
        QTest::newRow("Russian takes English") << AppLanguage(AppLanguage::ru) << english << englishRights;
        QTest::newRow("auto takes English") << AppLanguage(AppLanguage::auto_) << english << englishRights;
        QTest::newRow("French takes English") << AppLanguage(AppLanguage::fr) << english << englishRights;
    }

    void aboutTexts()
    {
        QFETCH(AppLanguage, language);
        QFETCH(QStringList, texts);
        QFETCH(QString, rights);
        const AboutTexts about = AboutTexts::forLanguage(language);
        // Comparing one list against another ties every field to its position, so two swapped
        // labels fail as surely as a wrong word.
        QCOMPARE((QStringList{about.title, about.versionLabel, about.legalDatabaseLabel, about.originBuiltIn,
                              about.originDownloaded, about.developerLabel, about.websiteLabel, about.contactLabel,
                              about.privacyLabel}),
                 texts);
        // Any source other than "bundle" counts as downloaded, and the last of these three checks
        // covers a source with no text.
        QCOMPARE(about.originText(QStringLiteral("bundle")), texts.at(3));
        QCOMPARE(about.originText(QStringLiteral("downloaded")), texts.at(4));
        QCOMPARE(about.originText(QString()), texts.at(4));
        const MakerInfo maker = MakerInfo::standard();
        // The notice and the translated sentence are joined by one space, so the Hungarian line
        // ends in " Minden jog fenntartva."
        QCOMPARE(about.copyright(maker), maker.copyrightNotice + QLatin1Char(' ') + rights);
    }

    // The maker's addresses: secure web pages and a mail link to the plain contact address.
    void makerAddresses()
    {
        const MakerInfo maker = MakerInfo::standard();
        for (const QUrl &page : {maker.website, maker.privacyPolicy}) {
            // The address is printed on failure, as the line number alone would not tell which of
            // the two pages was wrong.
            QVERIFY2(page.isValid() && page.scheme() == QStringLiteral("https") && !page.host().isEmpty(),
                     qPrintable(page.toString()));
        }
        QVERIFY(!maker.developer.isEmpty());
        // The size is checked first because every string contains the empty one. The shown text
        // has to be part of the address the link really opens.
        QVERIFY(maker.websiteDisplay.size() > 0 && maker.website.toString().contains(maker.websiteDisplay));
        QVERIFY(maker.contactEmail.contains(QLatin1Char('@')));
        QCOMPARE(maker.contactURL().toString(), QStringLiteral("mailto:") + maker.contactEmail);
        QVERIFY(maker.copyrightNotice.startsWith(QStringLiteral("©")));
    }

    // The rows fix an order of precedence: the transcribing flag wins over the translating flag,
    // and both win over the stage. With both flags set and the stage at tts, the transcription
    // text is expected.
    void currentActivity_data()
    {
        QTest::addColumn<bool>("transcribing");
        QTest::addColumn<bool>("translating");
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("text");
        const QString transcribing = QStringLiteral("Átírás folyamatban…");
        const QString translating = QStringLiteral("Fordítás folyamatban…");
        const QString recording = QStringLiteral("Felvétel folyamatban…");
        const QString importing = QStringLiteral("Importálás folyamatban…");
        const QString busy = QStringLiteral("Folyamat aktív…");
        QTest::newRow("idle") << false << false << Stage::idle << false << QString();
        // The stage may already be idle while a run is still ending; the flag alone keeps the
        // activity visible.
        QTest::newRow("transcribing after a stop set idle") << true << false << Stage::idle << true << transcribing;
        QTest::newRow("translating after a stop set idle") << false << true << Stage::idle << true << translating;
        QTest::newRow("transcription before translation") << true << true << Stage::tts << true << transcribing;
        QTest::newRow("translation before the stage") << false << true << Stage::dictating << true << translating;
        QTest::newRow("dictating") << false << false << Stage::dictating << true << recording;
        QTest::newRow("importing audio") << false << false << Stage::importingAudio << true << importing;
        QTest::newRow("importing a document") << false << false << Stage::importingDocument << true << importing;
        // The specific texts for these two stages depend on the flags. The stage by itself yields
        // only the general busy text.
        QTest::newRow("transcribing stage without its flag") << false << false << Stage::transcribing << true << busy;
        QTest::newRow("translating stage without its flag") << false << false << Stage::translating << true << busy;
        QTest::newRow("tts") << false << false << Stage::tts << true << busy;
    }

    void currentActivity()
    {
        QFETCH(bool, transcribing);
        QFETCH(bool, translating);
        QFETCH(Stage, stage);
        QFETCH(bool, active);
        QFETCH(QString, text);
        const CurrentActivity expected{active, text};
        QCOMPARE(CurrentActivity::of(transcribing, translating, stage), expected);

        // Read off the real model the same way, whatever its interface language.
        UserDefaults defaults(m_dir.filePath(QStringLiteral("activity.conf")));
        // The same values now pass through the model's setters. German is set on purpose, while
        // the expected texts stay Hungarian.
        ReaderModel model(defaults);
        model.setUiLanguage(AppLanguage::de);
        model.setIsTranscribing(transcribing);
        model.setIsTranslating(translating);
        model.setStage(stage);
        QCOMPARE(CurrentActivity::of(model), expected);

        // And off the activities of the model's runs.
        pvx::ReaderPipeline pipeline(model);
        // The pipeline is created after the flags were set, so the activities of its runs have to
        // reflect what the model already holds. The stage is passed separately.
        pvx::ActivityList activities;
        activities.add(pipeline.transcription().activity());
        activities.add(pipeline.translation().activity());
        QCOMPARE(CurrentActivity::of(activities, model.stage()), expected);
    }

    void selectedAppearance_data()
    {
        QTest::addColumn<QVariant>("stored");  // invalid: the key is absent
        QTest::addColumn<int>("selected");     // -1: no segment
        // An absent key and an unknown value differ: the first selects dark, the second selects
        // nothing.
        QTest::newRow("absent means dark") << QVariant() << int(AppearanceMode::dark);
        QTest::newRow("dark") << QVariant(QStringLiteral("dark")) << int(AppearanceMode::dark);
        QTest::newRow("automatic") << QVariant(QStringLiteral("automatic")) << int(AppearanceMode::automatic);
        QTest::newRow("light") << QVariant(QStringLiteral("light")) << int(AppearanceMode::light);
        // Stored words are matched exactly, without trimming or ignoring case.
        QTest::newRow("capitalised") << QVariant(QStringLiteral("Dark")) << -1;
        QTest::newRow("padded") << QVariant(QStringLiteral("light ")) << -1;
        QTest::newRow("another word") << QVariant(QStringLiteral("system")) << -1;
        QTest::newRow("empty") << QVariant(QString()) << -1;
        // A number is not taken as an index into the modes.
        QTest::newRow("a number") << QVariant(2) << -1;
    }

    void selectedAppearance()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, selected);
        const QString path = m_dir.filePath(QStringLiteral("appearance.conf"));
        // Rows share this path, so a value stored by an earlier row would otherwise reach the row
        // that needs the key to be absent.
        QFile::remove(path);
        UserDefaults defaults(path);
        if (stored.isValid())
            defaults.setValue(appearanceModeKey, stored);
        const std::optional<AppearanceMode> mode = SettingsValues::selectedAppearance(defaults);
        // The optional is flattened to an int so that it can be compared with the column, with -1
        // for no selection.
        QCOMPARE(mode ? int(*mode) : -1, selected);
    }

    void applicationVersionText_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("shown");
        QTest::newRow("set") << QStringLiteral("2.4.1") << QStringLiteral("2.4.1");
        // Outer spaces stay; only a missing version is replaced, by an em dash.
        QTest::newRow("kept as it is") << QStringLiteral(" 2.4 beta ") << QStringLiteral(" 2.4 beta ");
        QTest::newRow("missing") << QString() << QStringLiteral("\u2014");
    }

    void applicationVersionText()
    {
        QFETCH(QString, version);
        QFETCH(QString, shown);
        QCOMPARE(SettingsValues::applicationVersionText(version), shown);
        // The version is global to the application object, so it is saved here and put back below
        // for whatever runs afterwards.
        const QString before = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(version);
        QCOMPARE(SettingsValues::applicationVersionText(), shown);
        QCoreApplication::setApplicationVersion(before);
    }
};

// Q_OBJECT in a source file needs the .moc include at the end. It follows the class, which moc's
// code must see complete, and stays outside the namespace because that code names the class in
// full.
PVX_GUILESS_TEST_MAIN(TestSettingsValues)

} // namespace tst_SettingsValues

#include "tst_SettingsValues.moc"

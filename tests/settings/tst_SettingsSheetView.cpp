/*
 * Drives the settings sheet through real widgets and checks what it shows, stores and opens. Each
 * test row starts from init(), which clears the stored settings and the meta file and makes a
 * fresh prompt manager and model; the test then prepares its state, opens the sheet with
 * makeSheet(), and finds widgets by object name through child(). Changes reach the sheet by mouse
 * and key events, by the model, by the shared UserDefaults, by the updater or by the app lock's
 * biometrics callback, and most checks follow at once without waiting for the event loop. The
 * shared defaults, updater and app lock outlive a single test, so state left in them can reach the
 * next one. cleanup() takes the objects down in the reverse order of their use.
 */
#include "common/AppearanceMode.h"
#include "common/UserDefaults.h"
#include "common/ui/DarkPalette.h"
#include "common/ui/ToggleSwitch.h"
#include "legaldb/LegalDBLocalMeta.h"
#include "legaldb/LegalDatabaseUpdater.h"
#include "prompts/PromptManager.h"
#include "prompts/ui/PromptVersionPanel.h"
#include "reader/ReaderModel.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"
#include "settings/BiometricLockManager.h"
#include "settings/MakerInfo.h"
#include "settings/SettingsValues.h"
#include "settings/ui/SettingsSheetView.h"
#include "support/RecordingLinks.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_SettingsSheetView {

using namespace pvx;
using Stage = ReaderModel::WorkStage;

namespace {
// The program's one app lock, made as the application makes its own.
pvx::BiometricLockManager &programLock()
{
    // Allocated once and not deleted, so no destructor runs at program exit and the lock cannot
    // touch a UserDefaults that has already been destroyed.
    static auto *lock = new pvx::BiometricLockManager(pvx::UserDefaults::shared());
    return *lock;
}
}  // namespace

// The members are declared so that each object comes after the ones it refers to. C++ destroys
// them in reverse, so the sheet goes before the model and the prompt manager, and the temporary
// directory goes last.
class TestSettingsSheetView : public QObject
{
    Q_OBJECT

private:
    // Holds the prompt settings file and the prompt cache, and is removed with the test object.
    QTemporaryDir m_dir;
    // Made once in initTestCase() and kept for the whole run, since each test's PromptManager is
    // given a reference to it.
    std::unique_ptr<UserDefaults> m_promptDefaults;
    std::unique_ptr<PromptManager> m_prompts;
    std::unique_ptr<ReaderModel> m_model;
    std::unique_ptr<SettingsSheetView> m_sheet;
    // The far end of the sheet's presenting binding: the sheet reads and writes it through the two
    // lambdas in makeSheet().
    bool m_presented = true;
    // The answer the app lock gets when it asks whether biometrics can be used. Changing it alone
    // tells nobody; with a sheet open, use useBiometrics().
    bool m_biometrics = false;

    static UserDefaults &defaults() { return UserDefaults::shared(); }

    // Opens the sheet on the current fixture state. What the sheet must find when it opens, such
    // as stored keys, the meta file or the application version, has to be set before this call;
    // what it must follow is changed afterwards.
    SettingsSheetView &makeSheet()
    {
        m_presented = true;
        m_sheet = std::make_unique<SettingsSheetView>(
            *m_model, *m_prompts, defaults(), pvx::LegalDatabaseUpdater::shared(), programLock(),
            Binding<bool>([this] { return m_presented; }, [this](bool on) { m_presented = on; }));
        m_sheet->show();
        // QVERIFY expands to a bare return, which would not compile in a function that returns a
        // reference. The lambda takes that return, so a window that is not exposed is recorded as
        // a failure but makeSheet() still returns the sheet.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get())); }();
        return *m_sheet;
    }

    // Searches the whole widget tree by object name and type, so a widget of the right name but
    // another class also counts as missing. A miss ends the whole program through qFatal(), which
    // is why callers use the result without a null check.
    template<typename T = QWidget>
    T *child(const char *name) const
    {
        T *widget = m_sheet->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }

    QString text(const char *name) const { return child<QLabel>(name)->text(); }

    // Returns a list rather than a single mode so that a comparison also catches no checked
    // segment, or two at once. The order is that of allCases().
    QStringList selectedSegments() const
    {
        QStringList selected;
        for (AppearanceMode mode : allCases<AppearanceMode>()) {
            const QByteArray name = "appearanceSegment_" + toRaw(mode).toLatin1();
            if (child<QAbstractButton>(name.constData())->isChecked())
                selected << toRaw(mode);
        }
        return selected;
    }

    // Replaces the whole meta file. The QFile closes at the end of the function, so the bytes are
    // written out before the caller lets the sheet read them. A failed open returns from this
    // helper only; the calling test goes on, already marked as failed.
    static void writeMeta(const QByteArray &bytes)
    {
        QFile file(LegalDBLocalMeta::filePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The new answer is stored before the signal goes out, because a slot that runs during the
    // emit asks for it again and would otherwise get the old one.
    void useBiometrics(bool available)
    {
        m_biometrics = available;
        Q_EMIT programLock().canUseBiometricsChanged();
    }

private Q_SLOTS:
    // Runs once before the first test, while init() runs before every test row.
    void initTestCase()
    {
        DarkPalette::apply();
        m_promptDefaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("prompts.conf")));
        // The lambda reads the member each time it is called, so a test only has to change
        // m_biometrics. It captures this, so cleanupTestCase() has to take it out again: the app
        // lock lives longer than the test object.
        programLock().setBiometrics([this] { return m_biometrics; }, {});
    }

    void init()
    {
        // With these keys absent a sheet starts with the dark segment selected, the lock off and
        // Hungarian texts, which is what the tests that store nothing expect.
        for (const QString &key :
             {appearanceModeKey, BiometricLockManager::biometricEnabledKey, QStringLiteral("kw_uiLanguage")})
            defaults().remove(key);
        // Without a meta file the sheet shows the built-in database, v1.0.0.
        QFile::remove(LegalDBLocalMeta::filePath());
        // Set again for each row because versionBadge() changes it for the whole application.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.4.1"));
        m_biometrics = false;
        m_prompts = std::make_unique<PromptManager>(m_dir.filePath(QStringLiteral("prompt-cache")), *m_promptDefaults);
        // Made after the keys are removed, so that no language stored by an earlier test is there
        // when the model is built.
        m_model = std::make_unique<ReaderModel>(pvx::UserDefaults::shared());
    }

    // Also runs after a test that returned early from a failed check. The sheet goes first because
    // it was given references to the model and the prompt manager.
    void cleanup()
    {
        m_sheet.reset();
        m_model.reset();
        m_prompts.reset();
    }

    // Empty functions replace the lambda that captured this test object.
    void cleanupTestCase() { programLock().setBiometrics({}, {}); }

    // A window-modal sheet, 480 wide, at least 420 × 560, dark, with its cards in order.
    void frame()
    {
        SettingsSheetView &sheet = makeSheet();
        QCOMPARE(sheet.windowModality(), Qt::WindowModal);
        QCOMPARE(sheet.width(), 480);
        QVERIFY(sheet.height() >= 560);
        QCOMPARE(sheet.minimumSize(), QSize(420, 560));
        QCOMPARE(text("settingsTitle"), QStringLiteral("S E T T I N G S"));
        QCOMPARE(text("aboutProductName"), QStringLiteral("Parlavox"));
        QCOMPARE(sheet.palette().color(QPalette::Window), DarkPalette::palette().color(QPalette::Window));

        // Starts below zero so that a first card at y = 0 passes. The comparison is strict, so two
        // cards at the same height fail, and the failure message carries the name of the card that
        // is out of order.
        int previous = -1;
        for (const char *name : {"appearanceCard", "securityCard", "aboutCard", "activityCard", "promptsCard"}) {
            const int top = child(name)->y();
            QVERIFY2(top > previous, name);
            previous = top;
        }
    }

    void fitsTheNarrowestSheet_data()
    {
        QTest::addColumn<AppLanguage>("language");
        for (AppLanguage language : {AppLanguage::hu, AppLanguage::de, AppLanguage::pl, AppLanguage::en})
            QTest::newRow(qPrintable(language.code())) << language;
    }

    // At the narrowest width, with the longest database row (a download), an active row and the lock
    // row, no one-line text is cut.
    void fitsTheNarrowestSheet()
    {
        QFETCH(AppLanguage, language);
        // Written before the sheet is made, as the file is read on opening. The downloaded source
        // gives the origin text that makes the row longest.
        writeMeta(LegalDBLocalMeta{QStringLiteral("2026.04.01"), QDateTime::currentDateTimeUtc(),
                                   LegalDBLocalMeta::downloadedSource}
                      .encode());
        m_model->setUiLanguage(language);
        // Any stage with an active row would do to bring up the stop button next to the text;
        // without one the idle row would be measured instead.
        m_model->setStage(Stage::importingDocument);
        SettingsSheetView &sheet = makeSheet();
        sheet.resize(SettingsSheetView::minimumSheetWidth, SettingsSheetView::minimumSheetHeight);
        // The window system may apply a resize later, so the width is polled instead of being
        // compared once.
        QTRY_COMPARE(sheet.width(), SettingsSheetView::minimumSheetWidth);
        // Lets pending layout events run, so that the labels have their final widths before they
        // are measured.
        QCoreApplication::processEvents();
        QStringList cut;
        for (QLabel *label : sheet.findChildren<QLabel *>()) {
            // isVisibleTo() leaves out labels in hidden rows, such as the idle row here. Wrapping
            // labels are skipped because they grow in height instead of being cut; for the rest
            // the minimum size hint is the width the text needs.
            if (label->isVisibleTo(&sheet) && !label->wordWrap() && !label->text().isEmpty()
                && label->minimumSizeHint().width() > label->width())
                cut << label->objectName() + QStringLiteral(": ") + label->text();
        }
        // Cut labels are gathered first and reported together, so one failing run names each of
        // them with its text.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        // right() is left + width − 1: a button 80 wide at x = 220 in a row 300 wide ends at 299
        // and passes.
        QVERIFY(child("activityStopButton")->geometry().right() <= child("activityActiveRow")->width());
    }

    // A null QString stands for a key that was not stored. The last two rows show that matching is
    // exact: neither "Light" nor "system" falls back to a default, unlike the absent key, which
    // selects dark.
    void appearanceSelection_data()
    {
        QTest::addColumn<QString>("stored");  // empty: the key is absent
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("absent selects dark") << QString() << QStringList{"dark"};
        QTest::newRow("dark") << QStringLiteral("dark") << QStringList{"dark"};
        QTest::newRow("automatic") << QStringLiteral("automatic") << QStringList{"automatic"};
        QTest::newRow("light") << QStringLiteral("light") << QStringList{"light"};
        QTest::newRow("capitalised selects none") << QStringLiteral("Light") << QStringList();
        QTest::newRow("hand-written selects none") << QStringLiteral("system") << QStringList();
    }

    // The selection shows the stored text's exact match; a choice overwrites whatever was stored and
    // the sheet stays dark.
    void appearanceSelection()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, selected);
        if (!stored.isEmpty())
            defaults().setValue(appearanceModeKey, stored);
        SettingsSheetView &sheet = makeSheet();
        QCOMPARE(selectedSegments(), selected);

        // Taken before the first click, so each choice, light included, is compared with the
        // colour the sheet opened with.
        const QColor window = sheet.palette().color(QPalette::Window);
        // Each click must replace the value before it. For the row "system" nothing is selected at
        // first, then the stored text goes to "light", "automatic" and "dark", with exactly one
        // segment checked each time.
        for (AppearanceMode mode : {AppearanceMode::light, AppearanceMode::automatic, AppearanceMode::dark}) {
            const QByteArray name = "appearanceSegment_" + toRaw(mode).toLatin1();
            QTest::mouseClick(child<QAbstractButton>(name.constData()), Qt::LeftButton);
            QCOMPARE(defaults().string(appearanceModeKey), toRaw(mode));
            QCOMPARE(selectedSegments(), QStringList{toRaw(mode)});
            QCOMPARE(sheet.palette().color(QPalette::Window), window);
        }
    }

    // A setting the file does not take (a full disk) is told under the cards where it was changed,
    // in the interface language; the choice stays in use, and the next write that succeeds clears
    // the line.
    void failedWriteIsTold_data()
    {
        // Two languages times two controls give four rows, named like "hu, appearance".
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("control");
        for (const char *language : {"hu", "en"}) {
            QTest::addRow("%s, appearance", language) << QString::fromLatin1(language) << QStringLiteral("appearance");
            QTest::addRow("%s, lock", language) << QString::fromLatin1(language) << QStringLiteral("lock");
        }
    }

    void failedWriteIsTold()
    {
        QFETCH(QString, language);
        QFETCH(QString, control);
        // Set before the sheet opens, because the lock switch is disabled without biometrics and a
        // click on it would change nothing.
        m_biometrics = true;
        defaults().setValue(QStringLiteral("kw_uiLanguage"), language);
        // Replaces the model from init(), which was built before the language was stored.
        m_model = std::make_unique<ReaderModel>(pvx::UserDefaults::shared());
        makeSheet();
        auto *line = child<QLabel>("settingsWriteError");
        QVERIFY(!line->isVisible());
        const QString full = QStringLiteral("No space left on device");
        // Stands in for a full disk: each write reports the error text and returns false, so the
        // file keeps its old content while the value in memory changes.
        defaults().setWriter([full](const QString &, const QByteArray &, QString *error) {
            *error = full;
            return false;
        });
        if (control == QLatin1String("appearance")) {
            QTest::mouseClick(child<QAbstractButton>("appearanceSegment_light"), Qt::LeftButton);
            QCOMPARE(defaults().string(appearanceModeKey), QStringLiteral("light"));
            QCOMPARE(selectedSegments(), QStringList{"light"});
        } else {
            child<ToggleSwitch>("biometricLockSwitch")->click();
            QVERIFY(defaults().boolean(BiometricLockManager::biometricEnabledKey));
        }
        // Ends the simulated failure. The error line must still be visible after this, since no
        // write has succeeded yet; the sync() further down is the one that clears it.
        defaults().setWriter({});
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), pvx::SettingsValues::writeFailedText(full, AppLanguage::fromCodeOrHungarian(language)));
        QVERIFY(line->text().contains(full));
        // The text wraps, so the height is compared with what the wrapped text needs at the
        // label's actual width; less would cut off its last lines.
        QVERIFY(line->height() >= line->heightForWidth(line->width()));
        // Between the security card and the cards below it.
        QVERIFY(line->y() > child("biometricLockSwitch")->mapTo(line->parentWidget(), QPoint(0, 0)).y());

        // Writes out the value that failed before, which both saves the choice and hides the line.
        QVERIFY(defaults().sync());
        QVERIFY(!line->isVisible());
        // A second UserDefaults on the same path reads the file itself, so the checks below prove
        // what was saved and not just what is held in memory.
        const UserDefaults reread(defaults().filePath());
        if (control == QLatin1String("appearance"))
            QCOMPARE(reread.string(appearanceModeKey), QStringLiteral("light"));
        else
            QVERIFY(reread.boolean(BiometricLockManager::biometricEnabledKey));
    }

    // The menu writes the same setting; the open sheet follows it.
    void appearanceFollowsTheMenu()
    {
        // The values are stored directly, without a click, and no events are processed in between,
        // so the segments must follow within setValue(). An unknown text such as "sepia" clears
        // the selection instead of keeping the last one.
        makeSheet();
        QCOMPARE(selectedSegments(), QStringList{"dark"});
        defaults().setValue(appearanceModeKey, QStringLiteral("light"));
        QCOMPARE(selectedSegments(), QStringList{"light"});
        defaults().setValue(appearanceModeKey, QStringLiteral("sepia"));
        QCOMPARE(selectedSegments(), QStringList());
    }

    // The six texts stand in the order in which aboutCardLanguage() collects them. Russian and
    // auto have no texts of their own here and expect the English ones.
    void aboutCardLanguage_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QStringList>("texts");  // title, version, legal database, website, contact, origin
        QTest::newRow("Hungarian") << AppLanguage(AppLanguage::hu)
                                   << QStringList{"NÉVJEGY",  "Verzió",    "Jogi adatbázis",
                                                  "Weboldal", "Kapcsolat", "beépített"};
        QTest::newRow("German") << AppLanguage(AppLanguage::de) << QStringList{"ÜBER",    "Version", "Rechtsdatenbank",
                                                                               "Website", "Kontakt", "integriert"};
        QTest::newRow("Polish") << AppLanguage(AppLanguage::pl) << QStringList{"O APLIKACJI", "Wersja",  "Baza prawna",
                                                                               "Strona",      "Kontakt", "wbudowana"};
        const QStringList english{"ABOUT", "Version", "Legal database", "Website", "Contact", "built-in"};
        QTest::newRow("English") << AppLanguage(AppLanguage::en) << english;
        QTest::newRow("Russian") << AppLanguage(AppLanguage::ru) << english;
        QTest::newRow("auto") << AppLanguage(AppLanguage::auto_) << english;
    }

    // The About card speaks the reader's interface language and changes it in place.
    void aboutCardLanguage()
    {
        QFETCH(AppLanguage, language);
        QFETCH(QStringList, texts);
        // Starts from a different language than the one under test, so that the later call is a
        // real change: Hungarian starts from English, the others from Hungarian.
        m_model->setUiLanguage(language == AppLanguage::hu ? AppLanguage(AppLanguage::en)
                                                           : AppLanguage(AppLanguage::hu));
        makeSheet();
        QLabel *title = child<QLabel>("aboutTitle");
        m_model->setUiLanguage(language);
        // The same pointer as before shows that the label got a new text and was not replaced by a
        // new widget.
        QCOMPARE(child<QLabel>("aboutTitle"), title);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QStringList{text("aboutTitle"), text("versionLabel"), text("legalDatabaseLabel"),
                              text("websiteLabel"), text("contactLabel"), text("legalDatabaseOrigin")}),
                 texts);
        // Only the fixed start of the notice and the space after it are checked; what follows is
        // left open.
        QVERIFY(text("copyrightNotice").startsWith(MakerInfo::standard().copyrightNotice + QLatin1Char(' ')));
    }

    // An empty version must show a dash after the "v" rather than a bare "v".
    void versionBadge_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("badge");
        QTest::newRow("set") << QStringLiteral("2.4.1") << QStringLiteral("v2.4.1");
        QTest::newRow("missing") << QString() << QStringLiteral("v\u2014");
    }

    void versionBadge()
    {
        QFETCH(QString, version);
        QFETCH(QString, badge);
        // Has to come before makeSheet(), so that the sheet opens with this version.
        QCoreApplication::setApplicationVersion(version);
        makeSheet();
        QCOMPARE(text("appVersionBadge"), badge);
    }

    // The meta file is read when the sheet opens and again when the updater reports another
    // installed version or source; a broken file shows the application's own database.
    void legalDatabaseBadgeFollowsTheUpdater()
    {
        LegalDatabaseUpdater &updater = LegalDatabaseUpdater::shared();
        makeSheet();
        QCOMPARE(text("legalDatabaseBadge"), QStringLiteral("v1.0.0"));
        QCOMPARE(text("legalDatabaseOrigin"), QStringLiteral("beépített"));

        writeMeta(LegalDBLocalMeta{QStringLiteral("2026.04.01"), QDateTime::currentDateTimeUtc(),
                                   LegalDBLocalMeta::downloadedSource}
                      .encode());
        // Writing the file alone tells the sheet nothing; this call makes it read the file again.
        // The version is checked before the source is set, so the badge is shown to follow a
        // version report on its own.
        updater.setLocalVersion(QStringLiteral("2026.04.01"));
        QCOMPARE(text("legalDatabaseBadge"), QStringLiteral("v2026.04.01"));
        updater.setLocalSource(LegalDBLocalMeta::downloadedSource);
        QCOMPARE(text("legalDatabaseOrigin"), QStringLiteral("letöltött"));
        // The origin is a translated word, so it must change with the language while the source
        // stays the same.
        m_model->setUiLanguage(AppLanguage::de);
        QCOMPARE(text("legalDatabaseOrigin"), QStringLiteral("heruntergeladen"));

        // This text must be rejected as a whole: although it names a version and a source, the
        // badge falls back to v1.0.0 and does not show v2026.05.01.
        writeMeta("{\"version\":\"2026.05.01\",\"installedAt\":1760000000,\"source\":\"downloaded\"}");
        // Differs from the source set above, so the updater has a change to report. The version
        // last given to it is 2026.04.01, so v1.0.0 shows that the badge comes from the file and
        // not from the updater.
        updater.setLocalSource(QStringLiteral("bundle"));
        QCOMPARE(text("legalDatabaseBadge"), QStringLiteral("v1.0.0"));
        QCOMPARE(text("legalDatabaseOrigin"), QStringLiteral("integriert"));
    }

    // Website, contact and privacy open through the links seam: two secure pages and a mail link.
    void makerLinks()
    {
        // Made before the clicks; its list keeps the addresses in click order, which the
        // comparison below relies on.
        test::RecordingLinks links;
        makeSheet();
        const MakerInfo maker = MakerInfo::standard();
        QCOMPARE(child<QPushButton>("websiteLink")->text(), maker.websiteDisplay);
        QCOMPARE(child<QPushButton>("contactLink")->text(), maker.contactEmail);
        for (const char *name : {"websiteLink", "contactLink", "privacyLink"})
            QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton);
        QCOMPARE(
            links.opened,
            (QList<QUrl>{maker.website, QUrl(QStringLiteral("mailto:") + maker.contactEmail), maker.privacyPolicy}));
        QCOMPARE(links.opened.at(0).scheme(), QStringLiteral("https"));
        QCOMPARE(links.opened.at(2).scheme(), QStringLiteral("https"));
    }

    // Flags and stage are separate columns because either can bring up the active row: the
    // transcribing flag does so even with the stage idle, while tts, dictating and importing do it
    // by stage alone.
    void activityRows_data()
    {
        QTest::addColumn<bool>("transcribing");
        QTest::addColumn<bool>("translating");
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<QString>("shown");  // empty: the idle row
        QTest::newRow("idle") << false << false << Stage::idle << QString();
        QTest::newRow("transcribing flag with the stage idle")
            << true << false << Stage::idle << QStringLiteral("Átírás folyamatban…");
        QTest::newRow("translating") << false << true << Stage::translating << QStringLiteral("Fordítás folyamatban…");
        QTest::newRow("tts") << false << false << Stage::tts << QStringLiteral("Folyamat aktív…");
        QTest::newRow("dictating") << false << false << Stage::dictating << QStringLiteral("Felvétel folyamatban…");
        QTest::newRow("importing") << false << false << Stage::importingDocument
                                   << QStringLiteral("Importálás folyamatban…");
    }

    // The rows switch in place as the model changes: the active row with its text and the stop
    // button, or the idle row without one.
    void activityRows()
    {
        QFETCH(bool, transcribing);
        QFETCH(bool, translating);
        QFETCH(Stage, stage);
        QFETCH(QString, shown);
        makeSheet();
        // Kept to show later that the sheet switched this very widget and did not build another.
        QWidget *activeRow = child("activityActiveRow");
        QVERIFY(child("activityIdleRow")->isVisible());
        QVERIFY(!child("activityStopButton")->isVisible());
        QCOMPARE(text("activityIdleText"), QStringLiteral("Nincs aktív folyamat"));

        // The sheet is already open and idle here, so each setter has to reach it through the
        // model's change signals.
        m_model->setIsTranscribing(transcribing);
        m_model->setIsTranslating(translating);
        m_model->setStage(stage);
        QCOMPARE(child("activityActiveRow"), activeRow);
        QCOMPARE(activeRow->isVisible(), !shown.isEmpty());
        QCOMPARE(child("activityIdleRow")->isVisible(), shown.isEmpty());
        QCOMPARE(child("activityStopButton")->isVisible(), !shown.isEmpty());
        if (!shown.isEmpty()) {
            QCOMPARE(text("activityText"), shown);
            QCOMPARE(child<QPushButton>("activityStopButton")->text(), QStringLiteral("Leállítás"));
        }
    }

    void stopLeavesTheRunsRowUntilItEnds_data()
    {
        QTest::addColumn<bool>("translation");
        QTest::addColumn<QString>("shown");
        QTest::newRow("transcription") << false << QStringLiteral("Átírás folyamatban…");
        QTest::newRow("translation") << true << QStringLiteral("Fordítás folyamatban…");
    }

    // Stop asks every run to stop and sets the stage idle at once; the run's row stays until the run
    // has noticed its cancel flag and cleared its busy flag.
    void stopLeavesTheRunsRowUntilItEnds()
    {
        QFETCH(bool, translation);
        QFETCH(QString, shown);
        // Both runs work on the fixture's model and are local, so they are gone before cleanup()
        // deletes it.
        TranscriptionRun transcriptionRun(*m_model);
        TranslationRun translationRun(*m_model);
        // Both branches need one common type. The cast makes the first a ReaderRun reference, and
        // the second then converts to its base as well; without it the two unrelated run types
        // would not compile.
        ReaderRun &run = translation ? static_cast<ReaderRun &>(translationRun) : transcriptionRun;
        // Marks the run as busy, which is what keeps its row up after the stage has gone idle.
        QVERIFY(run.beginRun(QStringLiteral("…")));
        m_model->setStage(translation ? Stage::translating : Stage::transcribing);
        makeSheet();
        QCOMPARE(text("activityText"), shown);

        // Attached before the click, as a spy counts only the signals sent after it was made.
        QSignalSpy stopRequested(m_model.get(), &ReaderModel::stopRequested);
        QTest::mouseClick(child<QPushButton>("activityStopButton"), Qt::LeftButton);
        QCOMPARE(stopRequested.count(), 1);
        QVERIFY(run.isCancelRequested());
        QCOMPARE(m_model->stage(), Stage::idle);
        QCOMPARE(m_model->statusLine(), QStringLiteral("Leállítva."));
        QVERIFY(child("activityActiveRow")->isVisible());
        QCOMPARE(text("activityText"), shown);

        // The run reaches its next boundary and ends with its cancellation.
        std::exception_ptr error;
        // Plays the part of the run's own loop: the cancel flag turns into an exception, which is
        // kept and handed to failRun(). If nothing is thrown, error stays null and the next check
        // fails.
        try {
            run.throwIfCancelled();
        } catch (...) {
            error = std::current_exception();
        }
        QVERIFY(error);
        // Ends the run and with it the busy flag. The stage is already idle, so the row changes to
        // idle without another call on the model.
        run.failRun(error, QStringLiteral("stopped"));
        QVERIFY(!child("activityActiveRow")->isVisible());
        QVERIFY(child("activityIdleRow")->isVisible());
    }

    // The dictaphone's recorder is not stopped by the stop button, so the recording row stays until
    // the dictaphone itself stops.
    void stopWhileDictatingKeepsTheRow()
    {
        m_model->setStage(Stage::dictating);
        makeSheet();
        // The click does reach the model, as the status line shows, but the dictating stage must
        // survive it.
        QTest::mouseClick(child<QPushButton>("activityStopButton"), Qt::LeftButton);
        QCOMPARE(m_model->stage(), Stage::dictating);
        QCOMPARE(m_model->statusLine(), QStringLiteral("Leállítva."));
        QVERIFY(child("activityActiveRow")->isVisible());
        QCOMPARE(text("activityText"), QStringLiteral("Felvétel folyamatban…"));

        m_model->setStage(Stage::idle);  // the dictaphone stops
        QVERIFY(child("activityIdleRow")->isVisible());
    }

    // A QVariant tells an absent key from a stored false: QVariant() is invalid, QVariant(false)
    // is not.
    void lockSwitch_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addColumn<QVariant>("stored");  // invalid: absent
        QTest::addColumn<bool>("on");
        QTest::newRow("no reader, never set") << false << QVariant() << false;
        QTest::newRow("no reader, set on") << false << QVariant(true) << true;
        QTest::newRow("reader, never set") << true << QVariant() << false;
        QTest::newRow("reader, set on") << true << QVariant(true) << true;
        QTest::newRow("reader, set off") << true << QVariant(false) << false;
    }

    // The switch shows the stored lock setting and can be changed only while biometrics can be used.
    void lockSwitch()
    {
        QFETCH(bool, available);
        QFETCH(QVariant, stored);
        QFETCH(bool, on);
        m_biometrics = available;
        if (stored.isValid())
            defaults().setValue(BiometricLockManager::biometricEnabledKey, stored);
        makeSheet();
        auto *lock = child<ToggleSwitch>("biometricLockSwitch");
        QCOMPARE(lock->isChecked(), on);
        QCOMPARE(lock->isEnabled(), available);
        QCOMPARE(text("securityTitle"), QStringLiteral("BIZTONSÁG"));
        QCOMPARE(text("biometricLockLabel"), QStringLiteral("Biometrikus zárolás"));

        // Without a reader the switch is disabled and the click must do nothing. "no reader, never
        // set" leaves the key absent, "no reader, set on" stays true, and "reader, set on" becomes
        // false.
        lock->click();
        // The key exists afterwards if it was stored before or if the click could write it.
        QCOMPARE(defaults().contains(BiometricLockManager::biometricEnabledKey), stored.isValid() || available);
        QCOMPARE(defaults().boolean(BiometricLockManager::biometricEnabledKey, false), available ? !on : on);
    }

    // The switch follows the reader's availability and the stored setting while the sheet is open.
    void lockSwitchFollowsAvailabilityAndSetting()
    {
        makeSheet();
        auto *lock = child<ToggleSwitch>("biometricLockSwitch");
        QVERIFY(!lock->isEnabled());
        useBiometrics(true);
        QVERIFY(lock->isEnabled());
        lock->click();
        QVERIFY(defaults().boolean(BiometricLockManager::biometricEnabledKey, false));
        QVERIFY(lock->isChecked());

        // Changed behind the switch's back: it must turn off by following the stored value, not by
        // a click.
        defaults().setValue(BiometricLockManager::biometricEnabledKey, false);
        QVERIFY(!lock->isChecked());
        useBiometrics(false);
        QVERIFY(!lock->isEnabled());
        m_model->setUiLanguage(AppLanguage::en);
        QCOMPARE(text("securityTitle"), QStringLiteral("SECURITY"));
        QCOMPARE(text("biometricLockLabel"), QStringLiteral("Biometric Lock"));
        QCOMPARE(lock->accessibleName(), QStringLiteral("Biometric Lock"));
    }

    // The prompt panel runs on the manager it was given and on the stored interface language.
    void promptPanelLanguage()
    {
        makeSheet();
        auto *panel = m_sheet->findChild<PromptVersionPanel *>();
        QVERIFY(panel);
        QCOMPARE(panel->language(), AppLanguage(AppLanguage::hu));
        // Written to the defaults and not set on the model, because the panel follows the stored
        // language. The unknown code "xx" below falls back to Hungarian.
        defaults().setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("de"));
        QCOMPARE(panel->language(), AppLanguage(AppLanguage::de));
        defaults().setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("xx"));
        QCOMPARE(panel->language(), AppLanguage(AppLanguage::hu));
    }

    // The text in the column picks the branch in closing().
    void closing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("close button") << QStringLiteral("button");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("window manager") << QStringLiteral("window");
    }

    // Each way of closing clears the presenting flag.
    void closing()
    {
        QFETCH(QString, path);
        SettingsSheetView &sheet = makeSheet();
        if (path == QStringLiteral("button"))
            QTest::mouseClick(child<QToolButton>("settingsCloseButton"), Qt::LeftButton);
        else if (path == QStringLiteral("escape"))
            QTest::keyClick(&sheet, Qt::Key_Escape);
        else
            sheet.close();
        // makeSheet() set the flag to true, so false here can only have come through the sheet's
        // binding. The sheet object itself still belongs to the fixture and is deleted in
        // cleanup().
        QVERIFY(!m_presented);
    }
};

PVX_WIDGETS_TEST_MAIN(TestSettingsSheetView)

} // namespace tst_SettingsSheetView

#include "tst_SettingsSheetView.moc"

/*
 * Tests the sheet that previews a pending prompt bundle before import, and the presenter that
 * opens and closes it. offer() hands the manager an encoded bundle as if a fetch had delivered it;
 * the sheet then compares this pending bundle with the active one. Tests find the sheet's widgets
 * by object name, read their texts and click them. The outcome is read from the manager's pending
 * and active bundles, from logged rejections and from a count of dismissal calls. A sheet needs a
 * pending bundle to have content, so the offer comes first.
 */
#include "BundleFixtures.h"
#include "common/UserDefaults.h"
#include "prompts/PromptManager.h"
#include "prompts/PromptScreenTexts.h"
#include "prompts/ui/PreviewContentView.h"
#include "prompts/ui/PromptImportPreviewPresenter.h"
#include "prompts/ui/PromptImportPreviewSheet.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_PromptImportPreviewSheet {

using pvx::AppLanguage;
using pvx::PreviewContentView;
using pvx::PromptImportPreviewPresenter;
using pvx::PromptImportPreviewSheet;
using pvx::PromptManager;
using pvx::RemoteCasePrompt;
using pvx::RemoteGlobalPrompts;
using pvx::RemotePromptBundle;
using pvx::UserDefaults;
using pvx::test::PromptLog;

namespace {

// The start of the log line by which the tests count rejections. Matching just the start leaves
// the rest of the line free to vary.
const QString rejectedLine = QStringLiteral("[PromptManager] ⛔ Import elutasítva");

// Searches the whole tree below `parent` and gives nullptr if there is no match of that name and
// type. Hidden widgets are found as well, so a nullptr means the widget was not built, not merely
// that it is invisible.
template<typename T>
T *child(QWidget *parent, const QString &name)
{
    return parent->findChild<T *>(name);
}

// Collects the texts of the labels that share a name, such as one per row. The expected lists rely
// on the order in which findChildren returns them.
QStringList texts(QWidget *parent, const QString &name)
{
    QStringList list;
    for (QLabel *label : parent->findChildren<QLabel *>(name))
        list << label->text();
    return list;
}

// Repeats the piece and cuts the result to exactly `length` UTF-16 units: "Levél " at length 8
// gives "Levél Le". The piece must not be empty, or the loop would not end.
QString repeated(const QString &piece, int length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length);
}

}  // namespace

class TestPromptImportPreviewSheet : public QObject
{
    Q_OBJECT

private:
    // Listed in order of dependence, with the manager after the settings it is built on.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<PromptManager> m_manager;
    std::unique_ptr<PromptLog> m_log;

    // Enters the manager where a fetch result arrives, with HTTP status 200, so no network is
    // needed. The check stops a bundle that the manager does not keep as pending from giving
    // misleading results further on.
    void offer(const RemotePromptBundle &bundle)
    {
        m_manager->handleFetchedBundle(200, bundle.encode());
        QVERIFY(m_manager->hasPendingBundle());
    }

    // Makes a bundle active by the route of a real import, offer and then approval, so later
    // offers are compared with it.
    void activate(const RemotePromptBundle &bundle)
    {
        offer(bundle);
        m_manager->approvePendingBundle();
        QCOMPARE(m_manager->activeBundle()->bundleVersion, bundle.bundleVersion);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_defaults = std::make_unique<UserDefaults>(m_dir->filePath(QStringLiteral("defaults.conf")));
        m_manager = std::make_unique<PromptManager>(m_dir->filePath(QStringLiteral("cache")), *m_defaults);
        m_log = std::make_unique<PromptLog>();
        // The presenter takes its language from this setting, and an open sheet reacts when it is
        // written.
        m_defaults->setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("hu"));
    }

    void cleanup()
    {
        // Windows a test left behind go first, while the manager they were built on is still
        // alive. The rest then follows in the reverse order of init().
        for (QWidget *window : QApplication::topLevelWidgets())
            delete window;
        m_log.reset();
        m_manager.reset();
        m_defaults.reset();
        m_dir.reset();
    }

    // Warnings leave the import open; one error closes it in four places; no issues, no card.
    void validationStates_data()
    {
        // An empty severity list also means that no validation card is expected. The other lists
        // give the severities in the order the rows appear.
        QTest::addColumn<RemotePromptBundle>("bundle");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QStringList>("severities");
        QTest::addColumn<QString>("importText");
        QTest::addColumn<bool>("importEnabled");
        QTest::newRow("no issues") << pvx::test::cleanBundle(2) << "✓ Validált" << QStringList{}
                                   << "Import és alkalmazás" << true;
        QTest::newRow("only warnings") << pvx::test::bundleWithWarnings(2) << "✓ Validált"
                                       << QStringList{"warning", "warning", "warning"} << "Import és alkalmazás"
                                       << true;
        // The error stays in second place between the warnings: rows keep the order of the issues
        // and are not sorted by severity.
        QTest::newRow("one error among warnings")
            << pvx::test::bundleWithError(2) << "⚠ Hibák" << QStringList{"warning", "error", "warning", "warning"}
            << "Hibák javítása szükséges" << false;
    }

    // The sheet is examined without being shown; its widgets exist once the constructor has run.
    void validationStates()
    {
        QFETCH(RemotePromptBundle, bundle);
        QFETCH(QString, badge);
        QFETCH(QStringList, severities);
        QFETCH(QString, importText);
        QFETCH(bool, importEnabled);
        offer(bundle);
        PromptImportPreviewSheet sheet(*m_manager, AppLanguage::hu);
        QCOMPARE(sheet.size(), QSize(720, 640));
        QCOMPARE(sheet.windowModality(), Qt::WindowModal);
        QCOMPARE(child<QLabel>(&sheet, "promptPreviewBadge")->text(), badge);
        QCOMPARE(child<QLabel>(&sheet, "promptPreviewBundleLabel")->text(), bundle.displayLabel());
        QCOMPARE(child<QWidget>(&sheet, "promptValidationCard") != nullptr, !severities.isEmpty());
        // Severity is read from a property of the row, so the check does not depend on its icon or
        // colours.
        QStringList shown;
        for (QWidget *row : sheet.findChildren<QWidget *>(QStringLiteral("promptIssueRow")))
            shown << row->property("severity").toString();
        QCOMPARE(shown, severities);
        auto *import = child<QPushButton>(&sheet, "promptImportApproveButton");
        QCOMPARE(import->text(), importText);
        QCOMPARE(import->isEnabled(), importEnabled);
        // The notice exists exactly when the import is closed, so both directions are checked with
        // one comparison.
        QCOMPARE(child<QWidget>(&sheet, "promptImportNotice") != nullptr, !importEnabled);
        if (!importEnabled)
            QCOMPARE(child<QLabel>(&sheet, "promptImportNoticeText")->text(),
                     QStringLiteral("Érvénytelen — nem importálható"));
        // Rejecting stays possible in all three states, so a faulty bundle can still be turned
        // away.
        QVERIFY(child<QPushButton>(&sheet, "promptImportRejectButton")->isEnabled());
    }

    // Texts follow the language: "ru" and "auto" read English, an unknown stored code Hungarian,
    // and a change of the stored language shows at once.
    void languages_data()
    {
        // One button text and one text from the summary chips, to show that a language change
        // reaches both parts of the sheet.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("reject");
        QTest::addColumn<QString>("summary");
        QTest::newRow("hu") << "hu"
                            << "Elutasítás"
                            << "Új modul";
        QTest::newRow("de") << "de"
                            << "Ablehnen"
                            << "Neues Modul";
        QTest::newRow("pl") << "pl"
                            << "Odrzuć"
                            << "Nowy moduł";
        QTest::newRow("ru") << "ru"
                            << "Reject"
                            << "New module";
        QTest::newRow("auto") << "auto"
                              << "Reject"
                              << "New module";
        QTest::newRow("unknown code") << "klingon"
                                      << "Elutasítás"
                                      << "Új modul";
    }

    void languages()
    {
        QFETCH(QString, code);
        QFETCH(QString, reject);
        QFETCH(QString, summary);
        offer(pvx::test::cleanBundle(2));
        // Starts in Polish, so in the rows other than "pl" the expected texts can come only from
        // the write that follows.
        PromptImportPreviewSheet sheet(*m_manager, AppLanguage::pl);
        // In the "hu" row this stores the value init() already put there, and the sheet must still
        // leave Polish. It therefore has to react to the write and not just to a differing value.
        m_defaults->setValue(QStringLiteral("kw_uiLanguage"), code);
        QCOMPARE(child<QPushButton>(&sheet, "promptImportRejectButton")->text(), reject);
        // value(0) yields an empty string if there are no chips, which fails the comparison
        // instead of reading past the list.
        QCOMPARE(texts(&sheet, "promptCountChipLabel").value(0), summary);
    }

    // Information cells and the summary against the bundle in force, redrawn when it changes.
    void followsTheBundleInForce()
    {
        // The fixture brings one module, criminal; with labor the pending bundle has two. Both
        // count as new as long as no bundle is active.
        RemotePromptBundle pending = pvx::test::cleanBundle(4);
        RemoteCasePrompt labor;
        labor.schema = QStringLiteral("Munkajogi séma");
        pending.prompts.insert(QStringLiteral("labor"), labor);
        offer(pending);
        PromptImportPreviewSheet sheet(*m_manager, AppLanguage::hu);
        QCOMPARE(child<QLabel>(&sheet, "promptInfoValue0")->text(), QStringLiteral("v4"));
        QVERIFY(child<QLabel>(&sheet, "promptNewVersionBadge"));
        QCOMPARE(child<QLabel>(&sheet, "promptInfoValue1")->text(), QStringLiteral("Beépített"));
        // The first number counts new modules, here criminal and labor, and it agrees with the two
        // "new" badges below.
        QCOMPARE(texts(&sheet, "promptCountChipNumber"), (QStringList{"2", "0", "1"}));
        QCOMPARE(sheet.findChildren<QLabel *>(QStringLiteral("promptModuleNewBadge")).size(), 2);

        // Version 3 comes into force while the offer is open (a restore, say): the sheet compares anew.
        RemotePromptBundle active = pvx::test::cleanBundle(3);
        // The test does not touch the sheet itself: the redraw has to come from the manager's
        // change. The restore must also leave the pending offer in place, as the next line checks.
        m_manager->restoreVersion(active);
        QVERIFY(m_manager->hasPendingBundle());
        // Labels are looked up again after each change, because a redraw may have replaced the
        // earlier ones.
        QCOMPARE(child<QLabel>(&sheet, "promptInfoValue1")->text(), QStringLiteral("v3"));
        QVERIFY(child<QLabel>(&sheet, "promptNewVersionBadge"));
        // Criminal is now in the active bundle too and moves from the first number to the second.
        // Labor is still new, so 2, 0, 1 becomes 1, 1, 1.
        QCOMPARE(texts(&sheet, "promptCountChipNumber"), (QStringList{"1", "1", "1"}));
        QCOMPARE(sheet.findChildren<QLabel *>(QStringLiteral("promptModuleNewBadge")).size(), 1);
    }

    // Sections open and close by their headers; "__global__" as a module key shares the global
    // list's state; rows show status, count and a cut preview.
    void sections()
    {
        // Both bundles come from the same fixture, so the criminal schema is equal in them and the
        // added letter text is what differs.
        RemotePromptBundle active = pvx::test::cleanBundle(3);
        activate(active);
        RemotePromptBundle pending = pvx::test::cleanBundle(4);
        pending.prompts[QStringLiteral("criminal")].letterSystemPromptHU = repeated(QStringLiteral("Levél "), 100000);
        RemoteCasePrompt reserved;
        reserved.schema = QStringLiteral("Fenntartott kulcs");
        pending.prompts.insert(QStringLiteral("__global__"), reserved);
        pending.global->ocrUserPrompt = QString();
        offer(pending);
        // The stored language is still "hu". The sheet keeps the language it was given until the
        // setting is written.
        PromptImportPreviewSheet sheet(*m_manager, AppLanguage::en);
        PreviewContentView *content = sheet.content();
        QVERIFY(content);
        // A new sheet starts folded, and rows are not even built before their section opens.
        QVERIFY(content->expandedSections().isEmpty());
        QVERIFY(sheet.findChildren<QWidget *>(QStringLiteral("promptRow")).isEmpty());
        // The order is that of the keys: "__global__" comes before "criminal" because '_' sorts
        // before 'c'. By title, "Büntetőjogi ügy" would come first. A key that is no case type is
        // shown as its own title.
        QCOMPARE(texts(&sheet, "promptModuleTitle"), (QStringList{"__global__", "Büntetőjogi ügy"}));
        QCOMPARE(texts(&sheet, "promptModuleFieldCount"), (QStringList{"1 field", "2 fields"}));
        QCOMPARE(child<QLabel>(&sheet, "promptGlobalCount")->text(), QStringLiteral("2 prompts"));

        // The module headers share one object name, so the wanted one is picked by its moduleKey
        // property.
        QAbstractButton *criminal = nullptr;
        for (QAbstractButton *button :
             sheet.findChildren<QAbstractButton *>(QStringLiteral("promptModuleHeaderButton"))) {
            if (button->property("moduleKey") == QStringLiteral("criminal"))
                criminal = button;
        }
        QVERIFY(criminal);
        QTest::mouseClick(criminal, Qt::LeftButton);
        QCOMPARE(content->expandedSections(), QSet<QString>{QStringLiteral("criminal")});
        // Prompt labels are not all translated: "Levél (HU)" stays as it is in the English sheet.
        QCOMPARE(texts(&sheet, "promptRowLabel"), (QStringList{"Schema", "Levél (HU)"}));
        QCOMPARE(texts(&sheet, "promptRowStatus"), QStringList{"NEW"});  // the schema is unchanged
        // The counts give the full length of the texts, whatever the preview cuts off.
        QCOMPARE(texts(&sheet, "promptRowCount"), (QStringList{"45 chars", "100000 chars"}));
        // Index 1 is the second row, the letter of 100000 characters.
        const QString preview = texts(&sheet, "promptRowPreview").value(1);
        QVERIFY(preview.endsWith(QStringLiteral("…")));
        // At most 120 characters of text and one for the "…".
        QVERIFY(preview.size() <= 121);

        // One click adds one key to the set but opens two sections, since the reserved module
        // looks up its state under the same key as the global list.
        QTest::mouseClick(child<QAbstractButton>(&sheet, "promptGlobalHeaderButton"), Qt::LeftButton);
        QCOMPARE(content->expandedSections(),
                 (QSet<QString>{QStringLiteral("criminal"), QStringLiteral("__global__")}));
        // The global list's two rows and the reserved module's one, beside the criminal module's two.
        QCOMPARE(sheet.findChildren<QWidget *>(QStringLiteral("promptRow")).size(), 5);

        // Uses the pointer found before the first click, so opening and closing sections must
        // leave the header buttons in place and not rebuild them.
        QTest::mouseClick(criminal, Qt::LeftButton);
        QTest::mouseClick(child<QAbstractButton>(&sheet, "promptGlobalHeaderButton"), Qt::LeftButton);
        QVERIFY(content->expandedSections().isEmpty());
        QVERIFY(sheet.findChildren<QWidget *>(QStringLiteral("promptRow")).isEmpty());
    }

    // A global section without any of the listed prompts: counted, listed as 0, opens onto nothing.
    void globalWithoutListedPrompts()
    {
        RemotePromptBundle pending = pvx::test::cleanBundle(2);
        // Replaces the fixture's global section with an empty one, so letterBaseSystem is its sole
        // prompt. That one is not among the prompts the list shows.
        pending.global = RemoteGlobalPrompts{};
        pending.global->letterBaseSystem = QStringLiteral("Levél alap");
        offer(pending);
        PromptImportPreviewSheet sheet(*m_manager, AppLanguage::hu);
        // The summary counts the section although its list is empty; the header below says 0 for
        // the same bundle.
        QCOMPARE(texts(&sheet, "promptCountChipNumber").value(2), QStringLiteral("1"));
        QCOMPARE(child<QLabel>(&sheet, "promptGlobalCount")->text(), QStringLiteral("0 prompt"));
        QTest::mouseClick(child<QAbstractButton>(&sheet, "promptGlobalHeaderButton"), Qt::LeftButton);
        QVERIFY(sheet.findChildren<QWidget *>(QStringLiteral("promptRow")).isEmpty());

        // The sheet stays open while a newer offer without a global section arrives. It must
        // redraw by itself, drop the global card and bring the number down to 0.
        pending.global.reset();
        pending.bundleVersion = 3;
        offer(pending);
        QVERIFY(!child<QWidget>(&sheet, "promptGlobalCard"));
        QCOMPARE(texts(&sheet, "promptCountChipNumber").value(2), QStringLiteral("0"));
    }

    // Many modules with long texts: the sheet builds only the headers until a module opens.
    void manyLongModules()
    {
        // Guards the cost of opening the sheet: building five rows for each of 120 modules at once
        // would be slow, so rows must wait for a click.
        RemotePromptBundle pending = pvx::test::cleanBundle(2);
        // One module of five 100 000-character texts among 120 of short ones: about what the
        // fetch's size limit lets through.
        const QString shortText = repeated(QStringLiteral("A felperes előadta, hogy "), 200);
        for (int i = 0; i < 120; ++i) {
            // Module 60 alone is long: 5 × 100000 characters, against 119 × 5 × 200 = 119000 for
            // the others together.
            const QString longText =
                i == 60 ? repeated(QStringLiteral("A felperes előadta, hogy "), 100000) : shortText;
            RemoteCasePrompt prompt;
            prompt.schema = longText;
            prompt.letterSystemPromptHU = longText;
            prompt.letterSystemPromptDE = longText;
            prompt.letterSystemPromptPL = longText;
            prompt.tenyallasSystemPrompt = longText;
            // Numbers are padded to three digits, so i = 60 gives "modul-060", the key opened
            // below.
            pending.prompts.insert(QStringLiteral("modul-%1").arg(i, 3, 10, QLatin1Char('0')), prompt);
        }
        offer(pending);
        PromptImportPreviewSheet sheet(*m_manager, AppLanguage::hu);
        // The 120 modules made here and the fixture's criminal one.
        QCOMPARE(sheet.findChildren<QAbstractButton *>(QStringLiteral("promptModuleHeaderButton")).size(), 121);
        QVERIFY(sheet.findChildren<QWidget *>(QStringLiteral("promptRow")).isEmpty());
        sheet.content()->toggleSection(QStringLiteral("modul-060"));
        // Opening one module builds its five rows and no others, and the counts are of the uncut
        // texts.
        QCOMPARE(texts(&sheet, "promptRowCount"), QStringList(5, QStringLiteral("100000 karakter")));
    }

    // The buttons: the manager's call first, then the dismissal action; with an error the import
    // does nothing at all.
    void buttons_data()
    {
        // `button` is the object name to click. Import with an error has no row here, because the
        // button is disabled then; importWithErrorsDoesNothing covers it.
        QTest::addColumn<RemotePromptBundle>("bundle");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("activated");
        QTest::addColumn<int>("rejections");
        QTest::addColumn<int>("dismissals");
        QTest::newRow("import with warnings")
            << pvx::test::bundleWithWarnings(2) << "promptImportApproveButton" << true << 0 << 1;
        QTest::newRow("reject") << pvx::test::cleanBundle(2) << "promptImportRejectButton" << false << 1 << 1;
        QTest::newRow("reject with an error")
            << pvx::test::bundleWithError(2) << "promptImportRejectButton" << false << 1 << 1;
    }

    void buttons()
    {
        QFETCH(RemotePromptBundle, bundle);
        QFETCH(QString, button);
        QFETCH(bool, activated);
        QFETCH(int, rejections);
        QFETCH(int, dismissals);
        offer(bundle);
        int dismissed = 0;
        // Starts as true so that the check below also fails if the dismissal action does not run
        // at all.
        bool pendingAtDismissal = true;
        // The action notes whether the offer is still pending at that moment, which shows whether
        // the manager was called before it. The captured variables are declared ahead of the sheet
        // and so outlive it.
        PromptImportPreviewSheet sheet(*m_manager, AppLanguage::hu, [&] {
            ++dismissed;
            pendingAtDismissal = m_manager->hasPendingBundle();
        });
        QTest::mouseClick(child<QPushButton>(&sheet, button), Qt::LeftButton);
        QVERIFY(!m_manager->hasPendingBundle());
        QVERIFY(!pendingAtDismissal);
        // An import makes the bundle active; a reject leaves the manager without one, as none was
        // active before.
        QCOMPARE(m_manager->activeBundle().has_value(), activated);
        QCOMPARE(m_log->startingWith(rejectedLine).size(), rejections);
        QCOMPARE(dismissed, dismissals);
        QVERIFY(!sheet.content());  // nothing pending, nothing drawn
    }

    // Calls importBundle() directly, since a disabled button passes on no click. The refusal must
    // therefore sit in the method too: the offer stays pending, nothing becomes active and no
    // dismissal runs.
    void importWithErrorsDoesNothing()
    {
        offer(pvx::test::bundleWithError(2));
        int dismissed = 0;
        PromptImportPreviewSheet sheet(*m_manager, AppLanguage::hu, [&] { ++dismissed; });
        sheet.content()->importBundle();
        QVERIFY(m_manager->hasPendingBundle());
        QVERIFY(!m_manager->activeBundle());
        QCOMPARE(dismissed, 0);
    }

    // The presenter: a close other than the buttons rejects once and runs no dismissal action;
    // after a button nothing is rejected again; a new offer opens a folded sheet again.
    void presenterDismissal_data()
    {
        // `how` is "escape", "close" or the object name of a button to click. Rejections and
        // dismissals differ just for the first two rows, where the offer is rejected but no action
        // runs.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("activated");
        QTest::addColumn<int>("rejections");
        QTest::addColumn<int>("dismissals");
        QTest::newRow("escape") << "escape" << false << 1 << 0;
        QTest::newRow("window closed") << "close" << false << 1 << 0;
        QTest::newRow("reject button") << "promptImportRejectButton" << false << 1 << 1;
        QTest::newRow("import button") << "promptImportApproveButton" << true << 0 << 1;
    }

    void presenterDismissal()
    {
        QFETCH(QString, how);
        QFETCH(bool, activated);
        QFETCH(int, rejections);
        QFETCH(int, dismissals);
        QWidget window;
        window.show();
        offer(pvx::test::cleanBundle(2));
        int dismissed = 0;
        PromptImportPreviewPresenter &presenter = PromptImportPreviewPresenter::of(*m_manager);
        presenter.present(&window, [&] { ++dismissed; });
        // A QPointer turns null when the sheet is deleted, which lets the test watch for that
        // below without touching a dead object.
        QPointer<PromptImportPreviewSheet> sheet = presenter.sheet();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        // Opens a section so that the last check means something: the next sheet must be folded
        // although this one was not.
        sheet->content()->toggleSection(QStringLiteral("criminal"));

        if (how == QStringLiteral("escape"))
            QTest::keyClick(sheet, Qt::Key_Escape);
        else if (how == QStringLiteral("close"))
            sheet->close();
        else
            QTest::mouseClick(child<QPushButton>(sheet, how), Qt::LeftButton);
        QVERIFY(!m_manager->hasPendingBundle());
        QCOMPARE(m_manager->activeBundle().has_value(), activated);
        // Deletion may wait for the event loop, so this polls while events are processed. The
        // offer, in contrast, must be settled as soon as the close or click returns.
        QTRY_VERIFY(!sheet);
        QVERIFY(!presenter.sheet());
        // The reject button also closes the sheet, and that close must not log a second rejection.
        // After an import there must be none.
        QCOMPARE(m_log->startingWith(rejectedLine).size(), rejections);
        QCOMPARE(dismissed, dismissals);

        offer(pvx::test::cleanBundle(5));
        // The presenter must be able to open a sheet again once the last one is gone, here without
        // a dismissal action.
        presenter.present(&window);
        QVERIFY(presenter.sheet());
        QVERIFY(presenter.sheet()->content()->expandedSections().isEmpty());
    }

    // Both presenters (main window and version panel) ask: one sheet, in the stored language, over
    // the active window.
    void oneSheetForBothAskers()
    {
        m_defaults->setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("ru"));
        QWidget mainWindow;
        mainWindow.show();
        QWidget settings;
        settings.show();
        // Makes the settings window the active one, which decides the sheet's parent further down.
        QApplication::setActiveWindow(&settings);
        offer(pvx::test::cleanBundle(2));
        // The first call names the main window, yet the sheet must belong to the active window.
        // The second call finds the sheet open and must not add another.
        PromptImportPreviewPresenter::of(*m_manager).present(&mainWindow);
        PromptImportPreviewPresenter::of(*m_manager).present(&settings, [] {});
        QCOMPARE(&PromptImportPreviewPresenter::of(*m_manager), &PromptImportPreviewPresenter::of(*m_manager));
        int sheets = 0;
        // allWidgets() also lists child widgets, so a second sheet would be counted wherever it
        // was attached.
        for (QWidget *widget : QApplication::allWidgets())
            sheets += qobject_cast<PromptImportPreviewSheet *>(widget) ? 1 : 0;
        QCOMPARE(sheets, 1);
        PromptImportPreviewSheet *sheet = PromptImportPreviewPresenter::of(*m_manager).sheet();
        QCOMPARE(sheet->parentWidget(), &settings);
        // The stored "ru" has no texts of its own here and becomes English.
        QCOMPARE(sheet->language(), AppLanguage(AppLanguage::en));

        // A newer offer replaces the open one in the same sheet.
        offer(pvx::test::cleanBundle(3));
        // The pointer must be the same: the open sheet is redrawn for version 3, not closed and
        // replaced.
        QCOMPARE(PromptImportPreviewPresenter::of(*m_manager).sheet(), sheet);
        QCOMPARE(child<QLabel>(sheet, "promptInfoValue0")->text(), QStringLiteral("v3"));
        // Version 2 gave way to a newer offer, which does not count as a rejection by the user.
        QCOMPARE(m_log->startingWith(rejectedLine).size(), 0);
    }

    // Nothing pending: the presenter opens nothing, and a sheet made anyway draws nothing.
    void nothingPending()
    {
        // Not shown, because no sheet is expected to open over it.
        QWidget window;
        PromptImportPreviewPresenter::of(*m_manager).present(&window);
        QVERIFY(!PromptImportPreviewPresenter::of(*m_manager).sheet());
        PromptImportPreviewSheet sheet(*m_manager, AppLanguage::hu);
        QVERIFY(!sheet.content());
    }
};

PVX_WIDGETS_TEST_MAIN(TestPromptImportPreviewSheet)

} // namespace tst_PromptImportPreviewSheet

#include "tst_PromptImportPreviewSheet.moc"

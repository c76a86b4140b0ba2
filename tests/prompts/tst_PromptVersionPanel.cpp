/*
 * Drives a real PromptVersionPanel over a real PromptManager and checks the badge, history rows,
 * pin marks and buttons it shows as the manager's state changes. Each test gets its own folder,
 * settings, backend and manager from init(), and cleanup() takes them down again. Bundles reach
 * the manager in three ways: activate() hands one in as if fetched, writeCache() leaves files for
 * loadCachedBundle() to read, and a queued backend reply answers the fetch that a button starts.
 * Widgets are found by object name and read through dynamic properties, so renaming either in the
 * panel breaks these tests.
 */
#include "BundleFixtures.h"
#include "common/UserDefaults.h"
#include "prompts/PromptManager.h"
#include "prompts/ui/PromptImportPreviewPresenter.h"
#include "prompts/ui/PromptImportPreviewSheet.h"
#include "prompts/ui/PromptVersionPanel.h"
#include "support/FakeBackend.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QNetworkProxy>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_PromptVersionPanel {

using pvx::AppLanguage;
using pvx::PromptImportPreviewPresenter;
using pvx::PromptManager;
using pvx::PromptVersionPanel;
using pvx::RemotePromptBundle;
using pvx::UserDefaults;
using pvx::test::FakeBackend;
using pvx::test::PromptLog;
using Reply = FakeBackend::Reply;

namespace {

// The first segment is the owner that init() puts into the environment. The two have to agree, or
// a queued reply would not lie at the address the manager asks for.
const QString bundlePath = QStringLiteral("/acme/pvx-prompts/main/prompts_v1.json");

// Searches all descendants and gives null unless a widget has both this name and type T. Callers
// use the result directly, so the name has to exist in the panel, even if the widget is hidden.
template<typename T>
T *child(QWidget *parent, const QString &name)
{
    return parent->findChild<T *>(name);
}

// The history rows as "v<version>" with "*" on the active one, "📌" when pinned, "R" with a restore button.
QStringList rows(PromptVersionPanel &panel)
{
    // The marks are appended in a fixed order, so a whole list can be compared at once: a pinned
    // active version 1 below a restorable version 2 reads {"v2R", "v1*📌"}.
    QStringList list;
    // In the order the rows stand in the list, which is not the order they were made in.
    QList<QWidget *> shown;
    QLayout *layout = panel.findChild<QWidget *>(QStringLiteral("promptHistory"))->layout();
    for (int i = 0; i < layout->count(); ++i) {
        // Spacers and nested layouts give a null widget here. The visibility test below is
        // relative to the panel, because a panel that was never shown would make a plain
        // isVisible() false for each row.
        QWidget *row = layout->itemAt(i)->widget();
        if (row && row->objectName() == QStringLiteral("promptHistoryRow") && row->isVisibleTo(&panel))
            shown << row;
    }
    for (QWidget *row : std::as_const(shown)) {
        QString text = QStringLiteral("v") + QString::number(row->property("bundleVersion").toLongLong());
        if (row->property("active").toBool())
            text += QLatin1Char('*');
        // The pin and the restore button count by being present in the row, not by being visible,
        // so a row has to leave them out rather than hide them.
        if (row->findChild<QLabel *>(QStringLiteral("promptHistoryPin")))
            text += QStringLiteral("📌");
        if (row->findChild<QPushButton *>(QStringLiteral("promptRestoreButton")))
            text += QLatin1Char('R');
        list << text;
    }
    return list;
}

// Finds the button by the version stored on it, or gives null when that version has none, as with
// the active row. Looking it up anew for each use avoids holding a pointer across a redraw of the
// history.
QPushButton *restoreButton(PromptVersionPanel &panel, qint64 version)
{
    for (QPushButton *button : panel.findChildren<QPushButton *>(QStringLiteral("promptRestoreButton"))) {
        if (button->property("bundleVersion").toLongLong() == version)
            return button;
    }
    return nullptr;
}

}  // namespace

// Qt Test finds the private slots by name: init() runs before and cleanup() after each test, and
// languages_data() supplies the rows for languages(). Helpers stay outside the slots section so
// that they are not run as tests.
class TestPromptVersionPanel : public QObject
{
    Q_OBJECT

private:
    // Declared in order of dependence: the settings file and the cache lie inside this folder, and
    // the manager is built on *m_defaults. Whatever comes later has to be destroyed earlier.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<PromptManager> m_manager;
    std::unique_ptr<PromptLog> m_log;

    // Makes a bundle active without the network or the preview. A failed check returns from this
    // helper alone, so the calling test runs on, already marked as failed.
    void activate(qint64 version)
    {
        // Status 200 with a valid body only makes the bundle pending; the approval on the next
        // line puts it in force. Leaving that out would keep the former bundle active.
        m_manager->handleFetchedBundle(200, pvx::test::cleanBundle(version).encode());
        m_manager->approvePendingBundle();
        QCOMPARE(m_manager->activeBundle()->bundleVersion, version);
    }

    // Writes the cache files but does not tell the manager, so loadCachedBundle() has to follow.
    // Without an active bundle no file is written for it. Both files are closed on return, each at
    // the end of its scope, so the manager reads complete contents.
    void writeCache(const std::optional<RemotePromptBundle> &active, const QList<RemotePromptBundle> &history)
    {
        // init() names the cache folder without creating it, and QFile does not create missing
        // folders when it opens a file for writing.
        QDir().mkpath(m_manager->cacheDirectoryURL());
        if (active) {
            QFile file(m_manager->activeBundlePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(active->encode());
        }
        QFile file(m_manager->historyPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(RemotePromptBundle::encodeList(history));
    }

private Q_SLOTS:
    // Keeps a proxy configured on the machine from catching requests meant for the local backend.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // A settings file inside the temporary folder keeps the user's own settings out of the
        // test and untouched by it.
        m_defaults = std::make_unique<UserDefaults>(m_dir->filePath(QStringLiteral("defaults.conf")));
        m_backend = std::make_unique<FakeBackend>();
        QVERIFY(m_backend->start());
        // The backend is started first so that root() has an address to give, and both variables
        // are set before the manager is built so that they hold whenever it reads them.
        qputenv("PARLAVOX_PROMPT_BUNDLE_HOST", m_backend->root().toUtf8());
        qputenv("PARLAVOX_PROMPT_BUNDLE_OWNER", "acme");
        m_manager = std::make_unique<PromptManager>(m_dir->filePath(QStringLiteral("cache")), *m_defaults);
        m_log = std::make_unique<PromptLog>();
        m_defaults->setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("hu"));
    }

    void cleanup()
    {
        // Windows a test left open, such as the preview sheet after a failed check, go before the
        // manager they work on.
        for (QWidget *window : QApplication::topLevelWidgets())
            delete window;
        // A running fetch has to end while the manager and the backend still exist. The macro
        // keeps the event loop turning as it waits.
        QTRY_VERIFY(!m_manager->isFetching());
        m_log.reset();
        m_manager.reset();
        m_backend.reset();
        m_defaults.reset();
        m_dir.reset();
    }

    // Texts in four languages; "ru" and "auto" read English.
    void languages_data()
    {
        // Column names and types have to match the QFETCH calls in languages(). A cell must have
        // exactly its column's type, which is why the rows wrap the plain enum values in
        // AppLanguage.
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QStringList>("texts");  // title, badge, heading, check, resume, restore
        QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QStringList{"AI Promptok",
                                                                           "Beépített promptok",
                                                                           "Verzióhistória:",
                                                                           "Frissítés",
                                                                           "Auto-frissítés visszaállítása",
                                                                           "Visszaállít"};
        QTest::newRow("de") << AppLanguage(AppLanguage::de)
                            << QStringList{"KI-Prompts",    "Integrierte Prompts",    "Versionsverlauf:",
                                           "Aktualisieren", "Auto-Update fortsetzen", "Wiederherstellen"};
        QTest::newRow("pl") << AppLanguage(AppLanguage::pl)
                            << QStringList{"Prompty AI", "Wbudowane prompty",       "Historia wersji:",
                                           "Aktualizuj", "Wznów auto-aktualizację", "Przywróć"};
        for (const auto &[tag, language] : {std::pair{"en", AppLanguage::en}, std::pair{"ru", AppLanguage::ru},
                                            std::pair{"auto", AppLanguage::auto_}})
            QTest::newRow(tag) << AppLanguage(language) << QStringList{"AI Prompts",         "Built-in prompts",
                                                                       "Version history:",   "Update",
                                                                       "Resume auto-update", "Restore"};
    }

    // Starts with a Hungarian panel and switches it, so the texts checked are those of widgets
    // that already exist, not only those set at construction.
    void languages()
    {
        QFETCH(AppLanguage, language);
        QFETCH(QStringList, texts);
        PromptVersionPanel panel(*m_manager, AppLanguage::hu);
        panel.setLanguage(language);
        QCOMPARE(panel.language(), language);
        QCOMPARE(child<QLabel>(&panel, "promptPanelTitle")->text(), texts[0]);
        QCOMPARE(panel.versionText(), texts[1]);
        QCOMPARE(child<QLabel>(&panel, "promptCheckText")->text(), texts[3]);

        // Some texts appear only in certain states: the heading and the restore button need two
        // bundles in the history, and the resume button needs a pinned version. The second bundle
        // and the later click on restore bring these about.
        activate(1);
        activate(2);
        QVERIFY(restoreButton(panel, 1));
        QCOMPARE(child<QLabel>(&panel, "promptHistoryHeading")->text(), texts[2]);
        QCOMPARE(restoreButton(panel, 1)->text(), texts[5]);
        QTest::mouseClick(restoreButton(panel, 1), Qt::LeftButton);
        QCOMPARE(child<QPushButton>(&panel, "promptResumeButton")->text(), texts[4]);
    }

    // What the panel shows for the manager's state.
    void states()
    {
        // One panel lives through the whole sequence, so each step also checks that the panel
        // follows the manager's changes without being told by the test.
        PromptVersionPanel panel(*m_manager, AppLanguage::hu);
        auto *badge = child<QLabel>(&panel, "promptVersionLabel");
        auto *resume = child<QPushButton>(&panel, "promptResumeButton");
        QCOMPARE(panel.versionText(), QStringLiteral("Beépített promptok"));
        QVERIFY(!badge->property("pinned").toBool());
        QVERIFY(!child<QWidget>(&panel, "promptHistory")->isVisibleTo(&panel));
        QVERIFY(!resume->isVisibleTo(&panel));

        // One bundle in the history: no history section yet.
        activate(1);
        QCOMPARE(panel.versionText(), m_manager->activeBundle()->displayLabel());
        QVERIFY(!child<QWidget>(&panel, "promptHistory")->isVisibleTo(&panel));

        // Two: newest first, the active one marked, the other restorable.
        activate(2);
        QCOMPARE(rows(panel), (QStringList{"v2*", "v1R"}));

        // Restore the older one: active and pinned, badge orange, resume shown.
        QTest::mouseClick(restoreButton(panel, 1), Qt::LeftButton);
        QCOMPARE(m_manager->activeBundle()->bundleVersion, 1);
        QCOMPARE(m_manager->pinnedVersion(), std::optional<qint64>(1));
        // The rows keep their places when an older version is restored and only the marks move:
        // version 2 gains a restore button, while version 1 loses its own and gets the star and
        // the pin.
        QCOMPARE(rows(panel), (QStringList{"v2R", "v1*📌"}));
        QCOMPARE(panel.versionText(), m_manager->activeBundle()->displayLabel() + QStringLiteral(" 📌"));
        QVERIFY(badge->property("pinned").toBool());
        QVERIFY(resume->isVisibleTo(&panel));

        // Resume: the pin goes, the badge turns green, and a fetch starts (nothing newer here).
        m_backend->enqueueReply(bundlePath, Reply::text(pvx::test::cleanBundle(1).encode(), 200, "application/json"));
        // The reply is queued before this click because the click itself starts the fetch.
        QTest::mouseClick(resume, Qt::LeftButton);
        // Checked straight after the click, without waiting: the pin has to go at once, not when
        // the fetch ends.
        QVERIFY(!m_manager->pinnedVersion());
        QVERIFY(!badge->property("pinned").toBool());
        QVERIFY(!resume->isVisibleTo(&panel));
        // Dropping the pin does not bring version 2 back. Version 1 stays in force, and version 2
        // can still be restored by hand.
        QCOMPARE(rows(panel), (QStringList{"v2R", "v1*"}));
        // Exactly one request is expected, since activate() and the restore go past the network.
        QTRY_COMPARE(m_backend->requests().size(), 1);
        QTRY_VERIFY(!m_manager->isFetching());
    }

    // A history without a bundle in force: every row restorable, none active.
    void historyWithoutActiveBundle()
    {
        // Loading before the panel exists checks what a new panel draws from the present state,
        // rather than how it reacts to a change.
        writeCache(std::nullopt, {pvx::test::cleanBundle(3), pvx::test::cleanBundle(2)});
        m_manager->loadCachedBundle();
        QVERIFY(!m_manager->activeBundle());
        PromptVersionPanel panel(*m_manager, AppLanguage::hu);
        QCOMPARE(rows(panel), (QStringList{"v3R", "v2R"}));
        QCOMPARE(panel.versionText(), QStringLiteral("Beépített promptok"));
    }

    // A row whose version equals the active bundle's is active even when its other fields differ.
    void activeRowByVersionOnly()
    {
        // The copy in the history differs from the active bundle only in its name. A comparison of
        // whole bundles would find them unequal and give "v2R" in place of "v2*".
        RemotePromptBundle listed = pvx::test::cleanBundle(2);
        listed.releaseName = QStringLiteral("Régi név");
        writeCache(pvx::test::cleanBundle(2), {listed, pvx::test::cleanBundle(1)});
        m_manager->loadCachedBundle();
        PromptVersionPanel panel(*m_manager, AppLanguage::hu);
        QCOMPARE(rows(panel), (QStringList{"v2*", "v1R"}));
    }

    // The check button: one fetch, disabled with the spinner and the fetching text while it runs
    // (restore and resume stay usable); a newer bundle is put before the user in the shared preview,
    // and closing that without a choice turns it down.
    void checkFetchesAndPresents()
    {
        activate(1);
        activate(2);
        // The window owns the panel and lives on the stack, so both are gone before cleanup()
        // deletes the remaining top-level windows.
        QWidget window;
        auto *panel = new PromptVersionPanel(*m_manager, AppLanguage::hu, &window);
        window.show();
        Reply newer = Reply::text(pvx::test::cleanBundle(5).encode(), 200, "application/json");
        // Holds the reply back long enough for the checks below to see the panel while the fetch
        // is still running.
        newer.delayMs = 400;
        m_backend->enqueueReply(bundlePath, newer);

        auto *check = child<QPushButton>(panel, "promptCheckButton");
        QTest::mouseClick(check, Qt::LeftButton);
        QTRY_VERIFY(m_manager->isFetching());
        QVERIFY(!check->isEnabled());
        QVERIFY(child<QProgressBar>(panel, "promptCheckSpinner")->isVisibleTo(panel));
        QCOMPARE(child<QLabel>(panel, "promptCheckText")->text(), QStringLiteral("Frissítés…"));
        QVERIFY(restoreButton(*panel, 1)->isEnabled());

        QTRY_VERIFY(!m_manager->isFetching());
        QCOMPARE(m_backend->requests().size(), 1);
        QVERIFY(check->isEnabled());
        QVERIFY(!child<QProgressBar>(panel, "promptCheckSpinner")->isVisibleTo(panel));
        QCOMPARE(child<QLabel>(panel, "promptCheckText")->text(), QStringLiteral("Frissítés"));
        QVERIFY(m_manager->hasPendingBundle());
        // The QPointer turns null when the sheet is destroyed, which is what the wait for !sheet
        // further down relies on. The presenter is looked up by manager, so this reaches the sheet
        // that the panel's fetch brought up.
        QPointer<pvx::PromptImportPreviewSheet> sheet = PromptImportPreviewPresenter::of(*m_manager).sheet();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());

        // Escape has to drop the pending bundle and log the refusal at once, while the sheet
        // itself may be destroyed a little later. Version 2 stays in force.
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(!m_manager->hasPendingBundle());
        QCOMPARE(m_log->startingWith(QStringLiteral("[PromptManager] ⛔ Import elutasítva")).size(), 1);
        QTRY_VERIFY(!sheet);
        QCOMPARE(m_manager->activeBundle()->bundleVersion, 2);
    }

    // A restore the manager refuses is shown with its reasons until the next button.
    void refusedRestoreIsShown()
    {
        // Version 3 carries an error but is still listed, because the history comes from the file.
        // Only the attempt to restore it is refused.
        writeCache(pvx::test::cleanBundle(2), {pvx::test::bundleWithError(3), pvx::test::cleanBundle(2)});
        m_manager->loadCachedBundle();
        // Loading the cache starts a fetch as well; it is left to finish first so that its outcome
        // cannot mix with the refusal.
        QTRY_VERIFY(!m_manager->isFetching());
        PromptVersionPanel panel(*m_manager, AppLanguage::en);
        QVERIFY(!child<QWidget>(&panel, "promptRestoreRefusal")->isVisibleTo(&panel));

        QTest::mouseClick(restoreButton(panel, 3), Qt::LeftButton);
        // A refused restore changes nothing in the manager: version 2 stays active and no pin is
        // set.
        QCOMPARE(m_manager->activeBundle()->bundleVersion, 2);
        QVERIFY(!m_manager->pinnedVersion());
        QVERIFY(child<QWidget>(&panel, "promptRestoreRefusal")->isVisibleTo(&panel));
        QCOMPARE(child<QLabel>(&panel, "promptRestoreRefusalTitle")->text(),
                 QStringLiteral("Cannot restore, the bundle has errors: ")
                     + pvx::test::bundleWithError(3).displayLabel());
        const QList<QLabel *> messages = panel.findChildren<QLabel *>(QStringLiteral("promptRestoreRefusalMessage"));
        QCOMPARE(messages.size(), 1);
        // The reason stays Hungarian in an English panel, although the title above it follows the
        // panel's language.
        QVERIFY(messages[0]->text().startsWith(QStringLiteral("• engineVersion: Inkompatibilis motor-verzió")));

        // Still shown when the history is redrawn, gone at the next action.
        panel.setLanguage(AppLanguage::hu);
        QVERIFY(child<QWidget>(&panel, "promptRestoreRefusal")->isVisibleTo(&panel));
        // The click also starts a fetch, but the refusal has to disappear with the click itself,
        // before any reply.
        QTest::mouseClick(child<QPushButton>(&panel, "promptCheckButton"), Qt::LeftButton);
        QVERIFY(!child<QWidget>(&panel, "promptRestoreRefusal")->isVisibleTo(&panel));
        QTRY_VERIFY(!m_manager->isFetching());
    }
};

PVX_WIDGETS_TEST_MAIN(TestPromptVersionPanel)

} // namespace tst_PromptVersionPanel

#include "tst_PromptVersionPanel.moc"

/*
 * Drives the legal database update screen by setting state on the updater behind it, then reads
 * back the labels, buttons and cards found by object name. Before each test and data row, init
 * builds the chain of defaults, service and updater; makeView puts a view on top, and cleanup
 * takes the chain down after the view is gone. Most tests set the state directly, so no check or
 * download has to run. The last test shows the view with checking switched on and waits for a real
 * check to end. The interface language comes from the shared defaults, which outlive each test, so
 * init clears it.
 */
#include "localization/InterfaceLanguage.h"
#include "common/UserDefaults.h"
#include "legaldb/LegalDBLocalMeta.h"
#include "legaldb/LegalDatabaseService.h"
#include "legaldb/LegalDatabaseUpdater.h"
#include "legaldb/ui/LegalDatabaseUpdateView.h"
#include "localization/UIStr.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LegalDatabaseUpdateView {

using namespace pvx;

namespace {

using Card = LegalDatabaseUpdateView::Card;

// Only the code, name, flag and paragraph count vary between the tests; the other two values are
// fixed, as no comparison here reads them.
JurisdictionStat stat(const QString &code, const QString &name, const QString &flag, qint64 paragraphs)
{
    return JurisdictionStat{code, name, flag, 1, paragraphs, QStringLiteral("forrás")};
}

// The host is under the reserved "invalid" top-level name, which never resolves, so a download
// started by mistake could not reach a server.
LegalDBVersionInfo info(const QString &version, qint64 sizeBytes)
{
    return LegalDBVersionInfo{version, QStringLiteral("https://example.invalid/db.sqlite.gz"), sizeBytes, {}, {}};
}

// Keeps the order of the list it is given, so comparing the result with an expected list checks
// the order of the labels as well as their texts.
QStringList texts(const QList<QLabel *> &labels)
{
    QStringList result;
    for (const QLabel *label : labels)
        result << label->text();
    return result;
}

}  // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. It calls init and cleanup around every row, not just once for each function, so
// no row sees the updater state of the row before.
class TestLegalDatabaseUpdateView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void languageTexts_data();
    void languageTexts();
    void statistics_data();
    void statistics();
    void logVisibilityCursorAndClear();
    void logFollowsTheLastEntry();
    void logAddsOneLinePerEntry();
    void cardPrecedence_data();
    void cardPrecedence();
    void downloadPercentAndBar_data();
    void downloadPercentAndBar();
    void updateCardLines_data();
    void updateCardLines();
    void buttons_data();
    void buttons();
    void resetButtonFollowsTheSource();
    void showingRefreshesAndChecks();

private:
    std::unique_ptr<LegalDatabaseUpdateView> makeView(bool checksWhenShown = false);

    QTemporaryDir m_dir;
    // The updater is built on references to the two objects above it. Declaring it last means it
    // is also destroyed first if the members are released by the destructor instead of cleanup.
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<LegalDatabaseService> m_service;
    std::unique_ptr<LegalDatabaseUpdater> m_updater;
};

// Starts from a known state: no stored language, no metadata file left by an earlier test, and a
// service opened read-only on the fixture database. The order of construction matters, because the
// updater takes the service and the defaults by reference.
void TestLegalDatabaseUpdateView::init()
{
    // languageTexts writes this key into the shared defaults. Left there, it would turn the
    // Hungarian texts expected by later tests, such as updateCardLines, into another language.
    UserDefaults::shared().remove(QStringLiteral("kw_uiLanguage"));
    QFile::remove(LegalDBLocalMeta::filePath());
    // The file is named after the test function, so functions do not share settings. The name does
    // not include the row, so the rows of one function do use the same file.
    m_defaults = std::make_unique<UserDefaults>(
        m_dir.filePath(QStringLiteral("defaults-%1.conf")).arg(QTest::currentTestFunction()));
    m_service =
        std::make_unique<LegalDatabaseService>(LegalDatabaseService::openReadOnly(QStringLiteral(PVX_LEGALDB_FIXTURE)));
    m_updater = std::make_unique<LegalDatabaseUpdater>(*m_service, *m_defaults);
}

// Releases in the reverse of the order used by init, so the updater never outlives what it refers
// to. Views are local variables of the tests and are already destroyed at this point.
void TestLegalDatabaseUpdateView::cleanup()
{
    m_updater.reset();
    m_service.reset();
    m_defaults.reset();
}

// Builds a view on the current updater, so init must have run. Checking on show is off unless
// asked for; otherwise the log tests, which show their window, would get entries from a real check
// mixed with their own.
std::unique_ptr<LegalDatabaseUpdateView> TestLegalDatabaseUpdateView::makeView(bool checksWhenShown)
{
    // One language object serves all the views and outlives each of them. It watches the shared
    // defaults, so a test can switch the language after the view is made by storing a new code
    // there.
    static pvx::InterfaceLanguage language(pvx::UserDefaults::shared());
    auto view = std::make_unique<LegalDatabaseUpdateView>(*m_updater, language);
    view->setChecksWhenShown(checksWhenShown);
    view->resize(460, 640);
    return view;
}

void TestLegalDatabaseUpdateView::languageTexts_data()
{
    // An empty optional means the key is not written at all, which is a different case from
    // storing an unknown code.
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("versionLabel");
    QTest::addColumn<QString>("logHeader");
    QTest::addColumn<QString>("versionLine");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("download");
    QTest::addColumn<AppLanguage>("messages");

    // The six texts stand in the order of the columns from title to download. The row helper takes
    // an array of exactly six, so a language with a text missing does not compile.
    const QString hu[] = {QStringLiteral("Jogi adatbázis"),
                          QStringLiteral("Jelenlegi verzió"),
                          QStringLiteral("Ellenőrzés eredménye"),
                          QStringLiteral("🆕 Frissítés elérhető: v2.1"),
                          QStringLiteral("Frissítés"),
                          QStringLiteral("Letöltés")};
    const QString en[] = {QStringLiteral("Legal database"), QStringLiteral("Current version"),
                          QStringLiteral("Check result"),   QStringLiteral("🆕 Update available: v2.1"),
                          QStringLiteral("Update"),         QStringLiteral("Download")};
    // The typed parameters turn nullopt and plain strings into the exact type of the first column;
    // Qt Test refuses a value whose type differs from the one its column was declared with.
    const auto row = [](const char *name, std::optional<QString> stored, const QString(&t)[6], AppLanguage messages) {
        QTest::newRow(name) << stored << t[0] << t[1] << t[2] << t[3] << t[4] << t[5] << messages;
    };
    row("nothing stored", std::nullopt, hu, AppLanguage::hu);
    row("hu", QStringLiteral("hu"), hu, AppLanguage::hu);
    row("unknown code", QStringLiteral("xx-nope"), hu, AppLanguage::hu);
    row("en", QStringLiteral("en"), en, AppLanguage::en);
    // For "auto" and "fr" the six texts are expected in English, yet the last column keeps the
    // language's own value: the reset button and the running-check header are compared with what
    // UIStr gives for that language.
    row("auto", QStringLiteral("auto"), en, AppLanguage::auto_);
    row("fr", QStringLiteral("fr"), en, AppLanguage::fr);
    const QString de[] = {QStringLiteral("Rechtsdatenbank"), QStringLiteral("Aktuelle Version"),
                          QStringLiteral("Prüfergebnis"),    QStringLiteral("🆕 Update verfügbar: v2.1"),
                          QStringLiteral("Aktualisieren"),   QStringLiteral("Herunterladen")};
    row("de", QStringLiteral("de"), de, AppLanguage::de);
    const QString pl[] = {QStringLiteral("Baza prawna"),       QStringLiteral("Aktualna wersja"),
                          QStringLiteral("Wynik sprawdzania"), QStringLiteral("🆕 Aktualizacja dostępna: v2.1"),
                          QStringLiteral("Aktualizuj"),        QStringLiteral("Pobierz")};
    row("pl", QStringLiteral("pl"), pl, AppLanguage::pl);
    const QString ru[] = {QStringLiteral("Правовая база"),
                          QStringLiteral("Текущая версия"),
                          QStringLiteral("Результат проверки"),
                          QStringLiteral("🆕 Доступно обновление: v2.1"),
                          QStringLiteral("Update"),
                          QStringLiteral("Скачать")};
    row("ru", QStringLiteral("ru"), ru, AppLanguage::ru);
}

void TestLegalDatabaseUpdateView::languageTexts()
{
    QFETCH(std::optional<QString>, stored);
    QFETCH(QString, title);
    QFETCH(QString, versionLabel);
    QFETCH(QString, logHeader);
    QFETCH(QString, versionLine);
    QFETCH(QString, check);
    QFETCH(QString, download);
    QFETCH(AppLanguage, messages);

    // Made in Hungarian, then switched: the screen follows the stored language.
    m_updater->setRemoteInfo(info(QStringLiteral("2.1"), 0));
    // The version line needs both the remote info and this flag; with either one missing the
    // update card is not chosen, as cardPrecedence shows.
    m_updater->setUpdateAvailable(true);
    m_updater->setCheckLog({CheckLogEntry::make(QStringLiteral("sor"), false)});
    m_updater->setLocalSource(LegalDBLocalMeta::downloadedSource);
    auto view = makeView();
    if (stored)
        UserDefaults::shared().setValue(QStringLiteral("kw_uiLanguage"), *stored);

    // The texts are read straight after the key is stored, without running the event loop, so the
    // view has to follow a language change synchronously.
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("legalDBTitle"))->text(), title);
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("legalDBVersionLabel"))->text(), versionLabel);
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("legalDBLogHeader"))->text(), logHeader);
    QCOMPARE(view->updateVersionText(), versionLine);
    QCOMPARE(view->findChild<QPushButton *>(QStringLiteral("legalDBCheckButton"))->text(), check);
    QCOMPARE(view->findChild<QPushButton *>(QStringLiteral("legalDBDownloadButton"))->text(), download);
    QCOMPARE(view->findChild<QPushButton *>(QStringLiteral("legalDBResetButton"))->text(),
             UIStr::legalDBRestoreOriginal(messages));
    // The log header has two texts: the result title compared above while idle, and this one
    // during a check. The flag is therefore raised only after the first comparison.
    m_updater->setIsChecking(true);
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("legalDBLogHeader"))->text(), UIStr::legalDBChecking(messages));
}

void TestLegalDatabaseUpdateView::statistics_data()
{
    QTest::addColumn<QList<JurisdictionStat>>("stats");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<int>("separators");

    // With no statistics the list is not blank: it holds one placeholder row with a dash for both
    // name and count, and no separator.
    QTest::newRow("empty") << QList<JurisdictionStat>() << QStringList{QStringLiteral("—")}
                           << QStringList{QStringLiteral("—")} << 0;
    // Counts are expected without digit grouping, 123456 as "123456 §", and a zero count still
    // gets its row. Three rows have two separators, one in each gap.
    QTest::newRow("three")
        << QList<JurisdictionStat>{stat(QStringLiteral("HU"), QStringLiteral("Magyarország"), QStringLiteral("🇭🇺"),
                                        123456),
                                   stat(QStringLiteral("EU"), QStringLiteral("Európai Unió"), QStringLiteral("🇪🇺"), 0),
                                   stat(QStringLiteral("INT"), QStringLiteral("Nemzetközi"), QStringLiteral("🌐"), 7)}
        << QStringList{QStringLiteral("Magyarország"), QStringLiteral("Európai Unió"), QStringLiteral("Nemzetközi")}
        << QStringList{QStringLiteral("123456 §"), QStringLiteral("0 §"), QStringLiteral("7 §")} << 2;
}

void TestLegalDatabaseUpdateView::statistics()
{
    QFETCH(QList<JurisdictionStat>, stats);
    QFETCH(QStringList, names);
    QFETCH(QStringList, counts);
    QFETCH(int, separators);

    auto view = makeView();
    // Set after the view exists, so this covers the refresh on a change and not only the first
    // fill.
    m_updater->setLocalStats(stats);
    auto *list = view->findChild<QScrollArea *>(QStringLiteral("legalDBStatistics"));
    QCOMPARE(list->height(), LegalDatabaseUpdateView::statisticsHeight);
    QWidget *rows = list->widget();
    QCOMPARE(texts(rows->findChildren<QLabel *>(QStringLiteral("legalDBStatName"))), names);
    QCOMPARE(texts(rows->findChildren<QLabel *>(QStringLiteral("legalDBStatCount"))), counts);
    const auto lines = rows->findChildren<QWidget *>(QStringLiteral("legalDBStatSeparator"));
    QCOMPARE(lines.size(), separators);
    // No separator after the last row.
    const auto rowWidgets = rows->findChildren<QWidget *>(QStringLiteral("legalDBStatRow"));
    QCOMPARE(rowWidgets.size(), names.size());
    auto *layout = rows->layout();
    // Looks at the layout item right after the last row. It must exist and hold no widget, as a
    // stretch does; a trailing separator would come back here as a widget and fail the comparison.
    QCOMPARE(layout->itemAt(layout->indexOf(rowWidgets.constLast()) + 1)->widget(), nullptr);
    if (stats.isEmpty())
        QCOMPARE(rowWidgets.constFirst()->findChildren<QLabel *>().constFirst()->text(), QStringLiteral("🏛"));
}

void TestLegalDatabaseUpdateView::logVisibilityCursorAndClear()
{
    auto view = makeView();
    auto *section = view->findChild<QWidget *>(QStringLiteral("legalDBLogSection"));
    auto *clear = view->findChild<QAbstractButton *>(QStringLiteral("legalDBClearLogButton"));
    // Finds the label again on each call, so the test holds no pointer across changes of the log
    // that might replace it.
    const auto cursor = [&] { return view->findChild<QLabel *>(QStringLiteral("legalDBLogCursor")); };
    // The view is never shown in this test, so isVisible would be false for every child. isHidden
    // reports whether the widget itself was hidden, which is what the view decides.
    QVERIFY(section->isHidden());

    m_updater->setIsChecking(true);
    m_updater->setCheckLog({CheckLogEntry::make(QStringLiteral("Telepített adatbázis: 1.0.0"), false),
                            CheckLogEntry::make(QStringLiteral("A szerver nem válaszol"), true)});
    QVERIFY(!section->isHidden());
    QVERIFY(clear->isHidden());
    QVERIFY(!cursor()->isHidden());
    QCOMPARE(cursor()->text(), QStringLiteral("▎"));
    const auto lines = view->findChildren<QLabel *>(QStringLiteral("legalDBLogLine"));
    QCOMPARE(texts(lines),
             (QStringList{QStringLiteral("Telepített adatbázis: 1.0.0"), QStringLiteral("A szerver nem válaszol")}));
    // The second entry was made with the error flag, so its line must differ from the ordinary one
    // and have exactly the red given below.
    QVERIFY(lines.at(0)->palette().color(QPalette::WindowText) != lines.at(1)->palette().color(QPalette::WindowText));
    QCOMPARE(lines.at(1)->palette().color(QPalette::WindowText), QColor(0xd9, 0x30, 0x25));

    m_updater->setIsChecking(false);
    QVERIFY(cursor()->isHidden());
    QVERIFY(!clear->isHidden());
    // Goes through the button, so it checks the whole path: the click empties the updater's log,
    // and the empty log in turn hides the section.
    clear->click();
    QVERIFY(m_updater->checkLog().isEmpty());
    QVERIFY(section->isHidden());
}

// The window has to be really shown, because scroll ranges are only worked out once the widgets
// are laid out. Entries arrive one at a time, as in a running check, each time as the complete,
// longer list.
void TestLegalDatabaseUpdateView::logFollowsTheLastEntry()
{
    auto view = makeView();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    auto *log = view->findChild<QScrollArea *>(QStringLiteral("legalDBLog"));
    LegalDatabaseUpdater::CheckLog entries;
    for (int i = 0; i < 40; ++i) {
        entries.append(CheckLogEntry::make(QStringLiteral("sor %1").arg(i), false));
        m_updater->setCheckLog(entries);
    }
    QVERIFY(log->height() <= LegalDatabaseUpdateView::logMaxHeight);
    // Waits for a real scroll range first. Without it the next comparison could pass at once with
    // value and maximum both 0, proving nothing about following the last entry.
    QTRY_VERIFY(log->verticalScrollBar()->maximum() > 0);
    QTRY_COMPARE(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
}

// A new entry adds its own line and keeps the lines shown; the box asks for more height with every
// line, and stops at its maximum height.
void TestLegalDatabaseUpdateView::logAddsOneLinePerEntry()
{
    auto view = makeView();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    auto *log = view->findChild<QScrollArea *>(QStringLiteral("legalDBLog"));
    const auto lines = [&] { return log->findChildren<QLabel *>(QStringLiteral("legalDBLogLine")); };
    LegalDatabaseUpdater::CheckLog entries{CheckLogEntry::make(QStringLiteral("Telepített adatbázis: 1.0.0"), false)};
    m_updater->setCheckLog(entries);
    QTRY_VERIFY(log->isVisible());
    const QList<QLabel *> first = lines();
    QCOMPARE(first.size(), 1);
    // The height wanted for a single line, kept as the baseline for the comparison after the
    // second entry.
    const int oneLine = log->sizeHint().height();

    entries.append(CheckLogEntry::make(QStringLiteral("A szerver nem válaszol"), true));
    m_updater->setCheckLog(entries);
    const QList<QLabel *> second = lines();
    QCOMPARE(second.size(), 2);
    // Compares pointers, not texts: the label of the first entry must still be among the children,
    // so the view added a line instead of rebuilding the log.
    QVERIFY(second.contains(first.constFirst()));
    QCOMPARE(texts(second),
             (QStringList{QStringLiteral("Telepített adatbázis: 1.0.0"), QStringLiteral("A szerver nem válaszol")}));
    QVERIFY(log->sizeHint().height() > oneLine);

    for (int i = 0; i < 40; ++i)
        entries.append(CheckLogEntry::make(QStringLiteral("sor %1").arg(i), false));
    m_updater->setCheckLog(entries);
    // With 42 entries the size hint goes past the maximum, while the actual height stops at it.
    // The hint may be read at once; the height follows only when the layout has run, so that check
    // waits.
    QVERIFY(log->sizeHint().height() > LegalDatabaseUpdateView::logMaxHeight);
    QTRY_COMPARE(log->height(), LegalDatabaseUpdateView::logMaxHeight);
}

// The rows fix the order of choice. A download wins over everything; the update card needs both
// the remote info and the available flag; the status line needs a message and no running check;
// otherwise there is no card. In "available without info" the flag alone is not enough, so the
// message is shown as status.
void TestLegalDatabaseUpdateView::cardPrecedence_data()
{
    QTest::addColumn<bool>("downloading");
    QTest::addColumn<bool>("withInfo");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("checking");
    QTest::addColumn<Card>("card");

    const QString message = QStringLiteral("Az adatbázis naprakész");
    QTest::newRow("download over all") << true << true << true << message << true << Card::download;
    QTest::newRow("update over status") << false << true << true << message << false << Card::update;
    QTest::newRow("available without info") << false << false << true << message << false << Card::status;
    QTest::newRow("info but not available") << false << true << false << message << false << Card::status;
    QTest::newRow("status hidden while checking") << false << false << false << message << true << Card::none;
    QTest::newRow("no status") << false << false << false << QString() << false << Card::none;
}

void TestLegalDatabaseUpdateView::cardPrecedence()
{
    QFETCH(bool, downloading);
    QFETCH(bool, withInfo);
    QFETCH(bool, available);
    QFETCH(QString, status);
    QFETCH(bool, checking);
    QFETCH(Card, card);

    auto view = makeView();
    m_updater->setIsDownloading(downloading);
    if (withInfo)
        m_updater->setRemoteInfo(info(QStringLiteral("3.0"), 1));
    m_updater->setUpdateAvailable(available);
    m_updater->setStatusMessage(status);
    m_updater->setIsChecking(checking);

    QCOMPARE(view->card(), card);
    const QString message = QStringLiteral("Az adatbázis naprakész");
    const QString names[] = {QStringLiteral("legalDBDownloadCard"), QStringLiteral("legalDBUpdateCard"),
                             QStringLiteral("legalDBStatusLine")};
    // Parallel to the names above: the widget at each index belongs to the card at the same index.
    // The loop expects just the chosen one to be unhidden, and for Card::none all three hidden.
    const Card cards[] = {Card::download, Card::update, Card::status};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(view->findChild<QWidget *>(names[i])->isHidden(), cards[i] != card);
    if (card == Card::download)
        QCOMPARE(view->findChild<QLabel *>(QStringLiteral("legalDBDownloadMessage"))->text(), message);
    if (card == Card::status)
        QCOMPARE(view->statusText(), message);
    // The status line's symbol turns into the warning only when the last operation failed.
    auto *icon = view->findChild<QLabel *>(QStringLiteral("legalDBStatusIcon"));
    QCOMPARE(icon->property("failed").toBool(), false);
    m_updater->setLastError(QStringLiteral("hiba"));
    QCOMPARE(icon->property("failed").toBool(), true);
    // An error changes the icon only. Even in the rows without a card, setting it must not bring
    // the status line up.
    QCOMPARE(view->card(), card);
}

void TestLegalDatabaseUpdateView::downloadPercentAndBar_data()
{
    QTest::addColumn<double>("progress");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<double>("fraction");

    QTest::newRow("start") << 0.0 << QStringLiteral("0%") << 0.0;
    QTest::newRow("0.42") << 0.42 << QStringLiteral("42%") << 0.42;
    // The text is rounded but the bar is not: 0.996 is 99.6 percent and reads "100%", while the
    // fraction stays 0.996, so the bar fills only at the real end.
    QTest::newRow("rounded, bar not full") << 0.996 << QStringLiteral("100%") << 0.996;
    QTest::newRow("done") << 1.0 << QStringLiteral("100%") << 1.0;
}

void TestLegalDatabaseUpdateView::downloadPercentAndBar()
{
    QFETCH(double, progress);
    QFETCH(QString, percent);
    QFETCH(double, fraction);

    auto view = makeView();
    m_updater->setIsDownloading(true);
    // No row uses 0.5, so the value set next is a change in every row, including a step back to
    // 0.0 in the "start" row.
    m_updater->setDownloadProgress(0.5);
    m_updater->setDownloadProgress(progress);
    QCOMPARE(view->percentText(), percent);
    QCOMPARE(view->progressFraction(), fraction);
}

// One MB is 1048576 bytes here, rounded to the nearest whole number: 1.6 MB is cut to 1677721
// bytes, just under 1.6, and reads "2 MB". Zero and negative sizes give no line at all, but one
// byte is a positive size and still gives "0 MB".
void TestLegalDatabaseUpdateView::updateCardLines_data()
{
    QTest::addColumn<qint64>("sizeBytes");
    QTest::addColumn<QString>("sizeLine");

    QTest::newRow("zero") << qint64(0) << QString();
    QTest::newRow("negative") << qint64(-1048576) << QString();
    QTest::newRow("50 MB") << qint64(50) * 1048576 << QStringLiteral("50 MB");
    QTest::newRow("1.6 MB rounds up") << qint64(1.6 * 1048576) << QStringLiteral("2 MB");
    QTest::newRow("one byte") << qint64(1) << QStringLiteral("0 MB");
}

void TestLegalDatabaseUpdateView::updateCardLines()
{
    QFETCH(qint64, sizeBytes);
    QFETCH(QString, sizeLine);

    auto view = makeView();
    m_updater->setRemoteInfo(info(QStringLiteral("2025.02.01"), sizeBytes));
    m_updater->setUpdateAvailable(true);
    QCOMPARE(view->card(), Card::update);
    QCOMPARE(view->updateVersionText(), QStringLiteral("🆕 Frissítés elérhető: v2025.02.01"));
    QCOMPARE(view->updateSizeText(), sizeLine);
}

// The check button needs both operations idle. The download button needs an available update and
// no running download, and a running check does not block it. Opacity follows availability alone,
// so in the "downloading" row the button is disabled but fully opaque.
void TestLegalDatabaseUpdateView::buttons_data()
{
    QTest::addColumn<bool>("checking");
    QTest::addColumn<bool>("downloading");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("checkEnabled");
    QTest::addColumn<bool>("downloadEnabled");
    QTest::addColumn<qreal>("opacity");

    QTest::newRow("idle, nothing new") << false << false << false << true << false << 0.35;
    QTest::newRow("idle, update") << false << false << true << true << true << 1.0;
    QTest::newRow("checking") << true << false << false << false << false << 0.35;
    QTest::newRow("checking with an update") << true << false << true << false << true << 1.0;
    QTest::newRow("downloading") << false << true << true << false << false << 1.0;
}

void TestLegalDatabaseUpdateView::buttons()
{
    QFETCH(bool, checking);
    QFETCH(bool, downloading);
    QFETCH(bool, available);
    QFETCH(bool, checkEnabled);
    QFETCH(bool, downloadEnabled);
    QFETCH(qreal, opacity);

    m_updater->setLocalSource(LegalDBLocalMeta::downloadedSource);
    auto view = makeView();
    m_updater->setIsChecking(checking);
    m_updater->setIsDownloading(downloading);
    m_updater->setUpdateAvailable(available);
    QCOMPARE(view->findChild<QPushButton *>(QStringLiteral("legalDBCheckButton"))->isEnabled(), checkEnabled);
    QCOMPARE(view->findChild<QPushButton *>(QStringLiteral("legalDBDownloadButton"))->isEnabled(), downloadEnabled);
    QCOMPARE(view->downloadButtonOpacity(), opacity);
    // Restoring is blocked during either operation. Unlike the download button, this one is
    // disabled by a check too.
    QCOMPARE(view->findChild<QPushButton *>(QStringLiteral("legalDBResetButton"))->isEnabled(),
             !checking && !downloading);
}

void TestLegalDatabaseUpdateView::resetButtonFollowsTheSource()
{
    auto view = makeView();
    auto *reset = view->findChild<QPushButton *>(QStringLiteral("legalDBResetButton"));
    // The starting point is the bundled database, since init removed the local metadata file
    // before making the updater. The button appears only for a downloaded one and goes away again
    // on return.
    QCOMPARE(m_updater->localSource(), LegalDBLocalMeta::bundleSource);
    QVERIFY(reset->isHidden());
    m_updater->setLocalSource(LegalDBLocalMeta::downloadedSource);
    QVERIFY(!reset->isHidden());
    m_updater->setLocalSource(LegalDBLocalMeta::bundleSource);
    QVERIFY(reset->isHidden());
}

void TestLegalDatabaseUpdateView::showingRefreshesAndChecks()
{
    // The backend of the tests is a closed loopback port: the check fails with a red log line.
    auto view = makeView(true);
    // Making the view loads nothing; the statistics must come from showing it.
    QVERIFY(m_updater->localStats().isEmpty());
    view->show();
    QTRY_VERIFY(!m_updater->localStats().isEmpty());
    // A log entry proves that the check has begun. Without this wait the next line could pass
    // before the start, when the checking flag is still false.
    QTRY_VERIFY(!m_updater->checkLog().isEmpty());
    // Allows 20 seconds instead of the default 5, as the end of the check depends on a network
    // attempt failing.
    QTRY_VERIFY_WITH_TIMEOUT(!m_updater->isChecking(), 20000);
    QVERIFY(m_updater->lastError().has_value());
    QCOMPARE(view->card(), Card::status);
    auto *rows = view->findChild<QScrollArea *>(QStringLiteral("legalDBStatistics"))->widget();
    // The statistics are known to be filled here, so the rows counted are real ones and not the
    // placeholder of an empty list.
    QCOMPARE(rows->findChildren<QWidget *>(QStringLiteral("legalDBStatRow")).size(), m_updater->localStats().size());
}

PVX_WIDGETS_TEST_MAIN(TestLegalDatabaseUpdateView)

} // namespace tst_LegalDatabaseUpdateView

#include "tst_LegalDatabaseUpdateView.moc"

/*
 * Drives the Latin term pane as a user would, by typing and clicking in a shown cross-reference
 * view, and compares what the widgets show with the view state behind them. Each test makes a
 * fresh view with show(), while the fake backend and the database are set up once and shared.
 * Tests that run an analysis script the backend's reply first, click the button, wait with
 * settle(), and only then look at the outcome.
 */
#include "CrossRefViewFixture.h"

#include "backend/ConsentManager.h"
#include "backend/SessionManager.h"
#include "crossref/LatinTermFinder.h"
#include "crossref/ui/LatinTermPane.h"
#include "support/FakeBackend.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LatinTermPane {

using namespace pvx;
using namespace pvx::test;
using Reply = FakeBackend::Reply;
using Look = LatinAnalyzeButton::Look;

namespace {

const QString legalPath = QStringLiteral("/api/legal");

// Wraps the content as choices[0].message.content, the shape of a chat completion answer. A delay
// in milliseconds holds the answer back, so that a test can look at the pane while the run is
// still going.
Reply contentReply(const QString &content, int delayMs = 0)
{
    const QJsonObject message{{"role", "assistant"}, {"content", content}};
    Reply reply = Reply::json(QJsonObject{{"choices", QJsonArray{QJsonObject{{"message", message}}}}});
    reply.delayMs = delayMs;
    return reply;
}

}  // namespace

class TestLatinTermPane : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this before each test function, so replies set for one test are not left to
    // the next on the shared backend.
    void init() { m_backend.clear(); }
    void inputAndButton();
    void results();
    void notFoundAndError();
    void clearDuringRun();
    void english();

private:
    std::unique_ptr<ShownCrossRefView> show(const QString &language = QStringLiteral("hu"));

    FakeBackend m_backend;
    // Holds the database file and deletes it when the test object goes, so it has to outlive the
    // views opened on it.
    QTemporaryDir m_dir;
    QString m_database;
};

void TestLatinTermPane::initTestCase()
{
    QVERIFY(m_backend.start());
    QVERIFY(m_dir.isValid());
    m_database = buildLegalDatabase(m_dir.path(), QStringLiteral("standard.sqlite"), standardSources());
    // The process id keeps the keychain entries of two runs at the same time apart.
    ConsentManager::setKeychainServiceForTesting(
        QStringLiteral("tst_LatinTermPane-%1").arg(QCoreApplication::applicationPid()));
    // Requests to the fake backend must go straight to it, whatever proxy the machine has
    // configured.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    qputenv("PARLAVOX_BACKEND_ROOT", m_backend.root().toUtf8());
    SessionManager::shared().resetForTesting();
}

// Brings the pane on screen: it belongs to the glossary direction in corpus analysis mode, so both
// are set here. Settling before the return keeps the loads of the opening out of the waits that
// the tests do later. The caller owns the view and must keep it while using widgets found in it.
std::unique_ptr<ShownCrossRefView> TestLatinTermPane::show(const QString &language)
{
    auto shown = std::make_unique<ShownCrossRefView>(m_database, language);
    shown->view().setDirection(UCCCrossRefDirection::glossary);
    shown->state().setCorpusAnalysisMode(true);
    shown->settle();
    return shown;
}

void TestLatinTermPane::inputAndButton()
{
    const auto shown = show();
    auto *area = shown->find<QScrollArea>(QStringLiteral("glossaryAnalysisArea"));
    QVERIFY(area && area->isVisible());
    QVERIFY(qobject_cast<LatinTermPane *>(area->widget()));
    auto *editor = shown->find<QPlainTextEdit>(QStringLiteral("latinEditor"));
    auto *button = shown->find<LatinAnalyzeButton>(QStringLiteral("latinAnalyzeButton"));
    auto *count = shown->find<QLabel>(QStringLiteral("latinCharacterCount"));
    auto *clear = shown->find<QPushButton>(QStringLiteral("latinClearButton"));
    QVERIFY(editor && button && count && clear);
    QVERIFY(editor->height() >= 110);
    QCOMPARE(editor->placeholderText(), QStringLiteral("Illeszd be a jogi paragrafust…"));
    QVERIFY(!count->isVisible());
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->look(), Look::empty);
    QCOMPARE(button->labelText(), QStringLiteral("Latin kifejezések"));

    // Blanks only: counted and clearable, but nothing to analyse.
    QTest::keyClicks(editor, QStringLiteral("  "));
    // Return adds a line break to the two blanks, which makes the three characters counted below.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(shown->state().analysisInput(), QStringLiteral("  \n"));
    QVERIFY(count->isVisible() && clear->isVisible());
    QCOMPARE(count->text(), QStringLiteral("3 kar."));
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->look(), Look::empty);

    // The count goes by visible characters, not by QString units: "e" with its combining accent
    // counts once, so six letters, a blank, the accented e and the s give 9, where the string's
    // size is 10.
    editor->setPlainText(QStringLiteral("Jogerő e\u0301s"));
    QCOMPARE(count->text(), QStringLiteral("9 kar."));
    QVERIFY(button->isEnabled());
    QCOMPARE(button->look(), Look::ready);

    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(editor->toPlainText().isEmpty());
    QVERIFY(!count->isVisible());
    QVERIFY(!button->isEnabled());
}

void TestLatinTermPane::results()
{
    const auto shown = show();
    // The 200 ms delay leaves the run unfinished while the running look, the label and the
    // disabled button are checked right after the click.
    m_backend.setReply(legalPath, contentReply(QStringLiteral("Res judicata, Actio"), 200));
    auto *editor = shown->find<QPlainTextEdit>(QStringLiteral("latinEditor"));
    auto *button = shown->find<LatinAnalyzeButton>(QStringLiteral("latinAnalyzeButton"));
    editor->setPlainText(QStringLiteral("A jogerősen eldöntött ügy."));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->look(), Look::running);
    QCOMPARE(button->labelText(), QStringLiteral("Elemzés…"));
    QVERIFY(!button->isEnabled());
    QVERIFY(shown->settle());

    const auto results = shown->state().analysisResults();
    // The click further down needs a second row. The exact number is left open, and the list and
    // the count label are compared with the state instead.
    QVERIFY(results.size() >= 2);
    auto *list = shown->find<QListView>(QStringLiteral("latinResultList"));
    auto *resultCount = shown->find<QLabel>(QStringLiteral("latinResultCount"));
    QVERIFY(list->isVisible());
    QCOMPARE(list->model()->rowCount(), results.size());
    QCOMPARE(resultCount->text(), QStringLiteral("%1 kifejezés").arg(results.size()));
    QVERIFY(!shown->find<QLabel>(QStringLiteral("latinNotFound"))->isVisible());
    // The first result is selected by the run itself; nothing has been clicked in the list yet.
    QCOMPARE(shown->state().selectedGlossaryEntry()->id, results.first().id);
    QCOMPARE(button->look(), Look::ready);

    // A click on the second row selects its entry.
    const QRect second = list->visualRect(list->model()->index(1, 0));
    // visualRect() gives viewport coordinates, so the click goes to the viewport and not to the
    // list.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(shown->state().selectedGlossaryEntry()->id, results.at(1).id);
}

// Two runs in one view, so the second also proves that the outcome of the first is taken away: a
// term the database lacks brings the notice, then a failed request replaces the notice with the
// error row.
void TestLatinTermPane::notFoundAndError()
{
    const auto shown = show();
    auto *editor = shown->find<QPlainTextEdit>(QStringLiteral("latinEditor"));
    auto *button = shown->find<LatinAnalyzeButton>(QStringLiteral("latinAnalyzeButton"));
    auto *notice = shown->find<QLabel>(QStringLiteral("latinNotFound"));
    auto *errorRow = shown->find<QWidget>(QStringLiteral("latinErrorRow"));
    editor->setPlainText(QStringLiteral("Szöveg."));

    m_backend.setReply(legalPath, contentReply(QStringLiteral("Pacta sunt servanda")));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(shown->settle());
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("Az AI javaslatai nem találhatók az adatbázisban"));
    QVERIFY(!errorRow->isVisible());

    // Replaces the earlier reply for the same path. The body of the 500 answer is expected word
    // for word as the error text.
    m_backend.setReply(legalPath, Reply::text("Szerver hiba", 500));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(shown->settle());
    QVERIFY(errorRow->isVisible());
    QCOMPARE(shown->find<QLabel>(QStringLiteral("latinErrorText"))->text(), QStringLiteral("Szerver hiba"));
    QVERIFY(!notice->isVisible());
    // A failed run leaves the pasted text in place, so it can be analysed again without pasting.
    QCOMPARE(editor->toPlainText(), QStringLiteral("Szöveg."));
}

// Clearing must win over a run in progress: the answer names a term that results() finds in the
// same database, yet neither a list nor a notice nor a selected entry may appear.
void TestLatinTermPane::clearDuringRun()
{
    const auto shown = show();
    // 400 ms gives the click on the clear button time to land before the answer does.
    m_backend.setReply(legalPath, contentReply(QStringLiteral("Res judicata"), 400));
    auto *editor = shown->find<QPlainTextEdit>(QStringLiteral("latinEditor"));
    auto *button = shown->find<LatinAnalyzeButton>(QStringLiteral("latinAnalyzeButton"));
    editor->setPlainText(QStringLiteral("Szöveg."));
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(shown->find<QPushButton>(QStringLiteral("latinClearButton")), Qt::LeftButton);
    QVERIFY(!button->isEnabled());
    // The absence of results means something only once the run is over; checked earlier, it would
    // hold even if a late answer filled the list afterwards.
    QVERIFY(shown->settle());
    QVERIFY(!shown->find<QListView>(QStringLiteral("latinResultList"))->isVisible());
    QVERIFY(!shown->find<QLabel>(QStringLiteral("latinNotFound"))->isVisible());
    QVERIFY(!shown->state().selectedGlossaryEntry());
    QVERIFY(editor->toPlainText().isEmpty());
}

// Opens the view with Russian, which has no texts of its own here, so the placeholder, the count
// unit and the button label are expected in English.
void TestLatinTermPane::english()
{
    const auto shown = show(QStringLiteral("ru"));
    auto *editor = shown->find<QPlainTextEdit>(QStringLiteral("latinEditor"));
    editor->setPlainText(QStringLiteral("abc"));
    QCOMPARE(editor->placeholderText(), QStringLiteral("Paste legal paragraph…"));
    QCOMPARE(shown->find<QLabel>(QStringLiteral("latinCharacterCount"))->text(), QStringLiteral("3 ch."));
    QCOMPARE(shown->find<LatinAnalyzeButton>(QStringLiteral("latinAnalyzeButton"))->labelText(),
             QStringLiteral("Latin terms"));
}

PVX_WIDGETS_TEST_MAIN(TestLatinTermPane)

} // namespace tst_LatinTermPane

#include "tst_LatinTermPane.moc"

/*
 * Builds a media conversion card over the reader fixture's model and checks its transcription and
 * translation tabs from both ends. The tests either write a text to the model and read the
 * widgets, or click and type in the widgets and read the model back. Widgets are found by object
 * names that begin with the tab's name, so one test body can serve both tabs through data rows.
 * init() gives each row a new card, while the fixture and the exporter live for the whole run. A
 * test that needs another interface language calls makeCard() again before it looks up any widget.
 */
#include "../reader/ReaderRunFixture.h"
#include "common/Animations.h"
#include "common/UserDefaults.h"
#include "common/ui/PillButton.h"
#include "documents/SaveAsExporter.h"
#include "mainwindow/ui/MediokonverzioCard.h"
#include "mainwindow/ui/TextBox.h"
#include "mainwindow/ui/TextToolsMenu.h"
#include "reader/ReaderPipeline.h"
#include "support/FakeAudioPlayback.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_MediokonverzioTextPieces {

using namespace pvx;
using Card = MediokonverzioCard;
using MKTab = MediokonverzioCardState::MKTab;
using Tool = TextTools::Tool;

namespace {

const int waitMs = 20000;

// First half of the widgets' object names: "transcribe" + "TextEditor" gives
// "transcribeTextEditor".
QString tabName(MKTab tab)
{
    return tab == MKTab::transcribe ? QStringLiteral("transcribe") : QStringLiteral("translate");
}

}  // namespace

// The text box, the tools row and the export row as the media conversion card shows them on its
// transcription and translation tabs.
class TestMediokonverzioTextPieces : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed from the bottom up, so the card goes before the exporter and pipeline
    // it was built on, and the fixture goes last.
    test::ReaderRunFixture f;
    test::FakeAudioPlaybackFactory m_players;
    std::unique_ptr<ReaderPipeline> m_pipeline;
    // Not rebuilt by makeCard(), so whatever one export leaves in it is still there for the next
    // row.
    SaveAsExporter m_exporter;
    std::unique_ptr<Card> m_card;

    ReaderModel &model() { return *f.model; }

    // The default "en" is what makes the spell button read "Spell" in the tests below.
    void makeCard(const QString &language = QStringLiteral("en"))
    {
        // Teardown runs against the order of building: the card uses the pipeline and the pipeline
        // uses the model, so both must be gone before the fixture is reset.
        m_card.reset();
        m_pipeline.reset();
        f.reset(language);
        f.translator = {};
        m_pipeline = std::make_unique<ReaderPipeline>(model(), m_players.factory());
        m_card = std::make_unique<Card>(*m_pipeline, m_exporter, pvx::UserDefaults::shared());
        m_card->resize(700, 1400);
        // Qt lays out a window's children once it is shown, and the tests measure real heights and
        // positions.
        m_card->show();
    }

    // Null when no descendant has both this name and type T, so a widget of another class under
    // the right name counts as missing too. The warning then tells which name failed.
    template<typename T = QWidget>
    T *child(const QString &name) const
    {
        T *found = m_card->findChild<T *>(name);
        if (!found)
            qWarning() << "no child" << name;
        return found;
    }

    // Goes to the model and not to the editor, so a test that reads the editor afterwards proves
    // the way from model to view.
    void setText(MKTab tab, const QString &text)
    {
        if (tab == MKTab::transcribe)
            model().setTranscribedText(text);
        else
            model().setOutputText(text);
    }

    QString text(MKTab tab) { return tab == MKTab::transcribe ? model().transcribedText() : model().outputText(); }

    void showTab(MKTab tab)
    {
        m_card->state().setActiveTab(tab);
        // Lets the events posted by the tab change run, so that the tab's widgets are laid out
        // before a test measures them.
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Heights are compared straight after a click on the fold button, with no wait; a running
        // animation would still be at some value in between.
        Animations::setEnabled(false);
        // A failure here makes Qt Test skip all the test functions.
        QVERIFY(f.setUp(QStringLiteral("tst_MediokonverzioTextPieces")));
    }

    // Qt Test calls this before each data row as well as before each plain test.
    void init()
    {
        // Must come before makeCard(), which hands these same defaults to the new card; a value
        // kept from an earlier row could change how it starts.
        UserDefaults::shared().remove(Card::collapseKey);
        makeCard();
    }

    void cleanupTestCase()
    {
        m_card.reset();
        m_pipeline.reset();
    }

    // Qt Test does not run a slot ending in _data as a test of its own, so this one can be shared
    // by the tests that need one row for each tab.
    void tabs_data()
    {
        QTest::addColumn<MKTab>("tab");
        QTest::newRow("transcription") << MKTab::transcribe;
        QTest::newRow("translation") << MKTab::translate;
    }

    // Folded the editor is exactly 70 high; unfolded at least 140 and as high as a long text needs.
    // Typing reaches the model, and a text from the model shows in the editor.
    void textBoxFoldsAndFollowsTheModel_data() { tabs_data(); }
    void textBoxFoldsAndFollowsTheModel()
    {
        QFETCH(MKTab, tab);
        showTab(tab);
        const QString name = tabName(tab);
        auto *editor = child<QTextEdit>(name + "TextEditor");
        auto *fold = child<QToolButton>(name + "TextFold");
        QVERIFY(editor && fold);
        QCOMPARE(editor->height(), TextBox::foldedHeight);

        fold->click();
        QCOMPARE(tab == MKTab::transcribe ? m_card->state().transcribeTextExpanded()
                                          : m_card->state().outputTextExpanded(),
                 true);
        // The text is still empty here, so the unfolded editor takes its least height.
        QCOMPARE(editor->height(), TextBox::minimumExpandedHeight);
        QStringList lines;
        for (int i = 1; i <= 30; ++i)
            lines << QStringLiteral("Sor %1.").arg(i);
        setText(tab, lines.join('\n'));
        QCOMPARE(editor->toPlainText(), lines.join('\n'));
        // Retried, because the height may follow the text only after the event loop has run. More
        // than 300 is well above the least unfolded height, so the 30 lines must have made the
        // editor grow.
        QTRY_VERIFY(editor->height() > 300);
        // The fold button sits over the editor's top right corner.
        QVERIFY(fold->geometry().right() < editor->geometry().right());
        QVERIFY(fold->geometry().top() <= 8);

        fold->click();
        QCOMPARE(editor->height(), TextBox::foldedHeight);
        // Folding changes only the height; the model keeps all 30 lines.
        QCOMPARE(text(tab), lines.join('\n'));

        // Emptied first, so that the comparison sees the typed characters alone.
        setText(tab, QString());
        editor->setFocus();
        QTest::keyClicks(editor, "Typed text");
        QCOMPARE(text(tab), QStringLiteral("Typed text"));
        QCOMPARE(editor->toPlainText(), QStringLiteral("Typed text"));
    }

    // The menu and delete need a text; the spell check also waits for its running check, and
    // then shows "…". A text of spaces enables all three.
    void toolsRowEnabling_data()
    {
        // editEnabled stands for both the menu button and the delete button. Five cases on two
        // tabs make ten rows, kept apart by the tab name in front.
        QTest::addColumn<MKTab>("tab");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("editEnabled");
        QTest::addColumn<bool>("spellEnabled");
        QTest::addColumn<QString>("spellText");

        for (MKTab tab : {MKTab::transcribe, MKTab::translate}) {
            const QByteArray prefix = tabName(tab).toLatin1() + ": ";
            QTest::newRow(prefix + "empty") << tab << QString() << false << false << false << "Spell";
            QTest::newRow(prefix + "spaces") << tab << "   " << false << true << true << "Spell";
            QTest::newRow(prefix + "text") << tab << "Szöveg" << false << true << true << "Spell";
            QTest::newRow(prefix + "text while checking") << tab << "Szöveg" << true << true << false << "…";
            // The label follows the running check and not the text: even with nothing to check it
            // shows "…".
            QTest::newRow(prefix + "empty while checking") << tab << QString() << true << false << false << "…";
        }
    }

    void toolsRowEnabling()
    {
        QFETCH(MKTab, tab);
        // This local hides the text() method for the rest of the function.
        QFETCH(QString, text);
        QFETCH(bool, running);
        QFETCH(bool, editEnabled);
        QFETCH(bool, spellEnabled);
        QFETCH(QString, spellText);
        showTab(tab);
        setText(tab, text);
        // Sets the tab's flag directly, so the running state is tested without sending a request.
        if (tab == MKTab::transcribe)
            m_card->state().setIsSpellCheckingTranscribed(running);
        else
            m_card->state().setIsSpellCheckingOutput(running);
        const QString name = tabName(tab);
        QCOMPARE(child<QAbstractButton>(name + "EditMenuButton")->isEnabled(), editEnabled);
        QCOMPARE(child<QAbstractButton>(name + "DeleteButton")->isEnabled(), editEnabled);
        QCOMPARE(child<QAbstractButton>(name + "SpellButton")->isEnabled(), spellEnabled);
        QCOMPARE(child<QAbstractButton>(name + "SpellButton")->text(), spellText);
    }

    // The menu's items in order with their dividers and the destructive last one, each running its
    // tool on the tab's text only.
    void editMenuRunsItsToolsOnItsText()
    {
        // Replaces the English card from init(), as the labels below are the Hungarian ones.
        makeCard(QStringLiteral("hu"));
        showTab(MKTab::translate);
        // The other tab's text is there to show at the end that no tool touched it.
        model().setTranscribedText(QStringLiteral("átírás marad"));
        model().setOutputText(QStringLiteral("banana\nApple\n\napple"));
        auto *menu = child<TextToolsMenu>("translateEditMenu");
        QVERIFY(menu);
        QStringList items;
        // Dividers are written as dashes, so the one comparison below checks their places as well
        // as the labels: 11 tools and 3 dividers.
        for (QAction *action : menu->actions())
            items << (action->isSeparator() ? QStringLiteral("—") : action->text());
        QCOMPARE(items,
                 (QStringList{"Másolás", "Beillesztés", "Vágás (másolás + törlés)", "—", "NAGYBETŰS", "kisbetűs",
                              "Mondatkezdő nagybetű", "—", "Üres sorok eltávolítása", "Extra szóközök törlése",
                              "Sorok összefűzése (egy bekezdés)", "Sorok rendezése (A–Z)", "—", "Összes törlése"}));
        const QList<QAction *> actions = menu->actions();
        // Dividers are checked too; a property that was never set reads as false.
        for (QAction *action : actions)
            QCOMPARE(action->property(TextToolsMenu::destructiveProperty).toBool(), action == actions.last());

        // Runs the tool without opening the menu. If no action carries the tool, nothing happens
        // and the comparison after the call fails.
        const auto trigger = [&](Tool tool) {
            for (QAction *action : actions) {
                if (TextToolsMenu::toolOf(action) == tool)
                    action->trigger();
            }
        };
        // Each tool works on the result of the one before, so the order of these calls matters.
        // Sorting keeps the empty line and puts it first, hence the leading line break.
        trigger(Tool::sortLines);
        QCOMPARE(model().outputText(), QStringLiteral("\nApple\napple\nbanana"));
        trigger(Tool::uppercase);
        QCOMPARE(model().outputText(), QStringLiteral("\nAPPLE\nAPPLE\nBANANA"));
        trigger(Tool::clearAll);
        QCOMPARE(model().outputText(), QString());
        QCOMPARE(model().transcribedText(), QStringLiteral("átírás marad"));

        // A new text is needed because clearAll left none, and a click on a disabled button does
        // nothing.
        model().setOutputText(QStringLiteral("törlendő"));
        child<QAbstractButton>("translateDeleteButton")->click();
        QCOMPARE(model().outputText(), QString());
        QCOMPARE(model().transcribedText(), QStringLiteral("átírás marad"));
    }

    // The spell button sends the trimmed text, shows "…" while the check runs and puts the
    // corrected text in place.
    void spellButtonChecksTheText_data() { tabs_data(); }
    void spellButtonChecksTheText()
    {
        QFETCH(MKTab, tab);
        showTab(tab);
        test::FakeBackend::Reply reply = test::chatAnswer(QStringLiteral("Javított szöveg."));
        // Holds the answer back long enough for the "…" state to be seen after the click.
        reply.delayMs = 200;
        f.backend.setReply(test::translatePath, reply);
        setText(tab, QStringLiteral("  javitot szoveg\n"));
        auto *spell = child<QAbstractButton>(tabName(tab) + "SpellButton");
        spell->click();
        // No event loop has run since the click, so the button must change within the click
        // itself.
        QCOMPARE(spell->text(), QStringLiteral("…"));
        QVERIFY(!spell->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(text(tab), QStringLiteral("Javított szöveg."), waitMs);
        // Waited for separately, since the text may arrive before the button is released.
        QTRY_COMPARE(spell->text(), QStringLiteral("Spell"));
        QVERIFY(spell->isEnabled());
        // The outer spaces and the line break are gone from the request, and the instruction is
        // Hungarian although the interface is English.
        QCOMPARE(test::requestedText(f.backend.lastRequest()),
                 QStringLiteral("Ellenőrizd és javítsd a helyesírást:\n\njavitot szoveg"));
    }

    // Each export button hands the tab's text to the window's exporter under the tab's base name.
    void exportButtonsNameTheFile_data()
    {
        // Three rows cover both tabs and the three formats, not every pairing of them.
        QTest::addColumn<MKTab>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("transcription as text") << MKTab::transcribe << "transcribeExportTxt"
                                               << "transcribed.txt";
        QTest::newRow("transcription as PDF") << MKTab::transcribe << "transcribeExportPdf"
                                              << "transcribed.pdf";
        QTest::newRow("translation as DOCX") << MKTab::translate << "translateExportDocx"
                                             << "translated.docx";
    }

    void exportButtonsNameTheFile()
    {
        QFETCH(MKTab, tab);
        QFETCH(QString, button);
        QFETCH(QString, fileName);
        showTab(tab);
        // The wait below looks for this flag to turn true, so one left over from before would end
        // it at once.
        m_exporter.setIsPresentingExporter(false);
        setText(tab, QStringLiteral("első\r\nmásodik"));
        auto *exportButton = child<PillButton>(button);
        QVERIFY(exportButton->isEnabled());
        exportButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_exporter.isPresentingExporter(), waitMs);
        QCOMPARE(m_exporter.exportSuggestedFileName(), fileName);
        // The "\r\n" put in comes out as a single "\n". PDF and DOCX are checked by file name
        // alone.
        if (fileName.endsWith(".txt"))
            QCOMPARE(m_exporter.exportDocument()->data, QByteArray("első\nmásodik"));
        // Leaves the shared exporter idle and empty for the next row.
        m_exporter.setIsPresentingExporter(false);
        m_exporter.setExportDocument(std::nullopt);

        // The same button must turn off again once its tab has no text.
        setText(tab, QString());
        QVERIFY(!exportButton->isEnabled());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc code has to be included
// after it, outside the namespace.
PVX_WIDGETS_TEST_MAIN(TestMediokonverzioTextPieces)

} // namespace tst_MediokonverzioTextPieces

#include "tst_MediokonverzioTextPieces.moc"

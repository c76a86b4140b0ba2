#pragma once

#include "legaldb/ValidityCheckProvider.h"

#include <QWidget>

#include <memory>

class QDialog;
class QLabel;
class QPushButton;

namespace pvx {

class CaseContextSheet;
class CurrentPageStack;
class DocumentTab;
class LetterActions;
class LetterSpellCheck;
class LetterTab;
class ParagraphsActions;
class ParagraphsTab;
class ProposalScreen;
class ProposalState;
class ReaderModel;
class ResponseChooser;
class SaveSchemaSheet;
class SchemaSheet;
class TenyallasActions;

// The proposal screen, shown as the content of the legal assistant card: the header with the
// title and, after an analysis, the detected category; the tab bar; the active tab. It presents
// the case-notes, presets and save-preset sheets while their flags are set (closing a sheet in
// any way clears its flag) and lays the reply-type chooser over itself while it is open.
//
// The screen and its state belong to the application: the work on a document outlives the view.
//
// A tab's page is built when the tab is first shown (most of the time only one of them ever is);
// a page not built yet holds its place in the stack and in the focus chain. The runs the pages'
// buttons start (facts, letter drafting, validity check, spell check) are made with the view, so
// their activities are listed from the start whichever pages exist. Building a page reads the
// state and writes nothing to it.
class ProposalView : public QWidget
{
    Q_OBJECT

public:
    // Over the application's screen, which outlives the view. The validity service is asked for
    // only when a letter's citations are checked.
    ProposalView(ProposalScreen &screen, ValidityCheckProvider validity, QWidget *parent = nullptr);
    ~ProposalView() override;

    ReaderModel &model() const;
    ProposalState &state() const;
    ProposalScreen &screen() const { return *m_screen; }

    QLabel *title() const { return m_title; }
    // Inside a card that carries the same title, the header shows only the detected category:
    // the title and its accent bar would repeat the card's own heading right above.
    void setShowsTitle(bool shows);
    QLabel *category() const { return m_category; }
    QWidget *categoryBadge() const { return m_badge; }
    QPushButton *tabButton(int index) const { return m_tabs.value(index); }
    CurrentPageStack *tabs() const { return m_stack; }
    // The tabs' pages; null until the tab was first shown.
    DocumentTab *documentTab() const { return m_documentTab; }
    ParagraphsTab *paragraphsTab() const { return m_paragraphsTab; }
    LetterTab *letterTab() const { return m_letterTab; }
    // The reply-type chooser; null until it was first asked for.
    ResponseChooser *chooser() const { return m_chooser; }
    CaseContextSheet *caseContextSheet() const;
    SchemaSheet *schemaSheet() const;
    SaveSchemaSheet *saveSchemaSheet() const;

private:
    void build();
    QWidget *buildHeader();
    QWidget *buildTabBar();
    QWidget *buildPages();
    QWidget *makePage(int index);
    void showPage(int index);
    void refresh();
    void followSheets();
    void followChooser();
    template<typename Sheet>
    void followSheet(QDialog *&sheet, bool shown, void (ProposalState::*clear)(bool));

    ProposalScreen *m_screen;
    std::unique_ptr<TenyallasActions> m_factsActions;
    std::unique_ptr<ParagraphsActions> m_paragraphsActions;
    std::unique_ptr<LetterActions> m_letterActions;
    std::unique_ptr<LetterSpellCheck> m_spellCheck;
    QLabel *m_title = nullptr;
    QWidget *m_accent = nullptr;
    QWidget *m_header = nullptr;
    bool m_showsTitle = true;
    QWidget *m_badge = nullptr;
    QLabel *m_category = nullptr;
    QList<QPushButton *> m_tabs;
    QList<QWidget *> m_tabBars;
    CurrentPageStack *m_stack = nullptr;
    // Per tab: its page once built; until then null, with a placeholder in the stack.
    QList<QWidget *> m_pages;
    DocumentTab *m_documentTab = nullptr;
    ParagraphsTab *m_paragraphsTab = nullptr;
    LetterTab *m_letterTab = nullptr;
    ResponseChooser *m_chooser = nullptr;
    // Holds the chooser's place in the focus chain until it is built.
    QWidget *m_chooserPlace = nullptr;
    QDialog *m_caseContext = nullptr;
    QDialog *m_schemas = nullptr;
    QDialog *m_saveSchema = nullptr;
};

}  // namespace pvx

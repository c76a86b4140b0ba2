#pragma once

#include <QWidget>

#include <memory>

class QDialog;
class QLabel;
class QPushButton;

namespace pvx {

class CaseContextSheet;
class CurrentPageStack;
class DocumentTab;
class LetterTab;
class ProposalScreen;
class ProposalState;
class ReaderModel;
class ResponseChooser;
class SaveSchemaSheet;
class SchemaSheet;
class ValidityCheckService;

// The proposal screen, shown as the content of the legal assistant card: the header with the
// title and, after an analysis, the detected category; the tab bar; the active tab. It presents
// the case-notes, presets and save-preset sheets while their flags are set (closing a sheet in
// any way clears its flag) and lays the reply-type chooser over itself while it is open.
//
// The screen and its state belong to the application: the work on a document outlives the view.
class ProposalView : public QWidget
{
    Q_OBJECT

public:
    // Over the application's screen and validity service, which outlive the view.
    ProposalView(ProposalScreen &screen, ValidityCheckService &validity, QWidget *parent = nullptr);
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
    DocumentTab *documentTab() const { return m_documentTab; }
    LetterTab *letterTab() const { return m_letterTab; }
    ResponseChooser *chooser() const { return m_chooser; }
    CaseContextSheet *caseContextSheet() const;
    SchemaSheet *schemaSheet() const;
    SaveSchemaSheet *saveSchemaSheet() const;

private:
    void build();
    QWidget *buildHeader();
    QWidget *buildTabBar();
    QWidget *buildPages();
    void refresh();
    void followSheets();
    template<typename Sheet>
    void followSheet(QDialog *&sheet, bool shown, void (ProposalState::*clear)(bool));

    ProposalScreen *m_screen;
    ValidityCheckService &m_validity;
    QLabel *m_title = nullptr;
    QWidget *m_accent = nullptr;
    QWidget *m_header = nullptr;
    bool m_showsTitle = true;
    QWidget *m_badge = nullptr;
    QLabel *m_category = nullptr;
    QList<QPushButton *> m_tabs;
    QList<QWidget *> m_tabBars;
    CurrentPageStack *m_stack = nullptr;
    DocumentTab *m_documentTab = nullptr;
    LetterTab *m_letterTab = nullptr;
    ResponseChooser *m_chooser = nullptr;
    QDialog *m_caseContext = nullptr;
    QDialog *m_schemas = nullptr;
    QDialog *m_saveSchema = nullptr;
};

}  // namespace pvx

#pragma once

#include <QWidget>

#include <memory>

class QDialog;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace pvx {

class CaseContextSheet;
class DocumentTab;
class LetterTab;
class ProposalScreen;
class ProposalState;
class ReaderModel;
class ResponseChooser;
class SaveSchemaSheet;
class SchemaSheet;

// The proposal screen, shown as the content of the legal assistant card: the header with the
// title and, after an analysis, the detected category; the tab bar; the active tab. It presents
// the case-notes, presets and save-preset sheets while their flags are set (closing a sheet in
// any way clears its flag) and lays the reply-type chooser over itself while it is open.
//
// The screen's state lives as long as the view: a card collapsed and opened again starts afresh.
class ProposalView : public QWidget
{
    Q_OBJECT

public:
    // A fresh state (the application's defaults and checkpoint file) and its screen, on the run's
    // reader model, which the view cannot do without.
    explicit ProposalView(ReaderModel &model, QWidget *parent = nullptr);
    // Over a screen made by the caller, which outlives the view.
    explicit ProposalView(ProposalScreen &screen, QWidget *parent = nullptr);
    ~ProposalView() override;

    ReaderModel &model() const;
    ProposalState &state() const;
    ProposalScreen &screen() const { return *m_screen; }

    QLabel *title() const { return m_title; }
    QLabel *category() const { return m_category; }
    QWidget *categoryBadge() const { return m_badge; }
    QPushButton *tabButton(int index) const { return m_tabs.value(index); }
    QStackedWidget *tabs() const { return m_stack; }
    DocumentTab *documentTab() const { return m_documentTab; }
    LetterTab *letterTab() const { return m_letterTab; }
    ResponseChooser *chooser() const { return m_chooser; }
    CaseContextSheet *caseContextSheet() const;
    SchemaSheet *schemaSheet() const;
    SaveSchemaSheet *saveSchemaSheet() const;

private:
    void build();
    void refresh();
    void followSheets();
    template<typename Sheet>
    void followSheet(QDialog *&sheet, bool shown, void (ProposalState::*clear)(bool));

    std::unique_ptr<ProposalState> m_ownState;
    std::unique_ptr<ProposalScreen> m_ownScreen;
    ProposalScreen *m_screen;
    QLabel *m_title = nullptr;
    QWidget *m_badge = nullptr;
    QLabel *m_category = nullptr;
    QList<QPushButton *> m_tabs;
    QList<QWidget *> m_tabBars;
    QStackedWidget *m_stack = nullptr;
    DocumentTab *m_documentTab = nullptr;
    LetterTab *m_letterTab = nullptr;
    ResponseChooser *m_chooser = nullptr;
    QDialog *m_caseContext = nullptr;
    QDialog *m_schemas = nullptr;
    QDialog *m_saveSchema = nullptr;
};

}  // namespace pvx

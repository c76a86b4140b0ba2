#pragma once

#include "proposal/facts/ui/ResponseTypeMenu.h"

#include "common/ui/CurrentPageStack.h"
#include <QHash>
#include <QPointer>
#include <QUuid>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace pvx {

class CountStat;
class EmptyStateView;
class ModelRowLayout;
class ParagraphCardView;
class ParagraphsActions;
class ProgressButton;

// The paragraphs tab: until the analysis has found paragraphs, an empty state that sends the user
// to the document tab; then a scrolling panel of the counts, the source line, one card per
// paragraph, the reply-type chooser, the extra references (one to six rows with their messages),
// the engine picker, the generate button, the validity caption and the error row.
//
// It observes the proposal state and the interface language and calls ParagraphsActions; the cards
// keep only their expanded state.
class ParagraphsTab : public CurrentPageStack
{
    Q_OBJECT

public:
    // Over actions made by the caller, which outlive the tab.
    explicit ParagraphsTab(ParagraphsActions &actions, QWidget *parent = nullptr);
    ~ParagraphsTab() override;

    ParagraphsActions &actions() const { return *m_actions; }

    EmptyStateView *emptyState() const { return m_empty; }
    QScrollArea *panel() const { return m_scroll; }
    CountStat *paragraphCount() const { return m_count; }
    CountStat *selectedCount() const { return m_selected; }
    QLabel *sourceLine() const { return m_source; }
    QList<ParagraphCardView *> cards() const;
    QPushButton *responseTypeButton() const { return m_chooser; }
    QLabel *responseTypeText() const { return m_chooserText; }
    ResponseTypeMenu *responseTypeMenu() const { return m_menu; }
    QPushButton *addReferenceButton() const { return m_addReference; }
    QList<QLineEdit *> referenceFields() const { return m_fields; }
    QList<QPushButton *> removeReferenceButtons() const { return m_removes; }
    QList<QLabel *> referenceMessages() const { return m_messages; }
    QPushButton *openAIButton() const { return m_openAI; }
    QPushButton *claudeButton() const { return m_claude; }
    ProgressButton *generateButton() const { return m_generate; }
    QLabel *validityCaption() const { return m_validity; }
    QWidget *errorRow() const { return m_errorRow; }
    QLabel *errorText() const { return m_errorText; }

private:
    void build();
    void buildCounts(QWidget *panel, QVBoxLayout *column);
    void buildSourceLine(QWidget *panel, QVBoxLayout *column);
    void buildCards(QWidget *panel, QVBoxLayout *column);
    void buildResponseChooser(QWidget *panel, QVBoxLayout *column);
    void buildExtraReferences(QWidget *panel, QVBoxLayout *column);
    void buildEnginePicker(QWidget *panel, QVBoxLayout *column);
    void buildGenerateButton(QWidget *panel, QVBoxLayout *column);
    void buildValidityCaption(QWidget *panel, QVBoxLayout *column);
    void buildErrorRow(QWidget *panel, QVBoxLayout *column);
    void refresh();
    QWidget *makeCard(const QModelIndex &index);
    bool updateCard(QWidget *widget, const QModelIndex &index);
    void syncReferences();
    void followMenu();

    ParagraphsActions *m_actions;
    EmptyStateView *m_empty = nullptr;
    QScrollArea *m_scroll = nullptr;
    CountStat *m_count = nullptr;
    CountStat *m_selected = nullptr;
    QLabel *m_source = nullptr;
    QWidget *m_cardsBox = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
    ModelRowLayout *m_cards = nullptr;
    QLabel *m_chooserHeading = nullptr;
    QPushButton *m_chooser = nullptr;
    QLabel *m_chooserText = nullptr;
    QPointer<ResponseTypeMenu> m_menu;
    QLabel *m_referencesTitle = nullptr;
    QPushButton *m_addReference = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<QWidget *> m_rows;
    QList<QLineEdit *> m_fields;
    QList<QPushButton *> m_removes;
    QList<QLabel *> m_messages;
    QLabel *m_engineCaption = nullptr;
    QPushButton *m_openAI = nullptr;
    QPushButton *m_claude = nullptr;
    ProgressButton *m_generate = nullptr;
    QLabel *m_validity = nullptr;
    QWidget *m_errorRow = nullptr;
    QLabel *m_errorText = nullptr;
};

}  // namespace pvx

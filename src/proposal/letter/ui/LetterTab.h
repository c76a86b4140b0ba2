#pragma once

#include "localization/AppLanguage.h"

#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace pvx {

class CurrentPageStack;
class EmptyStateView;
class LetterActionBar;
class LetterActions;
class LetterField;
class LetterSpellCheck;
class ProposalState;
class ReaderModel;

// The letter tab of the proposal screen. With no body and no letter being drafted it shows the
// empty state; otherwise the editor: the sender and recipient fields, reference and subject with
// the captions of the letter's jurisdiction, the jurisdiction picker, the date line and badge, the
// salutation, the body editor, the selected paragraphs with their first matches, the disclaimer,
// the closing, the signature and the action bar.
//
// It keeps no state: every edit goes straight into the letter of the state and every change of
// the state shows at once; an editor leaves itself alone when the state echoes its own edit, so
// the cursor stays where it is. The body editor is read-only while the spell check runs, so no
// typing can be lost to the corrected text. Only a choice in the picker writes the letter's
// jurisdiction; keeping it among the selected ones is the state's own rule
// (LetterJurisdictionKeeper), so building the tab writes nothing.
class LetterTab : public QWidget
{
    Q_OBJECT

public:
    // Over runs made by the caller, which outlive the tab.
    LetterTab(ProposalState &state, ReaderModel &model, LetterActions &actions, LetterSpellCheck &spellCheck,
              QWidget *parent = nullptr);
    ~LetterTab() override;

    // The empty state's texts: Hungarian, German and Polish have their own; every other language,
    // Russian included, the English pair.
    static QString emptyTitle(AppLanguage language);
    static QString emptySubtitle(AppLanguage language);
    // The line under the signature while the sender's name is empty.
    static QString signaturePlaceholder(AppLanguage language);

    // The runs the tab's buttons start.
    LetterActions &actions() const { return *m_actions; }
    LetterSpellCheck &spellCheck() const { return *m_spellCheck; }

    bool showsEditor() const;
    EmptyStateView *emptyState() const { return m_empty; }
    QScrollArea *editorScroll() const { return m_scroll; }
    LetterField *field(const QString &name) const;  // "senderName", "subject", ...
    QComboBox *jurisdictionPicker() const { return m_picker; }
    QLabel *dateLine() const { return m_date; }
    QLabel *badge() const { return m_badge; }
    QLabel *salutation() const { return m_salutation; }
    QPlainTextEdit *bodyEditor() const { return m_body; }
    // Null while no paragraph is selected.
    QWidget *referenceList() const { return m_references; }
    QLabel *disclaimer() const { return m_disclaimer; }
    QLabel *closing() const { return m_closing; }
    QLabel *signature() const { return m_signature; }
    QLabel *caption(const QString &name) const;  // "sender", "recipient", "jurisdiction", "body"
    LetterActionBar *actionBar() const { return m_actionBar; }

private:
    void build();
    void buildEditor(QVBoxLayout *column);
    LetterField *makeField(int spec, QWidget *editor);
    QVBoxLayout *buildHeader(QWidget *editor);
    QHBoxLayout *buildParties(QWidget *editor);
    QVBoxLayout *buildPicker(QWidget *editor);
    QVBoxLayout *buildBody(QWidget *editor);
    QVBoxLayout *buildClosing(QWidget *editor);
    void refresh();
    void refreshTexts();
    void refreshPicker();
    void rebuildReferences();
    void editField(const QString &name, const QString &text);

    ProposalState &m_state;
    ReaderModel &m_model;
    LetterActions *m_actions = nullptr;
    LetterSpellCheck *m_spellCheck = nullptr;

    CurrentPageStack *m_pages = nullptr;
    EmptyStateView *m_empty = nullptr;
    QScrollArea *m_scroll = nullptr;
    QList<LetterField *> m_fields;
    QHash<QString, QLabel *> m_captions;
    QComboBox *m_picker = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_salutation = nullptr;
    QPlainTextEdit *m_body = nullptr;
    QVBoxLayout *m_bodyColumn = nullptr;
    QWidget *m_references = nullptr;
    QLabel *m_disclaimer = nullptr;
    QLabel *m_closing = nullptr;
    QLabel *m_signature = nullptr;
    LetterActionBar *m_actionBar = nullptr;
};

}  // namespace pvx

/*
 * Lays the letter held by ProposalState out as an editable form and keeps the two in step. build()
 * makes the empty page and the editor page, connects the signals and fills the widgets through the
 * same refresh methods that later changes call. An edit copies the letter, changes one member and
 * hands the whole letter back; refresh(), connected to letterDocumentChanged, reads the state
 * again and skips text editors that already show its text. Header fields are tied to their members
 * by name, through fieldSpecs, letterField() and the object names.
 */
#include "proposal/letter/ui/LetterTab.h"

#include "common/ui/ContentHeightScrollArea.h"
#include "common/ui/CurrentPageStack.h"
#include "localization/UIStr.h"
#include "proposal/JurisdictionTexts.h"
#include "proposal/ProposalState.h"
#include "proposal/letter/LetterActions.h"
#include "proposal/letter/LetterJurisdiction.h"
#include "proposal/letter/LetterJurisdictionKeeper.h"
#include "proposal/letter/LetterSpellCheck.h"
#include "proposal/letter/ui/LetterActionBar.h"
#include "proposal/letter/ui/LetterField.h"
#include "proposal/letter/ui/LetterMatchRow.h"
#include "proposal/ui/EmptyStateView.h"
#include "proposal/ui/ProposalStyle.h"
#include "reader/ReaderModel.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <optional>

namespace pvx {

using namespace proposalstyle;

namespace {

using Key = UIStr::LabelKey;

// One header field as makeField() needs it. `name` serves both as the key letterField()
// understands and as the tail of the editor's object name.
struct FieldSpec
{
    const char *name;
    std::optional<Key> caption;  // none: the caption follows the letter's jurisdiction
    Key placeholder;
};

// The position in this table matters: buildParties() takes 0 to 2 for the sender and 3 and 4 for
// the recipient, buildHeader() takes 5 for the reference and 6 for the subject. A row put in
// between shifts those numbers, and a new name also needs its branch in letterField().
constexpr FieldSpec fieldSpecs[] = {
    {"senderName", Key::letterSenderNameCaption, Key::letterSenderNamePlaceholder},
    {"senderAddress", Key::letterSenderAddressCaption, Key::letterSenderAddressPlaceholder},
    {"senderContact", Key::letterSenderContactCaption, Key::letterSenderContactPlaceholder},
    {"recipientName", Key::letterRecipientNameCaption, Key::letterRecipientNamePlaceholder},
    {"recipientAddress", Key::letterRecipientAddressCaption, Key::letterRecipientAddressPlaceholder},
    {"referenceNumber", std::nullopt, Key::letterReferencePlaceholder},
    {"subject", std::nullopt, Key::letterSubjectPlaceholder},
};

// Maps a field name to the member of the given letter, so reading and writing share one list of
// names. The pointer leads into `letter` and is good only as long as that object lives; an unknown
// name gives null.
QString *letterField(ProposalLetterDocument &letter, const QString &name)
{
    if (name == QLatin1String("senderName"))
        return &letter.senderName;
    if (name == QLatin1String("senderAddress"))
        return &letter.senderAddress;
    if (name == QLatin1String("senderContact"))
        return &letter.senderContact;
    if (name == QLatin1String("recipientName"))
        return &letter.recipientName;
    if (name == QLatin1String("recipientAddress"))
        return &letter.recipientAddress;
    if (name == QLatin1String("referenceNumber"))
        return &letter.referenceNumber;
    if (name == QLatin1String("subject"))
        return &letter.subject;
    return nullptr;
}

QFrame *horizontalDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    Style::setLine(line, Style::scaledAlpha(secondary(), 0.25));
    return line;
}

QLabel *sectionCaption(const QString &name, QWidget *parent)
{
    QLabel *caption = label({}, 11, QFont::DemiBold, secondary(), parent);
    caption->setObjectName(name);
    return caption;
}

}  // namespace

LetterTab::LetterTab(ProposalState &state, ReaderModel &model, LetterActions &actions, LetterSpellCheck &spellCheck,
                     QWidget *parent)
    : QWidget(parent), m_state(state), m_model(model), m_actions(&actions), m_spellCheck(&spellCheck)
{
    build();
}

// Left to ~QWidget, the pages would be deleted only after this class's own members, such as
// m_fields and m_captions, are gone. Deleting the stack here also takes it out of the child list,
// so it is not deleted twice.
LetterTab::~LetterTab()
{
    // The widgets observe the state and use the runs: they go first.
    delete m_pages;
}

QString LetterTab::emptyTitle(AppLanguage language)
{
    return UIStr::label(Key::letterEmptyTitle, language);
}

QString LetterTab::emptySubtitle(AppLanguage language)
{
    return UIStr::label(Key::letterEmptySubtitle, language);
}

QString LetterTab::signaturePlaceholder(AppLanguage language)
{
    return UIStr::label(Key::letterSignaturePlaceholder, language);
}

bool LetterTab::showsEditor() const
{
    // Asks the stack itself instead of keeping a flag, so the answer cannot drift from the page
    // that is shown.
    return m_pages->currentWidget() == m_scroll;
}

LetterField *LetterTab::field(const QString &name) const
{
    // Finds a field by the object name makeField() gave its editor: "subject" matches the editor
    // called "letterField_subject". An unknown name ends in null.
    for (LetterField *f : m_fields) {
        if (f->editor()->objectName() == QStringLiteral("letterField_") + name)
            return f;
    }
    return nullptr;
}

QLabel *LetterTab::caption(const QString &name) const
{
    // A name that was never inserted gives null, not a new entry.
    return m_captions.value(name);
}

// The order counts: the widgets are made first, then the signals are connected, then the refresh
// methods run once. Those methods use the pickers, labels and fields without null checks, so none
// of them may run before buildEditor() is done.
void LetterTab::build()
{
    setObjectName(QStringLiteral("letterTab"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pages = new CurrentPageStack(this);
    outer->addWidget(m_pages);

    m_empty = new EmptyStateView(QStringLiteral("envelope.fill"), {}, {}, m_pages);
    m_empty->setObjectName(QStringLiteral("letterEmptyState"));
    m_pages->addWidget(m_empty);

    m_scroll = new ContentHeightScrollArea(m_pages);
    m_scroll->setObjectName(QStringLiteral("letterEditorScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Made in its viewport: a finished subtree moved under the styled card would be styled twice.
    auto *editor = new QWidget(m_scroll->viewport());
    editor->setObjectName(QStringLiteral("letterEditor"));
    editor->setAttribute(Qt::WA_StyledBackground);
    Style::setTransparentView(editor);
    auto *column = new QVBoxLayout(editor);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(16);
    buildEditor(column);
    m_scroll->setWidget(editor);
    m_pages->addWidget(m_scroll);

    // One loop can connect the three because the signals share one pointer type. Each of them
    // leads to a full refresh(), which reads the state anew and needs no argument.
    for (auto signal : {&ProposalState::letterDocumentChanged, &ProposalState::isGeneratingLetterChanged,
                        &ProposalState::isSpellCheckingChanged})
        connect(&m_state, signal, this, &LetterTab::refresh);
    connect(&m_state, &ProposalState::selectedJurisdictionsChanged, this, &LetterTab::refreshPicker);
    connect(&m_state, &ProposalState::extractedParagraphsChanged, this, &LetterTab::rebuildReferences);
    // The caption of the reference list is written when the list is made, so a new language needs
    // the list built again, not just refreshTexts().
    connect(&m_model, &ReaderModel::uiLanguageChanged, this, [this] {
        refreshTexts();
        rebuildReferences();
    });
    // refresh() comes last, over a picker that already has its items, so its search for the
    // letter's jurisdiction has something to look through.
    refreshTexts();
    refreshPicker();
    rebuildReferences();
    refresh();
}

void LetterTab::buildEditor(QVBoxLayout *column)
{
    // The column was made with the editor widget as its owner, so its parent widget is the editor;
    // the parts below are created as children of it.
    QWidget *editor = column->parentWidget();
    column->addLayout(buildHeader(editor));
    column->addWidget(horizontalDivider(editor));
    column->addLayout(buildBody(editor));
    column->addWidget(horizontalDivider(editor));
    column->addLayout(buildClosing(editor));
    column->addWidget(horizontalDivider(editor));
    m_actionBar = new LetterActionBar(m_state, m_model, *m_actions, *m_spellCheck, editor);
    column->addWidget(m_actionBar);
    column->addStretch(1);
}

// Makes the field at place `spec` of fieldSpecs, which is not range-checked, and appends it to
// m_fields, where field() and refresh() find it.
LetterField *LetterTab::makeField(int spec, QWidget *editor)
{
    const FieldSpec &field = fieldSpecs[spec];
    const AppLanguage language = m_model.uiLanguage();
    const QString name = QString::fromLatin1(field.name);
    // A field without a caption key starts with an empty caption; refresh() writes it from the
    // letter's jurisdiction. The prefix in the object name is the one field() adds and refresh()
    // cuts off.
    auto *f = new LetterField(QStringLiteral("letterField_") + name,
                              field.caption ? UIStr::label(*field.caption, language) : QString(),
                              UIStr::label(field.placeholder, language), editor);
    // `name` is captured by value, as the local is gone by the time the user types.
    connect(f, &LetterField::edited, this, [this, name](const QString &text) { editField(name, text); });
    m_fields.append(f);
    return f;
}

// The parties, the reference and subject, the jurisdiction picker and the date line.
QVBoxLayout *LetterTab::buildHeader(QWidget *editor)
{
    auto *header = new QVBoxLayout;
    header->setSpacing(12);
    m_captions.insert(QStringLiteral("sender"), sectionCaption(QStringLiteral("letterSenderCaption"), editor));
    header->addWidget(m_captions.value(QStringLiteral("sender")));
    header->addLayout(buildParties(editor));

    auto *referenceRow = new QHBoxLayout;
    referenceRow->setSpacing(12);
    // Places 5 and 6 of fieldSpecs, the reference number and the subject; equal stretch gives them
    // equal shares of the row.
    referenceRow->addWidget(makeField(5, editor), 1);
    referenceRow->addWidget(makeField(6, editor), 1);
    header->addLayout(referenceRow);
    header->addLayout(buildPicker(editor));

    auto *dateRow = new QHBoxLayout;
    m_date = label({}, 11, QFont::Normal, secondary(), editor);
    m_date->setObjectName(QStringLiteral("letterDateLine"));
    dateRow->addWidget(m_date);
    dateRow->addStretch(1);
    m_badge = new QLabel(editor);
    m_badge->setObjectName(QStringLiteral("letterJurisdictionBadge"));
    m_badge->setFont(proposalstyle::font(10, QFont::Medium));
    Style::setTag(m_badge, purple(), Style::scaledAlpha(purple(), 0.12), 5, QStringLiteral("3px 8px"));
    dateRow->addWidget(m_badge);
    header->addLayout(dateRow);
    return header;
}

// The sender's three fields and the recipient's two, side by side.
QHBoxLayout *LetterTab::buildParties(QWidget *editor)
{
    auto *parties = new QHBoxLayout;
    parties->setSpacing(14);
    auto *senders = new QVBoxLayout;
    senders->setSpacing(6);
    // Places 0 to 2 of fieldSpecs are the sender's fields.
    for (int i = 0; i < 3; ++i)
        senders->addWidget(makeField(i, editor));
    senders->addStretch(1);
    // The sender column holds the three fields of the writer, a full postal address among them;
    // it gets the larger share so such an address fits its one-line field.
    parties->addLayout(senders, 3);
    auto *split = new QFrame(editor);
    split->setFixedSize(1, 80);
    Style::setLine(split, Style::scaledAlpha(secondary(), 0.25));
    parties->addWidget(split, 0, Qt::AlignTop);
    auto *recipients = new QVBoxLayout;
    recipients->setSpacing(6);
    m_captions.insert(QStringLiteral("recipient"), sectionCaption(QStringLiteral("letterRecipientCaption"), editor));
    recipients->addWidget(m_captions.value(QStringLiteral("recipient")));
    // Places 3 and 4 of fieldSpecs are the recipient's fields.
    for (int i = 3; i < 5; ++i)
        recipients->addWidget(makeField(i, editor));
    recipients->addStretch(1);
    // With stretches 3 and 2, 500 px left beside the dividing line are shared as 300 for the
    // sender and 200 for the recipient, as far as the minimum widths allow.
    parties->addLayout(recipients, 2);
    return parties;
}

QVBoxLayout *LetterTab::buildPicker(QWidget *editor)
{
    auto *pickerColumn = new QVBoxLayout;
    pickerColumn->setSpacing(4);
    QLabel *pickerCaption = label({}, 10, QFont::Normal, secondary(), editor);
    pickerCaption->setObjectName(QStringLiteral("letterJurisdictionCaption"));
    m_captions.insert(QStringLiteral("jurisdiction"), pickerCaption);
    pickerColumn->addWidget(pickerCaption);
    m_picker = new QComboBox(editor);
    m_picker->setObjectName(QStringLiteral("letterJurisdictionPicker"));
    m_picker->setFont(proposalstyle::font(12));
    m_picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // `activated` fires for a choice by the user, not for setCurrentIndex(), so filling or setting
    // the picker from the state never writes a jurisdiction back.
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        // The item's data is the enum value as an int, put there by refreshPicker(). An index
        // without data gives an invalid variant, which would otherwise turn into 0 and be stored
        // as a jurisdiction.
        const QVariant value = m_picker->itemData(index);
        if (!value.isValid())
            return;
        // The letter is copied, changed in one member and set as a whole, so the other members
        // keep their current values.
        ProposalLetterDocument letter = m_state.letterDocument();
        letter.jurisdiction = static_cast<LegalJurisdiction>(value.toInt());
        m_state.setLetterDocument(letter);
    });
    pickerColumn->addWidget(m_picker);
    return pickerColumn;
}

// The salutation, the body text, the place of the reference list and the disclaimer.
QVBoxLayout *LetterTab::buildBody(QWidget *editor)
{
    // Kept as a member because rebuildReferences() later inserts the reference list into it by
    // index. Adding a widget before the disclaimer changes that index.
    m_bodyColumn = new QVBoxLayout;
    m_bodyColumn->setSpacing(8);
    m_salutation = label({}, 13, QFont::Normal, QColor(Qt::white), editor);
    m_salutation->setObjectName(QStringLiteral("letterSalutation"));
    m_bodyColumn->addWidget(m_salutation);
    m_captions.insert(QStringLiteral("body"), sectionCaption(QStringLiteral("letterBodyCaption"), editor));
    m_bodyColumn->addWidget(m_captions.value(QStringLiteral("body")));
    m_body = new QPlainTextEdit(editor);
    m_body->setObjectName(QStringLiteral("letterBodyEditor"));
    m_body->setFont(proposalstyle::font(13));
    m_body->setMinimumHeight(180);
    Style::setTextField(m_body, textBackground(), Style::scaledAlpha(secondary(), 0.3), 8, QStringLiteral("8px"),
                        Qt::white);
    // textChanged also fires when refresh() puts the state's text in. The comparison with the
    // state's letter ends that round at once; without it the editor and the state could keep
    // setting each other off.
    connect(m_body, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_body->toPlainText();
        ProposalLetterDocument letter = m_state.letterDocument();
        if (letter.bodyText == text)
            return;
        letter.bodyText = text;
        m_state.setLetterDocument(letter);
    });
    m_bodyColumn->addWidget(m_body);
    // The reference list goes here (index 3) while paragraphs are selected.
    m_disclaimer = label({}, 10, QFont::Normal, secondary(), editor);
    m_disclaimer->setObjectName(QStringLiteral("letterDisclaimer"));
    m_disclaimer->setWordWrap(true);
    Style::setTag(m_disclaimer, secondary(), Style::scaledAlpha(orange(), 0.08), 6, QStringLiteral("8px"));
    m_bodyColumn->addWidget(m_disclaimer);
    return m_bodyColumn;
}

QVBoxLayout *LetterTab::buildClosing(QWidget *editor)
{
    auto *closing = new QVBoxLayout;
    closing->setSpacing(6);
    m_closing = label({}, 13, QFont::Normal, QColor(Qt::white), editor);
    m_closing->setObjectName(QStringLiteral("letterClosing"));
    closing->addWidget(m_closing);
    // The layout's own spacing of 6 is added to this spacer of 12, which leaves 18 px between the
    // closing and the signature line.
    closing->addSpacing(18 - 6);
    auto *line = new QFrame(editor);
    line->setObjectName(QStringLiteral("letterSignatureLine"));
    line->setFixedSize(180, 1);
    Style::setLine(line, Style::scaledAlpha(secondary(), 0.3));
    closing->addWidget(line);
    // Gets its text and colour from refresh(), since both depend on whether the sender has a name.
    m_signature = new QLabel(editor);
    m_signature->setObjectName(QStringLiteral("letterSignature"));
    closing->addWidget(m_signature);
    return closing;
}

// Writes one header field into the state. `target` points into the local copy, so the new text
// reaches the state only through setLetterDocument(); an unknown name or an unchanged text returns
// before that.
void LetterTab::editField(const QString &name, const QString &text)
{
    ProposalLetterDocument letter = m_state.letterDocument();
    QString *target = letterField(letter, name);
    if (!target || *target == text)
        return;
    *target = text;
    m_state.setLetterDocument(letter);
}

void LetterTab::refreshTexts()
{
    const AppLanguage language = m_model.uiLanguage();
    m_empty->setTexts(emptyTitle(language), emptySubtitle(language));
    // The captions are used without a null check, so the four names must have been inserted by the
    // build methods before this runs.
    m_captions.value(QStringLiteral("sender"))->setText(UIStr::label(UIStr::LabelKey::senderLabel, language));
    m_captions.value(QStringLiteral("recipient"))->setText(UIStr::label(UIStr::LabelKey::recipientLabel, language));
    m_captions.value(QStringLiteral("jurisdiction"))
        ->setText(UIStr::label(UIStr::LabelKey::letterJurisdiction, language));
    m_captions.value(QStringLiteral("body"))->setText(UIStr::label(UIStr::LabelKey::letterBodyLabel, language));
    m_disclaimer->setText(UIStr::label(UIStr::LabelKey::letterAiDisclaimer, language));
}

// Brings the editor in line with the state's letter. It may run after each keystroke, so the text
// editors are written only where their text differs, which keeps the cursor and undo history in
// place.
void LetterTab::refresh()
{
    const ProposalLetterDocument letter = m_state.letterDocument();
    // The rule for showing the editor is asked of LetterJurisdictionKeeper rather than worked out
    // again here, so there is one place to change it.
    const bool editor = LetterJurisdictionKeeper::editorShown(m_state);
    // The cast gives both branches a common type; the two page classes have no conversion to each
    // other.
    m_pages->setCurrentWidget(editor ? static_cast<QWidget *>(m_scroll) : m_empty);

    for (LetterField *f : m_fields) {
        // letterField() takes a letter it may change, and `letter` is const, so it gets a copy.
        // The pointer it returns is used only within this turn of the loop.
        ProposalLetterDocument copy = letter;
        // Cuts the 12 characters of the prefix: "letterField_subject" becomes "subject", the key
        // for letterField().
        const QString name = f->editor()->objectName().mid(QStringLiteral("letterField_").size());
        if (const QString *value = letterField(copy, name))
            f->setText(*value);
    }
    // Both names must stay in fieldSpecs, as the result of field() is used without a null check.
    field(QStringLiteral("referenceNumber"))->setCaption(letterReferenceLabel(letter.jurisdiction));
    field(QStringLiteral("subject"))->setCaption(letterSubjectLabel(letter.jurisdiction));

    // The value is searched as the same int that refreshPicker() stored. A jurisdiction that is
    // not among the items gives -1, which leaves the picker with no choice shown.
    const int pickerIndex = m_picker->findData(static_cast<int>(letter.jurisdiction));
    {
        const QSignalBlocker block(m_picker);
        m_picker->setCurrentIndex(pickerIndex);
    }
    m_date->setText(letterDateLine(letter.jurisdiction, m_state.clock()));
    m_badge->setText(flagLabel(letter.jurisdiction));
    m_salutation->setText(letterSalutation(letter.jurisdiction));
    m_closing->setText(letterClosing(letter.jurisdiction));

    // setPlainText() throws away the cursor position and undo history, so it must not run on the
    // echo of the user's own typing.
    if (m_body->toPlainText() != letter.bodyText)
        m_body->setPlainText(letter.bodyText);
    m_body->setReadOnly(m_state.isSpellChecking());

    // The colour is set along with the text: white for a real name, the secondary colour for the
    // placeholder, so that switching between them leaves no old colour behind.
    const bool named = !letter.senderName.isEmpty();
    m_signature->setText(named ? letter.senderName : signaturePlaceholder(m_model.uiLanguage()));
    styleLabel(m_signature, 12, QFont::Normal, named ? QColor(Qt::white) : secondary());
}

// Fills the picker anew from the state's selected jurisdictions, with its signals blocked while it
// is cleared and refilled.
void LetterTab::refreshPicker()
{
    const QSignalBlocker block(m_picker);
    m_picker->clear();
    for (const LegalJurisdiction jurisdiction : letterJurisdictionItems(m_state.selectedJurisdictions()))
        m_picker->addItem(flagLabel(jurisdiction), static_cast<int>(jurisdiction));
    // The first item added to an empty combo box becomes the current one, so the letter's own
    // jurisdiction has to be set after filling, or the picker would show a choice the letter does
    // not have.
    m_picker->setCurrentIndex(m_picker->findData(static_cast<int>(m_state.letterDocument().jurisdiction)));
}


// Replaces the whole list instead of updating it: the old box goes with all its children, and a
// new one is built from the paragraphs now selected.
void LetterTab::rebuildReferences()
{
    // Deleting the widget also takes it out of the body column, so index 3 is free again for the
    // new box. On the first call the pointer is null, which delete accepts.
    delete m_references;
    // Must be cleared before the early return below, or referenceList() would hand out a deleted
    // widget once nothing is selected.
    m_references = nullptr;
    QList<ExtractedLegalParagraph> selected;
    for (const ExtractedLegalParagraph &paragraph : m_state.extractedParagraphs()) {
        if (paragraph.isSelected)
            selected.append(paragraph);
    }
    if (selected.isEmpty())
        return;

    // The body editor's parent is the editor widget, which is not kept in a member of its own.
    QWidget *editor = m_body->parentWidget();
    auto *box = new QWidget(editor);
    box->setObjectName(QStringLiteral("letterReferenceList"));
    box->setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(box, controlBackground(), 8);
    auto *list = new QVBoxLayout(box);
    list->setContentsMargins(10, 10, 10, 10);
    list->setSpacing(5);
    QLabel *caption = label(UIStr::label(UIStr::LabelKey::referencedLaws, m_model.uiLanguage()), 11, QFont::DemiBold,
                            secondary(), box);
    caption->setObjectName(QStringLiteral("letterReferencesCaption"));
    list->addWidget(caption);
    for (const ExtractedLegalParagraph &paragraph : selected) {
        auto *entry = new QVBoxLayout;
        entry->setSpacing(2);
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        auto *dot = new QFrame(box);
        dot->setObjectName(QStringLiteral("letterReferenceDot"));
        dot->setFixedSize(5, 5);
        // Only `contra` is blue; a paragraph in whichever other mode gets orange.
        const QColor dotColor = paragraph.mode == LegalPositionMode::contra ? blue() : orange();
        Style::setRoundedBox(dot, dotColor, 2);
        // Keeps the colour readable from the widget itself, without going through its style.
        dot->setProperty("tint", dotColor);
        row->addWidget(dot, 0, Qt::AlignVCenter);
        QLabel *code = label(paragraph.code, 11, QFont::DemiBold, QColor(Qt::white), box);
        code->setObjectName(QStringLiteral("letterReferenceCode"));
        row->addWidget(code);
        QLabel *flag = label(QStringLiteral("(") + flagLabel(paragraph.jurisdiction) + QStringLiteral(")"), 9,
                             QFont::Normal, secondary(), box);
        flag->setObjectName(QStringLiteral("letterReferenceJurisdiction"));
        row->addWidget(flag);
        row->addStretch(1);
        entry->addLayout(row);
        // QMap keeps its keys in ascending order.
        for (auto it = paragraph.matchesByJurisdiction.cbegin(); it != paragraph.matchesByJurisdiction.cend(); ++it) {
            // make() returns null for a code whose list of matches is empty, so such a code adds
            // no row.
            if (LetterMatchRow *match = LetterMatchRow::make(it.key(), paragraph, box))
                entry->addWidget(match);
        }
        list->addLayout(entry);
    }
    m_references = box;
    // The column holds salutation 0, caption 1, body editor 2 and disclaimer 3; inserting at 3
    // puts the list under the body and moves the disclaimer to 4.
    m_bodyColumn->insertWidget(3, box);
    box->show();  // at once, not after the next event loop turn
}

}  // namespace pvx

#include "moc_LetterTab.cpp"

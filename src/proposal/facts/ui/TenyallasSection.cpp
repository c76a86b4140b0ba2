/*
 * Shows the facts extraction from start to finish: the run button, the result with its editor, the
 * added documents, and the merged text with its own editor. Clicks go to TenyallasActions, changes
 * come back as ProposalState signals, and refresh() then rewrites texts and visibility from the
 * state. The result card, main editor and merged area start as empty shells that ensureParts()
 * fills once, when a result, a visible merged area or an accessor first needs them. Code that
 * touches widgets inside those shells must therefore run after ensureParts().
 */
#include "proposal/facts/ui/TenyallasSection.h"

#include "common/SystemColors.h"
#include "common/ui/FocusPlace.h"
#include "common/ui/ModelRowLayout.h"
#include "localization/UIStr.h"
#include "proposal/FactsDocumentListModel.h"
#include "proposal/ProposalState.h"
#include "proposal/facts/TenyallasActions.h"
#include "proposal/facts/ui/FactsUi.h"
#include "proposal/facts/ui/ProgressButton.h"
#include "proposal/facts/ui/TenyallasDetailView.h"
#include "proposal/facts/ui/UploadedDocCard.h"
#include "proposal/ui/ProposalStyle.h"
#include "reader/ReaderModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pvx {

using namespace proposalstyle;
using Key = UIStr::LabelKey;

namespace {

// A plain text button: the label alone, in the colour given.
QPushButton *textButton(const QString &objectName, const QColor &color, QWidget *parent)
{
    // The label is left empty here; refresh() sets it, so that it follows the interface language.
    QPushButton *button = flatButton(objectName, parent);
    styleFlatButton(button, QColor(Qt::transparent), {}, color, 0, 0, 0, 11, QFont::Normal);
    return button;
}

// An outlined button of one colour: tinted fill, outline and text.
QPushButton *tintedButton(const QString &objectName, const QColor &color, double fill, double border, QWidget *parent)
{
    QPushButton *button = flatButton(objectName, parent);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    styleFlatButton(button, Style::scaledAlpha(color, fill), Style::scaledAlpha(color, border), color, 8, 7, 10, 12,
                    QFont::Medium);
    return button;
}

// Between 120 and 300 px high: an empty editor still offers room to type, and a long text scrolls
// inside it without stretching the section.
QPlainTextEdit *editor(const QString &objectName, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(objectName);
    edit->setFont(font(11));
    edit->setMinimumHeight(120);
    edit->setMaximumHeight(300);
    Style::setTextField(edit, textBackground(), Style::scaledAlpha(blue(), 0.3), 6, QStringLiteral("6px"),
                        factsui::primaryText());
    return edit;
}

// The editor's header: its heading, a flexible space and the done button.
QHBoxLayout *editorHeader(QLabel *&heading, QPushButton *done, QWidget *parent)
{
    // The heading label is handed back through the reference, because refresh() needs it later to
    // set its text in the current language.
    auto *row = new QHBoxLayout;
    heading = label({}, 11, QFont::DemiBold, secondary(), parent);
    row->addWidget(heading);
    row->addStretch();
    row->addWidget(done);
    return row;
}

// Binds an editor to a text property both ways without echoing a change back into the editor.
void bindEditor(QPlainTextEdit *edit, ProposalState &state, const QString &(ProposalState::*get)() const,
                void (ProposalState::*set)(const QString &), void (ProposalState::*changed)())
{
    // The editor is the context object of both connections, so they end when it is deleted. The
    // state is captured by reference and has to outlive the editor.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                     [edit, &state, set] { (state.*set)(edit->toPlainText()); });
    QObject::connect(&state, changed, edit, [edit, &state, get] {
        const QString text = (state.*get)();
        // A keystroke travels from the editor to the state and back here, where the texts are
        // already equal and nothing happens. Without the comparison, setPlainText() would move the
        // cursor to the start and drop the undo history while the user types.
        if (edit->toPlainText() != text)
            edit->setPlainText(text);
    });
    // The connections exist by now, so loading a text also passes it once to the setter, with the
    // value the getter has just returned.
    edit->setPlainText((state.*get)());
}

// An empty part of the section, filled on its first show, with a placeholder (never shown) that
// holds its place in the focus chain until then.
QWidget *pendingPart(const QString &objectName, int spacing, QWidget *parent, QList<QWidget *> &places)
{
    auto *part = new QWidget(parent);
    part->setObjectName(objectName);
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    // The placeholders are collected in the order in which the parts are made; ensureParts()
    // matches them to the parts by index.
    places.append(makeFocusPlace(QString(), part));
    return part;
}

// With a limit of 2, "a\\nb\\nc" becomes "a\\nb …", while "a\\nb" comes back unchanged. A trailing
// line break counts as one more, empty line, so "a\\nb\\n" is shortened too.
QString firstLines(const QString &text, int lines)
{
    const QStringList all = text.split(QLatin1Char('\n'));
    if (all.size() <= lines)
        return text;
    return all.mid(0, lines).join(QLatin1Char('\n')) + QStringLiteral(" …");
}

}  // namespace

TenyallasSection::TenyallasSection(TenyallasActions &actions, QWidget *parent) : QWidget(parent), m_actions(&actions)
{
    build();
}

// Deleting them here, and not leaving it to the QObject base class, means that they go while the
// section's own members still exist.
TenyallasSection::~TenyallasSection()
{
    // The children observe the state through the actions: they go first.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Follows the row order of the layout helper. The cast fits because the factory given to it in
// build() makes nothing but UploadedDocCard widgets.
QList<UploadedDocCard *> TenyallasSection::documentCards() const
{
    QList<UploadedDocCard *> cards;
    for (int i = 0; i < m_docCards->count(); ++i)
        cards.append(qobject_cast<UploadedDocCard *>(m_docCards->rowWidget(i)));
    return cards;
}

void TenyallasSection::build()
{
    setObjectName(QStringLiteral("tenyallasSection"));
    ProposalState &state = m_actions->state();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // The order of these calls sets the order on screen. It also sets the order of the pending
    // placeholders, result card, main editor, merged area, which ensureParts() relies on.
    buildHeader(column);
    buildRunButton(column);
    buildResultCard(column);
    buildMainEditor(column);
    buildDocuments(column);
    buildMergedArea(column);
    buildNoteRow(column);
    // The signals can share one list because their member pointers have the same type; a signal
    // with parameters would need a connect of its own, outside this loop.
    for (auto signal : {&ProposalState::tenyallasResultChanged, &ProposalState::isExtractingTenyallasChanged,
                        &ProposalState::documentTextChanged, &ProposalState::isMainTenyallasEditModeChanged,
                        &ProposalState::isTenyallasEditModeChanged, &ProposalState::mergedTenyallasChanged,
                        &ProposalState::isMergingTenyallasChanged, &ProposalState::factsOCRDocumentsChanged,
                        &ProposalState::factsOCRPagesDoneChanged, &ProposalState::factsOCRPagesTotalChanged})
        connect(&state, signal, this, &TenyallasSection::refresh);
    // Connected after refresh(), and Qt calls slots in the order of connection. When a result
    // arrives, the parts are therefore filled and labelled first, and the detail view is put in
    // afterwards.
    connect(&state, &ProposalState::tenyallasResultChanged, this, &TenyallasSection::refreshResult);
    // One card per facts document, following the state's document model.
    m_docCards = new ModelRowLayout(
        &state.factsDocumentModel(), m_docsLayout,
        [this](const QModelIndex &index) {
            // Each card receives its record and the language when it is made, which is why a
            // language change has to rebuild the cards.
            return new UploadedDocCard(index.data(FactsDocumentListModel::RecordRole).value<UploadedDoc>(), *m_actions,
                                       m_actions->model().uiLanguage(), m_docs);
        },
        this);
    // Hides the container when the last card goes, so that an empty box does not take up a gap in
    // the column.
    m_docCards->setRowsChanged([this] { m_docs->setVisible(m_docCards->count() > 0); });
    connect(&state, &ProposalState::additionalDocsChanged, this, &TenyallasSection::refresh);
    connect(&m_actions->model(), &ReaderModel::uiLanguageChanged, this, [this] {
        // The detail view and the cards fix their language at creation and have to be made anew;
        // the remaining texts are simply set again by refresh().
        refreshResult();
        m_docCards->rebuild();
        refresh();
    });
    // The state may already hold a result when the section is created. If so, this call fills the
    // parts without giving them texts, and the refresh() after it supplies those.
    refreshResult();
    refresh();
}

// Header.
void TenyallasSection::buildHeader(QVBoxLayout *column)
{
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(factsui::symbolLabel(QStringLiteral("doc.text.magnifyingglass"), 14, blue(), this));
    m_title = label({}, 12, QFont::DemiBold, factsui::primaryText(), this);
    m_title->setObjectName(QStringLiteral("tenyallasTitle"));
    header->addWidget(m_title);
    m_check = factsui::symbolLabel(QStringLiteral("checkmark.circle.fill"), 14, green(), this);
    header->addWidget(m_check);
    m_source = label({}, 10, QFont::Normal, secondary(), this);
    m_source->setObjectName(QStringLiteral("tenyallasSource"));
    // The source text comes from the result and is shown literally, even if it contains something
    // that looks like markup.
    m_source->setTextFormat(Qt::PlainText);
    m_source->setWordWrap(true);
    // The source line takes the rest of the row and wraps there, so a long one makes the header
    // taller, not wider.
    header->addWidget(m_source, 1);
    column->addLayout(header);
}

// Run button.
void TenyallasSection::buildRunButton(QVBoxLayout *column)
{
    m_run = new ProgressButton(QStringLiteral("tenyallasRunButton"), 7, 7, 12, QFont::Medium, this);
    // The actions object is the receiver, so the section keeps no run state; the button changes
    // when the state's signals lead to refresh().
    connect(m_run, &QPushButton::clicked, m_actions, &TenyallasActions::runExtraction);
    column->addWidget(m_run);
}

// Result card.
void TenyallasSection::buildResultCard(QVBoxLayout *column)
{
    // Only the shell is made here; fillResultCard() puts the content into its layout later.
    m_resultCard = pendingPart(QStringLiteral("tenyallasResultCard"), 8, this, m_pendingPlaces);
    column->addWidget(m_resultCard);
}

// Called once, from ensureParts(); a second call would add every widget again. The cast relies on
// pendingPart() having given the shell a QVBoxLayout.
void TenyallasSection::fillResultCard()
{
    auto *card = static_cast<QVBoxLayout *>(m_resultCard->layout());
    auto *topRow = new QHBoxLayout;
    topRow->addStretch();
    m_badge = label({}, 10, QFont::Normal, orange(), m_resultCard);
    m_badge->setObjectName(QStringLiteral("modifiedBadge"));
    Style::setTag(m_badge, orange(), Style::scaledAlpha(orange(), 0.1), 4, QStringLiteral("2px 5px"));
    topRow->addWidget(m_badge);
    m_edit = textButton(QStringLiteral("tenyallasEditButton"), blue(), m_resultCard);
    connect(m_edit, &QPushButton::clicked, m_actions, &TenyallasActions::beginMainTenyallasEdit);
    topRow->addWidget(m_edit);
    card->addLayout(topRow);
    QFrame *detailBox = factsui::box(QStringLiteral("tenyallasDetailBox"), textBackground(), {}, 6, m_resultCard);
    // Left empty here. refreshResult() adds the detail view to this layout and finds the
    // surrounding box through the layout's parent widget.
    m_detailBox = new QVBoxLayout(detailBox);
    m_detailBox->setContentsMargins(8, 8, 8, 8);
    m_detailBox->setSpacing(8);
    card->addWidget(detailBox);
    m_copy = tintedButton(QStringLiteral("copyTenyallasButton"), blue(), 0.1, 0.3, m_resultCard);
    m_copy->setIcon(QIcon(factsui::tintedSymbol(QStringLiteral("doc.on.doc"), 12, blue())));
    connect(m_copy, &QPushButton::clicked, m_actions, &TenyallasActions::copyTenyallasSummary);
    card->addWidget(m_copy);
    auto *exports = new QHBoxLayout;
    exports->setSpacing(8);
    m_pdf = tintedButton(QStringLiteral("exportPdfButton"), red(), 0.08, 0.25, m_resultCard);
    // The two format names are the same in each language, so they are set once here, while the
    // copy button gets its text in refresh().
    m_pdf->setText(QStringLiteral("PDF"));
    m_pdf->setIcon(QIcon(factsui::tintedSymbol(QStringLiteral("doc.richtext"), 12, red())));
    connect(m_pdf, &QPushButton::clicked, m_actions, &TenyallasActions::exportTenyallasPDF);
    m_docx = tintedButton(QStringLiteral("exportDocxButton"), SystemColors::indigo(), 0.08, 0.25, m_resultCard);
    m_docx->setText(QStringLiteral("DOCX"));
    m_docx->setIcon(QIcon(factsui::tintedSymbol(QStringLiteral("doc.fill"), 12, SystemColors::indigo())));
    connect(m_docx, &QPushButton::clicked, m_actions, &TenyallasActions::exportTenyallasDOCX);
    exports->addWidget(m_pdf, 1);
    exports->addWidget(m_docx, 1);
    card->addLayout(exports);
}

// Main editor.
void TenyallasSection::buildMainEditor(QVBoxLayout *column)
{
    m_mainEditor = pendingPart(QStringLiteral("tenyallasMainEditor"), 6, this, m_pendingPlaces);
    column->addWidget(m_mainEditor);
}

void TenyallasSection::fillMainEditor(ProposalState &state)
{
    auto *mainColumn = static_cast<QVBoxLayout *>(m_mainEditor->layout());
    m_mainDone = textButton(QStringLiteral("mainEditorDoneButton"), blue(), m_mainEditor);
    connect(m_mainDone, &QPushButton::clicked, m_actions, &TenyallasActions::commitMainTenyallasEdit);
    mainColumn->addLayout(editorHeader(m_mainHeading, m_mainDone, m_mainEditor));
    m_mainText = editor(QStringLiteral("mainEditorText"), m_mainEditor);
    // Typing goes into a separate edit text of the state and not into the result itself; the done
    // button calls the commit step.
    bindEditor(m_mainText, state, &ProposalState::mainTenyallasEditText, &ProposalState::setMainTenyallasEditText,
               &ProposalState::mainTenyallasEditTextChanged);
    mainColumn->addWidget(m_mainText);
}

// Added documents.
void TenyallasSection::buildDocuments(QVBoxLayout *column)
{
    column->addWidget(factsui::divider(this));
    m_docsCaption = label({}, 11, QFont::DemiBold, secondary(), this);
    column->addWidget(m_docsCaption);
    // The cards are placed in this container by the row helper that build() creates later, so the
    // container and its layout have to exist before then.
    m_docs = new QWidget(this);
    m_docs->setObjectName(QStringLiteral("uploadedDocs"));
    m_docsLayout = new QVBoxLayout(m_docs);
    m_docsLayout->setContentsMargins(0, 0, 0, 0);
    m_docsLayout->setSpacing(10);
    column->addWidget(m_docs);
    m_recognition = new QWidget(this);
    m_recognition->setObjectName(QStringLiteral("factsRecognitionRow"));
    auto *recognition = new QHBoxLayout(m_recognition);
    recognition->setContentsMargins(0, 0, 0, 0);
    recognition->setSpacing(6);
    m_recognitionProgress = new QProgressBar(m_recognition);
    m_recognitionProgress->setObjectName(QStringLiteral("factsRecognitionProgress"));
    m_recognitionProgress->setTextVisible(false);
    m_recognitionProgress->setFixedSize(60, 6);
    recognition->addWidget(m_recognitionProgress);
    m_recognitionText = label({}, 11, QFont::Normal, secondary(), m_recognition);
    m_recognitionText->setObjectName(QStringLiteral("factsRecognitionText"));
    // The bar keeps its fixed 60 px and the text takes the remaining width.
    recognition->addWidget(m_recognitionText, 1);
    column->addWidget(m_recognition);
    m_add = flatButton(QStringLiteral("addDocumentButton"), this);
    m_add->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_add->setIcon(QIcon(factsui::tintedSymbol(QStringLiteral("plus.circle"), 12, factsui::primaryText())));
    styleFlatButton(m_add, controlBackground(), Style::scaledAlpha(secondary(), 0.3), factsui::primaryText(), 7, 6, 10,
                    12, QFont::Normal);
    connect(m_add, &QPushButton::clicked, m_actions, &TenyallasActions::pickAdditionalDocument);
    column->addWidget(m_add);
}

// Merged area.
void TenyallasSection::buildMergedArea(QVBoxLayout *column)
{
    m_mergedArea = pendingPart(QStringLiteral("mergedArea"), 10, this, m_pendingPlaces);
    column->addWidget(m_mergedArea);
}

// Puts the merge button, the card and the editor into one shell. They are alternatives: refresh()
// shows at most one of them, according to the merged area's value.
void TenyallasSection::fillMergedArea(ProposalState &state)
{
    auto *merged = static_cast<QVBoxLayout *>(m_mergedArea->layout());
    merged->addWidget(factsui::divider(m_mergedArea));
    m_merge = new ProgressButton(QStringLiteral("mergeButton"), 7, 7, 12, QFont::Medium, m_mergedArea);
    connect(m_merge, &QPushButton::clicked, m_actions, &TenyallasActions::merge);
    merged->addWidget(m_merge);

    QFrame *mergedCard =
        factsui::box(QStringLiteral("mergedCard"), Style::scaledAlpha(blue(), 0.05), {}, 8, m_mergedArea);
    m_mergedCard = mergedCard;
    auto *mergedColumn = new QVBoxLayout(mergedCard);
    mergedColumn->setContentsMargins(8, 8, 8, 8);
    mergedColumn->setSpacing(6);
    auto *mergedHeader = new QHBoxLayout;
    mergedHeader->addWidget(factsui::symbolLabel(QStringLiteral("doc.on.doc.fill"), 12, blue(), mergedCard));
    m_mergedCardTitle = label({}, 11, QFont::DemiBold, factsui::primaryText(), mergedCard);
    mergedHeader->addWidget(m_mergedCardTitle);
    mergedHeader->addStretch();
    m_mergedEdit = textButton(QStringLiteral("mergedEditButton"), blue(), mergedCard);
    // Only the mode is switched here. The card gives way to the editor when the state's change
    // signal brings refresh() round.
    connect(m_mergedEdit, &QPushButton::clicked, m_actions, [this] { m_actions->setTenyallasEditMode(true); });
    mergedHeader->addWidget(m_mergedEdit);
    mergedColumn->addLayout(mergedHeader);
    m_mergedText = label({}, 11, QFont::Normal, factsui::primaryText(), mergedCard);
    m_mergedText->setObjectName(QStringLiteral("mergedText"));
    // The merged text can be edited by the user, so anything resembling a tag is displayed as
    // typed.
    m_mergedText->setTextFormat(Qt::PlainText);
    m_mergedText->setWordWrap(true);
    mergedColumn->addWidget(m_mergedText);
    merged->addWidget(mergedCard);

    m_mergedEditor = new QWidget(m_mergedArea);
    m_mergedEditor->setObjectName(QStringLiteral("mergedEditor"));
    auto *editorColumn = new QVBoxLayout(m_mergedEditor);
    editorColumn->setContentsMargins(0, 0, 0, 0);
    editorColumn->setSpacing(6);
    m_mergedDone = textButton(QStringLiteral("mergedEditorDoneButton"), blue(), m_mergedEditor);
    connect(m_mergedDone, &QPushButton::clicked, m_actions, [this] { m_actions->setTenyallasEditMode(false); });
    editorColumn->addLayout(editorHeader(m_mergedEditorHeading, m_mergedDone, m_mergedEditor));
    m_mergedEditorText = editor(QStringLiteral("mergedEditorText"), m_mergedEditor);
    // Unlike the main editor, this one is bound to the merged text itself. Each keystroke is
    // stored at once, so the done button has nothing to commit and just leaves the edit mode.
    bindEditor(m_mergedEditorText, state, &ProposalState::mergedTenyallas, &ProposalState::setMergedTenyallas,
               &ProposalState::mergedTenyallasChanged);
    editorColumn->addWidget(m_mergedEditorText);
    merged->addWidget(m_mergedEditor);
}

// Fills the result card, the main editor and the merged area, each in its placeholder's place;
// true when it filled them now.
bool TenyallasSection::ensureParts()
{
    // The placeholder list doubles as the flag for unfilled parts: it holds one entry per shell
    // until the filling and is empty from then on.
    if (m_pendingPlaces.isEmpty())
        return false;
    ProposalState &state = m_actions->state();
    fillResultCard();
    fillMainEditor(state);
    fillMergedArea(state);
    // Must stay in the order in which the build methods appended the placeholders; otherwise a
    // part would take over another part's place in the tab order.
    const QList<QWidget *> parts{m_resultCard, m_mainEditor, m_mergedArea};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // The focus place has to be taken over before the placeholder is deleted, since it is the
        // placeholder that marks the position in the chain.
        takeFocusPlace(parts[i], m_pendingPlaces[i]);
        delete m_pendingPlaces[i];
    }
    m_pendingPlaces.clear();
    return true;
}

// The parts filled, with the state's texts and visibility, for a caller that asks for one of them.
void TenyallasSection::fillParts()
{
    // Freshly filled widgets have no texts and no settled visibility, so they need one refresh. It
    // does not loop: refresh() calls ensureParts() again, which now returns false.
    if (ensureParts())
        refresh();
}

// This accessor and those that follow, down to mergedEditorDone(), build the parts on demand, so
// merely asking for a widget can create all three. The widget is returned even while it is hidden;
// being given one says nothing about whether the user sees it.
QWidget *TenyallasSection::resultCard()
{
    fillParts();
    return m_resultCard;
}

QLabel *TenyallasSection::modifiedBadge()
{
    fillParts();
    return m_badge;
}

QPushButton *TenyallasSection::editButton()
{
    fillParts();
    return m_edit;
}

QPushButton *TenyallasSection::copyButton()
{
    fillParts();
    return m_copy;
}

QPushButton *TenyallasSection::pdfButton()
{
    fillParts();
    return m_pdf;
}

QPushButton *TenyallasSection::docxButton()
{
    fillParts();
    return m_docx;
}

QWidget *TenyallasSection::mainEditor()
{
    fillParts();
    return m_mainEditor;
}

QPlainTextEdit *TenyallasSection::mainEditorText()
{
    fillParts();
    return m_mainText;
}

QPushButton *TenyallasSection::mainEditorDone()
{
    fillParts();
    return m_mainDone;
}

QWidget *TenyallasSection::mergedArea()
{
    fillParts();
    return m_mergedArea;
}

ProgressButton *TenyallasSection::mergeButton()
{
    fillParts();
    return m_merge;
}

QWidget *TenyallasSection::mergedCard()
{
    fillParts();
    return m_mergedCard;
}

QLabel *TenyallasSection::mergedText()
{
    fillParts();
    return m_mergedText;
}

QPushButton *TenyallasSection::mergedEditButton()
{
    fillParts();
    return m_mergedEdit;
}

QWidget *TenyallasSection::mergedEditor()
{
    fillParts();
    return m_mergedEditor;
}

QPlainTextEdit *TenyallasSection::mergedEditorText()
{
    fillParts();
    return m_mergedEditorText;
}

QPushButton *TenyallasSection::mergedEditorDone()
{
    fillParts();
    return m_mergedDone;
}

// Note row.
void TenyallasSection::buildNoteRow(QVBoxLayout *column)
{
    // The row has a fixed symbol and text, and refresh() shows or hides it as a whole.
    m_note = new QWidget(this);
    m_note->setObjectName(QStringLiteral("tenyallasNoteRow"));
    auto *note = new QHBoxLayout(m_note);
    note->setContentsMargins(0, 0, 0, 0);
    note->setSpacing(5);
    note->addWidget(factsui::symbolLabel(QStringLiteral("checkmark.circle.fill"), 11, green(), m_note));
    m_noteText = label({}, 10, QFont::Normal, secondary(), m_note);
    note->addWidget(m_noteText);
    note->addStretch();
    column->addWidget(m_note);
}

// Rewrites the section from the state and remembers nothing between calls, so it can run after any
// signal and in any order of signals. The detail view is the exception: refreshResult() looks
// after it, so that it is not rebuilt on each small change.
void TenyallasSection::refresh()
{
    const AppLanguage language = m_actions->model().uiLanguage();
    const ProposalState &state = m_actions->state();
    const auto &result = state.tenyallasResult();

    m_title->setText(UIStr::label(Key::tenyallasTitle, language));
    m_check->setVisible(result.has_value());
    m_source->setVisible(result.has_value());
    // Without a result the line is cleared as well as hidden, so no earlier source remains in it.
    m_source->setText(result ? result->forras : QString());

    const bool extracting = state.isExtractingTenyallas();
    m_run->setBusy(extracting);
    // The symbol depends on the result and the text on the running task. A repeated run over an
    // existing result thus shows the running text with the spinner, and the repeat symbol is back
    // as soon as the task ends.
    m_run->setContent(result ? QStringLiteral("arrow.clockwise") : QStringLiteral("wand.and.stars"),
                      UIStr::label(extracting ? Key::tenyallasRunning : Key::tenyallasBtn, language));
    m_run->setFill(blue(), extracting ? 0.4 : 1.0);
    m_run->setEnabled(m_actions->canRunExtraction());

    const bool editing = state.isMainTenyallasEditMode();
    // Read once, so that the decision to fill the parts and the visibility set further down rest
    // on the same value.
    const auto area = m_actions->mergedArea();
    // Nothing is built while there is neither a result nor a merged area to show, which keeps a
    // fresh section light.
    if (result || area != TenyallasActions::MergedArea::hidden)
        ensureParts();
    // Taken after the possible filling, so parts created in this very pass get their texts now. It
    // stays true later, even when the result is gone.
    const bool filled = m_pendingPlaces.isEmpty();
    // The card and the editor exclude each other, and without a result neither is shown, even if
    // the edit mode is on.
    m_resultCard->setVisible(result.has_value() && !editing);
    m_mainEditor->setVisible(result.has_value() && editing);
    // Before the filling these members have no widgets to point to, so they may be used only
    // inside this block.
    if (filled) {
        m_badge->setText(UIStr::label(Key::modifiedBadge, language));
        // The badge marks a result whose summary has been replaced by an edited text; an empty
        // override means that it is unchanged.
        m_badge->setVisible(result && !result->editedSummaryOverride.isEmpty());
        m_edit->setText(UIStr::label(Key::editBtn, language));
        m_copy->setText(UIStr::label(Key::copyFullTenyallas, language));
        m_mainHeading->setText(UIStr::label(Key::editBtn, language));
        m_mainDone->setText(UIStr::label(Key::doneBtn, language));
    }

    m_docsCaption->setText(UIStr::label(Key::addDocBtn, language));
    // The button's symbol is already a plus: the label's own leading "+ " would read twice.
    QString addText = UIStr::label(Key::addDocBtn, language);
    // "+ Document" becomes "Document"; a label without that beginning is left as it is.
    if (addText.startsWith(QStringLiteral("+ ")))
        addText.remove(0, 2);
    m_add->setText(addText);

    // A scanned document can take minutes a page: its progress shows until its text is in.
    const int recognising = state.factsOCRDocuments();
    m_recognition->setVisible(recognising > 0);
    // At least 1, because QProgressBar treats a range of 0 to 0 as an endless busy animation. With
    // no page count yet, the range is 0 to 1 and the value 0.
    const int total = std::max(1, state.factsOCRPagesTotal());
    // Keeps the value inside the range: 7 pages reported out of 5 are shown as 5.
    const int done = std::clamp(state.factsOCRPagesDone(), 0, total);
    m_recognitionProgress->setRange(0, total);
    m_recognitionProgress->setValue(done);
    // The total is given here as the state reports it, so before the pages are counted the text
    // says 0 and not the substitute 1.
    m_recognitionText->setText(UIStr::label(UIStr::LabelKey::tenyallasRecognitionProgress, language)
                                   .arg(done)
                                   .arg(state.factsOCRPagesTotal()));

    m_mergedArea->setVisible(area != TenyallasActions::MergedArea::hidden);
    if (filled) {
        // The three comparisons test one value against different cases, so at most one of these
        // widgets is visible.
        m_mergedEditor->setVisible(area == TenyallasActions::MergedArea::editor);
        m_merge->setVisible(area == TenyallasActions::MergedArea::mergeButton);
        m_mergedCard->setVisible(area == TenyallasActions::MergedArea::card);
        const bool merging = state.isMergingTenyallas();
        m_merge->setBusy(merging);
        m_merge->setContent(QStringLiteral("arrow.triangle.merge"),
                            UIStr::label(merging ? Key::tenyallasMerging : Key::tenyallasMergeBtn, language));
        m_merge->setFill(SystemColors::indigo(), merging ? 0.4 : 1.0);
        // Disabled while a merge runs, so a second click cannot start another one.
        m_merge->setEnabled(!merging);
        m_mergedCardTitle->setText(UIStr::label(Key::mergedTenyallasLabel, language));
        m_mergedEdit->setText(UIStr::label(Key::tenyallasEditBtn, language));
        // The card is a preview of the first lines; the editor holds the full text.
        m_mergedText->setText(firstLines(state.mergedTenyallas(), mergedCardLines));
        m_mergedEditorHeading->setText(UIStr::label(Key::mergedTenyallasLabel, language));
        m_mergedDone->setText(UIStr::label(Key::tenyallasEditDone, language));
    }

    m_note->setVisible(m_actions->showsNoteRow());
    m_noteText->setText(UIStr::label(Key::tenyallasInLetter, language));
}

// Replaces the detail view as a whole, since it cannot be updated in place. It runs when the
// result or the language changes.
void TenyallasSection::refreshResult()
{
    // Deleting the old view also takes it out of the box's layout, so the new one does not end up
    // below it.
    delete m_detail;
    const auto &result = m_actions->state().tenyallasResult();
    if (!result)
        return;
    // The box that receives the view exists only once the parts are filled. The return value can
    // be ignored because the callers see to it that refresh() runs too.
    ensureParts();
    m_detail = new TenyallasDetailView(*result, true, m_actions->model().uiLanguage(), m_detailBox->parentWidget());
    m_detailBox->addWidget(m_detail);
    // A child added to a parent that is already on screen starts hidden, and the layout would show
    // it only later, from the event loop.
    m_detail->show();
}

}  // namespace pvx

#include "moc_TenyallasSection.cpp"

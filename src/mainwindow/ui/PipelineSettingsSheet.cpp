/*
 * Builds a scrolling dialog that edits the reader model's pipeline switches and saves, applies and
 * deletes named sets of them. Each row made by switchRow() and passed to bindSwitch() is tied to
 * the model in both directions, so a preset applied to the model reaches the switches through the
 * model's change signals. While the sections are built, labels are collected in m_texts together
 * with functions that produce their text; refreshTexts() runs these again on each language change.
 * The preset rows are made from the store's model by makeSchemaRow(). Whether the sheet is wanted
 * is held in the view state's flag, which dismiss() lowers.
 */
#include "mainwindow/ui/PipelineSettingsSheet.h"

#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/ModelRowLayout.h"
#include "common/ui/SheetPresentation.h"
#include "common/ui/Style.h"
#include "common/ui/ToggleSwitch.h"
#include "legaldb/ui/LegalDatabaseUpdateView.h"
#include "mainwindow/ContentViewState.h"
#include "reader/PipelineSchema.h"
#include "reader/PipelineSchemaListModel.h"
#include "reader/PipelineSchemaStore.h"
#include "reader/ReaderModel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace pvx {

namespace {

using Key = UIStr::LabelKey;

QColor green()
{
    return SystemColors::rgb(0.19, 0.82, 0.35);
}

QColor blue()
{
    return SystemColors::rgb(0.04, 0.52, 1.0);
}

QPixmap tintedSymbol(const QString &symbol, const QColor &colour, int size = 16)
{
    return Icons::tintedPixmap(symbol, size, colour);
}

QLabel *symbolLabel(const QString &symbol, const QColor &colour, QWidget *parent, double opacity = 1.0)
{
    auto *label = new QLabel(parent);
    // The opacity replaces the colour's own alpha and is not multiplied with it: with the default
    // of 1.0, a half-transparent colour is drawn opaque.
    QColor tint = colour;
    tint.setAlphaF(float(opacity));
    label->setPixmap(tintedSymbol(symbol, tint));
    // Symbols are 16 pixels in size, while their column is 20 wide in each row, so the texts
    // beside them line up whatever the symbol's shape.
    label->setFixedWidth(20);
    return label;
}

// Works on a copy, so the family and weight of the base font stay and only the size is fixed.
QFont captionFont(const QFont &base)
{
    QFont font = base;
    font.setPixelSize(11);
    return font;
}

}  // namespace

// The view state, its model and its preset store are kept as references and must outlive the
// sheet.
PipelineSettingsSheet::PipelineSettingsSheet(ContentViewState &state, QWidget *parent)
    : QDialog(parent), m_state(state), m_model(state.model()), m_store(state.schemaStore())
{
    setObjectName(QStringLiteral("pipelineSettingsSheet"));
    SheetPresentation::apply(this);
    setFixedSize(sheetSize);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Title bar: the title and Done in the confirming position.
    auto *header = new QHBoxLayout;
    header->setContentsMargins(20, 16, 16, 12);
    auto *title = new QLabel(this);
    title->setObjectName(QStringLiteral("pipelineSheetTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(15);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    // The title is registered here and not set; it stays empty until refreshTexts() runs at the
    // end of the constructor. The function reads the language each time it is called.
    m_texts.append({title, [this] { return UIStr::label(Key::pipelineSettingsTitle, m_model.uiLanguage()); }});
    header->addWidget(title);
    header->addStretch();
    m_doneButton = new QPushButton(this);
    m_doneButton->setObjectName(QStringLiteral("pipelineDoneButton"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Return could then press
    // one of them. The save and load buttons are set the same way.
    m_doneButton->setAutoDefault(false);
    connect(m_doneButton, &QPushButton::clicked, this, &PipelineSettingsSheet::dismiss);
    header->addWidget(m_doneButton);
    layout->addLayout(header);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pipelineSheetScroll"));
    // The page takes the width of the viewport, so long texts wrap. Without this they could run
    // past the edge, with no horizontal scroll bar to reach them.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new QWidget(scroll);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(16, 4, 16, 16);
    pageLayout->setSpacing(6);
    pageLayout->addWidget(sectionHeader(Key::schemaSectionLabel, page));
    // Creates the name field, the save button and the list layout, which the row builder and
    // refreshTexts() use further down; it must run before them.
    pageLayout->addWidget(buildPresets(page));
    pageLayout->addSpacing(10);
    pageLayout->addWidget(sectionHeader(Key::pipelineStepsLabel, page));
    pageLayout->addWidget(buildSteps(page));
    pageLayout->addSpacing(10);
    pageLayout->addWidget(sectionHeader(Key::pipelineAutoTriggersSection, page));
    pageLayout->addWidget(buildTriggers(page));
    pageLayout->addSpacing(10);
    pageLayout->addWidget(sectionHeader(Key::pipelineSendToLegalLabel, page));
    pageLayout->addWidget(buildLegal(page));
    pageLayout->addSpacing(10);
    auto *databaseHeader =
        new QLabel(UIStr::label(Key::pipelineLegalDatabaseHeader, m_model.uiLanguage()).toUpper(), page);
    databaseHeader->setObjectName(QStringLiteral("legalDatabaseHeader"));
    databaseHeader->setFont(captionFont(font()));
    databaseHeader->setContentsMargins(0, 3, 0, 0);
    databaseHeader->setForegroundRole(QPalette::PlaceholderText);
    pageLayout->addWidget(databaseHeader);
    // section() fills this in through its reference parameter. The view is then added to that
    // layout and not to the frame directly.
    QVBoxLayout *databaseBody = nullptr;
    QWidget *database = section(page, databaseBody);
    databaseBody->addWidget(
        new LegalDatabaseUpdateView(state.services().databaseUpdater, state.services().language, database));
    pageLayout->addWidget(database);
    pageLayout->addStretch();
    // The page is handed over after its layout is in place; a scroll area does not show a widget
    // whose layout is added later. The scroll area owns the page from here on.
    scroll->setWidget(page);
    layout->addWidget(scroll, 1);

    connect(&m_model, &ReaderModel::uiLanguageChanged, this, &PipelineSettingsSheet::refreshTexts);
    // One row per saved preset; the store's model announces each preset added, changed or removed.
    m_schemaRows = new ModelRowLayout(
        &m_store.model(), m_schemaListLayout, [this](const QModelIndex &index) { return makeSchemaRow(index); }, this);
    // Keeps the line for an empty list in step with the number of rows.
    m_schemaRows->setRowsChanged([this] { showEmptySchemaList(); });
    // Comes last, because it walks the complete m_texts and uses m_schemaRows, which is null until
    // just above.
    refreshTexts();
}

QLabel *PipelineSettingsSheet::sectionHeader(UIStr::LabelKey key, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("sectionHeader_") + UIStr::caseName(key));
    label->setFont(captionFont(font()));
    // Room above the line for the accents of capitals, which reach past the font's ascent.
    label->setContentsMargins(0, 3, 0, 0);
    label->setForegroundRole(QPalette::PlaceholderText);
    // Capitals are made from the looked-up text on each call, so they follow the language. The key
    // is captured by value because the function outlives this call.
    m_texts.append({label, [this, key] { return UIStr::label(key, m_model.uiLanguage()).toUpper(); }});
    return label;
}

// Returns the frame for the page and hands out the layout inside it through body. Since that
// layout is installed on the frame, switchRow() can get back from one to the other.
QWidget *PipelineSettingsSheet::section(QWidget *parent, QVBoxLayout *&body)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("pipelineSheetSection"));
    Style::setRoundedBox(frame, Style::white(0.06), 10);
    body = new QVBoxLayout(frame);
    body->setContentsMargins(12, 8, 12, 8);
    body->setSpacing(8);
    return frame;
}

QWidget *PipelineSettingsSheet::buildPresets(QWidget *parent)
{
    QVBoxLayout *body = nullptr;
    QWidget *frame = section(parent, body);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(symbolLabel(QStringLiteral("doc.badge.plus"), SystemColors::red(), frame));
    m_nameField = new QLineEdit(frame);
    m_nameField->setObjectName(QStringLiteral("schemaNameField"));
    // The name being typed is kept in the view state, so a name left there when an earlier sheet
    // closed shows up again. setText() does not emit textEdited, so nothing is written back.
    m_nameField->setText(m_state.schemaName());
    // Return in the field saves nothing: only the save button saves.
    m_nameField->installEventFilter(this);
    // textEdited fires for the user's typing only, not for setText(), which keeps the two
    // connections here from feeding each other.
    connect(m_nameField, &QLineEdit::textEdited, &m_state, &ContentViewState::setSchemaName);
    connect(&m_state, &ContentViewState::schemaNameChanged, this, [this] {
        // setText() moves the cursor to the end. A letter typed in the middle of the name comes
        // back through schemaNameChanged with the text already equal, and skipping the call leaves
        // the cursor where it was.
        if (m_nameField->text() != m_state.schemaName())
            m_nameField->setText(m_state.schemaName());
        refreshSaveButton();
    });
    row->addWidget(m_nameField, 1);
    m_saveButton = new QPushButton(frame);
    m_saveButton->setObjectName(QStringLiteral("saveSchemaButton"));
    m_saveButton->setAutoDefault(false);
    m_saveButton->setFlat(true);
    QFont saveFont = m_saveButton->font();
    saveFont.setWeight(QFont::DemiBold);
    m_saveButton->setFont(saveFont);
    connect(m_saveButton, &QPushButton::clicked, this, &PipelineSettingsSheet::saveSchema);
    row->addWidget(m_saveButton);
    body->addLayout(row);

    m_schemaList = new QWidget(frame);
    m_schemaList->setObjectName(QStringLiteral("schemaList"));
    m_schemaListLayout = new QVBoxLayout(m_schemaList);
    m_schemaListLayout->setContentsMargins(0, 0, 0, 0);
    m_schemaListLayout->setSpacing(6);
    body->addWidget(m_schemaList);
    // Sets the first enabled state; later ones come with schemaNameChanged.
    refreshSaveButton();
    return frame;
}

ToggleSwitch *PipelineSettingsSheet::switchRow(QVBoxLayout *body, const QString &name, const QString &symbol,
                                               const QColor &colour, const std::function<QString()> &title)
{
    // The layout must already be installed on its frame, as section() does it, or there would be
    // no parent for the row's widgets.
    auto *parent = body->parentWidget();
    auto *row = new QHBoxLayout;
    row->addWidget(symbolLabel(symbol, colour, parent));
    auto *text = new QLabel(parent);
    text->setObjectName(QStringLiteral("switchTitle_") + name);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto *toggle = new ToggleSwitch(colour, parent);
    toggle->setObjectName(QStringLiteral("switch_") + name);
    row->addWidget(toggle);
    body->addLayout(row);
    // Producing the text also names the switch for screen readers, so label and switch change
    // language together. Both pointers stay valid as long as the section's frame, which is their
    // parent.
    m_texts.append({text, [text, toggle, title] {
                        const QString shown = title();
                        toggle->setAccessibleName(shown);
                        return shown;
                    }});
    return toggle;
}

void PipelineSettingsSheet::bindSwitch(ToggleSwitch *toggle, bool (ReaderModel::*read)() const,
                                       void (ReaderModel::*write)(bool), void (ReaderModel::*changed)())
{
    // The starting value goes in before toggled is connected, so it cannot be written back into
    // the model.
    toggle->setCheckedSilently((m_model.*read)());
    // A click goes straight to the model's setter, without an apply step.
    connect(toggle, &QAbstractButton::toggled, &m_model, write);
    // The signal carries no value, so the switch reads the model again. A preset being applied or
    // another setter changing this value reaches the switch here. The toggle is the context
    // object, so the connection ends with it.
    connect(&m_model, changed, toggle, [this, toggle, read] { toggle->setCheckedSilently((m_model.*read)()); });
}

QWidget *PipelineSettingsSheet::buildSteps(QWidget *parent)
{
    QVBoxLayout *body = nullptr;
    QWidget *frame = section(parent, body);
    const auto step = [this](int number, Key key) {
        // The inner function is stored in m_texts and runs after buildSteps() has returned, so
        // number and key are captured by value. step(2, Key::translateTitle) yields "2. " followed
        // by the translated title.
        return [this, number, key] {
            return QString::number(number) + QStringLiteral(". ") + UIStr::label(key, m_model.uiLanguage());
        };
    };
    // The transcription always runs: its switch is on and cannot be changed.
    ToggleSwitch *transcribe = switchRow(body, QStringLiteral("transcribe"), QStringLiteral("mic.fill"),
                                         SystemColors::orange(), step(1, Key::transcribeTitle));
    // This row is not passed to bindSwitch(): it stands for no model property, and applying a
    // preset does not move it.
    transcribe->setCheckedSilently(true);
    transcribe->setEnabled(false);
    bindSwitch(
        switchRow(body, QStringLiteral("translate"), QStringLiteral("globe"), green(), step(2, Key::translateTitle)),
        &ReaderModel::pipelineTranslateEnabled, &ReaderModel::setPipelineTranslateEnabled,
        &ReaderModel::pipelineTranslateEnabledChanged);
    bindSwitch(
        switchRow(body, QStringLiteral("tts"), QStringLiteral("speaker.wave.2.fill"), blue(), step(3, Key::ttsTitle)),
        &ReaderModel::pipelineTTSEnabled, &ReaderModel::setPipelineTTSEnabled, &ReaderModel::pipelineTTSEnabledChanged);
    bindSwitch(switchRow(body, QStringLiteral("dictaphone"), QStringLiteral("mic.circle.fill"),
                         SystemColors::dictaphone(), step(4, Key::dictaphoneTitle)),
               &ReaderModel::pipelineDictaphoneAutoTranscribe, &ReaderModel::setPipelineDictaphoneAutoTranscribe,
               &ReaderModel::pipelineDictaphoneAutoTranscribeChanged);
    return frame;
}

QWidget *PipelineSettingsSheet::buildTriggers(QWidget *parent)
{
    QVBoxLayout *body = nullptr;
    QWidget *frame = section(parent, body);
    // The same delayed lookup as in buildSteps(), without a number in front.
    const auto text = [this](Key key) { return [this, key] { return UIStr::label(key, m_model.uiLanguage()); }; };
    bindSwitch(switchRow(body, QStringLiteral("mediaImport"), QStringLiteral("arrow.down.circle.fill"),
                         SystemColors::purple(), text(Key::pipelineMediaImportTriggerLabel)),
               &ReaderModel::pipelineMediaImportAutoTranscribe, &ReaderModel::setPipelineMediaImportAutoTranscribe,
               &ReaderModel::pipelineMediaImportAutoTranscribeChanged);
    bindSwitch(switchRow(body, QStringLiteral("scanner"), QStringLiteral("text.viewfinder"), SystemColors::indigo(),
                         text(Key::pipelineScannerTriggerLabel)),
               &ReaderModel::pipelineScannerAutoTranslate, &ReaderModel::setPipelineScannerAutoTranslate,
               &ReaderModel::pipelineScannerAutoTranslateChanged);
    return frame;
}

QWidget *PipelineSettingsSheet::buildLegal(QWidget *parent)
{
    QVBoxLayout *body = nullptr;
    QWidget *frame = section(parent, body);
    const auto text = [this](Key key) { return [this, key] { return UIStr::label(key, m_model.uiLanguage()); }; };
    // Both go through the model's setters, which switch the other hand-off off when one goes on.
    bindSwitch(switchRow(body, QStringLiteral("sendTranscribed"), QStringLiteral("doc.text.fill"),
                         SystemColors::purple(), text(Key::pipelineSendTranscribed)),
               &ReaderModel::pipelineTranscribeToLegalEnabled, &ReaderModel::setPipelineTranscribeToLegalEnabled,
               &ReaderModel::pipelineTranscribeToLegalEnabledChanged);
    // If the first hand-off is on and this one is switched on, the first switch goes off through
    // its own changed signal; the two rows need no link between them here.
    bindSwitch(switchRow(body, QStringLiteral("sendWorking"), QStringLiteral("doc.badge.gearshape.fill"),
                         SystemColors::purple(), text(Key::pipelineSendWorking)),
               &ReaderModel::pipelineWorkingToLegalEnabled, &ReaderModel::setPipelineWorkingToLegalEnabled,
               &ReaderModel::pipelineWorkingToLegalEnabledChanged);
    m_legalNote = new QLabel(frame);
    m_legalNote->setObjectName(QStringLiteral("legalNote"));
    m_legalNote->setWordWrap(true);
    m_legalNote->setFont(captionFont(font()));
    m_legalNote->setForegroundRole(QPalette::PlaceholderText);
    m_texts.append({m_legalNote, [this] { return UIStr::label(Key::pipelineLegalNote, m_model.uiLanguage()); }});
    body->addWidget(m_legalNote);
    // The note depends on both values, so either signal has to update it. When one hand-off
    // replaces the other, each signal that arrives simply works out the visibility again.
    connect(&m_model, &ReaderModel::pipelineTranscribeToLegalEnabledChanged, this,
            &PipelineSettingsSheet::refreshLegalNote);
    connect(&m_model, &ReaderModel::pipelineWorkingToLegalEnabledChanged, this,
            &PipelineSettingsSheet::refreshLegalNote);
    refreshLegalNote();
    return frame;
}

ToggleSwitch *PipelineSettingsSheet::toggle(const QString &name) const
{
    // Searches all levels below the sheet and gives null for a name that no row has; "tts" finds
    // the object named "switch_tts".
    return findChild<ToggleSwitch *>(QStringLiteral("switch_") + name);
}

void PipelineSettingsSheet::saveSchema()
{
    // The save button is disabled for such a name already; the test here guards the method itself.
    // Trimming serves the test only, and the name is passed on as typed.
    if (m_state.schemaName().trimmed().isEmpty())
        return;
    // Takes the switches as they stand in the model now, together with the name, which must be
    // read before the next line clears it.
    m_store.upsert(PipelineSchema::capture(m_state.schemaName(), m_model));
    // Clearing the name in the view state also empties the field and disables the save button,
    // through schemaNameChanged.
    m_state.setSchemaName(QString());
}

// The empty-list line exists only while there is no preset.
void PipelineSettingsSheet::showEmptySchemaList()
{
    if (m_schemaRows->count() > 0) {
        if (m_noSchemas) {
            // The line leaves the list at once, while the object is deleted later from the event
            // loop. Resetting the pointer lets a list that becomes empty again create a new label.
            m_noSchemas->hide();
            m_noSchemas->setParent(nullptr);
            m_noSchemas->deleteLater();
            m_noSchemas = nullptr;
        }
        return;
    }
    if (!m_noSchemas) {
        // This label comes and goes, so it must not be put into m_texts, which keeps plain
        // pointers and never drops one.
        m_noSchemas = new QLabel(m_schemaList);
        m_noSchemas->setObjectName(QStringLiteral("noSavedSchemas"));
        m_noSchemas->setFont(captionFont(font()));
        m_noSchemas->setForegroundRole(QPalette::PlaceholderText);
        m_schemaListLayout->addWidget(m_noSchemas);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        m_noSchemas->show();
    }
    // Set on each call and not just at creation, so a label that is already there takes on a
    // changed language as well.
    m_noSchemas->setText(UIStr::label(Key::noSavedSchemas, m_model.uiLanguage()));
}

QWidget *PipelineSettingsSheet::makeSchemaRow(const QModelIndex &index)
{
    // The row works with its own copy of the preset, because an index is valid for the moment only
    // and rows move when presets are added or removed.
    const auto schema = index.data(PipelineSchemaListModel::RecordRole).value<PipelineSchema>();
    // The row's texts are fixed in this language when it is made; refreshTexts() therefore
    // rebuilds the rows and does not update them.
    const AppLanguage language = m_model.uiLanguage();
    auto *row = new QWidget(m_schemaList);
    row->setObjectName(QStringLiteral("schemaRow"));
    row->setProperty("schemaId", schema.id);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(10);
    rowLayout->addWidget(symbolLabel(QStringLiteral("doc.text"), palette().color(QPalette::PlaceholderText), row));
    auto *name = new ElidedLabel(schema.name, row);
    name->setObjectName(QStringLiteral("schemaName"));
    name->setElideMode(Qt::ElideRight);
    rowLayout->addWidget(name, 1);
    auto *load = new QPushButton(UIStr::label(Key::loadSchemaActionBtn, language), row);
    load->setObjectName(QStringLiteral("loadSchemaButton"));
    load->setAutoDefault(false);
    load->setFlat(true);
    Style::setCaption(load, QColor(0xff, 0x45, 0x3a), 0, 0, false);
    // Applies the preset to the model alone. The switches above follow through their changed
    // signals, and nothing is read from the name field.
    connect(load, &QPushButton::clicked, this, [this, schema] { schema.applyTo(m_model); });
    rowLayout->addWidget(load);
    auto *remove = new QToolButton(row);
    remove->setObjectName(QStringLiteral("deleteSchemaButton"));
    remove->setAutoRaise(true);
    remove->setIcon(QIcon(tintedSymbol(QStringLiteral("trash"), Style::withAlpha(SystemColors::red(), 0.6), 16)));
    // The button shows just an icon. The preset's name in the accessible name tells the delete
    // buttons of several rows apart.
    remove->setAccessibleName(QStringLiteral("🗑 ") + schema.name);
    connect(remove, &QToolButton::clicked, this, [this, schema] { m_store.remove(schema); });
    rowLayout->addWidget(remove);
    return row;
}

void PipelineSettingsSheet::refreshTexts()
{
    const AppLanguage language = m_model.uiLanguage();
    setWindowTitle(UIStr::label(Key::pipelineSettingsTitle, language));
    m_doneButton->setText(UIStr::label(Key::doneBtn, language));
    m_nameField->setPlaceholderText(UIStr::label(Key::schemaNamePlaceholder, language));
    m_saveButton->setText(UIStr::label(Key::saveSchemaBtn, language));
    // std::as_const keeps the loop from detaching the shared list. Each function looks its text up
    // in the model's current language.
    for (const auto &[label, text] : std::as_const(m_texts))
        label->setText(text());
    m_schemaRows->rebuild();
}

void PipelineSettingsSheet::refreshSaveButton()
{
    // Uses the same test as saveSchema(): a name of three spaces counts as empty and keeps the
    // button disabled.
    m_saveButton->setEnabled(!m_state.schemaName().trimmed().isEmpty());
}

void PipelineSettingsSheet::refreshLegalNote()
{
    // One active hand-off is enough to show the note; with both off it is hidden and takes no
    // room.
    m_legalNote->setVisible(m_model.pipelineTranscribeToLegalEnabled() || m_model.pipelineWorkingToLegalEnabled());
}

bool PipelineSettingsSheet::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the key press before the field or the dialog sees it, so Return can
    // neither press a button nor close the sheet. Qt::Key_Enter is the key on the numeric keypad.
    // Other keys pass on to the field.
    if (watched == m_nameField && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PipelineSettingsSheet::dismiss()
{
    // Lowers the flag and does not close the dialog itself. done() calls this method and not the
    // other way round, so the two cannot call each other in a circle.
    m_state.setShowPipelineSheet(false);
}

void PipelineSettingsSheet::done(int result)
{
    // Closed by Done, Escape or the window system: the flag follows.
    QDialog::done(result);
    dismiss();
}

}  // namespace pvx

#include "moc_PipelineSettingsSheet.cpp"

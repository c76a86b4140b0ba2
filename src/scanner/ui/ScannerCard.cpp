/*
 * Shows the scanner state as a card and turns clicks and drops into calls on that state. rebuild()
 * makes the widgets for the current language, and the refresh methods then fill them from
 * ScannerCardState and its device manager, whose change signals call the same methods again.
 * Clicks do not alter the widgets directly: they change the state, and the resulting signal
 * redraws the part concerned. Discovery is requested from the first paint, so a card that is never
 * shown does not ask for it.
 */
#include "scanner/ui/ScannerCard.h"

#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/Text.h"
#include "common/ui/DropHintRow.h"
#include "common/ui/PillButton.h"
#include "common/ui/Spinner.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "scanner/ScannerCardState.h"
#include "scanner/ScannerTexts.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pvx {

using UIStr::LabelKey;
using Kind = ScannerCardState::ScanPhase::Kind;

namespace {

constexpr int captionPixels = 12;
constexpr int secondCaptionPixels = 11;

QColor secondary()
{
    return Style::white(0.55);
}

QLabel *textLabel(const QString &text, int pixels, const QColor &colour, QWidget *parent,
                  QFont::Weight weight = QFont::Normal)
{
    auto *label = new QLabel(text, parent);
    // Plain text is forced because QLabel otherwise guesses the format, and a reason worded by a
    // device could then be read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(Style::pixelFont(pixels, weight));
    Style::setTextColour(label, colour);
    return label;
}

QLabel *symbolLabel(const QString &symbol, int pixels, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Drawn for the parent's pixel ratio, so the symbol stays sharp on a dense screen; without a
    // parent a ratio of 1 is assumed.
    label->setPixmap(Icons::tintedPixmap(symbol, pixels, colour, parent ? parent->devicePixelRatioF() : 1.0));
    label->setFixedSize(pixels, pixels);
    return label;
}

QHBoxLayout *rowLayout(QWidget *row, int spacing)
{
    // Passing the widget to the constructor also installs the layout on it, which is why
    // buildNoDeviceRow() can drop the returned pointer and refreshNoDeviceRow() still find the
    // layout.
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// A caption-sized text button in the accent, without frame.
QPushButton *accentTextButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    Style::setBorderless(button);
    button->setFont(Style::pixelFont(captionPixels, QFont::DemiBold));
    Style::setTextColour(button, SystemColors::teal());
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// One page of the separate list, on a faint rounded fill.
class PageRow : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without this the default pen would draw an outline around the fill.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Style::white(0.05));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

}  // namespace

// --- Texts -------------------------------------------------------------------------------------

QString ScannerCard::subtitleText(AppLanguage language)
{
    return UIStr::label(LabelKey::scanCardSubtitle, language);
}

QString ScannerCard::doneText(AppLanguage language, int pages, qint64 chars)
{
    // Three pages with 1200 characters give "3", a space, the page label, a middle dot, then
    // "1200" and the suffix. No space is put before the suffix, so any gap there has to come from
    // the label.
    return QString::number(pages) + QLatin1Char(' ') + UIStr::label(LabelKey::scanPageLabel, language)
        + QStringLiteral(" \u00B7 ") + QString::number(chars) + UIStr::label(LabelKey::scanCharsSuffix, language);
}

QString ScannerCard::ocrText(AppLanguage language, int pages)
{
    return UIStr::label(LabelKey::scanOCRRunning, language) + QStringLiteral("  (") + QString::number(pages)
        + QLatin1Char(' ') + UIStr::label(LabelKey::scanPageLabel, language) + QLatin1Char(')');
}

QString ScannerCard::handOffText(AppLanguage language, const ScannerCardState::HandOff &handOff)
{
    // An empty result means there is nothing to confirm; phaseRow() relies on it to choose between
    // the plain counts and the two-line form.
    if (!handOff.destination)
        return {};
    switch (*handOff.destination) {
    case ScanDestination::workingText:
        // Two labels are combined: the outer one needs a %1 in every language, where arg() puts
        // the name of the destination.
        return UIStr::label(LabelKey::scanHandedTo, language).arg(UIStr::label(LabelKey::scanToWorking, language));
    case ScanDestination::translate:
        return UIStr::label(LabelKey::scanHandedTo, language).arg(UIStr::label(LabelKey::scanToTranslate, language));
    case ScanDestination::proposal:
        return UIStr::label(LabelKey::scanHandedTo, language).arg(UIStr::label(LabelKey::scanToProposal, language));
    case ScanDestination::savePDF:
    case ScanDestination::saveDOCX:
        // Both kinds of saved file share one text, and only here is fileName used.
        return UIStr::label(LabelKey::mediaSavedFile, language).arg(handOff.fileName);
    }
    return {};
}

// --- The card ----------------------------------------------------------------------------------

ScannerCard::ScannerCard(ScannerCardState &state, ReaderPipeline &pipeline, UserDefaults &defaults, QWidget *parent)
    : DepthCard(UIStr::label(LabelKey::scannerTitle, pipeline.model().uiLanguage()),
                subtitleText(pipeline.model().uiLanguage()), SystemColors::teal(), defaults, collapseKey, std::nullopt,
                nullptr, parent),
      m_state(state), m_model(pipeline.model())
{
    setObjectName(QStringLiteral("scannerCard"));
    // Without this Qt would not deliver the drag and drop events handled at the end of the class.
    setAcceptDrops(true);
    rebuild();

    // Texts are fixed when the widgets are made, so a new language needs new widgets; the title
    // and subtitle belong to the base card and are set separately.
    connect(&m_model, &ReaderModel::uiLanguageChanged, this, [this] {
        setTitle(UIStr::label(LabelKey::scannerTitle, language()));
        setSubtitle(subtitleText(language()));
        rebuild();
    });
    ScannerDeviceManager &manager = m_state.manager();
    // The list feeds two places: the picker, shown when there are devices, and the no-device row,
    // shown when there are none.
    connect(&manager, &ScannerDeviceManager::devicesChanged, this, [this] {
        refreshDevices();
        refreshNoDeviceRow();
    });
    connect(&manager, &ScannerDeviceManager::selectedDeviceChanged, this, &ScannerCard::refreshDevices);
    connect(&manager, &ScannerDeviceManager::scanErrorChanged, this, &ScannerCard::refreshError);
    connect(&m_state, &ScannerCardState::isSearchingChanged, this, &ScannerCard::refreshNoDeviceRow);
    connect(&m_state, &ScannerCardState::isBusyChanged, this, &ScannerCard::refreshBusy);
    connect(&m_state, &ScannerCardState::phaseChanged, this, &ScannerCard::refreshPhase);
    connect(&m_state, &ScannerCardState::scannedPagesChanged, this, [this] {
        // These two phases read the pages themselves, one to list them and the other to decide
        // whether merging is offered. The remaining phases draw from the phase value alone or with
        // the hand-off, so they need no redraw here.
        if (m_state.phase().kind == Kind::separateList || m_state.phase().kind == Kind::mergeChoice)
            refreshPhase();
    });
    // A second text of the same length and pages keeps the phase; only where it went changed.
    connect(&m_state, &ScannerCardState::handOffChanged, this, [this] {
        if (m_state.phase().kind == Kind::done)
            refreshPhase();
    });
    connect(&m_state, &ScannerCardState::showMergeSheetChanged, this, &ScannerCard::syncMergeDialog);
    connect(&m_state, &ScannerCardState::showNoScannerAlertChanged, this, &ScannerCard::syncNoScannerAlert);
    connect(&m_state, &ScannerCardState::showDestSheetChanged, this, &ScannerCard::syncDestinationSheet);
    // Flags raised before the card was made (or while it was gone) show now.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Queued calls run from the event loop, after construction has ended, and Qt drops
            // them if the card is destroyed first.
            syncMergeDialog();
            syncNoScannerAlert();
            syncDestinationSheet();
        },
        Qt::QueuedConnection);
}

ScannerCard::~ScannerCard()
{
    // QObject would cut these connections too, but only in its own destructor, after this class's
    // members are gone. Until then a change in the state or the manager could call a handler on a
    // half-destroyed card.
    m_state.disconnect(this);
    m_state.manager().disconnect(this);
}

AppLanguage ScannerCard::language() const
{
    return m_model.uiLanguage();
}

void ScannerCard::setDragTargeted(bool targeted)
{
    if (m_dragTargeted == targeted)
        return;
    // Remembered apart from the widget, so that rebuild() can give a new hint row the right
    // visibility when the language changes during a drag.
    m_dragTargeted = targeted;
    if (m_dropHint)
        m_dropHint->setVisible(targeted);
}

void ScannerCard::rebuild()
{
    const AppLanguage lang = language();
    // The earlier content is hidden at once, so it does not show beside the new body while that is
    // being put together.
    if (QWidget *earlier = content())
        earlier->hide();
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("scannerContent"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    m_dropHint = new DropHintRow(QStringLiteral("photo.badge.plus"), SystemColors::teal(), body);
    m_dropHint->setObjectName(QStringLiteral("scanDropHint"));
    m_dropHint->setText(UIStr::label(LabelKey::scanDropHint, lang));
    m_dropHint->setVisible(m_dragTargeted);
    layout->addWidget(m_dropHint);

    layout->addWidget(buildDeviceRow(body));
    layout->addWidget(buildButtonRow(body));
    layout->addWidget(buildNoDeviceRow(body));

    m_errorLine = textLabel(QString(), captionPixels, SystemColors::red(), body);
    m_errorLine->setObjectName(QStringLiteral("scanErrorLine"));
    m_errorLine->setWordWrap(true);
    layout->addWidget(m_errorLine);

    // The phase row gets a holder of its own so that refreshPhase() can hide the whole place. A
    // hidden widget takes no spacing in the column, whereas a visible empty one would leave a gap.
    auto *slot = new QWidget(body);
    m_phaseSlot = new QVBoxLayout(slot);
    m_phaseSlot->setContentsMargins(0, 0, 0, 0);
    // The row held so far belongs to the earlier body. Forgetting it makes refreshPhase() start
    // afresh in the new slot instead of hiding and deleting a row that is not in it.
    m_phaseRow = nullptr;
    layout->addWidget(slot);

    setContent(body);
    // The builders above leave the changing parts empty or at their defaults. These calls bring
    // the new widgets up to date, since no signal will repeat what the state already holds.
    refreshDevices();
    refreshNoDeviceRow();
    refreshError();
    refreshBusy();
    refreshPhase();
}

QWidget *ScannerCard::buildDeviceRow(QWidget *parent)
{
    m_deviceRow = new QWidget(parent);
    QHBoxLayout *row = rowLayout(m_deviceRow, 8);
    row->addWidget(symbolLabel(QStringLiteral("scanner"), captionPixels, SystemColors::teal(), m_deviceRow));
    m_devicePicker = new QComboBox(m_deviceRow);
    m_devicePicker->setObjectName(QStringLiteral("scannerDevicePicker"));
    m_devicePicker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_devicePicker, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Picker rows follow the order of the device list, so an index in one is an index in the
        // other. The bounds test covers -1, which the box reports when no row is current.
        const ScannerDeviceManager::DeviceList &devices = m_state.manager().devices();
        if (index >= 0 && index < devices.size())
            m_state.manager().setSelectedDevice(devices.at(index));
    });
    row->addWidget(m_devicePicker, 1);
    return m_deviceRow;
}

QWidget *ScannerCard::buildButtonRow(QWidget *parent)
{
    const AppLanguage lang = language();
    auto *buttons = new QWidget(parent);
    QHBoxLayout *row = rowLayout(buttons, 8);
    const QColor teal = SystemColors::teal();
    m_scanButton = new PillButton(Icons::tintedIcon(QStringLiteral("scanner"), 14, Qt::white),
                                  UIStr::label(LabelKey::scanFromScanner, lang),
                                  PVXPillButtonStyle{teal, PVXPillButtonStyle::Kind::primary, 14}, buttons);
    m_scanButton->setObjectName(QStringLiteral("scanFromDeviceButton"));
    // The state handles the click directly. Its progress comes back through isBusyChanged and
    // phaseChanged, which grey the buttons and fill the phase row.
    connect(m_scanButton, &QPushButton::clicked, &m_state, &ScannerCardState::scanFromDevice);
    m_importButton = new PillButton(Icons::tintedIcon(QStringLiteral("doc.viewfinder"), 14, Qt::white),
                                    UIStr::label(LabelKey::scanBtn, lang),
                                    PVXPillButtonStyle{teal, PVXPillButtonStyle::Kind::secondary, 14}, buttons);
    m_importButton->setObjectName(QStringLiteral("openImagesButton"));
    // After the click has ended: the open panel runs an event loop of its own.
    connect(m_importButton, &QPushButton::clicked, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { m_state.openImages(window()); }, Qt::QueuedConnection);
    });
    row->addWidget(m_scanButton, 1);
    row->addWidget(m_importButton, 1);
    return buttons;
}

QWidget *ScannerCard::buildNoDeviceRow(QWidget *parent)
{
    m_noDeviceRow = new QWidget(parent);
    m_noDeviceRow->setObjectName(QStringLiteral("scanNoDeviceRow"));
    // Only an empty layout is made here; refreshNoDeviceRow() puts in either the spinner or the
    // hint, and may do so many times.
    rowLayout(m_noDeviceRow, 6);
    return m_noDeviceRow;
}

void ScannerCard::refreshDevices()
{
    if (!m_devicePicker || !m_deviceRow)
        return;
    const ScannerDeviceManager &manager = m_state.manager();
    const ScannerDeviceManager::DeviceList &devices = manager.devices();
    m_deviceRow->setVisible(!devices.isEmpty());
    // Filling the box changes its current index, and the handler would pass that on as a choice of
    // the user. With devices A and B and B selected, adding A to the empty box makes row 0
    // current, which would select A in the manager. Signals stay blocked until the method returns.
    const QSignalBlocker blocker(m_devicePicker.data());
    m_devicePicker->clear();
    int selected = -1;
    const QStringList names = scannerPickerNames(devices, language());
    for (qsizetype i = 0; i < devices.size(); ++i) {
        m_devicePicker->addItem(names.at(i));
        if (manager.selectedDevice() && manager.selectedDevice()->name == devices.at(i).name)
            selected = int(i);
    }
    // Set even when nothing matched, because adding the first item has already made it current; -1
    // leaves the box without a choice. That happens when no device is selected, or when the
    // selected one has just left the list and the selection has not followed yet.
    m_devicePicker->setCurrentIndex(selected);
}

void ScannerCard::refreshNoDeviceRow()
{
    if (!m_noDeviceRow)
        return;
    const bool empty = m_state.manager().devices().isEmpty();
    m_noDeviceRow->setVisible(empty);
    QLayout *row = m_noDeviceRow->layout();
    // takeAt() gives up ownership of the item, so it is deleted here, but the item does not own
    // its widget, which has to go separately. The stretch at the end of the row has no widget,
    // hence the test.
    while (QLayoutItem *item = row->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    if (!empty)
        return;
    const AppLanguage lang = language();
    if (m_state.isSearching()) {
        auto *spinner = new Spinner(SystemColors::teal(), 12, m_noDeviceRow);
        spinner->setObjectName(QStringLiteral("scanSearchSpinner"));
        row->addWidget(spinner);
        row->addWidget(
            textLabel(UIStr::label(LabelKey::scanRunning, lang), captionPixels, SystemColors::teal(), m_noDeviceRow));
    } else {
        row->addWidget(symbolLabel(QStringLiteral("wifi"), captionPixels, secondary(), m_noDeviceRow));
        QLabel *text = textLabel(UIStr::label(LabelKey::scanNoDevice, lang), captionPixels, secondary(), m_noDeviceRow);
        text->setObjectName(QStringLiteral("scanNoDeviceText"));
        row->addWidget(text);
    }
    // The cast holds because buildNoDeviceRow() made this layout with rowLayout(). The stretch
    // takes the spare width, keeping the symbol or spinner and its text together at the start of
    // the row.
    static_cast<QHBoxLayout *>(row)->addStretch();
}

void ScannerCard::refreshError()
{
    if (!m_errorLine)
        return;
    const QString error = m_state.manager().scanError();
    m_errorLine->setText(error);
    // An empty line is hidden, so clearing scanError also gives its space in the column back.
    m_errorLine->setVisible(!error.isEmpty());
}

void ScannerCard::refreshBusy()
{
    // One flag governs both buttons: while the state is busy, neither a scan nor an import can be
    // started from here.
    const bool busy = m_state.isBusy();
    if (m_scanButton)
        m_scanButton->setEnabled(!busy);
    if (m_importButton)
        m_importButton->setEnabled(!busy);
}

void ScannerCard::refreshPhase()
{
    if (!m_phaseSlot)
        return;
    if (m_phaseRow) {
        // deleteLater() removes the row only once control is back in the event loop, so it is
        // hidden now to keep two rows from showing together. Deleting it on the spot would be
        // wrong when the change comes from a click on a button inside the row, whose signal is
        // still being delivered.
        m_phaseRow->hide();
        m_phaseRow->deleteLater();
    }
    m_phaseRow = phaseRow(m_phaseSlot->parentWidget());
    if (m_phaseRow)
        m_phaseSlot->addWidget(m_phaseRow);
    // With no row, as in the idle phase, the holder disappears too.
    m_phaseSlot->parentWidget()->setVisible(m_phaseRow != nullptr);
}

QWidget *ScannerCard::phaseRow(QWidget *parent)
{
    const AppLanguage lang = language();
    const ScannerCardState::ScanPhase phase = m_state.phase();
    // A null result is a normal answer: refreshPhase() takes it to mean that there is nothing to
    // show.
    if (phase.kind == Kind::idle)
        return nullptr;
    if (phase.kind == Kind::separateList)
        return separateList(parent);
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("scanPhaseRow"));
    QHBoxLayout *layout = rowLayout(row, 8);
    auto addText = [&](const QString &text) {
        QLabel *label = textLabel(text, captionPixels, secondary(), row);
        label->setObjectName(QStringLiteral("scanPhaseText"));
        layout->addWidget(label);
    };
    switch (phase.kind) {
    case Kind::scanning:
    case Kind::ocr:
        layout->addWidget(new Spinner(SystemColors::teal(), 14, row));
        // Only the recognition text carries a page count; a running scan shows the bare label.
        addText(phase.kind == Kind::scanning ? UIStr::label(LabelKey::scanRunning, lang)
                                             : ocrText(lang, phase.pageCount));
        layout->addStretch();
        break;
    case Kind::mergeChoice: {
        layout->addWidget(symbolLabel(QStringLiteral("doc.on.doc.fill"), 14, SystemColors::teal(), row));
        addText(QString::number(phase.pageCount) + QLatin1Char(' ') + UIStr::label(LabelKey::scanPageLabel, lang));
        layout->addStretch();
        // Pages without any text have nothing to merge or send: the choice is not offered.
        if (m_state.anyPageHoldsText()) {
            QPushButton *reopen = accentTextButton(UIStr::label(LabelKey::scanMergeTitle, lang), row);
            reopen->setObjectName(QStringLiteral("scanMergeChoiceButton"));
            // The click only raises the flag. The dialog follows through showMergeSheetChanged and
            // syncMergeDialog(), the same way as when the state raises the flag itself.
            connect(reopen, &QPushButton::clicked, this, [this] { m_state.setShowMergeSheet(true); });
            layout->addWidget(reopen);
        }
        break;
    }
    case Kind::done: {
        layout->setSpacing(6);
        layout->addWidget(symbolLabel(QStringLiteral("checkmark.circle.fill"), 14, SystemColors::teal(), row));
        // Where the text went, above the counts: the page it went to may be out of view.
        const QString handOff = handOffText(lang, m_state.handOff());
        // Without a hand-off the counts stand alone; with one they move to a second line below the
        // confirmation. The label with the counts has the same object name in both forms.
        if (handOff.isEmpty()) {
            addText(doneText(lang, phase.pageCount, phase.chars));
        } else {
            auto *texts = new QVBoxLayout;
            texts->setSpacing(2);
            QLabel *confirmation = textLabel(handOff, captionPixels, SystemColors::teal(), row, QFont::DemiBold);
            confirmation->setObjectName(QStringLiteral("scanHandOffText"));
            confirmation->setWordWrap(true);
            texts->addWidget(confirmation);
            QLabel *counts = textLabel(doneText(lang, phase.pageCount, phase.chars), captionPixels, secondary(), row);
            counts->setObjectName(QStringLiteral("scanPhaseText"));
            texts->addWidget(counts);
            // The factor gives the texts the free width of the row, so the wrapping confirmation
            // has room before it breaks into lines.
            layout->addLayout(texts, 1);
        }
        layout->addStretch();
        auto *reset = new QPushButton(
            Icons::tintedIcon(QStringLiteral("arrow.counterclockwise"), 14, SystemColors::teal()), QString(), row);
        reset->setObjectName(QStringLiteral("scanResetButton"));
        Style::setBorderless(reset);
        reset->setCursor(Qt::PointingHandCursor);
        // Resetting the state is enough: this row is replaced when phaseChanged arrives.
        connect(reset, &QPushButton::clicked, &m_state, &ScannerCardState::resetScan);
        layout->addWidget(reset);
        break;
    }
    // Both kinds have returned before the switch. Naming them here, with no default, lets the
    // compiler warn when a new kind is not handled.
    case Kind::idle:
    case Kind::separateList:
        break;
    }
    return row;
}

QWidget *ScannerCard::separateList(QWidget *parent)
{
    const AppLanguage lang = language();
    auto *list = new QWidget(parent);
    list->setObjectName(QStringLiteral("scanSeparateList"));
    auto *layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const QStringList pages = m_state.scannedPages();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        auto *row = new PageRow(list);
        // Object names and sendPage() count pages from 0, the visible label from 1: the first row
        // is scanPageRow_0, reads as page 1 and sends index 0.
        row->setObjectName(QStringLiteral("scanPageRow_%1").arg(i));
        // Inside this loop the name means the layout of the row and hides the rowLayout() helper,
        // whose zero margins would not suit the rounded fill.
        QHBoxLayout *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(8, 6, 8, 6);
        rowLayout->setSpacing(10);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(
            textLabel(UIStr::label(LabelKey::scanPageLabel, lang) + QLatin1Char(' ') + QString::number(i + 1),
                      captionPixels, SystemColors::teal(), row, QFont::DemiBold));
        QLabel *count =
            textLabel(QString::number(text::length(pages.at(i))) + UIStr::label(LabelKey::scanCharsSuffix, lang),
                      secondCaptionPixels, secondary(), row);
        count->setObjectName(QStringLiteral("scanPageChars"));
        texts->addWidget(count);
        rowLayout->addLayout(texts);
        rowLayout->addStretch();
        auto *send = new QPushButton(UIStr::label(LabelKey::scanSendPageBtn, lang), row);
        send->setObjectName(QStringLiteral("scanSendPage_%1").arg(i));
        send->setFont(Style::pixelFont(captionPixels, QFont::DemiBold));
        send->setCursor(Qt::PointingHandCursor);
        Style::ButtonLook look;
        look.text = Qt::white;
        look.fill = Style::scaledAlpha(SystemColors::teal(), 0.75);
        look.radius = 8;
        look.padding = QStringLiteral("5px 10px");
        look.pressedFill = Style::scaledAlpha(SystemColors::teal(), 0.6);
        // Greyed, as the disabled pill buttons are, for a page without text.
        look.disabledFill = Style::white(0.07);
        look.disabledText = secondary();
        Style::setButtonLook(send, look);
        const int index = int(i);
        // A page without text has nothing to send.
        send->setEnabled(ScannerCardState::holdsText(pages.at(i)));
        // The index is captured by value, so each button keeps its own position after the loop has
        // moved on. It stays in step with the pages because a change of scannedPages in this phase
        // builds the list anew.
        connect(send, &QPushButton::clicked, this, [this, index] { m_state.sendPage(index); });
        rowLayout->addWidget(send, 0, Qt::AlignVCenter);
        layout->addWidget(row);
    }
    return list;
}

// --- Drops -------------------------------------------------------------------------------------

void ScannerCard::paintEvent(QPaintEvent *event)
{
    // The scanners are looked for once the card is first on screen, not at every start of the
    // application; queued, so the list never changes while the card paints.
    if (!m_browsingRequested) {
        // Raised before the call is queued, so further paints do not queue another one.
        m_browsingRequested = true;
        // The queued call is tied to the card, not to the state, so the state is held through a
        // QPointer, which turns null if it is destroyed before the call runs.
        QPointer<ScannerCardState> state(&m_state);
        QMetaObject::invokeMethod(
            this,
            [state] {
                if (state)
                    state->manager().startBrowsing();
            },
            Qt::QueuedConnection);
    }
    DepthCard::paintEvent(event);
}

void ScannerCard::dragEnterEvent(QDragEnterEvent *event)
{
    if (!ScannerCardState::canTakeDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    // Accepting here is what makes Qt send the move, leave and drop events that follow, so the
    // hint is raised only for a drag that can be taken.
    event->acceptProposedAction();
    setDragTargeted(true);
}

void ScannerCard::dragMoveEvent(QDragMoveEvent *event)
{
    // The same test as on entering, so the answer does not change while the same data moves over
    // the card.
    if (ScannerCardState::canTakeDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ScannerCard::dragLeaveEvent(QDragLeaveEvent *event)
{
    setDragTargeted(false);
    event->accept();
}

void ScannerCard::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the hint has to be taken down here, whether or not
    // the data is then accepted.
    setDragTargeted(false);
    // handleDrop() has the last word: data that passed the test on entering can still be turned
    // down here, and the source of the drag is then told that nothing was taken.
    if (m_state.handleDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

}  // namespace pvx

#include "moc_ScannerCard.cpp"

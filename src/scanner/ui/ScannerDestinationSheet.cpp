/*
 * Builds the fixed-width sheet of destination buttons and reports at most one answer to its owner.
 * A row's click goes through choose(), while the cancel button and Escape go through reject().
 * Both paths share the m_answered flag, so whichever comes first decides which callback runs and
 * later ones stay silent. The dialog is closed before the callback is called, and either callback
 * may be empty.
 */
#include "scanner/ui/ScannerDestinationSheet.h"

#include "common/Icons.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

using UIStr::LabelKey;

namespace {

constexpr int standardPadding = 16;

// Makes one full-width row; the caller adds the object name, the click handler and the place in
// the layout.
QPushButton *destinationButton(const QString &symbol, const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(Icons::tintedIcon(symbol, 16, Style::white()), title, parent);
    button->setIconSize(QSize(16, 16));
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Style::setButtonLook(button,
                         {.text = Qt::white,
                          .fill = Style::white(0.04),
                          .radius = 8,
                          .padding = QStringLiteral("8px 12px"),
                          .alignLeft = true,
                          .hoverFill = Style::white(0.09),
                          .pressedFill = Style::white(0.14)});
    return button;
}

}  // namespace

ScannerDestinationSheet::ScannerDestinationSheet(AppLanguage lang, std::function<void(ScanDestination)> onSelect,
                                                 std::function<void()> onCancel, QWidget *parent)
    : QDialog(parent), m_onSelect(std::move(onSelect)), m_onCancel(std::move(onCancel))
{
    setObjectName(QStringLiteral("scannerDestinationSheet"));
    setFixedWidth(sheetWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(standardPadding, standardPadding, standardPadding, standardPadding);
    auto *title = new QLabel(UIStr::label(LabelKey::scanDestTitle, lang), this);
    title->setObjectName(QStringLiteral("scanDestTitle"));
    title->setFont(Style::pixelFont(15, QFont::DemiBold));
    // The sheet's width is fixed, so a long translated title has to wrap instead of widening it.
    title->setWordWrap(true);
    header->addWidget(title, 1);
    auto *cancel = new QPushButton(UIStr::label(LabelKey::cancelBtn, lang), this);
    cancel->setObjectName(QStringLiteral("scanDestCancel"));
    Style::setBorderless(cancel);
    cancel->setCursor(Qt::PointingHandCursor);
    // Connected to the overridden reject(), so the button and Escape share one path and one
    // onCancel.
    connect(cancel, &QPushButton::clicked, this, &ScannerDestinationSheet::reject);
    header->addWidget(cancel, 0, Qt::AlignVCenter);
    layout->addLayout(header);
    layout->addWidget(Style::hairline(Style::white(), 0.12, this));

    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(standardPadding, standardPadding, standardPadding, standardPadding);
    rows->setSpacing(4);
    struct Row
    {
        ScanDestination destination;
        const char *symbol;
        QString title;
    };
    // Array order is the order on screen; the reader's destinations come first, then the files to
    // save.
    const Row readerRows[] = {
        {ScanDestination::workingText, "doc.text", UIStr::label(LabelKey::scanToWorking, lang)},
        {ScanDestination::translate, "globe", UIStr::label(LabelKey::scanToTranslate, lang)},
        {ScanDestination::proposal, "briefcase", UIStr::label(LabelKey::scanToProposal, lang)},
    };
    const Row fileRows[] = {
        {ScanDestination::savePDF, "doc.richtext", UIStr::label(LabelKey::scanDestPDF, lang)},
        {ScanDestination::saveDOCX, "doc.fill", UIStr::label(LabelKey::scanDestDOCX, lang)},
    };
    auto addRow = [this, rows](const Row &row) {
        QPushButton *button = destinationButton(QLatin1String(row.symbol), row.title, this);
        button->setObjectName(QStringLiteral("scanDest_") + toRaw(row.destination));
        // Copied out because the row is a reference into an array local to the constructor, gone
        // long before a click.
        const ScanDestination destination = row.destination;
        connect(button, &QPushButton::clicked, this, [this, destination] { choose(destination); });
        rows->addWidget(button);
    };
    for (const Row &row : readerRows)
        addRow(row);
    // Adds 4 pixels on each side of the line beyond the layout's own spacing, to set the two
    // groups apart.
    rows->addSpacing(4);
    rows->addWidget(Style::hairline(Style::white(), 0.12, this));
    rows->addSpacing(4);
    for (const Row &row : fileRows)
        addRow(row);
    layout->addLayout(rows);
}

// Only the first answer counts: a second click, or a click after a cancel, returns without calling
// the owner.
void ScannerDestinationSheet::choose(ScanDestination destination)
{
    if (m_answered)
        return;
    m_answered = true;
    // Closes the sheet first, so that anything the owner opens in onSelect does not appear over
    // it. With delete-on-close set, the members are still usable afterwards because deletion is
    // deferred.
    accept();
    if (m_onSelect)
        m_onSelect(destination);
}

void ScannerDestinationSheet::reject()
{
    // The old value is kept before the flag is set. On a first Escape it is false, so onCancel
    // runs; on a second call, or after a choice, it is true and the dialog merely closes.
    const bool answered = m_answered;
    m_answered = true;
    QDialog::reject();
    if (!answered && m_onCancel)
        m_onCancel();
}

}  // namespace pvx

#include "moc_ScannerDestinationSheet.cpp"

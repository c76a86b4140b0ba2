/*
 * Shows the state's validity report as a dialog with a title, a disclaimer and either the rows or
 * a line saying there are none. ModelRowLayout follows the state's model and has makeRow() build
 * the entries; rowsChanged() then switches between list and empty line and renumbers the link
 * buttons. The close button does not close the dialog itself but clears the state's
 * showValiditySheet flag. A change of language writes the fixed texts again and rebuilds the rows.
 */
#include "proposal/letter/ui/ValidityReportSheet.h"

#include "common/Links.h"
#include "common/ui/ModelRowLayout.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"
#include "proposal/ProposalState.h"
#include "proposal/ValidityReportModel.h"
#include "proposal/letter/ValidityPresentation.h"
#include "proposal/letter/ui/TintedSymbol.h"
#include "proposal/ui/ProposalStyle.h"
#include "reader/ReaderModel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;

namespace {

// A word-wrapped label of at most two lines: a longer text ends its second line with an ellipsis.
class TwoLineLabel : public QLabel
{
public:
    // The full text is kept apart in m_full because text() may later hold the shortened form.
    TwoLineLabel(const QString &text, QWidget *parent) : QLabel(text, parent), m_full(text)
    {
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The text is cut anew from m_full at each resize, so a label that grows wider gets its
        // hidden words back.
        QLabel::resizeEvent(event);
        clamp(contentsRect().width());
    }

private:
    // Breaks the full text into lines off screen and stops at the third. Say 40 characters fit a
    // line and the text has 90: the second line starts at 40, a third line exists, so the 50
    // characters from 40 on are squeezed into one line with an ellipsis. A text of 70 ends after
    // two lines and is shown whole.
    void clamp(int width)
    {
        // Without a width there is nothing to break lines by; a later resize brings a usable one.
        if (width <= 0)
            return;
        QTextLayout layout(m_full, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int secondStart = -1;
        bool more = false;
        for (int lines = 0;; ++lines) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // The width has to be set before the next createLine(), since it decides where this
            // line ends and the next one starts.
            line.setLineWidth(width);
            if (lines == 1)
                secondStart = line.textStart();
            if (lines == 2) {
                more = true;
                break;
            }
        }
        layout.endLayout();
        QString shown = m_full;
        if (more && secondStart > 0) {
            // simplified() turns line breaks and runs of spaces into single spaces, as the rest
            // has to fit on one line.
            const QString rest = m_full.mid(secondStart).simplified();
            // The explicit line break holds the first line to the place measured above.
            shown = m_full.left(secondStart).trimmed() + QLatin1Char('\n')
                + fontMetrics().elidedText(rest, Qt::ElideRight, width);
        }
        // Setting a text asks for a new layout, which can lead to another resize; leaving an equal
        // text alone lets that come to rest.
        if (text() != shown)
            setText(shown);
    }

    QString m_full;
};

// The switch has no default, so a compiler can warn when a tone is added; the secondary tone
// leaves the switch for the final return.
QColor toneColor(ValidityStatusLook::Tone tone)
{
    switch (tone) {
    case ValidityStatusLook::Tone::green:
        return green();
    case ValidityStatusLook::Tone::orange:
        return orange();
    case ValidityStatusLook::Tone::red:
        return red();
    case ValidityStatusLook::Tone::secondary:
        break;
    }
    return secondary();
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    Style::setLine(line, Style::scaledAlpha(secondary(), 0.25));
    return line;
}

// One report row; its link button (when the address is usable) opens the act's page.
QWidget *makeRow(const LegalCodeValidity &item, int index, AppLanguage language, const Clock &clock, QWidget *parent)
{
    const ValidityStatusLook look = validityStatusLook(item.status);
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("validityRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    // A status without a row tint gets a transparent background; otherwise its tone is laid on at
    // 7 percent.
    Style::setRoundedBox(
        row, look.rowTint ? Style::scaledAlpha(toneColor(*look.rowTint), 0.07) : QColor(Qt::transparent), -1);
    // Puts the status on the widget in its raw form, so it can be read without relying on the
    // label's wording.
    row->setProperty("status", LegalCodeValidity::toRaw(item.status));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 8, 14, 8);
    layout->setSpacing(10);

    auto *symbol = new QLabel(look.symbol, row);
    symbol->setObjectName(QStringLiteral("validitySymbol"));
    symbol->setFont(proposalstyle::font(16));
    symbol->setFixedWidth(24);
    symbol->setAlignment(Qt::AlignCenter);
    layout->addWidget(symbol);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto *name = new TwoLineLabel(item.name, row);
    name->setObjectName(QStringLiteral("validityName"));
    styleLabel(name, 12, QFont::Medium, QColor(Qt::white));
    column->addWidget(name);

    auto *statusLine = new QHBoxLayout;
    statusLine->setSpacing(6);
    auto *status = label(look.label, 10, QFont::Normal, toneColor(look.labelTone), row);
    status->setObjectName(QStringLiteral("validityStatus"));
    statusLine->addWidget(status);
    // The modification note and the time of the last check are both optional; a missing one adds
    // no label, so the line closes up without a gap.
    if (item.njtModified) {
        auto *modified = label(QStringLiteral(u"· ") + *item.njtModified, 10, QFont::Normal, secondary(), row);
        modified->setObjectName(QStringLiteral("validityModified"));
        statusLine->addWidget(modified);
    }
    if (item.lastChecked) {
        auto *checked =
            new QLabel(QStringLiteral("(") + formatLastChecked(*item.lastChecked, clock) + QStringLiteral(")"), row);
        checked->setObjectName(QStringLiteral("validityLastChecked"));
        styleLabel(checked, 9, QFont::Normal, secondary(), 0.6);
        statusLine->addWidget(checked);
    }
    statusLine->addStretch(1);
    column->addLayout(statusLine);
    layout->addLayout(column, 1);

    // Without a usable address the row simply has no button, which is why rowsChanged() looks the
    // buttons up by name rather than expecting one in each row.
    if (const std::optional<QUrl> url = validityLinkURL(item.njtURL)) {
        auto *link = new QToolButton(row);
        link->setObjectName(QStringLiteral("validityLink_%1").arg(index));
        link->setAutoRaise(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setIcon(tintedSymbol(QStringLiteral("arrow.up.right.square"), blue(), 16));
        link->setIconSize(QSize(16, 16));
        link->setToolTip(validityLinkHelp(url->host(), language));
        // The button shows only an icon, so its help text also serves as the name for screen
        // readers.
        link->setAccessibleName(link->toolTip());
        Style::setTextButton(link);
        // The address is copied into the handler because the local `url` ends with this block.
        // With the row as context, the connection goes when the row does.
        QObject::connect(link, &QToolButton::clicked, row, [url = *url] { Links::instance().open(url); });
        layout->addWidget(link);
    }
    return row;
}

}  // namespace

ValidityReportSheet::ValidityReportSheet(ProposalState &state, ReaderModel &model, QWidget *parent)
    : QDialog(parent), m_state(state), m_model(model)
{
    setObjectName(QStringLiteral("validityReportSheet"));
    setMinimumSize(sheetMinimumWidth, sheetMinimumHeight);
    resize(sheetMinimumWidth, sheetMinimumHeight);
    setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(this, controlBackground(), -1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(14, 14, 14, 14);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = label({}, 14, QFont::DemiBold, QColor(Qt::white), this);
    m_title->setObjectName(QStringLiteral("validitySheetTitle"));
    titles->addWidget(m_title);
    m_hint = label({}, 10, QFont::Normal, secondary(), this);
    m_hint->setObjectName(QStringLiteral("validitySheetHint"));
    titles->addWidget(m_hint);
    header->addLayout(titles);
    header->addStretch(1);
    m_close = flatButton(QStringLiteral("validityCloseButton"), this);
    m_close->setFont(proposalstyle::font(12));
    Style::setFilledButton(m_close, Qt::white, Style::scaledAlpha(secondary(), 0.15), 6, QStringLiteral("5px 10px"));
    // Only the flag is cleared here; the sheet's owner follows the flag and takes the sheet down.
    connect(m_close, &QPushButton::clicked, this, [this] { m_state.setShowValiditySheet(false); });
    header->addWidget(m_close, 0, Qt::AlignVCenter);
    column->addLayout(header);
    column->addWidget(divider(this));

    auto *warning = new QWidget(this);
    warning->setObjectName(QStringLiteral("validityDisclaimerRow"));
    warning->setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(warning, Style::scaledAlpha(orange(), 0.08), -1);
    auto *warningRow = new QHBoxLayout(warning);
    warningRow->setContentsMargins(10, 10, 10, 10);
    warningRow->setSpacing(6);
    auto *warningSymbol = new QLabel(warning);
    warningSymbol->setPixmap(
        tintedSymbol(QStringLiteral("exclamationmark.triangle.fill"), orange(), 14).pixmap(14, 14));
    warningRow->addWidget(warningSymbol);
    m_disclaimer = label({}, 11, QFont::Normal, secondary(), warning);
    m_disclaimer->setObjectName(QStringLiteral("validityDisclaimer"));
    warningRow->addWidget(m_disclaimer, 1);
    column->addWidget(warning);
    column->addWidget(divider(this));

    // The empty line and the scroll area below have the same stretch and share the same place:
    // rowsChanged() shows one and hides the other.
    m_empty = label({}, 13, QFont::Normal, secondary(), this);
    m_empty->setObjectName(QStringLiteral("validityEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    column->addWidget(m_empty, 1);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("validityRows"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Style::setTransparentScrollArea(m_scroll);
    column->addWidget(m_scroll, 1);

    // Comes after m_empty and m_scroll are made, because the rows go into the scroll area and
    // rowsChanged() uses both without a null check.
    buildRows();
    // Each row takes the language at the moment it is made, for the help text of its link, so the
    // rows have to be built again.
    connect(&m_model, &ReaderModel::uiLanguageChanged, this, [this] {
        refreshTexts();
        m_rows->rebuild();
    });
    refreshTexts();
}

// One row per report entry, following the state's validity model.
void ValidityReportSheet::buildRows()
{
    // Starts without a parent; setWidget() below hands it to the scroll area, which owns it from
    // then on.
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("validityList"));
    m_list->setAttribute(Qt::WA_StyledBackground);
    Style::setTransparentView(m_list);
    auto *rows = new QVBoxLayout(m_list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);
    // The stretch takes up the spare height, so a few rows stay together instead of spreading over
    // the sheet.
    rows->addStretch(1);
    // The callback runs for each row that has to be made and reads record, language and clock at
    // that moment, so a row made later uses the values of its own time.
    m_rows = new ModelRowLayout(
        &m_state.validityModel(), rows,
        [this](const QModelIndex &index) {
            return makeRow(index.data(ValidityReportModel::RecordRole).value<LegalCodeValidity>(), index.row(),
                           m_model.uiLanguage(), m_state.clock(), m_list);
        },
        this);
    m_rows->setRowsChanged([this] { rowsChanged(); });
    // Set after the first rows, so the scroll area sizes the list by them.
    m_scroll->setWidget(m_list);
}

// The rows in the order ModelRowLayout counts them, collected anew at each call; the widgets still
// belong to the list and may be replaced by a rebuild.
QList<QWidget *> ValidityReportSheet::rows() const
{
    QList<QWidget *> list;
    for (int i = 0; i < m_rows->count(); ++i)
        list.append(m_rows->rowWidget(i));
    return list;
}

void ValidityReportSheet::refreshTexts()
{
    const AppLanguage language = m_model.uiLanguage();
    setWindowTitle(UIStr::label(UIStr::LabelKey::validitySheetTitle, language));
    m_title->setText(UIStr::label(UIStr::LabelKey::validitySheetTitle, language));
    m_hint->setText(UIStr::label(UIStr::LabelKey::validitySheetHint, language));
    m_disclaimer->setText(UIStr::label(UIStr::LabelKey::validityDisclaimer, language));
    m_empty->setText(UIStr::label(UIStr::LabelKey::noRefsFound, language));
    m_close->setText(UIStr::label(UIStr::LabelKey::closeBtn, language));
}

// The link buttons are named by their row's place, which an insertion or a removal changes.
void ValidityReportSheet::rowsChanged()
{
    const bool empty = m_rows->count() == 0;
    m_empty->setVisible(empty);
    m_scroll->setVisible(!empty);
    for (int i = 0; i < m_rows->count(); ++i) {
        // Searches the row at all depths and goes by the name's prefix. If the middle one of three
        // rows is removed, the last moves from place 2 to 1 and its button changes from
        // "validityLink_2" to "validityLink_1".
        for (QWidget *link : m_rows->rowWidget(i)->findChildren<QWidget *>()) {
            if (link->objectName().startsWith(QLatin1String("validityLink_")))
                link->setObjectName(QStringLiteral("validityLink_%1").arg(i));
        }
    }
}

}  // namespace pvx

#include "moc_ValidityReportSheet.cpp"

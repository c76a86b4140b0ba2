/*
 * Shows one legal paragraph as a card with a checkbox, a clickable header and a body that is built
 * on the first expansion only. The constructor fills two match models and the header; setExpanded
 * creates the body through buildBody, where followMatches ties each group of rows to its model.
 * Later, update() takes in a changed paragraph, position or language: it sets the models, then
 * refreshes the header and, if there is one, the body. While m_body is null, neither the body's
 * labels nor the row layouts exist. The checkbox reports to ParagraphsActions.
 */
#include "proposal/facts/ui/ParagraphCardView.h"

#include "common/Animations.h"
#include "common/SystemColors.h"
#include "common/ui/ModelRowLayout.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"
#include "proposal/JurisdictionMatchListModel.h"
#include "proposal/ParagraphCardModel.h"
#include "proposal/facts/ParagraphsActions.h"
#include "proposal/facts/ui/FactsUi.h"
#include "proposal/ui/ProposalStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;

namespace {

// The header's clickable area: a click anywhere in it, empty space included, or Space/Return
// while it has the focus, toggles the card.
class HeaderButton : public QWidget
{
public:
    HeaderButton(std::function<void()> onClick, QWidget *parent) : QWidget(parent), m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        // StrongFocus lets both Tab and a click give the focus that keyPressEvent needs.
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleDescription(QStringLiteral("toggle"));
    }

protected:
    // The toggle happens on release and only inside the rectangle, so a press can be abandoned by
    // dragging off the header.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }
    // QWidget's own handler ignores the press, which would pass it on to the card behind the
    // header; accepting it ends it here.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            m_onClick();
        else
            QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

// Also called by refreshHeader, which recolours badges that already exist when the position
// changes.
void setBadgeColors(QLabel *badge, const QColor &color, const QColor &fill)
{
    Style::setTag(badge, color, fill, 4, QStringLiteral("2px 5px"));
}

QLabel *badge(const QString &text, QFont::Weight weight, const QColor &color, const QColor &fill, QWidget *parent)
{
    QLabel *l = label(text, 9, weight, color, parent);
    setBadgeColors(l, color, fill);
    return l;
}

QLabel *wrappedLabel(const QString &text, double size, QFont::Weight weight, const QColor &color, QWidget *parent)
{
    QLabel *l = label(text, size, weight, color, parent);
    // Plain text keeps characters such as < in a paragraph from being read as markup by QLabel's
    // automatic detection.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// One equivalent: jurisdiction (not for international law), code and database mark; title; text.
QWidget *matchRow(const JurisdictionMatch &match, bool international, const QColor &color, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *outer = new QVBoxLayout(holder);
    outer->setContentsMargins(10, 0, 10, 0);
    QFrame *row = factsui::box(international ? QStringLiteral("internationalMatchRow") : QStringLiteral("matchRow"),
                               Style::scaledAlpha(international ? SystemColors::purple() : color, 0.05), {}, 6, holder);
    auto *lines = new QVBoxLayout(row);
    lines->setContentsMargins(8, 8, 8, 8);
    lines->setSpacing(4);
    auto *first = new QHBoxLayout;
    first->setSpacing(6);
    if (!international) {
        QLabel *name = label(ParagraphCardModel::longName(match.jurisdiction), 10, QFont::DemiBold, color, row);
        name->setObjectName(QStringLiteral("matchJurisdiction"));
        first->addWidget(name);
    }
    QLabel *code = label(match.code, 11, QFont::Bold, factsui::primaryText(), row);
    code->setTextFormat(Qt::PlainText);
    code->setObjectName(QStringLiteral("matchCode"));
    first->addWidget(code);
    if (match.dbParagraphId) {
        QLabel *db = factsui::symbolLabel(QStringLiteral("externaldrive.fill"), 8, SystemColors::green(), row);
        db->setObjectName(QStringLiteral("matchFromDatabase"));
        first->addWidget(db);
    }
    first->addStretch();
    lines->addLayout(first);
    lines->addWidget(wrappedLabel(match.title, 11, QFont::Normal, secondary(), row));
    lines->addWidget(wrappedLabel(match.content, 11, QFont::Normal, factsui::primaryText(), row));
    outer->addWidget(row);
    return holder;
}

// Hides a part, or shows it again after it was hidden. A part never hidden is left to show with the
// card: shown on its own before the card is on screen, it would be styled before the card around
// it, and its wrappedLabel lines could come out at other heights.
void setShown(QWidget *part, bool shown)
{
    // A new child widget already reports isHidden() until its parent is shown, so that test alone
    // can't tell it from one hidden on purpose. The explicit attribute is set by an earlier show()
    // or hide(), and only then is show() called; a new part is left for Qt to show with its
    // parent.
    if (!shown)
        part->hide();
    else if (part->isHidden() && part->testAttribute(Qt::WA_WState_ExplicitShowHide))
        part->show();
}

QWidget *inset(QWidget *child, QWidget *parent)
{
    // The holder carries the 10-pixel side margins and takes over the child. To hide an inset
    // part, hide the holder, as refreshBody does; hiding the child alone would leave the empty
    // holder in the column.
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(10, 0, 10, 0);
    child->setParent(holder);
    row->addWidget(child);
    return holder;
}

}  // namespace

ParagraphCardView::ParagraphCardView(const ExtractedLegalParagraph &paragraph, LegalPositionMode positionMode,
                                     AppLanguage language, ParagraphsActions &actions, QWidget *parent)
    : QFrame(parent), m_actions(actions), m_paragraph(paragraph), m_mode(positionMode), m_language(language)
{
    setObjectName(QStringLiteral("paragraphCard"));
    m_internationalMatches = new JurisdictionMatchListModel(this);
    m_otherMatches = new JurisdictionMatchListModel(this);
    m_internationalMatches->setItems(ParagraphCardModel::internationalMatches(m_paragraph));
    m_otherMatches->setItems(ParagraphCardModel::otherMatches(m_paragraph));

    m_column = new QVBoxLayout(this);
    // The one-pixel margin leaves room for the outline that paintEvent draws.
    m_column->setContentsMargins(1, 1, 1, 1);
    m_column->setSpacing(0);

    auto *headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(10, 10, 10, 10);
    headerRow->setSpacing(8);
    m_checkbox = new QCheckBox(this);
    m_checkbox->setObjectName(QStringLiteral("paragraphCheckbox"));
    // The style's own box is drawn in the base colour, which all but vanishes on the dark card.
    m_checkbox->setStyleSheet(
        QStringLiteral("QCheckBox::indicator { width: 16px; height: 16px; }"
                       " QCheckBox::indicator:unchecked { image: url(:/symbols/checkbox-off.svg); }"
                       " QCheckBox::indicator:checked { image: url(:/symbols/checkbox-on.svg); }"));
    m_checkbox->setAccessibleName(paragraph.code);
    // Set before the signal is connected, so the initial state isn't reported back as a user's
    // choice.
    m_checkbox->setChecked(paragraph.isSelected);
    // The id is read at the time of the click, so after update() it names the paragraph shown
    // then.
    connect(m_checkbox, &QCheckBox::toggled, this,
            [this](bool checked) { m_actions.setParagraphSelected(m_paragraph.id, checked); });
    headerRow->addWidget(m_checkbox, 0, Qt::AlignVCenter);

    m_header = new HeaderButton([this] { setExpanded(!m_expanded); }, this);
    m_header->setObjectName(QStringLiteral("paragraphHeader"));
    auto *headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(8);
    m_lines = new QVBoxLayout;
    m_lines->setSpacing(3);
    headerLayout->addLayout(m_lines, 1);
    m_chevron = new QLabel(m_header);
    m_chevron->setFixedSize(11, 11);
    headerLayout->addWidget(m_chevron, 0, Qt::AlignVCenter);
    headerRow->addWidget(m_header, 1);
    m_column->addLayout(headerRow);

    // The order matters: refreshHeader writes into the labels made by buildHeaderLines, and
    // setExpanded needs m_chevron and m_header. Collapsing at the start sets the chevron and the
    // accessible name without building a body.
    buildHeaderLines();
    refreshHeader();
    setExpanded(false);
}

void ParagraphCardView::update(const ExtractedLegalParagraph &paragraph, LegalPositionMode positionMode,
                               AppLanguage language)
{
    // The selection alone changes only the checkbox and the outline.
    ExtractedLegalParagraph sameSelection = paragraph;
    // The copy takes the old selection before the JSON comparison. If only isSelected went from
    // false to true, both texts are equal, contentChanged stays false and no label or row is
    // touched.
    sameSelection.isSelected = m_paragraph.isSelected;
    const bool contentChanged =
        sameSelection.toJson() != m_paragraph.toJson() || positionMode != m_mode || language != m_language;
    // Must be worked out before m_mode is overwritten below.
    const bool modeChanged = positionMode != m_mode;
    m_paragraph = paragraph;
    m_mode = positionMode;
    m_language = language;
    if (m_checkbox->isChecked() != paragraph.isSelected) {
        // Without the blocker, setChecked would emit toggled and send the value just received back
        // to setParagraphSelected. The block ends with the brace.
        const QSignalBlocker block(m_checkbox);
        m_checkbox->setChecked(paragraph.isSelected);
    }
    if (contentChanged) {
        // The equivalents announce the rows that changed; the rows take the position's colour, so
        // a new position draws them all again.
        m_internationalMatches->setItems(ParagraphCardModel::internationalMatches(m_paragraph));
        m_otherMatches->setItems(ParagraphCardModel::otherMatches(m_paragraph));
        // The row layouts are made in buildBody, so they may be used only when m_body is set.
        if (modeChanged && m_body) {
            m_internationalRows->rebuild();
            m_otherRows->rebuild();
        }
        refreshHeader();
        if (m_body)
            refreshBody();
    }
    // Qualified because this class's update hides QWidget's. The repaint is needed for a selection
    // change too, as paintEvent takes the outline colour from m_paragraph.
    QWidget::update();
}

QStringList ParagraphCardView::badgeTexts() const
{
    QStringList texts;
    for (const QLabel *l : badges())
        texts.append(l->text());
    return texts;
}

QList<QLabel *> ParagraphCardView::badges() const
{
    QList<QLabel *> shown = m_matchBadges;
    if (!m_noResults->isHidden())
        shown.append(m_noResults);
    return shown;
}

QColor ParagraphCardView::borderColor() const
{
    return ParagraphCardModel::borderColor(m_paragraph.isSelected, m_mode);
}

void ParagraphCardView::buildHeaderLines()
{
    // The code takes index 0 of this line and the jurisdiction badge index 1. refreshHeader relies
    // on that when it inserts the first match badge at index 2, ahead of the no-results badge and
    // the stretch.
    m_firstLine = new QHBoxLayout;
    m_firstLine->setSpacing(5);
    m_code = label({}, 12, QFont::Bold, factsui::primaryText(), m_header);
    m_code->setObjectName(QStringLiteral("paragraphCode"));
    m_code->setTextFormat(Qt::PlainText);
    m_firstLine->addWidget(m_code);
    m_jurisdiction = badge({}, QFont::Normal, secondary(), Style::scaledAlpha(secondary(), 0.12 / 0.6), m_header);
    m_jurisdiction->setObjectName(QStringLiteral("jurisdictionBadge"));
    m_firstLine->addWidget(m_jurisdiction);
    m_noResults = badge({}, QFont::Normal, secondary(), Style::scaledAlpha(secondary(), 0.08 / 0.6), m_header);
    m_noResults->setObjectName(QStringLiteral("noResultsBadge"));
    m_firstLine->addWidget(m_noResults);
    m_firstLine->addStretch();
    m_lines->addLayout(m_firstLine);
    m_title = wrappedLabel({}, 11, QFont::Normal, secondary(), m_header);
    m_title->setObjectName(QStringLiteral("paragraphTitle"));
    m_lines->addWidget(m_title);
}

void ParagraphCardView::refreshHeader()
{
    m_code->setText(m_paragraph.code);
    m_jurisdiction->setText(ParagraphCardModel::shortCode(m_paragraph.jurisdiction));
    // One badge per jurisdiction with equivalents, in the position's colour: the labels there are
    // kept and given their new text, the rest made or let go.
    const QColor position = ParagraphCardModel::positionColor(m_mode);
    const QStringList codes = ParagraphCardModel::badgeCodes(m_paragraph);
    // Surplus badges go from the end, so the first ones keep their places: going from three badges
    // to one code removes two.
    while (m_matchBadges.size() > codes.size()) {
        QLabel *extra = m_matchBadges.takeLast();
        m_firstLine->removeWidget(extra);
        delete extra;
    }
    for (qsizetype i = 0; i < codes.size(); ++i) {
        // i equals the list size only when no badge is left to reuse. With one badge and three
        // codes, badge 0 is reused and the new ones enter the line at 2 + 1 = 3 and 2 + 2 = 4.
        if (i == m_matchBadges.size()) {
            QLabel *b = badge({}, QFont::DemiBold, position, Style::scaledAlpha(position, 0.15), m_header);
            b->setObjectName(QStringLiteral("matchBadge"));
            m_firstLine->insertWidget(int(2 + i), b);
            // A child added to a parent already on screen stays hidden until it is shown.
            b->show();
            m_matchBadges.append(b);
        }
        QLabel *b = m_matchBadges.at(i);
        b->setText(codes.at(i));
        setBadgeColors(b, position, Style::scaledAlpha(position, 0.15));
    }
    m_noResults->setText(UIStr::label(UIStr::LabelKey::noResults, m_language));
    setShown(m_noResults, ParagraphCardModel::showsNoResults(m_paragraph));
    m_title->setText(m_paragraph.title);
    // Labels let mouse events through so that press and release reach the HeaderButton. This runs
    // on each refresh because badges made above need it too.
    for (QWidget *child : m_header->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Runs once, from setExpanded. The labels are created empty; refreshBody fills them here and again
// after later updates.
void ParagraphCardView::buildBody()
{
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("paragraphBody"));
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 8);
    body->setSpacing(10);
    body->addWidget(factsui::divider(m_body));

    auto *source = new QWidget(m_body);
    auto *sourceColumn = new QVBoxLayout(source);
    sourceColumn->setContentsMargins(10, 0, 10, 0);
    sourceColumn->setSpacing(4);
    m_sourceLine = label({}, 10, QFont::DemiBold, secondary(), source);
    m_sourceLine->setObjectName(QStringLiteral("paragraphSourceLine"));
    sourceColumn->addWidget(m_sourceLine);
    m_content = wrappedLabel({}, 12, QFont::Normal, factsui::primaryText(), source);
    m_content->setObjectName(QStringLiteral("paragraphContent"));
    // Lets the user mark and copy the text; it lies outside the header, so a click here doesn't
    // toggle the card.
    m_content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sourceColumn->addWidget(m_content);
    body->addWidget(source);

    m_noMatches = wrappedLabel({}, 11, QFont::Normal, secondary(), m_body);
    m_noMatches->setObjectName(QStringLiteral("noParasFound"));
    m_noMatchesInset = inset(m_noMatches, m_body);
    body->addWidget(m_noMatchesInset);
    m_matchesDivider = factsui::divider(m_body);
    body->addWidget(m_matchesDivider);
    body->addWidget(buildMatches());
    // followMatches needs the two column pointers set by buildMatches, and refreshBody needs all
    // the labels to exist, so neither call can move up.
    followMatches();
    refreshBody();
    m_column->addWidget(m_body);
    m_body->show();
}

// The equivalents: the heading, the international-law group (its heading, its rows, a divider)
// and the other rows. Each group of rows follows its model.
QWidget *ParagraphCardView::buildMatches()
{
    m_matches = new QWidget(m_body);
    m_matches->setObjectName(QStringLiteral("matchesSection"));
    auto *matchColumn = new QVBoxLayout(m_matches);
    matchColumn->setContentsMargins(0, 0, 0, 0);
    matchColumn->setSpacing(8);
    m_matchesHeading = label({}, 10, QFont::DemiBold, secondary(), m_matches);
    m_matchesHeading->setObjectName(QStringLiteral("matchesHeading"));
    matchColumn->addWidget(inset(m_matchesHeading, m_matches));

    m_internationalGroup = new QWidget(m_matches);
    m_internationalGroup->setObjectName(QStringLiteral("internationalGroup"));
    auto *groupColumn = new QVBoxLayout(m_internationalGroup);
    groupColumn->setContentsMargins(0, 0, 0, 0);
    groupColumn->setSpacing(6);
    m_internationalHeading = label({}, 10, QFont::DemiBold, SystemColors::purple(), m_internationalGroup);
    m_internationalHeading->setObjectName(QStringLiteral("internationalHeading"));
    groupColumn->addWidget(inset(m_internationalHeading, m_internationalGroup));
    matchColumn->addWidget(m_internationalGroup);
    m_internationalDivider = inset(factsui::divider(m_matches), m_matches);
    matchColumn->addWidget(m_internationalDivider);

    // The rows come in once the section stands in the card (followMatches).
    m_groupColumn = groupColumn;
    m_matchColumn = matchColumn;
    return m_matches;
}

void ParagraphCardView::followMatches()
{
    // The function given builds a row from the record in the model and reads m_mode at that
    // moment, which is why rebuild() after a change of position gives new colours. The 1 matches
    // the heading that already fills index 0 of the group column.
    m_internationalRows = new ModelRowLayout(
        m_internationalMatches, m_groupColumn,
        [this](const QModelIndex &index) {
            return matchRow(index.data(JurisdictionMatchListModel::RecordRole).value<JurisdictionMatch>(), true,
                            ParagraphCardModel::positionColor(m_mode), m_internationalGroup);
        },
        this, 1, true);
    // The 3 matches the three widgets ahead of these rows in the column: heading, group and
    // divider. Keep it in step when a fixed widget is added above.
    m_otherRows = new ModelRowLayout(
        m_otherMatches, m_matchColumn,
        [this](const QModelIndex &index) {
            return matchRow(index.data(JurisdictionMatchListModel::RecordRole).value<JurisdictionMatch>(), false,
                            ParagraphCardModel::positionColor(m_mode), m_matches);
        },
        this, 3, true);
}

void ParagraphCardView::refreshBody()
{
    m_sourceLine->setText(ParagraphCardModel::sourceLine(m_language, m_paragraph.jurisdiction));
    m_content->setText(m_paragraph.content);
    const bool showsMatches = ParagraphCardModel::showsMatches(m_paragraph);
    m_noMatches->setText(UIStr::label(UIStr::LabelKey::noParasFound, m_language));
    // Either the no-matches line is shown or the divider with the matches, never both.
    setShown(m_noMatchesInset, !showsMatches);
    setShown(m_matchesDivider, showsMatches);
    setShown(m_matches, showsMatches);
    m_matchesHeading->setText(UIStr::label(ParagraphCardModel::matchesHeading(m_mode), m_language));
    styleLabel(m_matchesHeading, 10, QFont::DemiBold, ParagraphCardModel::positionColor(m_mode));
    m_internationalHeading->setText(UIStr::label(UIStr::LabelKey::internationalLawLabel, m_language));
    // Reads the model, so the models must hold the new paragraph before refreshBody runs; update()
    // keeps that order. With no international rows, the group's heading and divider go too.
    const bool international = m_internationalMatches->rowCount() > 0;
    setShown(m_internationalGroup, international);
    setShown(m_internationalDivider, international);
}

void ParagraphCardView::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_chevron->setPixmap(factsui::tintedSymbol(expanded ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down"),
                                               11, secondary()));
    m_header->setAccessibleName((expanded ? QStringLiteral("▲ ") : QStringLiteral("▼ ")) + m_paragraph.code);
    if (!expanded) {
        if (m_body)
            m_body->hide();
        return;
    }
    if (!m_body)
        buildBody();
    m_body->show();
    if (Animations::enabled()) {
        auto *grow = new QPropertyAnimation(m_body, "maximumHeight", m_body);
        grow->setDuration(200);
        grow->setEasingCurve(QEasingCurve::InOutQuad);
        grow->setStartValue(0);
        // The target is the body's preferred height, measured after show() and kept at 1 or more.
        grow->setEndValue(qMax(1, m_body->sizeHint().height()));
        QPointer<QWidget> body = m_body;
        // The height limit is lifted at the end; otherwise the body would stay cut at the measured
        // height when an update brings longer text or more rows.
        connect(grow, &QPropertyAnimation::finished, this, [body] {
            if (body)
                body->setMaximumHeight(QWIDGETSIZE_MAX);
        });
        grow->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void ParagraphCardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderColor(), 1));
    painter.setBrush(windowBackground());
    // A one-pixel pen is centred on its path, so moving the path in by half a pixel keeps the
    // whole line inside the widget: for a width of 300 the path runs from 0.5 to 299.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
}

}  // namespace pvx

#include "moc_ParagraphCardView.cpp"

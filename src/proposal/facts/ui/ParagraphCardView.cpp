#include "proposal/facts/ui/ParagraphCardView.h"

#include "common/Animations.h"
#include "common/SystemColors.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"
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
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleDescription(QStringLiteral("toggle"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }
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

QLabel *badge(const QString &text, QFont::Weight weight, const QColor &color, const QColor &fill, QWidget *parent)
{
    QLabel *l = label(text, 9, weight, color, parent);
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; padding: 2px 5px; }")
                         .arg(css(color), css(fill)));
    return l;
}

QLabel *wrapped(const QString &text, double size, QFont::Weight weight, const QColor &color, QWidget *parent)
{
    QLabel *l = label(text, size, weight, color, parent);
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
                               css(international ? SystemColors::purple() : color, 0.05), {}, 6, holder);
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
    lines->addWidget(wrapped(match.title, 11, QFont::Normal, secondary(), row));
    lines->addWidget(wrapped(match.content, 11, QFont::Normal, factsui::primaryText(), row));
    outer->addWidget(row);
    return holder;
}

QWidget *inset(QWidget *child, QWidget *parent)
{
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
    m_column = new QVBoxLayout(this);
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
    m_checkbox->setChecked(paragraph.isSelected);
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

    buildHeaderLines();
    setExpanded(false);
}

void ParagraphCardView::update(const ExtractedLegalParagraph &paragraph, LegalPositionMode positionMode,
                               AppLanguage language)
{
    // The selection alone changes only the checkbox and the outline.
    ExtractedLegalParagraph sameSelection = paragraph;
    sameSelection.isSelected = m_paragraph.isSelected;
    const bool contentChanged =
        sameSelection.toJson() != m_paragraph.toJson() || positionMode != m_mode || language != m_language;
    m_paragraph = paragraph;
    m_mode = positionMode;
    m_language = language;
    if (m_checkbox->isChecked() != paragraph.isSelected) {
        const QSignalBlocker block(m_checkbox);
        m_checkbox->setChecked(paragraph.isSelected);
    }
    if (contentChanged) {
        buildHeaderLines();
        if (m_body) {
            delete m_body;
            if (m_expanded)
                buildBody();
        }
    }
    QWidget::update();
}

QStringList ParagraphCardView::badgeTexts() const
{
    QStringList texts;
    for (const QLabel *l : m_badges)
        texts.append(l->text());
    return texts;
}

QColor ParagraphCardView::borderColor() const
{
    return ParagraphCardModel::borderColor(m_paragraph.isSelected, m_mode);
}

void ParagraphCardView::buildHeaderLines()
{
    while (QLayoutItem *item = m_lines->takeAt(0)) {
        if (QLayout *layout = item->layout()) {
            while (QLayoutItem *inner = layout->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
        delete item;
    }
    m_badges.clear();
    const QColor position = ParagraphCardModel::positionColor(m_mode);

    auto *first = new QHBoxLayout;
    first->setSpacing(5);
    QLabel *code = label(m_paragraph.code, 12, QFont::Bold, factsui::primaryText(), m_header);
    code->setObjectName(QStringLiteral("paragraphCode"));
    code->setTextFormat(Qt::PlainText);
    first->addWidget(code);
    m_jurisdiction = badge(ParagraphCardModel::shortCode(m_paragraph.jurisdiction), QFont::Normal, secondary(),
                           Style::scaledAlpha(secondary(), 0.12 / 0.6), m_header);
    m_jurisdiction->setObjectName(QStringLiteral("jurisdictionBadge"));
    first->addWidget(m_jurisdiction);
    for (const QString &key : ParagraphCardModel::badgeCodes(m_paragraph)) {
        QLabel *b = badge(key, QFont::DemiBold, position, Style::scaledAlpha(position, 0.15), m_header);
        b->setObjectName(QStringLiteral("matchBadge"));
        m_badges.append(b);
        first->addWidget(b);
    }
    if (ParagraphCardModel::showsNoResults(m_paragraph)) {
        QLabel *none = badge(UIStr::label(UIStr::LabelKey::noResults, m_language), QFont::Normal, secondary(),
                             Style::scaledAlpha(secondary(), 0.08 / 0.6), m_header);
        none->setObjectName(QStringLiteral("noResultsBadge"));
        m_badges.append(none);
        first->addWidget(none);
    }
    first->addStretch();
    m_lines->addLayout(first);
    for (QWidget *w : {static_cast<QWidget *>(code), static_cast<QWidget *>(m_jurisdiction)})
        w->show();
    for (QLabel *b : std::as_const(m_badges))
        b->show();
    QLabel *title = wrapped(m_paragraph.title, 11, QFont::Normal, secondary(), m_header);
    title->setObjectName(QStringLiteral("paragraphTitle"));
    m_lines->addWidget(title);
    title->show();
    for (QWidget *child : m_header->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ParagraphCardView::buildBody()
{
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("paragraphBody"));
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 8);
    body->setSpacing(10);
    body->addWidget(factsui::divider(m_body));

    const QColor position = ParagraphCardModel::positionColor(m_mode);
    auto *source = new QWidget(m_body);
    auto *sourceColumn = new QVBoxLayout(source);
    sourceColumn->setContentsMargins(10, 0, 10, 0);
    sourceColumn->setSpacing(4);
    QLabel *sourceLine = label(ParagraphCardModel::sourceLine(m_language, m_paragraph.jurisdiction), 10,
                               QFont::DemiBold, secondary(), source);
    sourceLine->setObjectName(QStringLiteral("paragraphSourceLine"));
    sourceColumn->addWidget(sourceLine);
    QLabel *content = wrapped(m_paragraph.content, 12, QFont::Normal, factsui::primaryText(), source);
    content->setObjectName(QStringLiteral("paragraphContent"));
    content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sourceColumn->addWidget(content);
    body->addWidget(source);

    if (!ParagraphCardModel::showsMatches(m_paragraph)) {
        QLabel *none =
            wrapped(UIStr::label(UIStr::LabelKey::noParasFound, m_language), 11, QFont::Normal, secondary(), m_body);
        none->setObjectName(QStringLiteral("noParasFound"));
        body->addWidget(inset(none, m_body));
    } else {
        body->addWidget(factsui::divider(m_body));
        auto *matches = new QWidget(m_body);
        matches->setObjectName(QStringLiteral("matchesSection"));
        auto *matchColumn = new QVBoxLayout(matches);
        matchColumn->setContentsMargins(0, 0, 0, 0);
        matchColumn->setSpacing(8);
        QLabel *heading = label(UIStr::label(ParagraphCardModel::matchesHeading(m_mode), m_language), 10,
                                QFont::DemiBold, position, matches);
        heading->setObjectName(QStringLiteral("matchesHeading"));
        matchColumn->addWidget(inset(heading, matches));
        const QList<JurisdictionMatch> international = ParagraphCardModel::internationalMatches(m_paragraph);
        if (!international.isEmpty()) {
            auto *group = new QWidget(matches);
            group->setObjectName(QStringLiteral("internationalGroup"));
            auto *groupColumn = new QVBoxLayout(group);
            groupColumn->setContentsMargins(0, 0, 0, 0);
            groupColumn->setSpacing(6);
            QLabel *groupHeading = label(UIStr::label(UIStr::LabelKey::internationalLawLabel, m_language), 10,
                                         QFont::DemiBold, SystemColors::purple(), group);
            groupHeading->setObjectName(QStringLiteral("internationalHeading"));
            groupColumn->addWidget(inset(groupHeading, group));
            for (const JurisdictionMatch &match : international)
                groupColumn->addWidget(matchRow(match, true, position, group));
            matchColumn->addWidget(group);
            matchColumn->addWidget(inset(factsui::divider(matches), matches));
        }
        for (const JurisdictionMatch &match : ParagraphCardModel::otherMatches(m_paragraph))
            matchColumn->addWidget(matchRow(match, false, position, matches));
        body->addWidget(matches);
    }
    m_column->addWidget(m_body);
    m_body->show();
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
        grow->setEndValue(qMax(1, m_body->sizeHint().height()));
        QPointer<QWidget> body = m_body;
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
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
}

}  // namespace pvx

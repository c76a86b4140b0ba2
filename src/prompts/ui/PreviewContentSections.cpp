// The bundle preview's expandable lists: the module rows, the global prompts and each prompt's row.
#include "prompts/ui/PreviewContentView.h"

#include "prompts/ui/PreviewContentParts.h"

#include "common/Animations.h"
#include "common/SystemColors.h"
#include "common/ui/CardKit.h"
#include "common/ui/ModelRowLayout.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"
#include "prompts/PromptChangeListModel.h"
#include "prompts/PromptManager.h"
#include "prompts/PromptScreenTexts.h"
#include "prompts/ui/PromptCapsule.h"
#include "prompts/ui/PromptRowButton.h"
#include "prompts/ui/PromptStyle.h"
#include "prompts/ui/PromptSurface.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pvx {

// The prompt screens' drawing pieces.
namespace Look = PromptStyle;

using namespace previewparts;

// Each moduleRow call also registers a Section in m_sections, so building the list is what makes
// its rows able to open. Rows follow the order of keys.
QWidget *PreviewContentView::moduleList(const QStringList &keys)
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(QStringLiteral("promptModuleCard"), 10, &layout);
    layout->addWidget(sectionHeader(QStringLiteral("rectangle.stack.fill"), SystemColors::purple(),
                                    PromptScreenTexts::text(Key::moduleListTitle, m_language)));
    for (const QString &key : keys)
        layout->addWidget(moduleRow(key));
    return frame;
}

// Builds the header of one module at once and leaves the prompts for later: the body comes from
// the section's makeBody when applyExpanded needs it. The new row is closed whatever
// m_expandedSections says, until applyExpanded runs for it.
QWidget *PreviewContentView::moduleRow(const QString &key)
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("promptModuleRow"));
    row->setProperty("moduleKey", key);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PromptSurface *header = Look::surface(QStringLiteral("promptModuleHeader"), Look::white(0.02), 7, row);
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout *line = nullptr;
    PromptRowButton *button = rowButton(QStringLiteral("promptModuleHeaderButton"), header, &line);
    button->setProperty("moduleKey", key);
    line->setContentsMargins(10, 8, 10, 8);
    line->setSpacing(8);
    line->addWidget(
        Look::symbol(QStringLiteral("folder.fill"), 10, Look::withAlpha(SystemColors::purple(), 0.7), button));
    QLabel *title = Look::text(m_content->moduleLabel(key), 11, QFont::Medium, Look::white(), button);
    title->setObjectName(QStringLiteral("promptModuleTitle"));
    // A title the case types do not know is the bundle's own key, which may be long.
    title->setMinimumWidth(0);
    // Ignored drops the label's width hint, so the title takes the width left by the badge and the
    // count and wraps there instead of widening the row.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title->setWordWrap(true);
    line->addWidget(title, 1);
    if (m_content->isNewModule(key)) {
        QLabel *badge = Look::capsule(PromptScreenTexts::text(Key::newBadge, m_language), 8, QFont::Bold,
                                      SystemColors::green(), Look::withAlpha(SystemColors::green(), 0.2), 5, 1, button);
        badge->setObjectName(QStringLiteral("promptModuleNewBadge"));
        line->addWidget(badge);
    }
    const int fields = m_content->moduleFieldCount(key);
    QLabel *count = Look::text(QString::number(fields) + QLatin1Char(' ') + UIStr::fieldCountUnit(m_language, fields),
                               9, QFont::Normal, Look::secondary(), button);
    count->setObjectName(QStringLiteral("promptModuleFieldCount"));
    line->addWidget(count);
    QLabel *chevron = Look::symbol(QStringLiteral("chevron.down"), 9, Look::secondary(), button);
    line->addWidget(chevron);
    // The chevron was the last label to add; labels added after this call would be missed.
    passClicksThrough(button);
    headerLayout->addWidget(button);
    layout->addWidget(header);
    connect(button, &PromptRowButton::clicked, this, [this, key] { toggleSection(key); });

    Section section;
    section.key = key;
    section.chevron = chevron;
    section.header = header;
    // The row's own layout is the host, so the body opens directly beneath this header.
    section.host = layout;
    // key is copied because the lambda runs after this method has returned. moduleItems is asked
    // at each opening, so the rows show what m_content holds then.
    section.makeBody = [this, key]() -> QWidget * {
        auto *body = new QWidget(this);
        body->setObjectName(QStringLiteral("promptModuleBody"));
        auto *rows = new QVBoxLayout(body);
        rows->setContentsMargins(10, 4, 10, 8);
        rows->setSpacing(6);
        followPromptRows(m_content->moduleItems(key), rows, body);
        return body;
    };
    m_sections.append(section);
    return row;
}

// Works like moduleRow for the global prompts, but the card itself is the host and no header
// surface is recorded, so applyExpanded changes only the chevron and the body.
QWidget *PreviewContentView::globalList(bool expanded, const QList<PreviewContent::PromptItem> &rows)
{
    Q_UNUSED(expanded);  // applied with the other sections once the column is built
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(QStringLiteral("promptGlobalCard"), 10, &layout);
    QHBoxLayout *line = nullptr;
    PromptRowButton *button = rowButton(QStringLiteral("promptGlobalHeaderButton"), frame, &line);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(Look::symbol(QStringLiteral("globe"), 11, Look::withAlpha(SystemColors::blue(), 0.8), button));
    line->addWidget(Look::text(PromptScreenTexts::globalListTitle(), 12, QFont::DemiBold, Look::white(), button));
    line->addStretch(1);
    QLabel *count =
        Look::text(QString::number(rows.size()) + QLatin1Char(' ') + UIStr::promptCountUnit(m_language, rows.size()), 9,
                   QFont::Normal, Look::secondary(), button);
    count->setObjectName(QStringLiteral("promptGlobalCount"));
    line->addWidget(count);
    QLabel *chevron = Look::symbol(QStringLiteral("chevron.down"), 9, Look::secondary(), button);
    line->addWidget(chevron);
    passClicksThrough(button);
    layout->addWidget(button);
    connect(button, &PromptRowButton::clicked, this, [this] { toggleSection(PreviewContent::globalSectionKey()); });

    Section section;
    section.key = PreviewContent::globalSectionKey();
    section.chevron = chevron;
    section.host = layout;
    // rows is captured by value: unlike a module's body, a reopened list shows the rows given when
    // the card was built.
    section.makeBody = [this, rows]() -> QWidget * {
        auto *body = new QWidget(this);
        body->setObjectName(QStringLiteral("promptGlobalBody"));
        auto *list = new QVBoxLayout(body);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(10);
        followPromptRows(rows, list, body);
        return body;
    };
    m_sections.append(section);
    return frame;
}

// A section's prompt changes as a list model that the body owns, one row widget per prompt.
void PreviewContentView::followPromptRows(const QList<PreviewContent::PromptItem> &items, QVBoxLayout *layout,
                                          QWidget *body)
{
    // The model is a child of the body, so closing the section frees it with the row widgets, and
    // the next opening makes a fresh one.
    auto *model = new PromptChangeListModel(body);
    model->setItems(items);
    new ModelRowLayout(
        model, layout,
        [this](const QModelIndex &index) {
            return promptRow(index.data(PromptChangeListModel::RecordRole).value<PreviewContent::PromptItem>());
        },
        body);
}

// Lays out one prompt: label, status badge and character count on the first line, the shortened
// preview below. An unchanged prompt gets no badge; a changed one is orange, and any other status
// is shown as new in green.
QWidget *PreviewContentView::promptRow(const PreviewContent::PromptItem &item)
{
    QFrame *row = Look::surface(QStringLiteral("promptRow"), Look::white(0.03), 6, this);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    QLabel *label = Look::text(item.label, 9, QFont::DemiBold, Look::secondary(), row, true);
    label->setObjectName(QStringLiteral("promptRowLabel"));
    header->addWidget(label);
    const Status status = item.status();
    if (status != Status::unchanged) {
        const bool changed = status == Status::changed;
        const QColor color = changed ? SystemColors::orange() : SystemColors::green();
        QLabel *badge = Look::capsule(PromptScreenTexts::text(changed ? Key::changedBadge : Key::newBadge, m_language),
                                      7, QFont::Bold, color, Look::withAlpha(color, 0.15), 4, 1, row);
        badge->setObjectName(QStringLiteral("promptRowStatus"));
        header->addWidget(badge);
    }
    header->addStretch(1);
    QLabel *count = Look::text(QString::number(item.characterCount()) + QLatin1Char(' ')
                                   + PromptScreenTexts::text(Key::charactersUnit, m_language),
                               8, QFont::Normal, Look::tertiary(), row);
    count->setObjectName(QStringLiteral("promptRowCount"));
    header->addWidget(count);
    layout->addLayout(header);
    QLabel *preview = Look::text(firstLines(item.preview()), 10, QFont::Normal, Look::white(0.65), row, true);
    preview->setObjectName(QStringLiteral("promptRowPreview"));
    preview->setWordWrap(true);
    // A little room above: the accents of capitals (Á, Ő) rise above the font's ascent.
    preview->setContentsMargins(0, 3, 0, 0);
    preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // firstLines counts only line breaks, so a long line that wraps could still take many rows.
    // The cap holds the label to about three: at a line spacing of 13 it is 3 * 13 + 8 = 47
    // pixels, where the 8 also covers the top margin of 3.
    preview->setMaximumHeight(previewLines * preview->fontMetrics().lineSpacing() + 8);
    layout->addWidget(preview);
    return row;
}

// remove returns true when the key was open, and the section is then closed; otherwise the key is
// inserted. The set must change before the loop, as applyExpanded reads the new state from it.
void PreviewContentView::toggleSection(const QString &key)
{
    if (!m_expandedSections.remove(key))
        m_expandedSections.insert(key);
    // A module keyed "__global__" opens and closes with the global list: one key, one state.
    for (Section &section : m_sections) {
        // The loop goes on after a match, so that each section with this key is updated.
        if (section.key == key)
            applyExpanded(section, true);
    }
}

// Brings one section in line with m_expandedSections: sets the chevron and header tint, then
// builds the body or removes it. Calling it again in the same state leaves the body alone, as
// section.body tells whether one is there.
void PreviewContentView::applyExpanded(Section &section, bool animated)
{
    const bool expanded = m_expandedSections.contains(section.key);
    if (section.chevron)
        Look::setSymbol(section.chevron, expanded ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down"), 9,
                        Look::secondary());
    if (section.header)
        section.header->setColor(Look::white(expanded ? 0.06 : 0.02));
    // A duration of 0, asked for by the caller or returned by Animations::duration, skips the
    // animation, and the body appears or goes at once.
    const int duration = animated ? Animations::duration(toggleMilliseconds) : 0;
    if (expanded && !section.body && section.host) {
        QWidget *body = section.makeBody();
        // addWidget makes the host's widget the body's parent, so a body dies with its row or
        // card.
        section.host->addWidget(body);
        section.body = body;
        if (duration > 0) {
            auto *animation = new QPropertyAnimation(body, "maximumHeight", body);
            animation->setDuration(duration);
            animation->setEasingCurve(QEasingCurve::InOutQuad);
            animation->setStartValue(0);
            animation->setEndValue(body->sizeHint().height());
            // The limit is lifted at the end; otherwise the body would stay at the height measured
            // at opening and cut off rows that grow when their text wraps anew.
            connect(animation, &QPropertyAnimation::finished, body,
                    [body] { body->setMaximumHeight(QWIDGETSIZE_MAX); });
            animation->start(QAbstractAnimation::DeleteWhenStopped);
        }
    } else if (!expanded && section.body) {
        QPointer<QWidget> body = section.body;
        // Cleared before the animation ends, so a click during the closing builds a new body
        // instead of reusing the one about to be deleted.
        section.body = nullptr;
        if (duration > 0) {
            auto *animation = new QPropertyAnimation(body, "maximumHeight", body);
            animation->setDuration(duration);
            animation->setEasingCurve(QEasingCurve::InOutQuad);
            // Starting from the current height lets a half-opened body shrink from where it
            // stands.
            animation->setStartValue(body->height());
            animation->setEndValue(0);
            connect(animation, &QPropertyAnimation::finished, body, [body] {
                if (body)
                    body->deleteLater();
            });
            animation->start(QAbstractAnimation::DeleteWhenStopped);
        } else {
            delete body.data();
        }
    }
}

}  // namespace pvx

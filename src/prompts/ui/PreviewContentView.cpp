#include "prompts/ui/PreviewContentView.h"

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

namespace {

using Key = PromptScreenTexts::Key;
using Status = PreviewContent::PromptItem::Status;

constexpr int toggleMilliseconds = 150;
constexpr int previewLines = 3;

// A button whose face is a row of labels: the labels let the clicks through to the button.
PromptRowButton *rowButton(const QString &name, QWidget *parent, QHBoxLayout **row)
{
    auto *button = new PromptRowButton(parent);
    button->setObjectName(name);
    *row = new QHBoxLayout(button);
    return button;
}

// A button shows "&" as a shortcut mark unless it is doubled ("Import & apply").
QString buttonText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void passClicksThrough(QWidget *widget)
{
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// At most three lines of a preview: later lines are dropped and the third ends in "…".
QString firstLines(const QString &preview)
{
    QStringList lines = preview.split(QLatin1Char('\n'));
    if (lines.size() <= previewLines)
        return preview;
    lines = lines.mid(0, previewLines);
    if (!lines.last().endsWith(QStringLiteral("…")))
        lines.last() += QStringLiteral("…");
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

PreviewContentView::PreviewContentView(PromptManager &manager, RemotePromptBundle bundle,
                                       PromptValidationResult validation, AppLanguage language,
                                       std::function<void()> dismissAction, QWidget *parent)
    : QWidget(parent), m_manager(manager), m_language(PromptScreenTexts::textLanguage(language)),
      m_dismissAction(std::move(dismissAction))
{
    setObjectName(QStringLiteral("promptPreviewContent"));
    m_content.emplace(std::move(bundle), std::move(validation), m_manager.activeBundle(), m_language);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    build();
}

void PreviewContentView::refresh()
{
    // Copied out first: emplace ends the old content before it makes the new one.
    RemotePromptBundle bundle = m_content->bundle();
    PromptValidationResult validation = m_content->validation();
    m_content.emplace(std::move(bundle), std::move(validation), m_manager.activeBundle(), m_language);
    const int scrolled = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    build();
    if (m_scroll)
        m_scroll->verticalScrollBar()->setValue(scrolled);
}

void PreviewContentView::setLanguage(AppLanguage language)
{
    m_language = PromptScreenTexts::textLanguage(language);
    refresh();
}

void PreviewContentView::build()
{
    m_sections.clear();
    // The old parts leave the tree at once but are deleted later: a rebuild can start inside a
    // click on one of them (an approval changes the bundle in force).
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    m_layout->addWidget(buildHeader());
    m_layout->addWidget(PromptStyle::divider(this));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("promptPreviewScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *column = new QWidget(m_scroll);
    column->setObjectName(QStringLiteral("promptPreviewColumn"));
    column->setStyleSheet(QStringLiteral("QWidget#promptPreviewColumn { background: transparent; }"));
    auto *cards = new QVBoxLayout(column);
    cards->setContentsMargins(20, 20, 20, 20);
    cards->setSpacing(16);
    if (!m_content->validation().issues.isEmpty())
        cards->addWidget(validationCard());
    cards->addWidget(informationCard());
    cards->addWidget(summaryCard());
    const QStringList keys = m_content->moduleKeys();
    if (!keys.isEmpty())
        cards->addWidget(moduleList(keys));
    if (m_content->hasGlobal())
        cards->addWidget(
            globalList(m_expandedSections.contains(PreviewContent::globalSectionKey()), m_content->globalRows()));
    cards->addStretch(1);
    m_scroll->setWidget(column);
    Style::setTransparent(m_scroll->viewport());
    m_layout->addWidget(m_scroll, 1);

    m_layout->addWidget(PromptStyle::divider(this));
    m_layout->addWidget(buildActionBar());
    for (Section &section : m_sections)
        applyExpanded(section, false);
}

QWidget *PreviewContentView::buildHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("promptPreviewHeader"));
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, appWindowBackground());
    header->setPalette(palette);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(20, 14, 20, 14);
    row->setSpacing(12);
    row->addWidget(PromptStyle::symbol(QStringLiteral("arrow.down.doc.fill"), 22, SystemColors::orange(), header));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(PromptStyle::text(PromptScreenTexts::text(Key::previewTitle, m_language), 16, QFont::DemiBold,
                                        PromptStyle::white(), header));
    QLabel *label =
        PromptStyle::text(m_content->bundle().displayLabel(), 12, QFont::Normal, PromptStyle::secondary(), header);
    label->setObjectName(QStringLiteral("promptPreviewBundleLabel"));
    label->setWordWrap(true);
    titles->addWidget(label);
    row->addLayout(titles, 1);
    const bool errors = m_content->hasErrors();
    const QColor color = errors ? SystemColors::red() : SystemColors::green();
    QLabel *badge =
        PromptStyle::capsule(PromptScreenTexts::text(errors ? Key::badgeErrors : Key::badgeValidated, m_language), 11,
                             QFont::DemiBold, color, PromptStyle::withAlpha(color, 0.12), 10, 4, header);
    badge->setObjectName(QStringLiteral("promptPreviewBadge"));
    row->addWidget(badge);
    return header;
}

QWidget *PreviewContentView::buildActionBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("promptPreviewActions"));
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, appWindowBackground());
    bar->setPalette(palette);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 12, 20, 12);
    row->setSpacing(12);

    auto *reject = new QPushButton(buttonText(PromptScreenTexts::text(Key::rejectButton, m_language)), bar);
    reject->setObjectName(QStringLiteral("promptImportRejectButton"));
    reject->setCursor(Qt::PointingHandCursor);
    reject->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 8px;"
                                         " padding: 8px 16px; }"
                                         "QPushButton:pressed { background: %3; }")
                              .arg(PromptStyle::css(PromptStyle::secondary()),
                                   PromptStyle::css(PromptStyle::white(0.06)),
                                   PromptStyle::css(PromptStyle::white(0.12))));
    connect(reject, &QPushButton::clicked, this, &PreviewContentView::reject);
    row->addWidget(reject);
    row->addStretch(1);

    const bool errors = m_content->hasErrors();
    if (errors) {
        auto *notice = new QWidget(bar);
        notice->setObjectName(QStringLiteral("promptImportNotice"));
        auto *noticeRow = new QHBoxLayout(notice);
        noticeRow->setContentsMargins(0, 0, 0, 0);
        noticeRow->setSpacing(4);
        noticeRow->addWidget(PromptStyle::symbol(QStringLiteral("xmark.circle"), 11, SystemColors::red(), notice));
        QLabel *text = PromptStyle::text(PromptScreenTexts::text(Key::invalidNotice, m_language), 11, QFont::Normal,
                                         SystemColors::red(), notice);
        text->setObjectName(QStringLiteral("promptImportNoticeText"));
        noticeRow->addWidget(text);
        row->addWidget(notice);
    }

    auto *import = new QPushButton(
        buttonText(PromptScreenTexts::text(errors ? Key::importButtonBlocked : Key::importButton, m_language)), bar);
    // The name predates the screen's wording; the main window's tests find the button by it.
    import->setObjectName(QStringLiteral("promptImportApproveButton"));
    import->setEnabled(!errors);
    import->setDefault(!errors);
    import->setCursor(Qt::PointingHandCursor);
    const QColor fill = errors ? PromptStyle::withAlpha(Qt::gray, 0.3) : SystemColors::orange();
    import->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 8px;"
                                         " padding: 8px 20px; font-weight: 600; }"
                                         "QPushButton:pressed { background: %2; }")
                              .arg(PromptStyle::css(fill), PromptStyle::css(fill.darker(115))));
    connect(import, &QPushButton::clicked, this, &PreviewContentView::importBundle);
    row->addWidget(import);
    return bar;
}

QFrame *PreviewContentView::card(const QString &name, int spacing, QVBoxLayout **layout)
{
    QFrame *frame = PromptStyle::surface(name, PromptStyle::white(0.04), 10, this);
    *layout = new QVBoxLayout(frame);
    (*layout)->setContentsMargins(14, 14, 14, 14);
    (*layout)->setSpacing(spacing);
    return frame;
}

QWidget *PreviewContentView::sectionHeader(const QString &symbol, const QColor &color, const QString &title)
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(PromptStyle::symbol(symbol, 11, color, header));
    row->addWidget(PromptStyle::text(title, 12, QFont::DemiBold, PromptStyle::white(), header));
    row->addStretch(1);
    return header;
}

QWidget *PreviewContentView::validationCard()
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(QStringLiteral("promptValidationCard"), 8, &layout);
    const bool errors = m_content->hasErrors();
    layout->addWidget(sectionHeader(QStringLiteral("checkmark.shield.fill"),
                                    errors ? SystemColors::red() : SystemColors::green(),
                                    PromptScreenTexts::text(Key::validationTitle, m_language)));
    for (const PromptValidationIssue &issue : m_content->validation().issues) {
        const bool error = issue.severity == PromptValidationIssue::Severity::error;
        const QColor color = error ? SystemColors::red() : SystemColors::orange();
        QFrame *row =
            PromptStyle::surface(QStringLiteral("promptIssueRow"), PromptStyle::withAlpha(color, 0.08), 8, frame);
        row->setProperty("severity", error ? QStringLiteral("error") : QStringLiteral("warning"));
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(10, 10, 10, 10);
        rowLayout->setSpacing(8);
        rowLayout->addWidget(PromptStyle::symbol(error ? QStringLiteral("xmark.circle.fill")
                                                       : QStringLiteral("exclamationmark.triangle.fill"),
                                                 12, color, row),
                             0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel *field = PromptStyle::text(issue.field, 10, QFont::DemiBold, PromptStyle::secondary(), row, true);
        field->setWordWrap(true);
        texts->addWidget(field);
        QLabel *message = PromptStyle::text(issue.message, 11, QFont::Normal, PromptStyle::white(), row);
        message->setObjectName(QStringLiteral("promptIssueMessage"));
        message->setWordWrap(true);
        texts->addWidget(message);
        rowLayout->addLayout(texts, 1);
        layout->addWidget(row);
    }
    return frame;
}

QWidget *PreviewContentView::informationCard()
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(QStringLiteral("promptInfoCard"), 10, &layout);
    layout->addWidget(sectionHeader(QStringLiteral("info.circle.fill"), SystemColors::blue(),
                                    PromptScreenTexts::text(Key::infoTitle, m_language)));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, 10);
    grid->setColumnMinimumWidth(1, 10);
    const QList<PreviewContent::InfoCell> cells = m_content->infoCells();
    for (int i = 0; i < cells.size(); ++i) {
        auto *cell = new QWidget(frame);
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->setSpacing(3);
        cellLayout->addWidget(PromptStyle::text(cells[i].caption, 9, QFont::DemiBold, PromptStyle::secondary(), cell));
        auto *valueRow = new QHBoxLayout;
        valueRow->setSpacing(4);
        QLabel *value = PromptStyle::text(cells[i].value, 11, QFont::Normal, PromptStyle::white(), cell, true);
        value->setObjectName(QStringLiteral("promptInfoValue%1").arg(i));
        value->setWordWrap(true);
        valueRow->addWidget(value);
        if (cells[i].newBadge) {
            QLabel *badge =
                PromptStyle::capsule(PromptScreenTexts::newVersionBadge(), 8, QFont::Bold, SystemColors::green(),
                                     PromptStyle::withAlpha(SystemColors::green(), 0.2), 5, 1, cell);
            badge->setObjectName(QStringLiteral("promptNewVersionBadge"));
            valueRow->addWidget(badge, 0, Qt::AlignVCenter);
        }
        valueRow->addStretch(1);
        cellLayout->addLayout(valueRow);
        cellLayout->addStretch(1);
        grid->addWidget(cell, i / 2, i % 2);
    }
    layout->addLayout(grid);
    if (m_content->bundle().releaseNotes) {
        auto *notes = new QVBoxLayout;
        notes->setSpacing(3);
        notes->addWidget(
            PromptStyle::text(PromptScreenTexts::notesCaption(), 9, QFont::DemiBold, PromptStyle::secondary(), frame));
        QLabel *text =
            PromptStyle::text(*m_content->bundle().releaseNotes, 11, QFont::Normal, PromptStyle::white(), frame, true);
        text->setObjectName(QStringLiteral("promptReleaseNotes"));
        text->setWordWrap(true);
        notes->addWidget(text);
        layout->addLayout(notes);
    }
    return frame;
}

QWidget *PreviewContentView::summaryCard()
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(QStringLiteral("promptSummaryCard"), 10, &layout);
    layout->addWidget(sectionHeader(QStringLiteral("arrow.left.arrow.right"), SystemColors::orange(),
                                    PromptScreenTexts::text(Key::summaryTitle, m_language)));
    layout->addWidget(
        summaryChips(m_content->newModuleKeys(), m_content->existingModuleKeys(), m_content->hasGlobal()));
    return frame;
}

QWidget *PreviewContentView::summaryChips(const QStringList &newKeys, const QStringList &existingKeys, bool hasGlobal)
{
    auto *chips = new QWidget(this);
    chips->setObjectName(QStringLiteral("promptSummaryChips"));
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(
        countChip(int(newKeys.size()), SystemColors::green(), PromptScreenTexts::text(Key::chipNewModule, m_language)));
    row->addWidget(countChip(int(existingKeys.size()), SystemColors::orange(),
                             PromptScreenTexts::text(Key::chipUpdatedModule, m_language)));
    row->addWidget(
        countChip(hasGlobal ? 1 : 0, SystemColors::blue(), PromptScreenTexts::text(Key::chipGlobalPrompt, m_language)));
    return chips;
}

QWidget *PreviewContentView::countChip(int count, const QColor &color, const QString &label)
{
    const bool some = count >= 1;
    QFrame *chip = PromptStyle::surface(QStringLiteral("promptCountChip"),
                                        some ? PromptStyle::withAlpha(color, 0.08) : PromptStyle::white(0.02), 8, this);
    chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(chip);
    layout->setContentsMargins(4, 10, 4, 10);
    layout->setSpacing(4);
    QLabel *number =
        PromptStyle::text(QString::number(count), 22, QFont::Bold, some ? color : PromptStyle::secondary(), chip);
    number->setObjectName(QStringLiteral("promptCountChipNumber"));
    number->setAlignment(Qt::AlignCenter);
    layout->addWidget(number);
    QLabel *caption = PromptStyle::text(label, 10, QFont::Normal, PromptStyle::secondary(), chip);
    caption->setObjectName(QStringLiteral("promptCountChipLabel"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    layout->addWidget(caption);
    return chip;
}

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

QWidget *PreviewContentView::moduleRow(const QString &key)
{
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("promptModuleRow"));
    row->setProperty("moduleKey", key);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PromptSurface *header =
        PromptStyle::surface(QStringLiteral("promptModuleHeader"), PromptStyle::white(0.02), 7, row);
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout *line = nullptr;
    PromptRowButton *button = rowButton(QStringLiteral("promptModuleHeaderButton"), header, &line);
    button->setProperty("moduleKey", key);
    line->setContentsMargins(10, 8, 10, 8);
    line->setSpacing(8);
    line->addWidget(PromptStyle::symbol(QStringLiteral("folder.fill"), 10,
                                        PromptStyle::withAlpha(SystemColors::purple(), 0.7), button));
    QLabel *title = PromptStyle::text(m_content->moduleLabel(key), 11, QFont::Medium, PromptStyle::white(), button);
    title->setObjectName(QStringLiteral("promptModuleTitle"));
    // A title the case types do not know is the bundle's own key, which may be long.
    title->setMinimumWidth(0);
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title->setWordWrap(true);
    line->addWidget(title, 1);
    if (m_content->isNewModule(key)) {
        QLabel *badge = PromptStyle::capsule(PromptScreenTexts::text(Key::newBadge, m_language), 8, QFont::Bold,
                                             SystemColors::green(), PromptStyle::withAlpha(SystemColors::green(), 0.2),
                                             5, 1, button);
        badge->setObjectName(QStringLiteral("promptModuleNewBadge"));
        line->addWidget(badge);
    }
    const int fields = m_content->moduleFieldCount(key);
    QLabel *count =
        PromptStyle::text(QString::number(fields) + QLatin1Char(' ') + UIStr::fieldCountUnit(m_language, fields), 9,
                          QFont::Normal, PromptStyle::secondary(), button);
    count->setObjectName(QStringLiteral("promptModuleFieldCount"));
    line->addWidget(count);
    QLabel *chevron = PromptStyle::symbol(QStringLiteral("chevron.down"), 9, PromptStyle::secondary(), button);
    line->addWidget(chevron);
    passClicksThrough(button);
    headerLayout->addWidget(button);
    layout->addWidget(header);
    connect(button, &PromptRowButton::clicked, this, [this, key] { toggleSection(key); });

    Section section;
    section.key = key;
    section.chevron = chevron;
    section.header = header;
    section.host = layout;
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

QWidget *PreviewContentView::globalList(bool expanded, const QList<PreviewContent::PromptItem> &rows)
{
    Q_UNUSED(expanded);  // applied with the other sections once the column is built
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(QStringLiteral("promptGlobalCard"), 10, &layout);
    QHBoxLayout *line = nullptr;
    PromptRowButton *button = rowButton(QStringLiteral("promptGlobalHeaderButton"), frame, &line);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(
        PromptStyle::symbol(QStringLiteral("globe"), 11, PromptStyle::withAlpha(SystemColors::blue(), 0.8), button));
    line->addWidget(
        PromptStyle::text(PromptScreenTexts::globalListTitle(), 12, QFont::DemiBold, PromptStyle::white(), button));
    line->addStretch(1);
    QLabel *count = PromptStyle::text(QString::number(rows.size()) + QLatin1Char(' ')
                                          + UIStr::promptCountUnit(m_language, rows.size()),
                                      9, QFont::Normal, PromptStyle::secondary(), button);
    count->setObjectName(QStringLiteral("promptGlobalCount"));
    line->addWidget(count);
    QLabel *chevron = PromptStyle::symbol(QStringLiteral("chevron.down"), 9, PromptStyle::secondary(), button);
    line->addWidget(chevron);
    passClicksThrough(button);
    layout->addWidget(button);
    connect(button, &PromptRowButton::clicked, this, [this] { toggleSection(PreviewContent::globalSectionKey()); });

    Section section;
    section.key = PreviewContent::globalSectionKey();
    section.chevron = chevron;
    section.host = layout;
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
    auto *model = new PromptChangeListModel(body);
    model->setItems(items);
    new ModelRowLayout(
        model, layout,
        [this](const QModelIndex &index) {
            return promptRow(index.data(PromptChangeListModel::RecordRole).value<PreviewContent::PromptItem>());
        },
        body);
}

QWidget *PreviewContentView::promptRow(const PreviewContent::PromptItem &item)
{
    QFrame *row = PromptStyle::surface(QStringLiteral("promptRow"), PromptStyle::white(0.03), 6, this);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    QLabel *label = PromptStyle::text(item.label, 9, QFont::DemiBold, PromptStyle::secondary(), row, true);
    label->setObjectName(QStringLiteral("promptRowLabel"));
    header->addWidget(label);
    const Status status = item.status();
    if (status != Status::unchanged) {
        const bool changed = status == Status::changed;
        const QColor color = changed ? SystemColors::orange() : SystemColors::green();
        QLabel *badge =
            PromptStyle::capsule(PromptScreenTexts::text(changed ? Key::changedBadge : Key::newBadge, m_language), 7,
                                 QFont::Bold, color, PromptStyle::withAlpha(color, 0.15), 4, 1, row);
        badge->setObjectName(QStringLiteral("promptRowStatus"));
        header->addWidget(badge);
    }
    header->addStretch(1);
    QLabel *count = PromptStyle::text(QString::number(item.characterCount()) + QLatin1Char(' ')
                                          + PromptScreenTexts::text(Key::charactersUnit, m_language),
                                      8, QFont::Normal, PromptStyle::tertiary(), row);
    count->setObjectName(QStringLiteral("promptRowCount"));
    header->addWidget(count);
    layout->addLayout(header);
    QLabel *preview =
        PromptStyle::text(firstLines(item.preview()), 10, QFont::Normal, PromptStyle::white(0.65), row, true);
    preview->setObjectName(QStringLiteral("promptRowPreview"));
    preview->setWordWrap(true);
    // A little room above: the accents of capitals (Á, Ő) rise above the font's ascent.
    preview->setContentsMargins(0, 3, 0, 0);
    preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    preview->setMaximumHeight(previewLines * preview->fontMetrics().lineSpacing() + 8);
    layout->addWidget(preview);
    return row;
}

void PreviewContentView::toggleSection(const QString &key)
{
    if (!m_expandedSections.remove(key))
        m_expandedSections.insert(key);
    // A module keyed "__global__" opens and closes with the global list: one key, one state.
    for (Section &section : m_sections) {
        if (section.key == key)
            applyExpanded(section, true);
    }
}

void PreviewContentView::applyExpanded(Section &section, bool animated)
{
    const bool expanded = m_expandedSections.contains(section.key);
    if (section.chevron)
        PromptStyle::setSymbol(section.chevron,
                               expanded ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down"), 9,
                               PromptStyle::secondary());
    if (section.header)
        section.header->setColor(PromptStyle::white(expanded ? 0.06 : 0.02));
    const int duration = animated ? Animations::duration(toggleMilliseconds) : 0;
    if (expanded && !section.body && section.host) {
        QWidget *body = section.makeBody();
        section.host->addWidget(body);
        section.body = body;
        if (duration > 0) {
            auto *animation = new QPropertyAnimation(body, "maximumHeight", body);
            animation->setDuration(duration);
            animation->setEasingCurve(QEasingCurve::InOutQuad);
            animation->setStartValue(0);
            animation->setEndValue(body->sizeHint().height());
            connect(animation, &QPropertyAnimation::finished, body,
                    [body] { body->setMaximumHeight(QWIDGETSIZE_MAX); });
            animation->start(QAbstractAnimation::DeleteWhenStopped);
        }
    } else if (!expanded && section.body) {
        QPointer<QWidget> body = section.body;
        section.body = nullptr;
        if (duration > 0) {
            auto *animation = new QPropertyAnimation(body, "maximumHeight", body);
            animation->setDuration(duration);
            animation->setEasingCurve(QEasingCurve::InOutQuad);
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

void PreviewContentView::reject()
{
    // Copied first: the manager's call ends the presentation, which may take this view with it.
    const std::function<void()> dismiss = m_dismissAction;
    m_manager.rejectPendingBundle();
    if (dismiss)
        dismiss();
}

void PreviewContentView::importBundle()
{
    if (m_content->hasErrors())
        return;
    const std::function<void()> dismiss = m_dismissAction;
    m_manager.approvePendingBundle();
    if (dismiss)
        dismiss();
}

}  // namespace pvx

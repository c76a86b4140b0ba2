/*
 * Creates the panel's widgets once and afterwards refills them from the prompt manager, which
 * holds the real state. Manager signals lead to refresh, refreshFetching or presentPreview, while
 * the history rows come from a model through a row layout that calls historyRow. The button
 * handlers change nothing on screen except the refusal box: they clear it, call the manager and
 * leave the redraw to its signals. The refusal is the one piece of state kept here besides the
 * language, because it arrives once with a signal and must survive later redraws.
 */
#include "prompts/ui/PromptVersionPanel.h"

#include "common/StartTask.h"
#include "common/SystemColors.h"
#include "common/ui/ModelRowLayout.h"
#include "prompts/PromptManager.h"
#include "prompts/PromptScreenTexts.h"
#include "prompts/PromptVersionHistoryModel.h"
#include "prompts/ui/PromptCapsule.h"
#include "prompts/ui/PromptImportPreviewPresenter.h"
#include "prompts/ui/PromptImportPreviewSheet.h"
#include "prompts/ui/PromptStyle.h"
#include "prompts/ui/PromptSurface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pvx {

// The prompt screens' drawing pieces.
namespace Look = PromptStyle;

namespace {

using Key = PromptScreenTexts::Key;

// A plain text button in a capsule of its colour.
QPushButton *capsuleButton(const QString &name, const QColor &textColor, const QColor &background, int pixels,
                           int horizontalPadding, int verticalPadding, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    // Set before the radius is worked out, since fontMetrics measures the font the button has at
    // that moment.
    button->setFont(Look::font(pixels, QFont::Medium));
    // Half of the text height plus both paddings gives round ends: a font 12 pixels high with a
    // padding of 4 makes (12 + 8) / 2 = 10.
    const int radius = (button->fontMetrics().height() + 2 * verticalPadding) / 2;
    // The pressed and disabled looks derive from the normal colours. A fill at opacity 0.07
    // doubles to 0.14 while pressed, capped at 1, and text at 0.85 drops to 0.425 while disabled.
    Style::setButtonLook(button,
                         {.text = textColor,
                          .fill = background,
                          .radius = radius,
                          .padding = QStringLiteral("%1px %2px").arg(verticalPadding).arg(horizontalPadding),
                          .pressedFill = Look::withAlpha(background, std::min(1.0, double(background.alphaF()) * 2)),
                          .disabledText = Look::withAlpha(textColor, textColor.alphaF() * 0.5)});
    return button;
}

}  // namespace

PromptVersionPanel::PromptVersionPanel(PromptManager &manager, AppLanguage language, QWidget *parent)
    : QWidget(parent), m_manager(manager), m_language(language)
{
    setObjectName(QStringLiteral("promptVersionPanel"));
    // Must come before the connections and the first refresh, because the slots use the widget
    // pointers without checking them for null.
    build();

    for (auto signal : {&PromptManager::activeBundleChanged, &PromptManager::versionHistoryChanged,
                        &PromptManager::pinnedVersionChanged})
        connect(&m_manager, signal, this, &PromptVersionPanel::refresh);
    connect(&m_manager, &PromptManager::isFetchingChanged, this, &PromptVersionPanel::refreshFetching);
    connect(&m_manager, &PromptManager::pendingBundleChanged, this, &PromptVersionPanel::presentPreview);
    connect(&m_manager, &PromptManager::restoreRefused, this,
            [this](const RemotePromptBundle &bundle, const PromptValidationResult &validation) {
                // Only the label and the validation result are kept, which is all refreshRefusal
                // needs to draw the box again later, for example in another language.
                m_refusal = Refusal{bundle.displayLabel(), validation};
                refreshRefusal();
            });
    refresh();
    // A bundle may have been waiting since before this panel existed, and the connection above
    // reports only later changes.
    presentPreview();
}

void PromptVersionPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Look::withAlpha(SystemColors::orange(), 0.2), 1));
    painter.setBrush(Look::white(0.04));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

void PromptVersionPanel::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);

    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(Look::symbol(QStringLiteral("arrow.triangle.2.circlepath.doc.on.clipboard"), 11,
                                   Look::withAlpha(SystemColors::orange(), 0.8), this));
    m_title = Look::text(QString(), 11, QFont::DemiBold, Look::white(0.7), this);
    m_title->setObjectName(QStringLiteral("promptPanelTitle"));
    header->addWidget(m_title);
    header->addStretch(1);
    m_badge = Look::capsule(QString(), 9, QFont::Medium, SystemColors::green(), Look::white(0), 6, 2, this);
    // The capsule helper sets a proportional font, so the monospaced one has to be applied after
    // it.
    m_badge->setFont(Look::font(9, QFont::Medium, true));
    m_badge->setObjectName(QStringLiteral("promptVersionLabel"));
    header->addWidget(m_badge);
    layout->addLayout(header);

    m_history = new QWidget(this);
    m_history->setObjectName(QStringLiteral("promptHistory"));
    auto *historyLayout = new QVBoxLayout(m_history);
    historyLayout->setContentsMargins(0, 0, 0, 0);
    historyLayout->setSpacing(4);
    m_historyHeading = Look::text(QString(), 9, QFont::Normal, Look::secondary(), m_history);
    m_historyHeading->setObjectName(QStringLiteral("promptHistoryHeading"));
    historyLayout->addWidget(m_historyHeading);
    // One row per stored bundle after the heading; the section shows from two bundles on.
    m_historyModel = new PromptVersionHistoryModel(m_manager, this);
    m_historyRows = new ModelRowLayout(
        m_historyModel, historyLayout, [this](const QModelIndex &index) { return historyRow(index); }, this, 1);
    m_historyRows->setRowsChanged([this] { m_history->setVisible(m_historyModel->rowCount() >= 2); });
    layout->addWidget(m_history);

    m_refusalBox =
        Look::surface(QStringLiteral("promptRestoreRefusal"), Look::withAlpha(SystemColors::red(), 0.08), 8, this);
    m_refusalLayout = new QVBoxLayout(m_refusalBox);
    m_refusalLayout->setContentsMargins(8, 6, 8, 6);
    m_refusalLayout->setSpacing(3);
    layout->addWidget(m_refusalBox);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(6);
    m_checkButton =
        capsuleButton(QStringLiteral("promptCheckButton"), Look::white(0.85), Look::white(0.07), 10, 8, 4, this);
    // The button has no text of its own. Its face is this layout of symbol, spinner and label,
    // which lets the symbol and the spinner swap places during a fetch.
    auto *face = new QHBoxLayout(m_checkButton);
    face->setContentsMargins(8, 4, 8, 4);
    face->setSpacing(4);
    m_checkSymbol = Look::symbol(QStringLiteral("arrow.down.circle"), 10, Look::white(0.85), m_checkButton);
    face->addWidget(m_checkSymbol);
    m_checkSpinner = new QProgressBar(m_checkButton);
    m_checkSpinner->setObjectName(QStringLiteral("promptCheckSpinner"));
    // An empty range turns the bar into a busy indicator without a percentage.
    m_checkSpinner->setRange(0, 0);
    m_checkSpinner->setTextVisible(false);
    m_checkSpinner->setFixedSize(14, 4);
    face->addWidget(m_checkSpinner);
    m_checkText = Look::text(QString(), 10, QFont::Medium, Look::white(0.85), m_checkButton);
    m_checkText->setObjectName(QStringLiteral("promptCheckText"));
    face->addWidget(m_checkText);
    // Makes the mouse events over the three parts go straight to the button beneath them.
    for (QWidget *part : {static_cast<QWidget *>(m_checkSymbol), static_cast<QWidget *>(m_checkSpinner),
                          static_cast<QWidget *>(m_checkText)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_checkButton, &QPushButton::clicked, this, &PromptVersionPanel::checkForUpdate);
    actions->addWidget(m_checkButton);
    actions->addStretch(1);
    m_resumeButton = capsuleButton(QStringLiteral("promptResumeButton"), Look::withAlpha(SystemColors::blue(), 0.9),
                                   Look::withAlpha(SystemColors::blue(), 0.1), 10, 8, 4, this);
    connect(m_resumeButton, &QPushButton::clicked, this, &PromptVersionPanel::resumeAutoUpdate);
    actions->addWidget(m_resumeButton);
    layout->addLayout(actions);
}

void PromptVersionPanel::setLanguage(AppLanguage language)
{
    // Stored first, because refresh and the rebuilt history rows both read the language from this
    // field.
    m_language = language;
    refresh();
    // The restore buttons carry the language's word.
    m_historyRows->rebuild();
}

QString PromptVersionPanel::versionText() const
{
    return m_badge->text();
}

// Rewrites every text and colour outside the history rows, so it serves for a language change as
// well as for a manager signal. It leaves a stored refusal in place and only draws it again.
void PromptVersionPanel::refresh()
{
    m_title->setText(PromptScreenTexts::text(Key::panelTitle, m_language));
    const bool pinned = m_manager.pinnedVersion().has_value();
    const QColor badgeColor = pinned ? SystemColors::orange() : SystemColors::green();
    m_badge->setText(m_manager.activeVersionLabel(m_language));
    m_badge->setProperty("pinned", pinned);
    m_badge->setColors(badgeColor, Look::withAlpha(badgeColor, 0.12));
    m_resumeButton->setText(PromptScreenTexts::text(Key::resumeButton, m_language));
    m_resumeButton->setVisible(pinned);
    m_historyHeading->setText(PromptScreenTexts::text(Key::historyHeading, m_language));
    refreshRefusal();
    refreshFetching();
}

void PromptVersionPanel::refreshFetching()
{
    const bool fetching = m_manager.isFetching();
    m_checkButton->setEnabled(!fetching);
    m_checkSymbol->setVisible(!fetching);
    m_checkSpinner->setVisible(fetching);
    m_checkText->setText(PromptScreenTexts::text(fetching ? Key::checkButtonFetching : Key::checkButton, m_language));
    // Comes last, since the hint depends on which parts are visible and on the new text. The
    // button's own hint would not count them, as the parts are child widgets.
    m_checkButton->setMinimumSize(m_checkButton->layout()->sizeHint());
}

// Builds the widget for one model entry. The active entry gets a filled check mark and, when
// pinned, the pin; the others get a restore button instead. Nothing here updates an existing row,
// so a change in what it shows needs a new one.
QWidget *PromptVersionPanel::historyRow(const QModelIndex &index)
{
    using Model = PromptVersionHistoryModel;
    const bool isActive = index.data(Model::IsActiveRole).toBool();
    const qint64 version = index.data(Model::BundleVersionRole).toLongLong();
    QFrame *row =
        Look::surface(QStringLiteral("promptHistoryRow"),
                      isActive ? Look::withAlpha(SystemColors::green(), 0.07) : Look::white(0.03), 6, m_history);
    row->setProperty("bundleVersion", version);
    row->setProperty("active", isActive);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(8, 5, 8, 5);
    line->setSpacing(6);
    line->addWidget(Look::symbol(isActive ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"), 10,
                                 isActive ? SystemColors::green() : Look::secondary(), row));
    QLabel *label = Look::text(index.data(Model::LabelRole).toString(), 10, QFont::Normal,
                               isActive ? Look::white() : Look::white(0.6), row, true);
    label->setObjectName(QStringLiteral("promptHistoryLabel"));
    label->setWordWrap(true);
    // The stretch gives the label all the spare width, which pushes the pin or the restore button
    // to the right edge.
    line->addWidget(label, 1);
    if (isActive) {
        if (index.data(Model::IsPinnedRole).toBool()) {
            QLabel *pin = Look::text(PromptScreenTexts::pinMark(), 10, QFont::Normal, Look::white(), row);
            pin->setObjectName(QStringLiteral("promptHistoryPin"));
            line->addWidget(pin);
        }
    } else {
        QPushButton *button = capsuleButton(QStringLiteral("promptRestoreButton"), SystemColors::orange(),
                                            Look::withAlpha(SystemColors::orange(), 0.12), 9, 6, 2, row);
        button->setText(PromptScreenTexts::text(Key::restoreButton, m_language));
        button->setProperty("bundleVersion", version);
        // The handler captures the version number and not the index, because a model index is only
        // good until the model changes.
        connect(button, &QPushButton::clicked, this, [this, version] { restore(version); });
        line->addWidget(button);
    }
    return row;
}

// Empties the box and fills it anew from m_refusal, so it can be called at any time and hides the
// box when there is no refusal.
void PromptVersionPanel::refreshRefusal()
{
    // The refused restore, under the history.
    while (QLayoutItem *item = m_refusalLayout->takeAt(0)) {
        // takeAt hands over the layout item alone. The label still belongs to the box and would
        // stay visible there if it were not deleted too.
        delete item->widget();
        delete item;
    }
    m_refusalBox->setVisible(m_refusal.has_value());
    if (m_refusal) {
        QLabel *title = Look::text(PromptScreenTexts::text(Key::restoreRefused, m_language).arg(m_refusal->label), 10,
                                   QFont::DemiBold, SystemColors::red(), m_refusalBox);
        title->setObjectName(QStringLiteral("promptRestoreRefusalTitle"));
        title->setWordWrap(true);
        m_refusalLayout->addWidget(title);
        for (const PromptValidationIssue &issue : m_refusal->validation.errors()) {
            QLabel *message = Look::text(QStringLiteral("• ") + issue.field + QStringLiteral(": ") + issue.message, 9,
                                         QFont::Normal, Look::white(0.8), m_refusalBox);
            message->setObjectName(QStringLiteral("promptRestoreRefusalMessage"));
            message->setWordWrap(true);
            m_refusalLayout->addWidget(message);
        }
    }
}

// Runs at construction and on each pendingBundleChanged. The check covers a change that leaves
// nothing waiting, and repeated calls are harmless because the presenter opens no second sheet.
void PromptVersionPanel::presentPreview()
{
    // The dismissal action does nothing here: the panel only shows what the manager then holds.
    if (m_manager.hasPendingBundle())
        PromptImportPreviewPresenter::of(m_manager).present(this, [] {});
}

void PromptVersionPanel::clearRefusal()
{
    if (!m_refusal)
        return;
    m_refusal.reset();
    refreshRefusal();
}

void PromptVersionPanel::restore(qint64 bundleVersion)
{
    // Cleared before the manager is asked, so that a refusal reported by this very restore is not
    // wiped out again.
    clearRefusal();
    // Looked up again: the history may have changed since the row was drawn.
    for (const RemotePromptBundle &bundle : m_manager.versionHistory()) {
        if (bundle.bundleVersion == bundleVersion) {
            // Passing a copy keeps the bundle intact even if the restore alters the history, and
            // returning right after the call means the loop never continues over a changed list. A
            // version that is no longer stored matches nothing, and no restore happens.
            const RemotePromptBundle chosen = bundle;
            m_manager.restoreVersion(chosen);
            return;
        }
    }
}

void PromptVersionPanel::resumeAutoUpdate()
{
    clearRefusal();
    m_manager.resumeAutoUpdate();
}

void PromptVersionPanel::checkForUpdate()
{
    clearRefusal();
    // The task captures this guarded pointer and not the panel, so the panel may be closed while
    // the fetch runs. If the manager is gone when the task starts, the pointer is null and the
    // task ends at once.
    QPointer<PromptManager> manager(&m_manager);
    startTask([manager]() -> QCoro::Task<void> {
        if (!manager)
            co_return;
        QCoro::Task<void> fetch = manager->fetchRemoteBundle();
        co_await fetch;
    });
}

}  // namespace pvx

#include "moc_PromptVersionPanel.cpp"

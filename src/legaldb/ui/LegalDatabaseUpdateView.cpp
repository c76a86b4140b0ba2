/*
 * Builds the widgets of the update screen once and afterwards only rewrites their texts, values
 * and visibility. The constructor runs the five build methods, connects the updater's and the
 * language's change signals to the refresh methods and draws the current values once. A button
 * press or a show event calls an operation of the updater, and what that changes comes back
 * through the signals rather than through a return value. The refresh methods use the widgets
 * without null checks, so all five build methods must have run before the first refresh. The text
 * and opacity getters read the widgets themselves and so report what is drawn.
 */
#include "legaldb/ui/LegalDatabaseUpdateView.h"

#include "common/Icons.h"
#include "common/StartTask.h"
#include "common/ui/Style.h"
#include "legaldb/LegalDBLocalMeta.h"
#include "legaldb/LegalDatabaseUpdater.h"
#include "legaldb/ui/CheckLogView.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace pvx {

namespace {

// QProgressBar counts in whole numbers, so the fraction is scaled to thousandths, which lets the
// bar move in steps of a tenth of a percent.
constexpr int progressSteps = 1000;

// Callers write this colour into style sheets as text while the widgets are built, so it is the
// highlight colour of that moment.
QColor accentColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::Highlight);
}

// The fixed size keeps the label at its square even when the pixmap comes out smaller, so the text
// beside it does not shift.
QLabel *symbolLabel(const QString &symbol, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(Icons::icon(symbol).pixmap(size, size));
    label->setFixedSize(size, size);
    return label;
}

// A symbol drawn in one colour (the status line's orange warning and green check).
QPixmap tintedSymbol(const QString &symbol, int size, const QColor &color)
{
    return Icons::tintedPixmap(symbol, size, color);
}

// Scales the widget's own font, so captions follow its size: 10 pt gives 8.5 pt. The font must be
// sized in points, because pointSizeF() is -1 for a font sized in pixels.
QFont captionFont(const QWidget *widget, bool bold)
{
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setBold(bold);
    return font;
}

// Sets the colour in the palette and in the label's sheet. The sheet is replaced as a whole, so a
// label coloured here can't carry other sheet rules of its own.
void setUpdateForeground(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    // The application's style sheet may colour labels; the label's own sheet wins over it.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
}

// The accent-tinted frame of the download and update cards.
QFrame *accentCard(const QString &name, QWidget *parent)
{
    // The name serves as both object name and selector, so the two must stay equal. QLabel derives
    // from QFrame, so a selector without the name would also put the border and background on the
    // labels inside the card.
    auto *card = new QFrame(parent);
    card->setObjectName(name);
    const QColor accent = accentColor(parent);
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                            .arg(name, Style::rgba(accent, 0.08), Style::rgba(accent, 0.30)));
    return card;
}

}  // namespace

LegalDatabaseUpdateView::LegalDatabaseUpdateView(LegalDatabaseUpdater &updater, InterfaceLanguage &language,
                                                 QWidget *parent)
    : QWidget(parent), m_updater(updater), m_language(language)
{
    setObjectName(QStringLiteral("legalDatabaseUpdateView"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    // The order of these calls is the order of the sections from top to bottom.
    buildHeader(layout);
    buildStatistics(layout);
    buildLog(layout);
    buildCards(layout);
    buildButtons(layout);

    // One slot serves all nine signals, because the card, the texts and the enabled buttons each
    // depend on several of these values together. The list compiles only while the signals share
    // one signature.
    const auto state = [this] { refreshState(); };
    for (auto signal : {&LegalDatabaseUpdater::isCheckingChanged, &LegalDatabaseUpdater::isDownloadingChanged,
                        &LegalDatabaseUpdater::downloadProgressChanged, &LegalDatabaseUpdater::updateAvailableChanged,
                        &LegalDatabaseUpdater::remoteInfoChanged, &LegalDatabaseUpdater::statusMessageChanged,
                        &LegalDatabaseUpdater::lastErrorChanged, &LegalDatabaseUpdater::localSourceChanged,
                        &LegalDatabaseUpdater::localVersionChanged})
        connect(&m_updater, signal, this, state);
    // This signal also leads to refreshState(), which handles the spinner and the buttons. The log
    // section needs it too, for its heading, its clear button and the cursor.
    connect(&m_updater, &LegalDatabaseUpdater::isCheckingChanged, this, &LegalDatabaseUpdateView::refreshLog);
    connect(&m_updater, &LegalDatabaseUpdater::checkLogChanged, this, &LegalDatabaseUpdateView::refreshLog);
    connect(&m_updater, &LegalDatabaseUpdater::localStatsChanged, this, &LegalDatabaseUpdateView::refreshStatistics);
    connect(&m_language, &InterfaceLanguage::languageChanged, this, &LegalDatabaseUpdateView::refreshTexts);
    // The signals report only later changes, so the values the updater already holds are drawn
    // here.
    refreshTexts();
    refreshStatistics();
    refreshLog();
}

AppLanguage LegalDatabaseUpdateView::language() const
{
    return m_language.language();
}

void LegalDatabaseUpdateView::buildHeader(QVBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    row->addWidget(symbolLabel(QStringLiteral("books.vertical.fill"), 18, this));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("legalDBTitle"));
    QFont headline = font();
    headline.setBold(true);
    m_title->setFont(headline);
    row->addWidget(m_title);
    row->addStretch(1);
    m_spinner = new QProgressBar(this);
    m_spinner->setObjectName(QStringLiteral("legalDBSpinner"));
    // A range from 0 to 0 turns the bar into a busy indicator without a value. refreshState()
    // shows it only during a check.
    m_spinner->setRange(0, 0);
    m_spinner->setTextVisible(false);
    m_spinner->setFixedSize(36, 6);
    row->addWidget(m_spinner);
    layout->addLayout(row);
}

void LegalDatabaseUpdateView::buildStatistics(QVBoxLayout *layout)
{
    // The two labels get their text later: the caption from refreshTexts(), the version from
    // refreshState().
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    m_versionLabel = new QLabel(this);
    m_versionLabel->setObjectName(QStringLiteral("legalDBVersionLabel"));
    m_versionLabel->setFont(captionFont(this, true));
    m_versionLabel->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(m_versionLabel);
    row->addStretch(1);
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("legalDBVersion"));
    m_version->setFont(captionFont(this, true));
    setUpdateForeground(m_version, accentColor(this));
    row->addWidget(m_version);
    column->addLayout(row);

    m_statistics = new QScrollArea(this);
    m_statistics->setObjectName(QStringLiteral("legalDBStatistics"));
    m_statistics->setFixedHeight(statisticsHeight);
    // Lets the rows widget take the full width of the viewport, so the stretch in each row can
    // push the count to the right edge. Without it the rows would keep their own narrow width.
    m_statistics->setWidgetResizable(true);
    m_statistics->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_statistics->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_statistics->setFrameShape(QFrame::NoFrame);
    m_statistics->setStyleSheet(QStringLiteral("QScrollArea#legalDBStatistics { border-radius: 8px; }"));
    m_statistics->viewport()->setAutoFillBackground(true);
    m_statistics->viewport()->setBackgroundRole(QPalette::Window);
    column->addWidget(m_statistics);
    layout->addLayout(column);
}

void LegalDatabaseUpdateView::buildLog(QVBoxLayout *layout)
{
    // Heading, clear button and lines share one parent, so refreshLog() can hide them together
    // with one call.
    m_logSection = new QWidget(this);
    m_logSection->setObjectName(QStringLiteral("legalDBLogSection"));
    auto *column = new QVBoxLayout(m_logSection);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    m_logHeader = new QLabel(m_logSection);
    m_logHeader->setObjectName(QStringLiteral("legalDBLogHeader"));
    m_logHeader->setFont(captionFont(this, true));
    m_logHeader->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(m_logHeader);
    row->addStretch(1);
    m_clearButton = new QToolButton(m_logSection);
    m_clearButton->setObjectName(QStringLiteral("legalDBClearLogButton"));
    m_clearButton->setIcon(Icons::icon(QStringLiteral("xmark.circle.fill")));
    m_clearButton->setIconSize(QSize(12, 12));
    m_clearButton->setAutoRaise(true);
    // Empties the updater's log instead of the view's labels, since the lines are drawn from the
    // updater's model. refreshLog() hides the section once that log is empty.
    connect(m_clearButton, &QToolButton::clicked, this, [this] { m_updater.setCheckLog({}); });
    row->addWidget(m_clearButton);
    column->addLayout(row);

    // The system's fixed-width font at caption size. The log view also measures its lines with
    // this font, so the width it asks for matches the text it draws.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(captionFont(this, false).pointSizeF());
    m_log = new CheckLogView(m_updater.checkLogModel(), mono, m_logSection);
    m_log->setMaximumHeight(logMaxHeight);
    column->addWidget(m_log);
    layout->addWidget(m_logSection);
}

void LegalDatabaseUpdateView::buildCards(QVBoxLayout *layout)
{
    // All three cards stay in the layout for good and refreshState() shows one of them at most. A
    // hidden widget takes no room in a box layout, so the buttons move up.
    const QColor accent = accentColor(this);

    m_downloadCard = accentCard(QStringLiteral("legalDBDownloadCard"), this);
    auto *download = new QVBoxLayout(m_downloadCard);
    download->setContentsMargins(14, 14, 14, 14);
    download->setSpacing(10);
    auto *downloadRow = new QHBoxLayout;
    downloadRow->setSpacing(8);
    downloadRow->addWidget(symbolLabel(QStringLiteral("arrow.down.circle.fill"), 20, m_downloadCard));
    m_downloadMessage = new QLabel(m_downloadCard);
    m_downloadMessage->setObjectName(QStringLiteral("legalDBDownloadMessage"));
    QFont medium = font();
    medium.setWeight(QFont::Medium);
    m_downloadMessage->setFont(medium);
    // With the Ignored policy the text's length does not count towards the card's width, so a long
    // message can't widen the window. The stretch of 1 below gives the label the room left beside
    // the percentage.
    m_downloadMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    downloadRow->addWidget(m_downloadMessage, 1);
    m_percent = new QLabel(m_downloadCard);
    m_percent->setObjectName(QStringLiteral("legalDBDownloadPercent"));
    QFont title3 = font();
    title3.setPointSizeF(title3.pointSizeF() * 1.3);
    title3.setBold(true);
    title3.setStyleHint(QFont::Monospace);
    m_percent->setFont(title3);
    setUpdateForeground(m_percent, accent);
    downloadRow->addWidget(m_percent);
    download->addLayout(downloadRow);
    m_progress = new QProgressBar(m_downloadCard);
    m_progress->setObjectName(QStringLiteral("legalDBDownloadProgress"));
    m_progress->setRange(0, progressSteps);
    m_progress->setTextVisible(false);
    // The 6 px radius in the sheet is half of this height, which makes the ends of the track
    // round. Change the two together.
    m_progress->setFixedHeight(12);
    m_progress->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 6px; }"
                                             " QProgressBar::chunk { background: %2; border-radius: 6px; }")
                                  .arg(Style::rgba(accent, 0.15), Style::rgba(accent, 1.0)));
    download->addWidget(m_progress);
    layout->addWidget(m_downloadCard);

    m_updateCard = accentCard(QStringLiteral("legalDBUpdateCard"), this);
    auto *update = new QHBoxLayout(m_updateCard);
    update->setContentsMargins(14, 14, 14, 14);
    update->setSpacing(10);
    update->addWidget(symbolLabel(QStringLiteral("arrow.down.circle.fill"), 20, m_updateCard));
    auto *updateText = new QVBoxLayout;
    updateText->setSpacing(2);
    m_updateVersion = new QLabel(m_updateCard);
    m_updateVersion->setObjectName(QStringLiteral("legalDBUpdateVersion"));
    QFont semibold = font();
    semibold.setWeight(QFont::DemiBold);
    m_updateVersion->setFont(semibold);
    updateText->addWidget(m_updateVersion);
    m_updateSize = new QLabel(m_updateCard);
    m_updateSize->setObjectName(QStringLiteral("legalDBUpdateSize"));
    m_updateSize->setFont(captionFont(this, false));
    m_updateSize->setForegroundRole(QPalette::PlaceholderText);
    updateText->addWidget(m_updateSize);
    update->addLayout(updateText, 1);
    layout->addWidget(m_updateCard);

    m_statusLine = new QFrame(this);
    m_statusLine->setObjectName(QStringLiteral("legalDBStatusLine"));
    m_statusLine->setAutoFillBackground(true);
    m_statusLine->setBackgroundRole(QPalette::Window);
    auto *status = new QHBoxLayout(m_statusLine);
    status->setContentsMargins(12, 12, 12, 12);
    status->setSpacing(8);
    m_statusIcon = new QLabel(m_statusLine);
    m_statusIcon->setObjectName(QStringLiteral("legalDBStatusIcon"));
    m_statusIcon->setFixedSize(20, 20);
    // A wrapped message can be several lines high; the top alignment keeps the icon beside the
    // first of them.
    status->addWidget(m_statusIcon, 0, Qt::AlignTop);
    m_statusMessage = new QLabel(m_statusLine);
    m_statusMessage->setObjectName(QStringLiteral("legalDBStatusMessage"));
    m_statusMessage->setWordWrap(true);
    m_statusMessage->setForegroundRole(QPalette::PlaceholderText);
    status->addWidget(m_statusMessage, 1);
    layout->addWidget(m_statusLine);
}

void LegalDatabaseUpdateView::buildButtons(QVBoxLayout *layout)
{
    // The buttons start without text, which refreshTexts() fills in for the current language. The
    // equal stretch of 1 divides the row's width evenly between the check and the download button.
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_checkButton = new QPushButton(Icons::icon(QStringLiteral("arrow.clockwise")), QString(), this);
    m_checkButton->setObjectName(QStringLiteral("legalDBCheckButton"));
    m_checkButton->setDefault(true);
    connect(m_checkButton, &QPushButton::clicked, this, &LegalDatabaseUpdateView::checkNow);
    row->addWidget(m_checkButton, 1);
    m_downloadButton = new QPushButton(Icons::icon(QStringLiteral("arrow.down.circle.fill")), QString(), this);
    m_downloadButton->setObjectName(QStringLiteral("legalDBDownloadButton"));
    // The button takes ownership of the effect. refreshState() and downloadButtonOpacity() cast
    // graphicsEffect() to this type unchecked, so the button must keep an effect of exactly this
    // kind. A new effect starts at opacity 0.7 until refreshState() sets it.
    m_downloadButton->setGraphicsEffect(new QGraphicsOpacityEffect(m_downloadButton));
    connect(m_downloadButton, &QPushButton::clicked, this, [this] { m_updater.downloadUpdate(); });
    row->addWidget(m_downloadButton, 1);
    layout->addLayout(row);

    m_resetButton = new QPushButton(Icons::icon(QStringLiteral("arrow.uturn.backward")), QString(), this);
    m_resetButton->setObjectName(QStringLiteral("legalDBResetButton"));
    m_resetButton->setFont(captionFont(this, false));
    QPalette red = m_resetButton->palette();
    red.setColor(QPalette::ButtonText, QColor(0xd9, 0x30, 0x25));
    m_resetButton->setPalette(red);
    connect(m_resetButton, &QPushButton::clicked, this, [this] { m_updater.resetToBundledDatabase(); });
    layout->addWidget(m_resetButton);
}

// Sets the fixed texts and then runs the two refreshes that compose language-dependent texts from
// the updater's values: the log heading and the line of the available version.
void LegalDatabaseUpdateView::refreshTexts()
{
    const AppLanguage lang = language();
    m_title->setText(UIStr::label(UIStr::LabelKey::legalDBActivityTitle, lang));
    m_versionLabel->setText(UIStr::label(UIStr::LabelKey::legalDBCurrentVersion, lang));
    m_checkButton->setText(UIStr::label(UIStr::LabelKey::legalDBCheckBtn, lang));
    m_downloadButton->setText(UIStr::label(UIStr::LabelKey::legalDBDownloadBtn, lang));
    m_resetButton->setText(UIStr::legalDBRestoreOriginal(lang));
    refreshLog();
    refreshState();
}

// Builds a whole new set of rows on every call instead of updating the old ones, so no label has
// to be matched to a jurisdiction.
void LegalDatabaseUpdateView::refreshStatistics()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("legalDBStatisticsRows"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QList<JurisdictionStat> stats = m_updater.localStats();
    const bool empty = stats.isEmpty();
    // With no statistics a single placeholder row stands in. It also keeps the list from being
    // empty, which constLast() below requires.
    if (empty)
        stats.append(JurisdictionStat{QString(), QStringLiteral("—"), QStringLiteral("🏛"), 0, 0, QString()});
    // Separators are decided by comparing codes: rows A, B and C get a line after A and after B.
    // This relies on no earlier row sharing the last row's code. The placeholder is its own last
    // row and gets none.
    const QString lastCode = stats.constLast().code;
    QFont digits = font();
    digits.setWeight(QFont::Medium);
    // std::as_const keeps the loop from detaching the list, which would copy it if it is shared.
    for (const JurisdictionStat &stat : std::as_const(stats)) {
        auto *row = new QWidget(content);
        row->setObjectName(QStringLiteral("legalDBStatRow"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(12, 8, 12, 8);
        line->setSpacing(0);
        auto *flag = new QLabel(stat.flag, row);
        flag->setFixedWidth(28);
        line->addWidget(flag);
        auto *name = new QLabel(stat.name, row);
        name->setObjectName(QStringLiteral("legalDBStatName"));
        line->addWidget(name);
        line->addStretch(1);
        // The placeholder shows a dash instead of its count of 0, so missing data does not read as
        // an empty database. A real row with 240 paragraphs reads "240 §".
        auto *count =
            new QLabel(empty ? QStringLiteral("—") : QString::number(stat.paragraphs) + QStringLiteral(" §"), row);
        count->setObjectName(QStringLiteral("legalDBStatCount"));
        count->setFont(digits);
        count->setForegroundRole(QPalette::PlaceholderText);
        line->addWidget(count);
        column->addWidget(row);
        if (stat.code != lastCode) {
            // A hairline indented past the flag column.
            auto *separator = new QWidget(content);
            separator->setObjectName(QStringLiteral("legalDBStatSeparator"));
            auto *indent = new QHBoxLayout(separator);
            indent->setContentsMargins(36, 0, 0, 0);
            auto *hairline = new QFrame(separator);
            hairline->setFixedHeight(1);
            hairline->setStyleSheet(QStringLiteral("background: rgba(128,128,128,0.35);"));
            indent->addWidget(hairline);
            column->addWidget(separator);
        }
    }
    // Takes up the spare height when the rows don't fill the box, so they stay at the top instead
    // of spreading out.
    column->addStretch(1);
    // The scroll area takes ownership of the new rows and deletes the previous ones. The content
    // must have its layout before it is handed over, or it would not be sized properly.
    m_statistics->setWidget(content);
}

void LegalDatabaseUpdateView::refreshLog()
{
    // The lines follow the log's model in the log view; here the section around them.
    const bool checking = m_updater.isChecking();
    // The section depends on the lines alone, so the result of a finished check stays readable
    // until the log is emptied.
    m_logSection->setVisible(!m_updater.checkLog().isEmpty());
    m_logHeader->setText(checking ? UIStr::legalDBChecking(language())
                                  : UIStr::label(UIStr::LabelKey::legalDBCheckResult, language()));
    // Hidden during a check, so the log can't be cleared from here while lines are still being
    // added.
    m_clearButton->setVisible(!checking);
    m_log->setChecking(checking);
}

// Redraws everything from the updater's current values, whichever signal called it. It keeps
// nothing between calls, so the order in which the signals arrive does not change the final
// picture.
void LegalDatabaseUpdateView::refreshState()
{
    const AppLanguage lang = language();
    const bool checking = m_updater.isChecking();
    const bool downloading = m_updater.isDownloading();
    m_spinner->setVisible(checking);
    m_version->setText(m_updater.localVersion());

    // Chosen once and compared three times, so two cards can't be visible together; Card::none
    // hides all three.
    const Card shown = card();
    m_downloadCard->setVisible(shown == Card::download);
    m_updateCard->setVisible(shown == Card::update);
    m_statusLine->setVisible(shown == Card::status);

    m_downloadMessage->setText(m_updater.statusMessage());
    m_percent->setText(percentText(m_updater.downloadProgress()));
    // QProgressBar ignores a value outside its range and would stay where it was, hence the clamp
    // before scaling. A fraction of 0.4567 becomes 456.7 and is rounded to 457; 1.2 becomes 1000.
    m_progress->setValue(
        static_cast<int>(std::lround(std::clamp(m_updater.downloadProgress(), 0.0, 1.0) * progressSteps)));

    // Without remote information the card's labels keep their former texts. That does not show,
    // because card() picks the update card only when the information is present.
    if (const auto &info = m_updater.remoteInfo()) {
        // The translated sentence carries the version's place as "%@", so each language can put it
        // where its grammar needs it.
        m_updateVersion->setText(UIStr::label(UIStr::LabelKey::legalDBStatusUpdateAvailable, lang)
                                     .replace(QStringLiteral("%@"), info->version));
        m_updateSize->setText(sizeText(info->sizeBytes));
        // An unknown size of 0 hides the line, so the version does not stand above an empty row.
        m_updateSize->setVisible(info->sizeBytes > 0);
    }

    // Only the presence of an error picks the symbol; the wording comes from the status message in
    // either case.
    const bool failed = m_updater.lastError().has_value();
    m_statusIcon->setPixmap(
        failed ? tintedSymbol(QStringLiteral("exclamationmark.triangle.fill"), 20, QColor(0xff, 0x95, 0x00))
               : tintedSymbol(QStringLiteral("checkmark.circle.fill"), 20, QColor(0x34, 0xc7, 0x59)));
    // A pixmap does not tell which symbol it shows, so the choice is also kept as a readable
    // property.
    m_statusIcon->setProperty("failed", failed);
    m_statusMessage->setText(m_updater.statusMessage());

    // Checking and resetting are both blocked while a check or a download runs. The download
    // button depends only on an available update and on no download running.
    m_checkButton->setEnabled(!checking && !downloading);
    m_downloadButton->setEnabled(m_updater.updateAvailable() && !downloading);
    // The opacity follows the availability of an update alone. During a download the button is
    // disabled, but it stays at full opacity as long as the update still counts as available.
    static_cast<QGraphicsOpacityEffect *>(m_downloadButton->graphicsEffect())
        ->setOpacity(m_updater.updateAvailable() ? 1.0 : dimmedOpacity);
    // Resetting is offered only while a downloaded database is in use; with any other source the
    // button is hidden rather than disabled.
    m_resetButton->setVisible(m_updater.localSource() == LegalDBLocalMeta::downloadedSource);
    m_resetButton->setEnabled(!checking && !downloading);
}

// The order of the tests is the priority of the cards. A download comes first because the update
// it fetches may still be marked as available.
LegalDatabaseUpdateView::Card LegalDatabaseUpdateView::card() const
{
    if (m_updater.isDownloading())
        return Card::download;
    // Both conditions are needed: the flag says there is something to offer, and the information
    // supplies the version and size the card prints.
    if (m_updater.remoteInfo().has_value() && m_updater.updateAvailable())
        return Card::update;
    // The last message is held back during a check, when the spinner and the log show the
    // progress. With no download and no update, a running check therefore gives Card::none.
    if (!m_updater.statusMessage().isEmpty() && !m_updater.isChecking())
        return Card::status;
    return Card::none;
}

QString LegalDatabaseUpdateView::percentText() const
{
    return m_percent->text();
}

QString LegalDatabaseUpdateView::updateVersionText() const
{
    return m_updateVersion->text();
}

QString LegalDatabaseUpdateView::updateSizeText() const
{
    // isVisible() would be false whenever the card or the window is hidden. isVisibleTo() looks
    // only at the size line's own state within the card, so the answer holds before the screen is
    // shown.
    return m_updateSize->isVisibleTo(m_updateCard) ? m_updateSize->text() : QString();
}

QString LegalDatabaseUpdateView::statusText() const
{
    return m_statusMessage->text();
}

double LegalDatabaseUpdateView::progressFraction() const
{
    // Converting to double first avoids an integer division, which would give 0 for every value
    // below the maximum. A value of 457 on the range 0 to 1000 gives 0.457, the rounded position
    // rather than the updater's exact fraction.
    return double(m_progress->value() - m_progress->minimum()) / (m_progress->maximum() - m_progress->minimum());
}

qreal LegalDatabaseUpdateView::downloadButtonOpacity() const
{
    return static_cast<QGraphicsOpacityEffect *>(m_downloadButton->graphicsEffect())->opacity();
}

QString LegalDatabaseUpdateView::percentText(double fraction)
{
    // Rounds to whole percents: 0.456 becomes 45.6 and prints as "46%".
    return QString::asprintf("%.0f%%", fraction * 100);
}

QString LegalDatabaseUpdateView::sizeText(qint64 bytes)
{
    if (bytes <= 0)
        return QString();
    // Divides by 1024 * 1024, so 5242880 bytes print as "5 MB". A positive size below half of that
    // unit, such as 400000 bytes, prints as "0 MB".
    return QString::asprintf("%.0f MB", double(bytes) / 1048576.0);
}

void LegalDatabaseUpdateView::showEvent(QShowEvent *event)
{
    // Qt can also send a show event when a minimised window is restored, and that starts a check
    // as well.
    QWidget::showEvent(event);
    if (m_checksWhenShown)
        refreshAndCheck();
}

void LegalDatabaseUpdateView::refreshAndCheck()
{
    // The task holds a guarded pointer to the updater and not the view, so it does not depend on
    // this widget staying alive. The pointer turns null if the updater is destroyed, and a task
    // that starts after that ends at once.
    startTask([updater = QPointer<LegalDatabaseUpdater>(&m_updater)]() -> QCoro::Task<void> {
        if (!updater)
            co_return;
        // The installed data is read first, so the statistics don't have to wait for the check to
        // finish.
        updater->refreshLocalStats();
        // As a named local the task lives in the coroutine's frame, so it outlasts the suspension
        // in the await below. The updater is not touched after that await, since it could be gone
        // by then.
        QCoro::Task<void> check = updater->checkForUpdate();
        co_await std::move(check);
    });
}

// The check button's path: the same guarded task as in refreshAndCheck(), but without reading the
// local statistics again.
void LegalDatabaseUpdateView::checkNow()
{
    startTask([updater = QPointer<LegalDatabaseUpdater>(&m_updater)]() -> QCoro::Task<void> {
        if (!updater)
            co_return;
        QCoro::Task<void> check = updater->checkForUpdate();
        co_await std::move(check);
    });
}

}  // namespace pvx

#include "moc_LegalDatabaseUpdateView.cpp"

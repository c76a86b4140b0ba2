/*
 * Builds the media import card once, in its constructor, and afterwards only rewrites the texts,
 * visibility and enabled state of the widgets made there. Typed text goes out to the view state;
 * change signals of the view state and the model come back to refresh() or refreshProgress(),
 * which read the current values afresh and take nothing from the signal. refresh() ends in
 * refreshProgress(), so one call brings the whole card up to date, while the progress signals run
 * the smaller method alone. Two local widgets serve the progress row: a spinner that drives itself
 * and a label that cuts its text to fit.
 */
#include "mainwindow/ui/MediaImportCard.h"

#include "common/Animations.h"
#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/ui/DropHintRow.h"
#include "common/ui/PillButton.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"
#include "mainwindow/ContentViewState.h"
#include "reader/ReaderModel.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace pvx {

namespace {

PVXPillButtonStyle importPillStyle(PVXPillButtonStyle::Kind kind)
{
    return {SystemColors::purple(), kind, 14};
}

// A small turning arc: the running intake's spinner, still when animations are off.
class ImportSpinner : public QWidget
{
public:
    ImportSpinner(const QColor &accent, QWidget *parent) : QWidget(parent), m_accent(accent)
    {
        setFixedSize(12, 12);
        // With animations off no animation object is made and m_angle stays 0, so the arc rests in
        // its starting position.
        if (Animations::enabled()) {
            auto *turn = new QVariantAnimation(this);
            turn->setStartValue(0);
            turn->setEndValue(360);
            turn->setDuration(900);
            // Loops until the widget, its parent, is destroyed. 0 and 360 are the same position,
            // so the start of a new round shows no jump.
            turn->setLoopCount(-1);
            connect(turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &angle) {
                m_angle = angle.toInt();
                update();
            });
            turn->start();
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Drawn at 0.65 of its frame, as a small activity mark.
        const double side = width() * 0.65 + 2;
        const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
        QColor faint = m_accent;
        faint.setAlphaF(0.25);
        painter.setPen(QPen(faint, 1.6));
        painter.drawEllipse(box);
        painter.setPen(QPen(m_accent, 1.6, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The minus sign makes the arc turn clockwise: at m_angle 90 it starts at six o'clock. Its
        // length stays 100 degrees.
        painter.drawArc(box, -m_angle * 16, 100 * 16);
    }

private:
    QColor m_accent;
    int m_angle = 0;
};

// A word-wrapped text kept to two lines: a longer text ends in an ellipsis on the second line.
class TwoLineLabel : public QLabel
{
public:
    using QLabel::QLabel;

    // Keeps the uncut text besides the shown one, so that a label that grows wider later can bring
    // back words an earlier fit() had cut.
    void setFullText(const QString &text)
    {
        m_full = text;
        fit();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    void fit()
    {
        const QFontMetrics metrics(font());
        // The floor of 40 pixels keeps a label that has not been given a real width yet from being
        // measured against next to nothing, which would cut the text away.
        const int width = std::max(contentsRect().width(), 40);
        QString shown = m_full;
        // Integer division of the wrapped height by the line spacing: a height of 42 at a spacing
        // of 14 gives 3. The floor of 1 rules out a division by zero.
        const auto lines = [&](const QString &text) {
            return metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height()
                / std::max(metrics.lineSpacing(), 1);
        };
        if (lines(shown) > 2) {
            // Shorten from the end until the text and the ellipsis fit in two lines.
            int keep = int(shown.size());
            // Each round drops about a tenth, 200 to 180 to 162, so a long text needs few
            // measurements but may lose slightly more than it had to. The integer division makes
            // every positive count smaller (1 becomes 0), so the loop ends; at 0 only the ellipsis
            // is left.
            while (keep > 0 && lines(m_full.left(keep) + QStringLiteral("…")) > 2)
                keep = keep * 9 / 10;
            shown = m_full.left(keep).trimmed() + QStringLiteral("…");
        }
        // setText() has the layout measure the label again, which can resize it and lead back into
        // fit(). Setting only a changed text ends that circle.
        if (text() != shown)
            setText(shown);
    }

    QString m_full;
};

}  // namespace

QString MediaImportCard::dropHintText(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::mediaImportDropHint, language);
}

QString MediaImportCard::videoLinkHintText(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::mediaImportVideoLinkHint, language);
}

MediaImportCard::MediaImportCard(ContentViewState &state, QWidget *parent)
    : QWidget(parent), m_state(state), m_model(state.model())
{
    setObjectName(QStringLiteral("mediaImportCard"));
    const QColor purple = SystemColors::purple();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);

    // 1. The drop hint, only while a drag hovers over the card.
    m_dropHint = new DropHintRow(QStringLiteral("film.badge.plus"), purple, this);
    m_dropHint->setObjectName(QStringLiteral("mediaDropHint"));
    layout->addWidget(m_dropHint);

    // 2. The video button.
    m_videoButton = new PillButton(Icons::icon(QStringLiteral("film")), QString(),
                                   importPillStyle(PVXPillButtonStyle::Kind::secondary), this);
    m_videoButton->setObjectName(QStringLiteral("importVideoButton"));
    // window() is asked at the click, so the panel gets the window the card is in at that time.
    connect(m_videoButton, &QPushButton::clicked, this, [this] { m_state.openVideoPanel(window()); });
    layout->addWidget(m_videoButton);

    // 3. A faint divider.
    auto *divider = new QFrame(this);
    divider->setFixedHeight(1);
    Style::setLine(divider, Style::white(0.3));
    layout->addWidget(divider);

    // 4. The link section.
    auto *links = new QVBoxLayout;
    links->setSpacing(6);
    m_linkField = new QLineEdit(this);
    m_linkField->setObjectName(QStringLiteral("mediaURLField"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    m_linkField->setFont(mono);
    Style::setTextField(m_linkField, Style::white(0.05), Style::withAlpha(purple, 0.25), 10,
                        QStringLiteral("8px 12px"));
    // The field writes the view state as the user types; the state's hint follows every change.
    connect(m_linkField, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_state.setMediaURLInput(text); });
    links->addWidget(m_linkField);

    links->addWidget(buildLinkHint());

    m_downloadButton = new PillButton(Icons::icon(QStringLiteral("arrow.down.circle")), QString(),
                                      importPillStyle(PVXPillButtonStyle::Kind::primary), this);
    m_downloadButton->setObjectName(QStringLiteral("mediaURLDownloadButton"));
    // The button's enabled state is only as fresh as the last refresh(), so the condition is asked
    // again at the moment of the click.
    connect(m_downloadButton, &QPushButton::clicked, this, [this] {
        if (m_state.canDownloadMediaURL())
            m_state.downloadMediaURL();
    });
    links->addWidget(m_downloadButton);

    links->addWidget(buildProgressRow());
    layout->addLayout(links);

    // Signals that touch texts, the hint or the download button go to refresh(). Those that only
    // move the progress go to refreshProgress(), which spares setting every text again for each
    // step of a download.
    connect(&m_state, &ContentViewState::isMediaDragTargetedChanged, this, &MediaImportCard::refresh);
    connect(&m_state, &ContentViewState::mediaURLInputChanged, this, &MediaImportCard::refresh);
    connect(&m_state, &ContentViewState::mediaURLIsYouTubeChanged, this, &MediaImportCard::refresh);
    connect(&m_state, &ContentViewState::mediaDownloadReceivedChanged, this, &MediaImportCard::refreshProgress);
    connect(&m_state, &ContentViewState::mediaDownloadTotalChanged, this, &MediaImportCard::refreshProgress);
    connect(&m_model, &ReaderModel::uiLanguageChanged, this, &MediaImportCard::refresh);
    connect(&m_model, &ReaderModel::stageChanged, this, &MediaImportCard::refreshProgress);
    connect(&m_model, &ReaderModel::statusLineChanged, this, &MediaImportCard::refreshProgress);
    // The first fill: the buttons were made with empty titles, and refresh() touches every part of
    // the card, so it can run only once all of them exist.
    refresh();
}

// The hint under the link field: what a download of the typed link will do.
QWidget *MediaImportCard::buildLinkHint()
{
    const QColor purple = SystemColors::purple();
    m_linkHint = new QWidget(this);
    m_linkHint->setObjectName(QStringLiteral("mediaURLHint"));
    auto *hintRow = new QHBoxLayout(m_linkHint);
    hintRow->setContentsMargins(0, 0, 0, 0);
    hintRow->setSpacing(5);
    auto *hintIcon = new QLabel(m_linkHint);
    QPixmap hintSymbol = Icons::icon(QStringLiteral("arrow.down.circle")).pixmap(12, 12);
    // A null pixmap cannot be painted on. The block also ends the painter before the pixmap is
    // handed to the label.
    if (!hintSymbol.isNull()) {
        QPainter tint(&hintSymbol);
        // SourceIn lets the fill through only where the pixmap is already opaque, so the symbol
        // keeps its shape and takes on the faded purple.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QColor faded = purple;
        faded.setAlphaF(0.8);
        tint.fillRect(hintSymbol.rect(), faded);
    }
    hintIcon->setPixmap(hintSymbol);
    hintRow->addWidget(hintIcon);
    m_linkHintText = new QLabel(m_linkHint);
    m_linkHintText->setObjectName(QStringLiteral("mediaURLHintText"));
    m_linkHintText->setTextFormat(Qt::PlainText);
    Style::setCaption(m_linkHintText, Style::withAlpha(purple, 0.8), 11, 0, false);
    hintRow->addWidget(m_linkHintText);
    hintRow->addStretch();
    return m_linkHint;
}

// While an audio intake runs: the spinner and the status line, and a link download's progress.
QWidget *MediaImportCard::buildProgressRow()
{
    const QColor purple = SystemColors::purple();
    m_progressRow = new QWidget(this);
    m_progressRow->setObjectName(QStringLiteral("mediaImportProgress"));
    auto *progress = new QVBoxLayout(m_progressRow);
    progress->setContentsMargins(0, 2, 0, 2);
    progress->setSpacing(4);
    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(6);
    statusRow->addWidget(new ImportSpinner(purple, m_progressRow), 0, Qt::AlignVCenter);
    // Stored below as a plain QLabel, because TwoLineLabel is known only in this source file.
    // refreshProgress() casts it back, so m_progressStatus must never point to another kind of
    // label.
    auto *status = new TwoLineLabel(m_progressRow);
    m_progressStatus = status;
    m_progressStatus->setObjectName(QStringLiteral("mediaImportStatus"));
    // Without this QLabel would guess the format, and a status line that looks like markup would
    // be rendered as such.
    m_progressStatus->setTextFormat(Qt::PlainText);
    // fit() measures with word wrap, so the label has to wrap as well for the two-line count to
    // hold.
    m_progressStatus->setWordWrap(true);
    Style::setCaption(m_progressStatus, Style::withAlpha(purple, 1.0), 11, 0, false);
    // The width hint of the text is ignored: a long status line must not widen the card. The
    // stretch of 1 gives the label what the spinner leaves of the row.
    m_progressStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusRow->addWidget(m_progressStatus, 1);
    progress->addLayout(statusRow);
    auto *downloadRow = new QHBoxLayout;
    downloadRow->setSpacing(8);
    m_downloadBar = new QProgressBar(m_progressRow);
    m_downloadBar->setObjectName(QStringLiteral("mediaDownloadBar"));
    m_downloadBar->setTextVisible(false);
    m_downloadBar->setFixedHeight(4);
    Style::setProgressBar(m_downloadBar, Style::white(0.1), Style::withAlpha(purple, 1.0), 2);
    downloadRow->addWidget(m_downloadBar, 1, Qt::AlignVCenter);
    m_downloadText = new QLabel(m_progressRow);
    m_downloadText->setObjectName(QStringLiteral("mediaDownloadText"));
    Style::setCaption(m_downloadText, Style::withAlpha(purple, 0.8), 11, 0, false);
    downloadRow->addWidget(m_downloadText);
    progress->addLayout(downloadRow);
    return m_progressRow;
}

void MediaImportCard::refresh()
{
    const AppLanguage language = m_model.uiLanguage();
    using Key = UIStr::LabelKey;
    m_dropHint->setText(dropHintText(language));
    m_dropHint->setVisible(m_state.isMediaDragTargeted());
    m_videoButton->setText(UIStr::label(Key::importVideoBtn, language));
    m_linkField->setPlaceholderText(UIStr::label(Key::mediaURLPlaceholder, language));
    m_linkField->setAccessibleName(UIStr::label(Key::mediaURLPlaceholder, language));
    // While the user types, the field has already written its text to the state and this call is
    // the echo. Setting the same text again would throw the cursor to the end, so only a change
    // from elsewhere is written into the field.
    if (m_linkField->text() != m_state.mediaURLInput())
        m_linkField->setText(m_state.mediaURLInput());
    m_linkHintText->setText(videoLinkHintText(language));
    m_linkHint->setVisible(m_state.mediaURLIsYouTube());
    m_downloadButton->setText(UIStr::label(Key::mediaURLDownloadBtn, language));
    m_downloadButton->setEnabled(m_state.canDownloadMediaURL());
    refreshProgress();
}

// Also keeps the row's contents current while the row is hidden, so they are right as soon as the
// stage changes to importingAudio.
void MediaImportCard::refreshProgress()
{
    const bool importing = m_model.stage() == ReaderModel::WorkStage::importingAudio;
    m_progressRow->setVisible(importing);
    static_cast<TwoLineLabel *>(m_progressStatus)->setFullText(m_model.statusLine());
    const qint64 received = m_state.mediaDownloadReceived();
    const qint64 total = m_state.mediaDownloadTotal();
    // Nothing received counts as no progress to show. With bytes received but no total, the text
    // appears without the bar; the bar needs both.
    const bool known = received > 0;
    m_downloadBar->setVisible(known && total > 0);
    m_downloadText->setVisible(known);
    // Also guards the division below. Without a total the bar keeps its earlier range and value,
    // but it is hidden then.
    if (total > 0) {
        m_downloadBar->setRange(0, 1000);
        // The bar takes an int, so byte counts are scaled to thousandths in 64 bits first: 3000000
        // of 4000000 gives 750. The cap holds the bar at full if more arrives than was announced.
        m_downloadBar->setValue(int(std::min<qint64>(1000, received * 1000 / total)));
    }
    m_downloadText->setText(ContentViewState::downloadProgressText(received, total));
}

}  // namespace pvx

#include "moc_MediaImportCard.cpp"

/*
 * Draws the status icon, a scales glyph with a waveform symbol to its right, and chooses each
 * part's colour from the running activities and the model's state. The scales stand for the
 * proposal, the scanner and document import, the waveform for the audio, translation and speech
 * work; in both colour methods the first case that holds wins. renderMenuBarIcon asks
 * allProcessesIdle first: when idle, one ink paints both parts, otherwise each gets its own
 * colour. menuBarIconStateKey condenses the state into a string that can be compared.
 */
#include "app/MenuBarIcon.h"

#include "activity/ActivityList.h"
#include "common/SystemColors.h"
#include "reader/ReaderModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace pvx {

namespace {

using Stage = ReaderModel::WorkStage;

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A null image of width 0, so renderMenuBarIcon can add its width and test isNull without a
// special case.
QImage emptyImage()
{
    return QImage(0, 0, QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

// Marks the part of the icon that has nothing to do while the other part's work is running.
QColor MenuBarIcon::idleGrey()
{
    return QColor::fromRgbF(0.55f, 0.55f, 0.55f, 1.0f);
}

// Must name every process that either colour method knows. One left out here would count as idle,
// and renderMenuBarIcon would paint plain ink without asking for its colour.
bool MenuBarIcon::allProcessesIdle(const ActivityList &activities, const ReaderModel &model)
{
    const Stage stage = model.stage();
    return !activities.isRunning(WatchedProcess::proposal) && !model.isScannerRunning()
        && stage != Stage::importingDocument && !activities.isRunning(WatchedProcess::transcribe)
        && !activities.isRunning(WatchedProcess::translate) && !activities.isRunning(WatchedProcess::tts)
        && !activities.isRunning(WatchedProcess::player) && !activities.isRunning(WatchedProcess::dictaphone)
        && stage != Stage::importingAudio;
}

QColor MenuBarIcon::scalesGlyphColor(const ActivityList &activities, const ReaderModel &model)
{
    if (activities.isRunning(WatchedProcess::proposal))
        return SystemColors::rgb(0.7, 0.1, 0.95);
    if (model.isScannerRunning())
        return SystemColors::rgb(0.1, 0.8, 0.85);
    if (model.stage() == Stage::importingDocument)
        return SystemColors::rgb(1.0, 0.55, 0.0);
    // renderMenuBarIcon does not ask for this colour when idle, so black reaches only those who
    // call the method directly.
    if (allProcessesIdle(activities, model))
        return QColor(Qt::black);
    // Reached when only the waveform's work runs: with translation alone the scales turn grey and
    // the waveform green.
    return idleGrey();
}

QColor MenuBarIcon::waveformColor(const ActivityList &activities, const ReaderModel &model)
{
    // The order is the priority: transcription and translation running together show the colour of
    // transcription.
    if (activities.isRunning(WatchedProcess::transcribe))
        return SystemColors::rgb(1.0, 0.82, 0.0);
    if (activities.isRunning(WatchedProcess::translate))
        return SystemColors::rgb(0.1, 0.85, 0.25);
    if (activities.isRunning(WatchedProcess::tts))
        return SystemColors::rgb(0.1, 0.5, 1.0);
    if (activities.isRunning(WatchedProcess::player))
        return SystemColors::rgb(0.72, 0.4, 0.08);
    // The dictaphone runs while the stage is dictating or a recording plays back.
    if (activities.isRunning(WatchedProcess::dictaphone))
        return SystemColors::rgb(0.82, 0.08, 0.18);
    if (model.stage() == Stage::importingAudio)
        return SystemColors::rgb(0.7, 0.1, 0.95);
    if (allProcessesIdle(activities, model))
        return QColor(Qt::black);
    return idleGrey();
}

QString MenuBarIcon::menuBarIconStateKey(const ActivityList &activities, const ReaderModel &model)
{
    // Seven flags and the stage's raw name are joined without separators. The order is fixed and
    // neither flag word begins with the other, so different states cannot run together into the
    // same flags.
    return flag(activities.isRunning(WatchedProcess::proposal)) + flag(model.isScannerRunning())
        + flag(activities.isRunning(WatchedProcess::transcribe)) + flag(activities.isRunning(WatchedProcess::translate))
        + flag(activities.isRunning(WatchedProcess::tts)) + flag(activities.isRunning(WatchedProcess::player))
        + flag(model.isDictaphonePlayingBack()) + ReaderModel::toRaw(model.stage());
}

QImage MenuBarIcon::tintedSymbolImage(const QString &symbolName, const QColor &colour, double pointSize)
{
    // NaN would pass both comparisons, since they are false for it, so finiteness is tested first.
    // The upper bound limits the size of the image that is made.
    if (!std::isfinite(pointSize) || pointSize <= 0 || pointSize > 1024)
        return emptyImage();
    // Only the symbols bundled as monochrome SVGs can be tinted; names are plain words and dots,
    // so nothing outside the resource folder can be named.
    for (QChar c : symbolName) {
        if (!c.isLetterOrNumber() && c != u'.')
            return emptyImage();
    }
    QImageReader reader(QStringLiteral(":/symbols/") + symbolName + QStringLiteral(".svg"));
    // A name without a bundled file gives an invalid size here. The test also keeps a height of
    // zero out of the division below.
    const QSize natural = reader.size();
    if (!natural.isValid() || natural.isEmpty())
        return emptyImage();
    // The point size sets the height and the width follows the natural proportions: a symbol of 20
    // by 10 at size 15 becomes 30 by 15. Neither side falls below one pixel.
    const int h = qMax(1, qRound(pointSize));
    const int w = qMax(1, qRound(pointSize * natural.width() / natural.height()));
    // Set before reading, so the SVG is drawn at the final size instead of being scaled as pixels
    // afterwards.
    reader.setScaledSize(QSize(w, h));
    QImage symbol = reader.read();
    if (symbol.isNull())
        return emptyImage();
    symbol = symbol.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The shape stays, the colour becomes flat.
    QPainter painter(&symbol);
    // SourceAtop keeps the alpha already in the image: covered pixels take the colour, transparent
    // ones stay transparent and edges stay smooth.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(symbol.rect(), colour);
    painter.end();
    return symbol;
}

MenuBarIcon::Rendered MenuBarIcon::renderMenuBarIcon(const ActivityList &activities, const ReaderModel &model,
                                                     const QColor &templateColour)
{
    const bool idle = allProcessesIdle(activities, model);
    // An invalid colour means the caller has no preference, and the palette's text colour is used.
    const QColor ink =
        templateColour.isValid() ? templateColour : QGuiApplication::palette().color(QPalette::WindowText);
    const QColor glyphColour = idle ? ink : scalesGlyphColor(activities, model);
    const QColor waveColour = idle ? ink : waveformColor(activities, model);

    // DejaVu Sans carries U+2696, so the scales are a font glyph that takes any colour.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(26);
    font.setWeight(QFont::Medium);
    const QString scales = QString(QChar(0x2696));
    const QFontMetricsF metrics(font);
    // Rounded up, so that a fractional advance does not cut off the glyph's edge.
    const double w = std::ceil(metrics.horizontalAdvance(scales));
    const double h = std::ceil(metrics.height());

    const QImage symbol = tintedSymbolImage(QStringLiteral("waveform"), waveColour, 15);
    // The 3 is the gap between the parts: a glyph 24 wide and a symbol 20 wide give 47.
    const int canvasWidth = int(w) + 3 + symbol.width();

    QImage canvas(canvasWidth, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before painting.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Glyph centred 3 px above the middle (y grows downwards here), the symbol centred on it.
    const QRectF glyphRect(0, (height - h) / 2 - 3, w, h);
    painter.setFont(font);
    painter.setPen(glyphColour);
    painter.drawText(glyphRect, Qt::AlignCenter, scales);
    if (!symbol.isNull())
        painter.drawImage(QPointF(w + 3, (height - symbol.height()) / 2.0), symbol);
    painter.end();
    return Rendered{canvas, idle};
}

}  // namespace pvx

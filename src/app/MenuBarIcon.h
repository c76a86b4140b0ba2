#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace pvx {

class ActivityList;
class ReaderModel;

// The status-area icon: a scales glyph tinted by the legal and document work beside a waveform
// tinted by the audio work. Drawn afresh from the activity list (which processes run) and the model
// (the scanner's flag and the import stages, which are no processes of the board); the state key
// tells when it changes.
class MenuBarIcon
{
public:
    // The canvas height in device-independent pixels.
    static constexpr int height = 22;

    struct Rendered
    {
        QImage image;
        // True while nothing runs: a template image follows the status area's own text colour.
        bool isTemplate = false;
    };

    // True when nothing the icon watches runs. The stages transcribing, translating and tts are
    // not tested here, only their flags.
    static bool allProcessesIdle(const ActivityList &activities, const ReaderModel &model);
    // Pure black while idle (the template colour), grey (white level 0.55) while only other work runs.
    static QColor scalesGlyphColor(const ActivityList &activities, const ReaderModel &model);
    static QColor waveformColor(const ActivityList &activities, const ReaderModel &model);
    // The flags of the seven processes as "true"/"false" and the stage's raw value, no separators.
    static QString menuBarIconStateKey(const ActivityList &activities, const ReaderModel &model);

    // The bundled monochrome symbol of that name drawn in one flat colour, `pointSize` high; a
    // symbol without a bundled image gives an empty image.
    static QImage tintedSymbolImage(const QString &symbolName, const QColor &colour, double pointSize);

    // The whole icon for the current state. A status area has no template images, so the idle
    // icon is drawn in `templateColour` (the palette's window text by default) instead of black.
    static Rendered renderMenuBarIcon(const ActivityList &activities, const ReaderModel &model,
                                      const QColor &templateColour = {});

    static QColor idleGrey();
};

}  // namespace pvx

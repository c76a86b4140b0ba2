#include "app/ProcessBoard.h"

#include "app/MenuBarPalette.h"
#include "common/Regex.h"
#include "common/SystemColors.h"
#include "reader/ReaderModel.h"

#include <cmath>
#include <limits>

namespace pvx {

namespace {

// A whole number of the value rounded toward zero when it is finite and in 0 ... limit; else 0.
// Converting a NaN, an infinity or a value beyond the integer's range is undefined, so check first.
qint64 wholeOrZero(double value, double limit)
{
    if (!std::isfinite(value) || value < 0 || value >= limit)
        return 0;
    return static_cast<qint64>(std::trunc(value));
}

}  // namespace

const std::array<WatchedProcess, 6> &ProcessBoard::allProcesses()
{
    static constexpr std::array<WatchedProcess, 6> cases{WatchedProcess::transcribe, WatchedProcess::translate,
                                                         WatchedProcess::tts,        WatchedProcess::player,
                                                         WatchedProcess::dictaphone, WatchedProcess::proposal};
    return cases;
}

QString ProcessBoard::toRaw(WatchedProcess process)
{
    switch (process) {
    case WatchedProcess::transcribe:
        return QStringLiteral("transcribe");
    case WatchedProcess::translate:
        return QStringLiteral("translate");
    case WatchedProcess::tts:
        return QStringLiteral("tts");
    case WatchedProcess::player:
        return QStringLiteral("player");
    case WatchedProcess::dictaphone:
        return QStringLiteral("dictaphone");
    case WatchedProcess::proposal:
        return QStringLiteral("proposal");
    }
    return {};
}

UIStr::LabelKey ProcessBoard::titleKey(WatchedProcess process)
{
    using UIStr::LabelKey;
    switch (process) {
    case WatchedProcess::transcribe:
        return LabelKey::transcribeTitle;
    case WatchedProcess::translate:
        return LabelKey::translateTitle;
    case WatchedProcess::tts:
        return LabelKey::ttsTitle;
    case WatchedProcess::player:
        return LabelKey::playerTitle;
    case WatchedProcess::dictaphone:
        return LabelKey::dictaphoneTitle;
    case WatchedProcess::proposal:
        return LabelKey::proposalTitle;
    }
    return LabelKey::transcribeTitle;
}

QString ProcessBoard::symbolName(WatchedProcess process)
{
    switch (process) {
    case WatchedProcess::transcribe:
        return QStringLiteral("mic.fill");
    case WatchedProcess::translate:
        return QStringLiteral("globe");
    case WatchedProcess::tts:
        return QStringLiteral("speaker.wave.2.fill");
    case WatchedProcess::player:
        return QStringLiteral("play.fill");
    case WatchedProcess::dictaphone:
        return QStringLiteral("recordingtape");
    case WatchedProcess::proposal:
        return QStringLiteral("doc.text.fill");
    }
    return {};
}

const QColor &ProcessBoard::dictaphoneAccent()
{
    static const QColor colour = SystemColors::dictaphone();
    return colour;
}

const QColor &ProcessBoard::accent(WatchedProcess process)
{
    static const QColor yellow = SystemColors::yellow();
    static const QColor green = SystemColors::green();
    static const QColor blue = SystemColors::blue();
    static const QColor brown = SystemColors::brown();
    static const QColor purple = SystemColors::purple();
    switch (process) {
    case WatchedProcess::transcribe:
        return yellow;
    case WatchedProcess::translate:
        return green;
    case WatchedProcess::tts:
        return blue;
    case WatchedProcess::player:
        return brown;
    case WatchedProcess::dictaphone:
        return dictaphoneAccent();
    case WatchedProcess::proposal:
        return purple;
    }
    return purple;
}

bool ProcessBoard::isRunning(WatchedProcess process, const ReaderModel &model)
{
    switch (process) {
    case WatchedProcess::transcribe:
        return model.isTranscribing();
    case WatchedProcess::translate:
        return model.isTranslating();
    case WatchedProcess::tts:
        return model.isTTSRunning();
    case WatchedProcess::player:
        return model.isPlayerPlaying();
    case WatchedProcess::dictaphone:
        return model.stage() == ReaderModel::WorkStage::dictating || model.isDictaphonePlayingBack();
    case WatchedProcess::proposal:
        return model.isProposalRunning();
    }
    return false;
}

QList<WatchedProcess> ProcessBoard::activeProcesses(const ReaderModel &model)
{
    QList<WatchedProcess> running;
    for (WatchedProcess process : allProcesses()) {
        if (isRunning(process, model))
            running.append(process);
    }
    return running;
}

QColor ProcessBoard::boardAccentColor(const ReaderModel &model)
{
    const QList<WatchedProcess> running = activeProcesses(model);
    return running.isEmpty() ? MenuBarPalette::separator() : accent(running.first());
}

std::optional<qint64> ProcessBoard::progressFromStatusLine(const QString &line)
{
    static const Regex percentage(QStringLiteral("(\\d+)%"));
    if (!percentage.isValid())
        return std::nullopt;
    const std::optional<Regex::Match> match = percentage.firstMatch(line);
    if (!match)
        return std::nullopt;
    const QString digits = match->captured(1);
    // ICU's \d also matches other scripts' digits; only ASCII digits are read as a number.
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> ProcessBoard::processProgress(WatchedProcess process, const ReaderModel &model)
{
    switch (process) {
    case WatchedProcess::transcribe:
    case WatchedProcess::translate:
    case WatchedProcess::tts: {
        const std::optional<qint64> percent = progressFromStatusLine(model.statusLine());
        if (!percent)
            return std::nullopt;
        return static_cast<double>(*percent) / 100.0;
    }
    case WatchedProcess::player: {
        const double duration = model.playerDuration();
        const double current = model.playerCurrentTime();
        if (!(duration > 0) || !std::isfinite(duration) || !std::isfinite(current) || current < 0)
            return std::nullopt;
        const double ratio = current / duration;
        if (!std::isfinite(ratio))
            return std::nullopt;
        return ratio;
    }
    case WatchedProcess::dictaphone:
    case WatchedProcess::proposal:
        return std::nullopt;
    }
    return std::nullopt;
}

QString ProcessBoard::clockText(double seconds)
{
    // Beyond a hundred million hours the clock would no longer be a time anyone reads; 0 instead.
    const qint64 s = wholeOrZero(seconds, 360000000000.0);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString ProcessBoard::processDetailText(WatchedProcess process, const ReaderModel &model)
{
    switch (process) {
    case WatchedProcess::transcribe:
    case WatchedProcess::translate:
    case WatchedProcess::tts:
    case WatchedProcess::proposal:
        return model.statusLine();
    case WatchedProcess::player: {
        if (model.playerQueueCount() < 1)
            return {};
        qint64 percent = 0;
        if (model.playerDuration() > 0)
            percent = wholeOrZero(model.playerCurrentTime() / model.playerDuration() * 100.0, 1e15);
        return QStringLiteral("%1 / %2  \u00B7  %3%")
            .arg(qint64(model.playerQueueIndex()) + 1)
            .arg(model.playerQueueCount())
            .arg(percent);
    }
    case WatchedProcess::dictaphone:
        return clockText(model.isDictaphonePlayingBack() ? model.dictaphonePlaybackRemaining()
                                                         : model.dictaphoneRecordingTime());
    }
    return {};
}

}  // namespace pvx

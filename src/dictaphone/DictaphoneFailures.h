#pragma once

#include "localization/AppLanguage.h"
#include "platform/AudioPlayback.h"

#include <QString>

#include <exception>

namespace pvx {

class AudioCapture;

// Why a recording or a calibration test could not start, in words a user can act on and in the
// interface language. The capture recorder's own errors only say which step failed ("Input nem
// adható hozzá"); those texts go to the log, and the card and the sheet show these instead.
class DictaphoneFailures
{
public:
    // No input to record from: the sound server is not running, or it offers no microphone.
    static QString noInput(const AudioCapture &capture, AppLanguage language);
    // A capture of the named input that did not start: the recorder's error codes 1–3 (the input
    // does not open, it offers no usable format, the file cannot be made in folder); any other error
    // gives its own description.
    // systemReason, when given, says why the file could not be made (code 3).
    static QString startFailed(const std::exception_ptr &failure, const QString &inputName, const QString &folder,
                               AppLanguage language, const QString &systemReason = {});
    // The reason behind a system error number in the language (a full disk, no permission, …);
    // fallback for the numbers without a text of ours.
    static QString systemReason(int errorNumber, const QString &fallback, AppLanguage language);
    // The folder that takes the files cannot be written, named.
    static QString folderNotWritable(const QString &folder, AppLanguage language);
    // Why a recording does not play, by the kind of the player's failure; the player's own
    // description is not part of it.
    static QString playbackFailed(AudioPlayback::Failure failure, AppLanguage language);
};

}  // namespace pvx

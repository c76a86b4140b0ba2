/*
 * Turns failures of recording and playback into interface texts in a given language. A label is
 * picked by what went wrong, and where it has a placeholder, an input name, a folder or a system
 * reason is filled in. The functions keep no state and can be combined: the text from systemReason
 * can be passed to startFailed, which uses it only when the folder itself can be written.
 */
#include "dictaphone/DictaphoneFailures.h"

#include "common/DomainError.h"
#include "common/Error.h"
#include "dictaphone/DictaphoneCaptureRecorder.h"
#include "localization/UIStr.h"
#include "platform/AudioCapture.h"

#include <QDir>

#include <cerrno>
#include <QFileInfo>

namespace pvx {

QString DictaphoneFailures::noInput(const AudioCapture &capture, AppLanguage language)
{
    // The server is asked during this call, so the text reflects its state now, not at the moment
    // the input was found missing.
    return UIStr::label(capture.isSoundServerRunning() ? UIStr::LabelKey::dictaphoneNoMicrophone
                                                       : UIStr::LabelKey::dictaphoneNoSoundServer,
                        language);
}

QString DictaphoneFailures::startFailed(const std::exception_ptr &failure, const QString &inputName,
                                        const QString &folder, AppLanguage language, const QString &systemReason)
{
    // The exception's type is found by throwing it again and catching it. failure must hold an
    // exception: rethrowing a null pointer is undefined.
    try {
        std::rethrow_exception(failure);
    } catch (const DomainError &error) {
        // The codes have these meanings only within the recorder's domain; a DomainError of
        // another domain with code 1 gives its own description instead.
        if (error.domain() == DictaphoneCaptureRecorder::errorDomain) {
            switch (error.code()) {
            case 1:
                return UIStr::label(UIStr::LabelKey::dictaphoneInputDoesNotOpen, language).arg(inputName);
            case 2:
                return UIStr::label(UIStr::LabelKey::dictaphoneInputNoFormat, language).arg(inputName);
            // Code 3, and codes without a case of their own. A missing or read-only folder takes
            // precedence over systemReason. With a writable folder, a reason such as "no space
            // left on device" goes into the file-not-created label; without a reason the general
            // text is left.
            default: {
                const QFileInfo info(folder);
                if (!info.isDir() || !info.isWritable())
                    return folderNotWritable(folder, language);
                if (!systemReason.isEmpty())
                    return UIStr::label(UIStr::LabelKey::dictaphoneFileNotCreated, language).arg(systemReason);
                return UIStr::label(UIStr::LabelKey::dictaphoneRecordingNotCompleted, language);
            }
            }
        }
        return error.description();
    } catch (...) {
        return errorDescription(failure);
    }
}

QString DictaphoneFailures::systemReason(int errorNumber, const QString &fallback, AppLanguage language)
{
    // Hungarian, English, German, Polish, Russian.
    struct Reason
    {
        int number;
        const char16_t *texts[5];
    };
    // The texts of an entry must keep the order given above, as the column numbers below rely on
    // it: ENOSPC in German takes column 2, "kein Platz mehr auf dem Datenträger".
    static const Reason reasons[] = {
        {ENOSPC,
         {u"nincs több hely a lemezen", u"no space left on device", u"kein Platz mehr auf dem Datenträger",
          u"brak miejsca na dysku", u"на диске не осталось места"}},
        {EDQUOT,
         {u"elfogyott a lemezkvóta", u"disk quota exceeded", u"Festplattenkontingent überschritten",
          u"przekroczono limit dyskowy", u"превышена дисковая квота"}},
        {EACCES,
         {u"nincs hozzá jogosultság", u"permission denied", u"keine Berechtigung", u"brak uprawnień",
          u"доступ запрещён"}},
        {EPERM,
         {u"a művelet nem engedélyezett", u"operation not permitted", u"Vorgang nicht zulässig",
          u"operacja niedozwolona", u"операция не разрешена"}},
        {EROFS,
         {u"a fájlrendszer csak olvasható", u"read-only file system", u"schreibgeschütztes Dateisystem",
          u"system plików tylko do odczytu", u"файловая система только для чтения"}},
        {EIO,
         {u"bemeneti/kimeneti hiba", u"input/output error", u"Ein-/Ausgabefehler", u"błąd wejścia/wyjścia",
          u"ошибка ввода-вывода"}},
    };
    // English also serves a language that has no branch below.
    int column = 1;
    if (language == AppLanguage::hu)
        column = 0;
    else if (language == AppLanguage::de)
        column = 2;
    else if (language == AppLanguage::pl)
        column = 3;
    else if (language == AppLanguage::ru)
        column = 4;
    for (const Reason &reason : reasons) {
        if (reason.number == errorNumber)
            return QString::fromUtf16(reason.texts[column]);
    }
    return fallback;
}

QString DictaphoneFailures::folderNotWritable(const QString &folder, AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::dictaphoneFolderNotWritable, language).arg(QDir::toNativeSeparators(folder));
}

QString DictaphoneFailures::playbackFailed(AudioPlayback::Failure failure, AppLanguage language)
{
    using Key = UIStr::LabelKey;
    // There is no default label, so a compiler that checks enum switches can point out a new
    // Failure value; at run time such a value would get the general text.
    switch (failure) {
    case AudioPlayback::Failure::resource:
        return UIStr::label(Key::playbackFailureResource, language);
    case AudioPlayback::Failure::format:
        return UIStr::label(Key::playbackFailureFormat, language);
    case AudioPlayback::Failure::network:
        return UIStr::label(Key::playbackFailureNetwork, language);
    case AudioPlayback::Failure::accessDenied:
        return UIStr::label(Key::playbackFailureAccessDenied, language);
    case AudioPlayback::Failure::moduleMissing:
        return UIStr::label(Key::playbackFailureModuleMissing, language);
    case AudioPlayback::Failure::none:
    case AudioPlayback::Failure::other:
        break;
    }
    return UIStr::label(Key::playbackFailureOther, language);
}

}  // namespace pvx

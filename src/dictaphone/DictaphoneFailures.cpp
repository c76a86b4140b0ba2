#include "dictaphone/DictaphoneFailures.h"

#include "common/DomainError.h"
#include "common/Error.h"
#include "dictaphone/DictaphoneCaptureRecorder.h"
#include "localization/UIStr.h"
#include "platform/AudioCapture.h"

#include <QDir>
#include <QFileInfo>

namespace pvx {

QString DictaphoneFailures::noInput(const AudioCapture &capture, AppLanguage language)
{
    return UIStr::label(capture.isSoundServerRunning() ? UIStr::LabelKey::dictaphoneNoMicrophone
                                                       : UIStr::LabelKey::dictaphoneNoSoundServer,
                        language);
}

QString DictaphoneFailures::startFailed(const std::exception_ptr &failure, const QString &inputName,
                                        const QString &folder, AppLanguage language)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DomainError &error) {
        if (error.domain() == DictaphoneCaptureRecorder::errorDomain) {
            switch (error.code()) {
            case 1:
                return UIStr::label(UIStr::LabelKey::dictaphoneInputDoesNotOpen, language).arg(inputName);
            case 2:
                return UIStr::label(UIStr::LabelKey::dictaphoneInputNoFormat, language).arg(inputName);
            default: {
                const QFileInfo info(folder);
                if (!info.isDir() || !info.isWritable())
                    return folderNotWritable(folder, language);
                return UIStr::label(UIStr::LabelKey::dictaphoneRecordingNotCompleted, language);
            }
            }
        }
        return error.description();
    } catch (...) {
        return errorDescription(failure);
    }
}

QString DictaphoneFailures::folderNotWritable(const QString &folder, AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::dictaphoneFolderNotWritable, language).arg(QDir::toNativeSeparators(folder));
}

}  // namespace pvx

#pragma once

#include "localization/AppLanguage.h"

#include <QLabel>

namespace pvx {

class ReaderRun;

// The error of a run's last failure, in the card where the run was started: the run's failure text
// in the interface language, then the error's own description. Hidden while the run has no error
// to show: from its next start, and once the error is cleared from the model (the pipeline card's
// clear button). The pipeline card keeps showing the model's error line as before.
class RunErrorLine : public QLabel
{
    Q_OBJECT

public:
    using FailedText = QString (*)(AppLanguage);

    RunErrorLine(ReaderRun &run, FailedText failedText, AppLanguage language, QWidget *parent = nullptr);

    // The line for an activity error: the failure text, then the error without the run's English
    // prefix (an error without that prefix is kept whole).
    static QString lineText(const QString &failed, const QString &error, QStringView englishPrefix);

private:
    void refresh();

    ReaderRun &m_run;
    FailedText m_failedText;
    AppLanguage m_language;
};

}  // namespace pvx

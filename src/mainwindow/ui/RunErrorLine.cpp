/*
 * Shows a run's failure text and error in small red type, recomputed by refresh() whenever the
 * activity's error or the model's error message changes, and visible only while both are
 * non-empty.
 */
#include "mainwindow/ui/RunErrorLine.h"

#include "common/SystemColors.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderRun.h"

namespace pvx {

RunErrorLine::RunErrorLine(ReaderRun &run, FailedText failedText, AppLanguage language, QWidget *parent)
    : QLabel(parent), m_run(run), m_failedText(failedText), m_language(language)
{
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Error text is shown literally; by default QLabel would render markup-like content as rich
    // text.
    setTextFormat(Qt::PlainText);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, SystemColors::red());
    setPalette(palette);
    connect(&run.activity(), &Activity::errorChanged, this, &RunErrorLine::refresh);
    connect(&run.model(), &ReaderModel::errorMessageChanged, this, &RunErrorLine::refresh);
    refresh();
}

// With "Failed." as the failure text and "Error:" as the prefix, "Error: no network " gives
// "Failed. no network". If only blanks remain after the prefix, the failure text stands alone
// without a trailing space.
QString RunErrorLine::lineText(const QString &failed, const QString &error, QStringView englishPrefix)
{
    QStringView description(error);
    if (!englishPrefix.isEmpty() && description.startsWith(englishPrefix))
        description = description.mid(englishPrefix.size());
    description = description.trimmed();
    if (description.isEmpty())
        return failed;
    return failed + QLatin1Char(' ') + description.toString();
}

void RunErrorLine::refresh()
{
    const QString &error = m_run.activity().error();
    // The clear button of the pipeline card empties the model's line; the card's copy goes too.
    const bool shown = !error.isEmpty() && !m_run.model().errorMessage().isEmpty();
    setText(shown ? lineText(m_failedText(m_language), error, m_run.descriptor().errorPrefix) : QString());
    setVisible(shown);
}

}  // namespace pvx

#include "moc_RunErrorLine.cpp"

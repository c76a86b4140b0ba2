#pragma once

#include "app/ProcessBoard.h"
#include "localization/AppLanguage.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QVariantAnimation;

namespace pvx {

class ElidedLabel;

// One running process on the status window's board: a badge with the process's symbol, its title,
// one line of detail and either a thin progress bar (progress known) or a spinner (not known). A
// process whose activity failed shows its error as the detail, in the stop colour, with neither.
class ProcessNotificationCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 3;
    static constexpr int barAnimationMs = 250;

    explicit ProcessNotificationCard(WatchedProcess process, QWidget *parent = nullptr);

    WatchedProcess process() const { return m_process; }
    // New values from the activity; a change of progress moves the bar's fill over a quarter second.
    void setValues(AppLanguage language, std::optional<double> progress, const QString &detail, bool failed = false);

    QString title() const;
    QString detail() const;
    std::optional<double> progress() const { return m_progress; }
    bool isSpinnerShown() const;
    bool isBarShown() const;
    bool isFailed() const { return m_failed; }
    // The fill's share of the bar as drawn now (the progress clamped to 0 ... 1 once the animation ends).
    double barFill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setFill(double fill);

    WatchedProcess m_process;
    std::optional<double> m_progress;
    bool m_failed = false;
    double m_fill = 0;
    QLabel *m_title = nullptr;
    ElidedLabel *m_detail = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_bar = nullptr;
    QPointer<QVariantAnimation> m_animation;
};

}  // namespace pvx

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
// one line of detail and either a thin progress bar (progress known) or a spinner (not known).
class ProcessNotificationCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 3;
    static constexpr int barAnimationMs = 250;

    explicit ProcessNotificationCard(WatchedProcess process, QWidget *parent = nullptr);

    WatchedProcess process() const { return m_process; }
    // New values from the model; a change of progress moves the bar's fill over a quarter second.
    void setValues(AppLanguage language, std::optional<double> progress, const QString &detail);

    QString title() const;
    QString detail() const;
    std::optional<double> progress() const { return m_progress; }
    bool isSpinnerShown() const;
    bool isBarShown() const;
    // The fill's share of the bar as drawn now (the progress clamped to 0 ... 1 once the animation ends).
    double barFill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setFill(double fill);

    WatchedProcess m_process;
    std::optional<double> m_progress;
    double m_fill = 0;
    QLabel *m_title = nullptr;
    ElidedLabel *m_detail = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_bar = nullptr;
    QPointer<QVariantAnimation> m_animation;
};

}  // namespace pvx

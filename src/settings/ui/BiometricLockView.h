#pragma once

#include <QWidget>

namespace pvx {

// The full-window lock screen: a dark veil with a faint title near the bottom. Shortly after it is
// first shown it asks the lock manager for the biometric check, once; success unlocks (and the gate
// removes the screen), failure leaves it in place.
class BiometricLockView : public QWidget
{
    Q_OBJECT

public:
    explicit BiometricLockView(QWidget *parent = nullptr);

    // The delay between showing the screen and asking for the check.
    static constexpr int authenticationDelayMs = 200;

    static inline const QString titleText = QStringLiteral("Parlavox zárolva");
    static inline const QString reasonText = QStringLiteral("Azonosítsd magad a Parlavox megnyitásához.");

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_asked = false;
};

}  // namespace pvx

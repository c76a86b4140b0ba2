#pragma once

#include "localization/AppLanguage.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace pvx {

class BiometricLockManager;
class InterfaceLanguage;

// The full-window lock screen: an opaque dark veil with a faint title near the bottom. Shortly after
// it is first shown it asks the lock manager for the fingerprint check, once. There is no system
// prompt on this desktop, so while the check runs the screen itself says why and asks for a finger;
// after a failure it says so and offers Unlock to try again. Texts follow the interface language.
class BiometricLockView : public QWidget
{
    Q_OBJECT

public:
    BiometricLockView(BiometricLockManager &lock, InterfaceLanguage &language, QWidget *parent = nullptr);

    // The delay between showing the screen and asking for the check.
    static constexpr int authenticationDelayMs = 200;

    // The reason given for the check, in the current interface language.
    QString reasonText() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void askForCheck();

    BiometricLockManager &m_lock;
    InterfaceLanguage &m_language;
    bool m_asked = false;
    QWidget *m_checkingBox = nullptr;
    QLabel *m_reason = nullptr;
    QLabel *m_prompt = nullptr;
    QWidget *m_failedBox = nullptr;
    QLabel *m_subtitle = nullptr;
    QPushButton *m_unlock = nullptr;
    QLabel *m_title = nullptr;
};

}  // namespace pvx

#pragma once

#include <QObject>
#include <QPointer>

class QFrame;
class QSystemTrayIcon;

namespace pvx {

class MenuBarStatusView;
class ReaderModel;

// The application's item in the desktop's status area. It lives as long as the application, also
// while the main window is closed; clicking it opens the status window.
class MenuBarExtra : public QObject
{
    Q_OBJECT

public:
    explicit MenuBarExtra(ReaderModel &model, QObject *parent = nullptr);
    ~MenuBarExtra() override;

    // False where the desktop has no status area (the item is then simply absent).
    bool isShownInStatusArea() const;

    // The status window, made on first use.
    QFrame *popup();
    MenuBarStatusView *statusView();
    void showPopup();

Q_SIGNALS:
    void openMainWindowRequested();
    void quitRequested();

private:
    ReaderModel &m_model;
    QSystemTrayIcon *m_tray = nullptr;
    QPointer<QFrame> m_popup;
    MenuBarStatusView *m_view = nullptr;
};

}  // namespace pvx

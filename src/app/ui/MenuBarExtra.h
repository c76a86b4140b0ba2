#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

class QFrame;
class QSystemTrayIcon;

namespace pvx {

class ActivityList;
class MenuBarStatusView;
class ReaderModel;

// The application's item in the desktop's status area. It lives as long as the application, also
// while the main window is closed; clicking it opens the status window. Its icon is the status icon
// of the activities and the model's state, replaced whenever the state key changes.
class MenuBarExtra : public QObject
{
    Q_OBJECT

public:
    MenuBarExtra(ReaderModel &model, ActivityList &activities, QObject *parent = nullptr);
    ~MenuBarExtra() override;

    // False where the desktop has no status area (the item is then simply absent).
    bool isShownInStatusArea() const;

    // The icon as last drawn, with the state key it was drawn for and whether it is the idle
    // (template) icon. Drawn again whenever the key changes, also without a status area.
    const QImage &iconImage() const { return m_iconImage; }
    const QString &iconStateKey() const { return m_iconKey; }
    bool isIconTemplate() const { return m_iconTemplate; }

    // The status window, made on first use.
    QFrame *popup();
    MenuBarStatusView *statusView();
    void showPopup();

Q_SIGNALS:
    void openMainWindowRequested();
    void quitRequested();

private:
    void refreshIcon();

    ReaderModel &m_model;
    ActivityList &m_activities;
    QImage m_iconImage;
    QString m_iconKey;
    bool m_iconTemplate = false;
    QSystemTrayIcon *m_tray = nullptr;
    QPointer<QFrame> m_popup;
    MenuBarStatusView *m_view = nullptr;
};

}  // namespace pvx

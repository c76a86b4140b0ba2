#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace pvx {

class ReaderModel;

// The small dark window behind the status-area icon: what the application is doing, and buttons to
// bring the main window back and to quit.
class MenuBarStatusView : public QFrame
{
    Q_OBJECT

public:
    explicit MenuBarStatusView(ReaderModel &model, QWidget *parent = nullptr);

Q_SIGNALS:
    void openMainWindowRequested();
    void quitRequested();
    // The window showing this view should close.
    void dismissRequested();

private:
    ReaderModel &m_model;
    QLabel *m_status = nullptr;
};

}  // namespace pvx

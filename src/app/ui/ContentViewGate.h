#pragma once

#include <QWidget>

namespace pvx {

class ContentView;
class ReaderModel;

// The root of the main window: decides what the window shows.
class ContentViewGate : public QWidget
{
    Q_OBJECT

public:
    explicit ContentViewGate(ReaderModel &model, QWidget *parent = nullptr);

    ContentView *contentView() const { return m_content; }

private:
    ContentView *m_content = nullptr;
};

}  // namespace pvx

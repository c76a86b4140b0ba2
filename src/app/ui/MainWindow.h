#pragma once

#include <QMainWindow>

namespace pvx {

struct ContentServices;
class ContentViewGate;
class ContentViewState;
class ReaderModel;
class ReaderPipeline;

// The main window: "Parlavox", 1440 × 900 and centred on first show. Closing it only hides it; the
// application keeps running in the status area until it is quit.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize defaultSize{1440, 900};

    explicit MainWindow(const ContentServices &services, QWidget *parent = nullptr);

    ReaderModel &model() const { return m_model; }
    ContentViewGate *gate() const { return m_gate; }
    // The view state of the window's content: the card order, the sheets, the exporter.
    ContentViewState &contentState() const { return *m_contentState; }

private:
    ReaderModel &m_model;
    ContentViewState *m_contentState = nullptr;
    ContentViewGate *m_gate = nullptr;
};

}  // namespace pvx

#pragma once

#include <QWidget>

class QLabel;

namespace pvx {

class ReaderModel;

// The main window's content: the work cards around the shared reader model.
class ContentView : public QWidget
{
    Q_OBJECT

public:
    explicit ContentView(ReaderModel &model, QWidget *parent = nullptr);

    ReaderModel &model() const { return m_model; }

private:
    ReaderModel &m_model;
    QLabel *m_status = nullptr;
};

}  // namespace pvx

#pragma once

#include <QWidget>

namespace pvx {

// The deadline screen, shown as the content of the deadlines card. It reads its own state and the
// interface language itself, so it takes no arguments.
class DeadlinesView : public QWidget
{
    Q_OBJECT

public:
    explicit DeadlinesView(QWidget *parent = nullptr);
};

}  // namespace pvx

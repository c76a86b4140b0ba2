#pragma once

#include <QWidget>

namespace pvx {

class ReaderModel;

// The proposal screen, shown as the content of the legal assistant card. It works on the run's
// reader model, which it cannot do without.
class ProposalView : public QWidget
{
    Q_OBJECT

public:
    explicit ProposalView(ReaderModel &model, QWidget *parent = nullptr);

    ReaderModel &model() const { return m_model; }

private:
    ReaderModel &m_model;
};

}  // namespace pvx

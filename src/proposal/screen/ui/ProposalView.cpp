#include "proposal/screen/ui/ProposalView.h"

#include "reader/ReaderModel.h"

namespace pvx {

ProposalView::ProposalView(ReaderModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("proposalView"));
}

}  // namespace pvx

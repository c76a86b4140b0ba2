#pragma once

#include "proposal/DocumentResponseType.h"

#include <QFrame>

class QPushButton;

namespace pvx {

class ParagraphsActions;

// The reply-type chooser's popup, 280 px wide: the court filings, a divider, then the
// administrative filings, each reply type by its Hungarian name, the picked one with a purple
// check mark on a purple tint. Picking a row sets the reply type and closes the popup; closing it
// in any other way (a click outside, Escape) clears the chooser's flag.
class ResponseTypeMenu : public QFrame
{
    Q_OBJECT

public:
    explicit ResponseTypeMenu(ParagraphsActions &actions, QWidget *parent = nullptr);

    static constexpr int menuWidth = 280;

    // The row of that reply type.
    QPushButton *row(DocumentResponseType type) const;
    // The reply type whose row carries the check mark.
    bool rowIsPicked(DocumentResponseType type) const;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    ParagraphsActions &m_actions;
};

}  // namespace pvx

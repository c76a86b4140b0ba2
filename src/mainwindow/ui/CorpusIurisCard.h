#pragma once

#include "crossref/UCCCrossRefDirection.h"
#include "localization/AppLanguage.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace pvx {

class ContentViewState;
class ReaderModel;

// The content of the Zirudi Razoz card: a heading and four tiles, one per mode of the
// cross-reference window. A tile stores its mode and opens the window, which applies it.
class CorpusIurisCard : public QWidget
{
    Q_OBJECT

public:
    // The heading before it is upper-cased for the label: Hungarian where the interface is
    // Hungarian, English in every other language.
    static QString headingText(AppLanguage language);
    // The tile's title: the mode's raw value, but "UCC → Genfi" for the Geneva mode.
    static QString tileTitle(UCCCrossRefDirection direction);
    static QString tileSymbol(UCCCrossRefDirection direction);

    explicit CorpusIurisCard(ContentViewState &state, QWidget *parent = nullptr);

    QLabel *heading() const { return m_heading; }
    // The tile of a mode (objectName "tile_" + the case name).
    QPushButton *tile(UCCCrossRefDirection direction) const;

private:
    void refresh();

    ContentViewState &m_state;
    ReaderModel &m_model;
    QLabel *m_heading = nullptr;
};

}  // namespace pvx

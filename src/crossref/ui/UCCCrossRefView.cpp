#include "crossref/ui/UCCCrossRefView.h"

#include "crossref/GlossaryQueries.h"
#include "crossref/UCCCrossRefController.h"
#include "crossref/UCCCrossRefSearch.h"
#include "crossref/UCCCrossRefSources.h"
#include "crossref/UCCCrossRefViewState.h"

#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pvx {

UCCCrossRefView::UCCCrossRefView(UserDefaults &defaults, InterfaceLanguage &language,
                                 const LegalDatabaseService &database, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("uccCrossRefView"));
    // The operations are children of the state, so they go with it and no read they started can
    // reach a state that is gone.
    m_state = new UCCCrossRefViewState(language, this);
    m_sources = new UCCCrossRefSources(*m_state, database, m_state);
    m_search = new UCCCrossRefSearch(*m_state, database, *m_sources, m_state);
    m_glossary = new GlossaryQueries(*m_state, database, m_state);
    m_controller = new UCCCrossRefController(*m_state, defaults, *m_sources, *m_glossary, m_state);

    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(QStringLiteral("UCC \u2194 Magyar jog"), this);
    m_title->setObjectName(QStringLiteral("uccTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont font = m_title->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    m_title->setFont(font);
    layout->addWidget(m_title);
    m_mode = new QLabel(toRaw(m_state->direction()), this);
    m_mode->setObjectName(QStringLiteral("uccModeLabel"));
    m_mode->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_mode);

    connect(m_state, &UCCCrossRefViewState::directionChanged, this, [this] {
        m_mode->setText(toRaw(m_state->direction()));
        Q_EMIT directionChanged();
    });
}

UCCCrossRefView::~UCCCrossRefView() = default;

UCCCrossRefView::Direction UCCCrossRefView::direction() const
{
    return m_state->direction();
}

void UCCCrossRefView::setDirection(Direction direction)
{
    m_controller->selectDirection(direction);
}

void UCCCrossRefView::applyLaunchDirection()
{
    m_controller->applyLaunchDirection();
}

void UCCCrossRefView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Coming on screen, not a repaint of a window restored from the task bar.
    if (!event->spontaneous())
        applyLaunchDirection();
}

}  // namespace pvx

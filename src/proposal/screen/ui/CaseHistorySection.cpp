/*
 * Shows the case-history text in an editor inside a box that takes file drops, with a header that
 * reports on the loaded file. Editor and state mirror each other through their change signals,
 * guarded by comparisons so that they do not loop. The event filter turns drags over the box into
 * a highlight flag in the state and passes drops to the screen. The flag, the file name, the
 * recognition flag, the text and the language all lead to refresh, which derives the whole
 * appearance from the state.
 */
#include "proposal/screen/ui/CaseHistorySection.h"

#include "common/Text.h"
#include "localization/UIStr.h"
#include "proposal/screen/ProposalScreen.h"
#include "proposal/ui/ProposalStyle.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;

CaseHistorySection::CaseHistorySection(ProposalScreen &screen, QWidget *parent) : QWidget(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("caseHistorySection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto *header = new QHBoxLayout;
    m_caption = label({}, 11, QFont::DemiBold, secondary(), this);
    header->addWidget(m_caption);
    header->addStretch();
    // Spinner and text share one widget, so a single setVisible switches both.
    m_badge = new QWidget(this);
    auto *badgeRow = new QHBoxLayout(m_badge);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    badgeRow->setSpacing(4);
    auto *spinner = new QProgressBar(m_badge);
    // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(14, 8);
    badgeRow->addWidget(spinner);
    m_badgeText = label({}, 10, QFont::Normal, orange(), m_badge);
    badgeRow->addWidget(m_badgeText);
    header->addWidget(m_badge);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("caseHistoryStatus"));
    header->addWidget(m_status);
    column->addLayout(header);

    m_box = new QFrame(this);
    m_box->setObjectName(QStringLiteral("caseHistoryBox"));
    m_box->setAcceptDrops(true);
    // The frame has no drop handling of its own; eventFilter supplies it without a QFrame
    // subclass.
    m_box->installEventFilter(this);
    auto *boxLayout = new QVBoxLayout(m_box);
    boxLayout->setContentsMargins(4, 4, 4, 4);
    m_editor = new QPlainTextEdit(m_box);
    m_editor->setObjectName(QStringLiteral("caseHistoryEditor"));
    m_editor->setFont(proposalstyle::font(12));
    m_editor->setMinimumHeight(80);
    m_editor->setMaximumHeight(160);
    // Drops go to the box around the editor, which hands them to the case-history loader.
    m_editor->setAcceptDrops(false);
    // In a scroll area the viewport is the widget under the pointer, so it has to refuse drops as
    // well for them to reach the box.
    m_editor->viewport()->setAcceptDrops(false);
    Style::setTransparentView(m_editor, true);
    boxLayout->addWidget(m_editor);
    column->addWidget(m_box);

    ProposalState &state = screen.state();
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        // Equal texts mean the change came from the state, and writing it back would be pointless.
        if (m_screen.state().caseBackground() != m_editor->toPlainText())
            m_screen.state().setCaseBackground(m_editor->toPlainText());
    });
    connect(&state, &ProposalState::caseBackgroundChanged, this, [this] {
        // Skipped for typed text, because setPlainText would throw the cursor to the start at each
        // keystroke.
        if (m_editor->toPlainText() != m_screen.state().caseBackground())
            m_editor->setPlainText(m_screen.state().caseBackground());
        refresh();
    });
    connect(&state, &ProposalState::caseBackgroundFilenameChanged, this, &CaseHistorySection::refresh);
    connect(&state, &ProposalState::isBackgroundOCRRunningChanged, this, &CaseHistorySection::refresh);
    connect(&state, &ProposalState::caseBackgroundDragTargetedChanged, this, &CaseHistorySection::refresh);
    connect(&screen.model(), &ReaderModel::uiLanguageChanged, this, &CaseHistorySection::refresh);
    m_editor->setPlainText(state.caseBackground());
    refresh();
}

// Returns the text of whichever header part refresh makes visible: the recognition badge while it
// runs, otherwise the status label.
QString CaseHistorySection::headerStatus() const
{
    const ProposalState &state = m_screen.state();
    if (state.isBackgroundOCRRunning())
        return m_badgeText->text();
    return m_status->text();
}

bool CaseHistorySection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        ProposalState &state = m_screen.state();
        switch (event->type()) {
        case QEvent::DragEnter: {
            auto *drag = static_cast<QDragEnterEvent *>(event);
            // Any drag is accepted on entry, whatever it carries; without this Qt would deliver no
            // move or drop to the box. The content is judged at the drop.
            drag->acceptProposedAction();
            state.setCaseBackgroundDragTargeted(true);
            return true;
        }
        case QEvent::DragMove:
            static_cast<QDragMoveEvent *>(event)->acceptProposedAction();
            return true;
        case QEvent::DragLeave:
            state.setCaseBackgroundDragTargeted(false);
            return true;
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            // Qt sends no DragLeave after a drop, so the highlight has to be cleared here too.
            state.setCaseBackgroundDragTargeted(false);
            // The source learns of an accepted action only if the loader took the drop; the event
            // ends here in both cases.
            if (m_screen.handleCaseBackgroundDrop(drop->mimeData()))
                drop->acceptProposedAction();
            return true;
        }
        default:
            break;
        }
    }
    // Events of other objects, and those of the box not handled above, take the normal path.
    return QWidget::eventFilter(watched, event);
}

void CaseHistorySection::refresh()
{
    const AppLanguage language = m_screen.model().uiLanguage();
    const ProposalState &state = m_screen.state();
    m_caption->setText(UIStr::label(UIStr::LabelKey::caseHistoryLabel, language));
    m_badgeText->setText(UIStr::label(UIStr::LabelKey::ocrShort, language));
    // Badge and status exclude each other. The status text is still updated while hidden, so it is
    // right when recognition ends.
    m_badge->setVisible(state.isBackgroundOCRRunning());
    m_status->setVisible(!state.isBackgroundOCRRunning());
    // Three cases: a file name without text gives the name and a red mark; a name with text gives
    // the name and the text's length, so "notes.pdf" with 1200 characters has 1200 put into the
    // translated phrase; no name gives the drop hint, even when text was typed by hand.
    if (!state.caseBackgroundFilename().isEmpty()) {
        if (state.caseBackground().isEmpty()) {
            m_status->setText(state.caseBackgroundFilename() + QLatin1Char(' ')
                              + UIStr::label(UIStr::LabelKey::caseHistoryEmptyMark, language));
            styleLabel(m_status, 10, QFont::Normal, red());
        } else {
            m_status->setText(state.caseBackgroundFilename() + QStringLiteral(" · ")
                              + UIStr::label(UIStr::LabelKey::caseHistoryCharacters, language)
                                    .arg(text::length(state.caseBackground())));
            styleLabel(m_status, 10, QFont::Normal, secondary());
        }
    } else {
        m_status->setText(UIStr::label(UIStr::LabelKey::dropHint, language));
        styleLabel(m_status, 10, QFont::Normal, secondary(), 0.7);
        // The font is read after styleLabel, so what that call set is kept and merely slanted.
        QFont italic = m_status->font();
        italic.setItalic(true);
        m_status->setFont(italic);
    }
    m_editor->setPlaceholderText(UIStr::label(UIStr::LabelKey::caseHistoryPlaceholder, language));
    const bool targeted = state.caseBackgroundDragTargeted();
    // While a drag is over the box, a faint blue fill and a stronger blue border replace the usual
    // text background and grey-toned edge.
    Style::setRoundedBox(m_box, targeted ? Style::scaledAlpha(blue(), 0.08) : textBackground(), 6,
                         targeted ? Style::scaledAlpha(blue(), 0.5) : Style::scaledAlpha(secondary(), 0.3));
    auto *opacity = m_editor;
    // The variable is the editor itself. Its text colour has strength 0.85 while the history is
    // empty and 1.0 once there is text; caseBackgroundChanged brings the switch about as soon as
    // typing starts.
    Style::setTextField(opacity, Qt::transparent, {}, -1, {},
                        Style::scaledAlpha(palette().text().color(), state.caseBackground().isEmpty() ? 0.85 : 1.0));
}

}  // namespace pvx

#include "moc_CaseHistorySection.cpp"

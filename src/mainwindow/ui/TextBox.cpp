#include "mainwindow/ui/TextBox.h"

#include "common/Icons.h"
#include "common/ui/Style.h"
#include "reader/ReaderModel.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace pvx {

namespace {

// The editor with margins of its own around the text area.
class FramedEditor : public QTextEdit
{
public:
    using QTextEdit::QTextEdit;
    void setMargins(const QMargins &margins) { setViewportMargins(margins); }
};

// The tab's name in the children's object names.
QString tabName(MediokonverzioCardState::MKTab tab)
{
    return tab == MediokonverzioCardState::MKTab::transcribe ? QStringLiteral("transcribe")
                                                             : QStringLiteral("translate");
}

}  // namespace

TextBox::TextBox(MediokonverzioCardState &state, MediokonverzioCardState::MKTab tab, QWidget *parent)
    : QWidget(parent), m_state(state), m_tab(tab), m_text(state.textBinding(tab))
{
    const QString name = tabName(tab);
    setObjectName(name + QStringLiteral("TextBox"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_editor = new FramedEditor(this);
    m_editor->setObjectName(name + QStringLiteral("TextEditor"));
    m_editor->setAcceptRichText(false);
    m_editor->setTabChangesFocus(false);
    // The frame: a faint rounded border drawn inside the box, the content clipped to it.
    Style::setTextField(m_editor, Style::white(0.03), Style::white(0.06), 12, QStringLiteral("2px 4px"));

    m_fold = new QToolButton(this);
    m_fold->setObjectName(name + QStringLiteral("TextFold"));
    m_fold->setAutoRaise(true);
    m_fold->setCursor(Qt::PointingHandCursor);
    m_fold->setIconSize(QSize(12, 12));
    Style::setFilledButton(m_fold, {}, Style::withAlpha(QColor(60, 60, 64), 0.72), 10, QStringLiteral("6px"),
                           Style::withAlpha(QColor(90, 90, 96), 0.85));
    m_fold->raise();

    connect(m_fold, &QToolButton::clicked, this, [this] {
        if (m_tab == MediokonverzioCardState::MKTab::transcribe)
            m_state.setTranscribeTextExpanded(!m_state.transcribeTextExpanded());
        else
            m_state.setOutputTextExpanded(!m_state.outputTextExpanded());
    });
    if (tab == MediokonverzioCardState::MKTab::transcribe) {
        connect(&m_state, &MediokonverzioCardState::transcribeTextExpandedChanged, this, &TextBox::showFolding);
        connect(&m_state.model(), &ReaderModel::transcribedTextChanged, this, &TextBox::showText);
    } else {
        connect(&m_state, &MediokonverzioCardState::outputTextExpandedChanged, this, &TextBox::showFolding);
        connect(&m_state.model(), &ReaderModel::outputTextChanged, this, &TextBox::showText);
    }
    connect(m_editor, &QTextEdit::textChanged, this, [this] {
        const QString typed = m_editor->toPlainText();
        if (typed != m_text.get())
            m_text.set(typed);
    });
    connect(m_editor->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitHeight(); });

    showText();
    showFolding();
}

bool TextBox::expanded() const
{
    return m_tab == MediokonverzioCardState::MKTab::transcribe ? m_state.transcribeTextExpanded()
                                                               : m_state.outputTextExpanded();
}

void TextBox::showText()
{
    const QString text = m_text.get();
    // The editor's own keystrokes come back here too; only a text from elsewhere replaces its
    // content (and its cursor).
    if (m_editor->toPlainText() == text)
        return;
    const QSignalBlocker blocker(m_editor);
    m_editor->setPlainText(text);
    fitHeight();
}

void TextBox::applyFrame(int bottomRoom)
{
    // The text keeps clear of the fold button's corner on the right, so the button never covers
    // a line, and folded it ends on a whole line (the rest of the box below stays empty).
    static_cast<FramedEditor *>(m_editor)->setMargins(QMargins(0, 0, foldButtonRoom, bottomRoom));
    m_bottomRoom = bottomRoom;
}

int TextBox::foldedBottomRoom() const
{
    QTextDocument *document = m_editor->document();
    qreal lineHeight = QFontMetricsF(document->defaultFont()).lineSpacing();
    if (const QTextLayout *layout = document->firstBlock().layout(); layout && layout->lineCount() > 0)
        lineHeight = layout->lineAt(0).height();
    if (lineHeight <= 0)
        return 0;
    // The text area's height without the room below, as laid out at the folded height; before the
    // first layout, the box less its frame and the style's padding.
    int area = foldedHeight - 2 * m_editor->frameWidth() - 4;
    if (m_editor->height() == foldedHeight && m_editor->viewport()->height() > 0)
        area = m_editor->viewport()->height() + std::max(0, m_bottomRoom);
    const qreal room = area - document->documentMargin();
    const int lines = std::max(1, int(std::floor(room / lineHeight)));
    return std::max(0, int(std::floor(room - lines * lineHeight)));
}

void TextBox::showFolding()
{
    m_fold->setIcon(Icons::icon(expanded() ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down")));
    m_fold->setAccessibleName(expanded() ? QStringLiteral("Collapse") : QStringLiteral("Expand"));
    fitHeight();
}

void TextBox::fitHeight()
{
    const int bottom = expanded() ? 0 : foldedBottomRoom();
    if (bottom != m_bottomRoom)
        applyFrame(bottom);
    int height = foldedHeight;
    if (expanded()) {
        // As high as the text needs, never below the unfolded minimum.
        const int content = int(std::ceil(m_editor->document()->size().height())) + 2 * m_editor->frameWidth() + 6;
        height = std::max(minimumExpandedHeight, content);
    }
    if (m_editor->height() == height && this->height() == height)
        return;
    setFixedHeight(height);
    m_editor->setGeometry(0, 0, width(), height);
    placeFoldButton();
    // Measured again at the new height.
    if (!expanded() && foldedBottomRoom() != m_bottomRoom)
        applyFrame(foldedBottomRoom());
}

void TextBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_editor->setGeometry(rect());
    // The text wraps anew at another width, so its height may change.
    fitHeight();
    placeFoldButton();
}

void TextBox::placeFoldButton()
{
    const QSize size = m_fold->sizeHint();
    // 8 points in from the corner, left of the editor's scroll bar while it shows one.
    const int scrollBar = m_editor->verticalScrollBar()->isVisible() ? m_editor->verticalScrollBar()->width() : 0;
    m_fold->setGeometry(width() - size.width() - 8 - scrollBar, 8, size.width(), size.height());
    m_fold->raise();
}

}  // namespace pvx

#include "moc_TextBox.cpp"

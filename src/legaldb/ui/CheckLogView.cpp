#include "legaldb/ui/CheckLogView.h"

#include "common/ui/ModelRowLayout.h"
#include "legaldb/CheckLogModel.h"

#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace pvx {

namespace {

const QColor errorColor(0xd9, 0x30, 0x25);

void setLogForeground(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    // The application's style sheet may colour labels; the label's own sheet wins over it.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
}

}  // namespace

CheckLogView::CheckLogView(CheckLogModel &model, const QFont &lineFont, QWidget *parent)
    : QScrollArea(parent), m_lineFont(lineFont)
{
    setObjectName(QStringLiteral("legalDBLog"));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::AlternateBase);

    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("legalDBLogLines"));
    m_lines = new QVBoxLayout(m_content);
    m_lines->setContentsMargins(8, 8, 8, 8);
    m_lines->setSpacing(2);
    m_cursor = new QLabel(QStringLiteral("▎"), m_content);
    m_cursor->setObjectName(QStringLiteral("legalDBLogCursor"));
    m_cursor->setFont(m_lineFont);
    setLogForeground(m_cursor, palette().color(QPalette::Highlight));
    m_cursor->hide();
    m_lines->addWidget(m_cursor);
    m_lines->addStretch(1);
    setWidget(m_content);
    m_content->installEventFilter(this);

    // The lines stand before the cursor and the stretch.
    m_rows = new ModelRowLayout(
        &model, m_lines, [this](const QModelIndex &index) { return makeLine(index); }, this, 0, true);
    m_rows->setRowsChanged([this] { linesChanged(); });
}

void CheckLogView::setChecking(bool checking)
{
    m_cursor->setVisible(checking);
}

QSize CheckLogView::sizeHint() const
{
    // As wide as the longest line unwrapped and as high as the lines at that width. A wrapped
    // label's own hint breaks even short lines, so a layout asking at the hint's width would make
    // room for more lines than the box shows at its real width.
    const int frame = 2 * frameWidth();
    const QMargins margins = m_lines->contentsMargins();
    const QFontMetrics metrics(m_lineFont);
    int widest = 0;
    for (int row = 0; row < m_rows->count(); ++row) {
        if (const auto *label = qobject_cast<const QLabel *>(m_rows->rowWidget(row)))
            widest = std::max(widest, metrics.boundingRect(QRect(), Qt::TextExpandTabs, label->text()).width());
    }
    const int line = fontMetrics().height();
    const int width = std::min(widest + margins.left() + margins.right() + frame, 36 * line);
    return {width, std::min(heightForWidth(width), 24 * line)};
}

bool CheckLogView::hasHeightForWidth() const
{
    return m_content->hasHeightForWidth();
}

int CheckLogView::heightForWidth(int width) const
{
    const int frame = 2 * frameWidth();
    return m_content->heightForWidth(std::max(0, width - frame)) + frame;
}

bool CheckLogView::eventFilter(QObject *watched, QEvent *event)
{
    // A line added, removed or wrapped anew changes the height this box asks for.
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

QWidget *CheckLogView::makeLine(const QModelIndex &index)
{
    auto *line = new QLabel(index.data(CheckLogModel::LineRole).toString(), m_content);
    line->setObjectName(QStringLiteral("legalDBLogLine"));
    line->setFont(m_lineFont);
    line->setWordWrap(true);
    if (index.data(CheckLogModel::IsErrorRole).toBool())
        setLogForeground(line, errorColor);
    return line;
}

void CheckLogView::linesChanged()
{
    if (m_rows->count() == m_shownCount)
        return;
    m_shownCount = m_rows->count();
    if (m_shownCount > 0)
        scrollToEnd();
}

void CheckLogView::scrollToEnd()
{
    // The new lines are laid out on the next pass of the event loop; follow them then.
    QTimer::singleShot(0, this, [this] {
        m_content->adjustSize();
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    });
}

}  // namespace pvx

#include "moc_CheckLogView.cpp"

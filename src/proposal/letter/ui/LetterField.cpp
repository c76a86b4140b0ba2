/*
 * Stacks a small caption label over a line edit. Typing goes out through `edited`, while text from
 * the program comes in through setText, which emits nothing.
 */
#include "proposal/letter/ui/LetterField.h"

#include "proposal/ui/ProposalStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;

LetterField::LetterField(const QString &objectName, const QString &caption, const QString &placeholder, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_caption = label(caption, 10, QFont::Normal, secondary(), this);
    column->addWidget(m_caption);
    m_editor = new QLineEdit(this);
    m_editor->setObjectName(objectName);
    m_editor->setPlaceholderText(placeholder);
    m_editor->setFont(proposalstyle::font(12));
    Style::setTextField(m_editor, textBackground(), Style::scaledAlpha(secondary(), 0.3), 5, QStringLiteral("5px"),
                        Qt::white);
    column->addWidget(m_editor);
    // textEdited fires for the user's typing, not for QLineEdit::setText, so a text put in by the
    // program never comes back as `edited`.
    connect(m_editor, &QLineEdit::textEdited, this, &LetterField::edited);
}

void LetterField::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

void LetterField::setText(const QString &text)
{
    // QLineEdit::setText moves the cursor to the end and drops the undo history, so an unchanged
    // text has to return before it.
    if (m_editor->text() == text)
        return;
    m_editor->setText(text);
    // A text put in from elsewhere shows from its start, not scrolled to its end.
    if (!m_editor->hasFocus())
        m_editor->setCursorPosition(0);
}

QString LetterField::caption() const
{
    return m_caption->text();
}

QString LetterField::text() const
{
    return m_editor->text();
}

}  // namespace pvx

#include "moc_LetterField.cpp"

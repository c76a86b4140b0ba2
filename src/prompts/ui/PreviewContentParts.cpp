/*
 * Builds the clickable label rows and prepares the texts that the bundle preview shows.
 */
#include "prompts/ui/PreviewContentParts.h"

#include "prompts/ui/PromptRowButton.h"

#include <QHBoxLayout>
#include <QStringList>

namespace pvx::previewparts {

PromptRowButton *rowButton(const QString &name, QWidget *parent, QHBoxLayout **row)
{
    auto *button = new PromptRowButton(parent);
    button->setObjectName(name);
    *row = new QHBoxLayout(button);
    return button;
}

QString buttonText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Marks only the children that exist at the time of the call, so it belongs after the last label
// is added.
void passClicksThrough(QWidget *widget)
{
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString firstLines(const QString &preview)
{
    QStringList lines = preview.split(QLatin1Char('\n'));
    if (lines.size() <= previewLines)
        return preview;
    // Lines a, b, c, d become a, b, c…; a third line already ending in "…" gets no second one.
    lines = lines.mid(0, previewLines);
    if (!lines.last().endsWith(QStringLiteral("…")))
        lines.last() += QStringLiteral("…");
    return lines.join(QLatin1Char('\n'));
}

}  // namespace pvx::previewparts

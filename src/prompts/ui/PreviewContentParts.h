#pragma once

#include "prompts/PreviewContent.h"
#include "prompts/PromptScreenTexts.h"

#include <QString>

class QHBoxLayout;
class QWidget;

namespace pvx {

class PromptRowButton;

// The small pieces shared by the bundle preview's parts.
namespace previewparts {

using Key = PromptScreenTexts::Key;
using Status = PreviewContent::PromptItem::Status;

constexpr int toggleMilliseconds = 150;
constexpr int previewLines = 3;

// A button whose face is a row of labels: the labels let the clicks through to the button.
PromptRowButton *rowButton(const QString &name, QWidget *parent, QHBoxLayout **row);
// A button shows "&" as a shortcut mark unless it is doubled ("Import & apply").
QString buttonText(QString text);
void passClicksThrough(QWidget *widget);
// At most three lines of a preview: later lines are dropped and the third ends in "…".
QString firstLines(const QString &preview);

}  // namespace previewparts

}  // namespace pvx

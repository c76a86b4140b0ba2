#pragma once

#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace pvx {

// The attributes of a stretch of styled text: the format of its characters and the format that a
// paragraph takes when it begins with them (alignment, spacing). Sizes are in points.
struct TextStyle
{
    QTextCharFormat character;
    QTextBlockFormat paragraph;

    bool operator==(const TextStyle &) const = default;
};

// A stretch of text in one style; a styled text is a list of them, written in order.
struct StyledRun
{
    QString text;
    TextStyle style;

    bool operator==(const StyledRun &) const = default;
};

using StyledText = QList<StyledRun>;

}  // namespace pvx

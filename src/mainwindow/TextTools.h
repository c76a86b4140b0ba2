#pragma once

#include "common/Binding.h"
#include "localization/AppLanguage.h"

#include <QList>
#include <QString>

namespace pvx {

// The edit tools of the media conversion card's two text boxes. Each acts on the bound text only:
// a tool that changes the text reads it once, computes the new text and writes it back once, so the
// model sees one change. The string forms (`sentenceCased`, ...) are the same rules without the
// binding.
//
// A line is a piece of the text between line feeds (a carriage return stays part of its line). A
// blank is a space, a tab or another horizontal space separator (Unicode Zs), never a line break;
// trimming a line removes blanks at both ends.
class TextTools
{
public:
    enum class CaseMapping { upper, lower };

    // The edit menu's items, in menu order.
    enum class Tool {
        copy,
        paste,
        cut,
        uppercase,
        lowercase,
        sentenceCase,
        removeEmptyLines,
        removeExtraSpaces,
        joinLines,
        sortLines,
        clearAll,
    };

    struct MenuItem
    {
        Tool tool;
        QString text;
        bool dividerAfter = false;  // a divider follows this item
        bool destructive = false;   // shown as a dangerous action
    };

    // The eleven items with their texts in `language` (Hungarian, German and Polish have their
    // own; every other language, Russian included, reads English): dividers after the third, the
    // sixth and the tenth item, the last one destructive.
    static QList<MenuItem> menuItems(AppLanguage language);
    // Runs the item's tool on the text.
    static void apply(Tool tool, const Binding<QString> &text);

    // The text goes to the clipboard; the text stays.
    static void copyText(const Binding<QString> &text);
    // The clipboard's text is appended at the end, after a line feed when the text is not empty;
    // an empty clipboard does nothing.
    static void pasteText(const Binding<QString> &text);
    // Copy, then empty the text.
    static void cutText(const Binding<QString> &text);
    static void changeCase(const Binding<QString> &text, CaseMapping mapping);
    static void sentenceCase(const Binding<QString> &text);
    static void removeEmptyLines(const Binding<QString> &text);
    static void removeExtraSpaces(const Binding<QString> &text);
    static void joinLines(const Binding<QString> &text);
    static void sortLines(const Binding<QString> &text);
    static void clearText(const Binding<QString> &text);

    static QString pasted(const QString &text, const QString &clipboard);
    // The whole text mapped by the Unicode default case mapping, the same for every user locale
    // ("ß" upper-cases to "SS", a final sigma lower-cases to "ς").
    static QString caseChanged(const QString &text, CaseMapping mapping);
    // Sentences end at a full stop followed by a blank or the end of the text, so the full stops
    // inside "3.5", "2024.05.01" or "www.example.hu" cut nothing. Each sentence is trimmed of
    // blanks and its first character upper-cased; the sentences are joined with ". " (a text that
    // ends with a full stop therefore ends with ". "). A line break is not a blank: a sentence that
    // starts on a new line keeps its line feed first and its letter as it was.
    static QString sentenceCased(const QString &text);
    // Lines that are empty after trimming are dropped; the others stay as they were.
    static QString withoutEmptyLines(const QString &text);
    // In each line, runs of spaces become one space and spaces at both ends go; tabs and other
    // blanks stay, and so do empty lines.
    static QString withoutExtraSpaces(const QString &text);
    // The trimmed, non-empty lines joined by one space into one paragraph.
    static QString joinedLines(const QString &text);
    // The lines sorted by sortStringsInPlace.
    static QString sortedLines(const QString &text);
};

}  // namespace pvx

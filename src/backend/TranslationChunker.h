#pragma once

#include <QString>
#include <QStringList>

namespace pvx {

// Cuts a text into pieces that each fit one translation request, on an estimate of tokens rather
// than a real tokenizer: every three characters (user-perceived) count as one token, rounded up.
// Whole lines are kept together where they fit; a line too long by itself goes sentence by sentence,
// and a sentence still too long is cut into fixed windows of characters.
//
// The budget is limit - reserve, at least 200. Every chunk is trimmed and non-empty, and the chunks
// hold all the text's non-blank content in order: only line breaks and runs of white space between
// lines and sentences change (lines are joined by one line feed, sentences of a long line by one
// space). A sentence ends at ".", "!" or "?" followed by white space, so "3.5", "1.2.3" or
// "2024.05.17." inside a long line stay whole.
QStringList chunkForTranslation(const QString &text, int limit, int reserve);

// Windows of 3 × budget characters (at least 300), each trimmed, the blank ones left out.
QStringList hardSplit(const QString &text, int budget);

// The token estimate: characters / 3, rounded up.
qsizetype estimatedTokens(const QString &text);

}  // namespace pvx

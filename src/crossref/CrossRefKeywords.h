#pragma once

#include <QString>
#include <QStringList>

namespace pvx {

// How the cross-reference window reads a title: its words, and which of them are keywords. The
// target search and the bridge between the two languages read titles alike.
class CrossRefKeywords
{
public:
    static constexpr int minimumLength = 5;

    // The words of a text: split at every code point that is no letter, decimal digit or combining
    // mark, lower case, in order.
    static QStringList words(const QString &text);
    // A word of at least five characters (user-perceived) that is not a stop word.
    static bool isKeyword(const QString &word);
    // The keywords of a title, in order, repeats kept.
    static QStringList keywords(const QString &title);
    // The 40 stop words, lower case, compared exactly.
    static const QStringList &stopList();
};

}  // namespace pvx

/*
 * Turns the engine's raw reply into the letter body through a fixed series of text steps. The part
 * after a separator is kept, then the closing is cut, and a court filing gets a date line and
 * signature block in its place. Markup is tidied next, and the good-faith statement goes in last.
 * The signature block has to be there before the statement, because the statement is placed in
 * front of the block's witnesses line.
 */
#include "proposal/letter/LetterPostProcessing.h"

#include "common/Clock.h"
#include "common/Regex.h"
#include "common/Text.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace pvx {

namespace {

// Tried in this order; the first one with a non-empty remainder after it wins.
constexpr std::array<QStringView, 3> separators{u"\n---\n", u"\n———\n", u"\n***\n"};

// Looked for in the lower-cased letter. This list decides only the signature block; the letter
// renderings have their own court-filing test.
constexpr std::array<QStringView, 8> signatureCourtFilingPhrases{
    u"felperes adatai;", u"keresetét", u"érdemi rész", u"kereset;",
    u"t. bíróság",       u"kp. 85",    u"kp. 93",      u"terjeszti határidőn belül",
};

constexpr std::array<QStringView, 2> courtClosings{u"Tisztelettel,", u"Tisztelettel:"};

constexpr std::array<QStringView, 6> otherClosings{
    u"Tisztelettel,", u"Tisztelettel:", u"Mit freundlichen Grüßen", u"Yours sincerely", u"С уважением", u"Z poważaniem",
};

constexpr std::array<QStringView, 12> monthAbbreviations{
    u"jan.", u"febr.", u"márc.", u"ápr.", u"máj.", u"jún.", u"júl.", u"aug.", u"szept.", u"okt.", u"nov.", u"dec.",
};

// Does two jobs: its presence means that the reply already has a signature block, and its first
// occurrence is where the statement goes in.
constexpr QStringView witnessesMarker = u"Tanúk;";

constexpr QStringView statement =
    u"\n\nA jelen iratban foglaltak az eljáró fél legjobb tudása és jóhiszeműsége alapján kerültek "
    u"megfogalmazásra (Ptk. 1:3. §), tájékozódás és jogérvényesítés céljából.";

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString underscores(int n)
{
    return QString(n, QLatin1Char('_'));
}

QString signatureBlock(const QString &signer)
{
    const QString wide = spaces(32);
    const QString narrow = spaces(20);
    const QStringList lines{
        wide + QStringLiteral("Tisztelettel"),
        narrow + QStringLiteral("kk. ") + underscores(27),
        narrow + QStringLiteral("a _Személy_ (felperes)"),
        narrow + QStringLiteral("képviseli:"),
        narrow + signer,
        narrow + QStringLiteral("törvényes képviselő"),
        witnessesMarker.toString(),
        QStringLiteral("1, ") + underscores(27),
        spaces(3) + QStringLiteral("(név, cím, aláírás)"),
        QStringLiteral("2, ") + underscores(27),
        spaces(3) + QStringLiteral("(név, cím, aláírás)"),
        QStringLiteral("Pótlap – melléklet: nincs"),
    };
    // The leading line feed ends the date line that postProcessLetter puts before the block.
    return QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

// Returns the trimmed text after the first occurrence of a separator: "A\n---\nB" gives "B". A
// separator followed only by white space is passed over, so a reply that ends in a rule is not
// emptied. When none qualifies, the text comes back unchanged and untrimmed.
QString cutAtSeparator(const QString &text)
{
    for (QStringView separator : separators) {
        const qsizetype at = text.indexOf(separator);
        if (at < 0)
            continue;
        const QString rest = text::trimmed(text.mid(at + separator.size()));
        if (!rest.isEmpty())
            return rest;
    }
    return text;
}

bool isCourtFilingReply(const QString &text)
{
    const QString lower = text.toLower();
    return std::any_of(signatureCourtFilingPhrases.begin(), signatureCourtFilingPhrases.end(),
                       [&](QStringView phrase) { return lower.contains(phrase); });
}

// Cuts at the last occurrence of the first closing of the list that occurs at all. The last, not
// the first: a sentence such as "Tisztelettel, kérem ..." early in the letter must not take the
// rest of the letter with it. Returns whether a closing was found.
template<std::size_t N>
bool cutAtClosing(QString &text, const std::array<QStringView, N> &closings)
{
    for (QStringView closing : closings) {
        const qsizetype at = text.lastIndexOf(closing);
        if (at >= 0) {
            // Whatever followed the closing, such as a typed name, goes with it.
            text = text::trimmed(text.left(at));
            return true;
        }
    }
    return false;
}

QString dateLine(const Clock &clock)
{
    const QDate today = clock.localNow().date();
    // June gives 6 - 1 = 5, "jún.". An invalid QDate has month 0, and the clamp turns the
    // resulting -1 into 0 instead of an index outside the table.
    const int month = std::clamp(today.month() - 1, 0, 11);
    return QStringLiteral("\n\nKelt; Magyarország, ") + QString::number(today.year()) + QStringLiteral(". ")
        + monthAbbreviations[static_cast<std::size_t>(month)].toString() + QStringLiteral(" hó");
}

// "**Kelt_" begins with two asterisks, ends in an underscore and is 7 characters long, so it is a
// stub; "**Tárgy**" ends in an asterisk and stays.
bool isShortBoldStub(const QString &line)
{
    const QString bare = text::trimmedSpacesAndTabs(line);
    return bare.startsWith(QLatin1String("**")) && bare.endsWith(QLatin1Char('_')) && text::length(bare) < 20;
}

QString withoutShortBoldStubs(const QString &text)
{
    QStringList kept;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (!isShortBoldStub(line))
            kept.append(line);
    }
    return kept.join(QLatin1Char('\n'));
}

}  // namespace

QString goodFaithStatement()
{
    return statement.toString();
}

QString postProcessLetter(const QString &reply, const QString &senderName, const Clock &clock)
{
    QString text = cutAtSeparator(reply);
    // Handles rules that remain after the cut. The line feeds on both sides are part of the match,
    // so "A\n---\nB" becomes "A\n\nB" and the paragraphs stay apart.
    text.replace(QStringLiteral("\n---\n"), QStringLiteral("\n\n"));
    text.replace(QStringLiteral("\n───\n"), QStringLiteral("\n\n"));

    if (isCourtFilingReply(text)) {
        // A filing that already names its witnesses keeps its own closing and signature; otherwise
        // it would end up with two blocks.
        if (!text.contains(witnessesMarker)) {
            // The result is not needed: with or without a closing of its own, the filing gets the
            // block, which brings its own "Tisztelettel".
            cutAtClosing(text, courtClosings);
            const QString signer = senderName.isEmpty() ? underscores(24) : senderName;
            text += dateLine(clock) + signatureBlock(signer);
        }
    } else {
        cutAtClosing(text, otherClosings);
    }

    text = withoutShortBoldStubs(text);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));

    // Five or more asterisks become a rule as long as the signature lines. The two asterisks of
    // bold text are too few to match.
    static const Regex asteriskRun(QStringLiteral("\\*{5,}"));
    if (asteriskRun.isValid())
        text = asteriskRun.replaceAll(text, underscores(27));

    // The statement begins with two line feeds, and the one added after it puts the witnesses line
    // back at the start of a line. Without that line, the statement ends the letter.
    const qsizetype witnesses = text.indexOf(witnessesMarker);
    if (witnesses >= 0)
        text.insert(witnesses, statement.toString() + QLatin1Char('\n'));
    else
        text += statement;
    return text;
}

}  // namespace pvx

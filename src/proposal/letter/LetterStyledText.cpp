/*
 * Turns a letter into a styled QTextDocument, writing it from top to bottom through one
 * StyledTextWriter. letterAttributedText decides once whether the letter gets a head and a
 * closing, then passes the body line by line to appendBodyLine, which picks a style from how the
 * line begins. Lines that may hold emphasis marks go on to inlineStyledText, which cuts them into
 * runs and lets referenceHighlightedText split plain and double-star text further at legal
 * references. Line breaks are written explicitly as part of the text, so each step has to supply
 * its own newline.
 */
#include "proposal/letter/LetterStyledText.h"

#include "common/Regex.h"
#include "common/Text.h"
#include "proposal/JurisdictionTexts.h"
#include "proposal/ProposalLetterDocument.h"
#include "proposal/letter/LetterLinePatterns.h"
#include "proposal/letter/LetterPlainText.h"
#include "proposal/letter/StyledTextWriter.h"

#include <QFont>
#include <QTextDocument>

#include <array>

namespace pvx {

namespace {

// The family is asked for by name; fontconfig gives its metric-compatible stand-in (Liberation
// Serif) where it is not installed.
TextStyle letterStyle(qreal size, bool bold, bool italic, bool underline, Qt::Alignment alignment)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    TextStyle style;
    style.character.setFont(font);
    // Set explicitly, so the text colour does not depend on the palette of the application.
    style.character.setForeground(QColor(Qt::black));
    style.paragraph.setAlignment(alignment);
    return style;
}

// The styles of one letter, built once per call and shared by its lines. Headings are the only
// ones at 12 points and the only ones underlined.
struct LetterStyles
{
    TextStyle body = letterStyle(11, false, false, false, Qt::AlignJustify);
    TextStyle bold = letterStyle(11, true, false, false, Qt::AlignJustify);
    TextStyle italic = letterStyle(11, false, true, false, Qt::AlignJustify);
    TextStyle boldItalic = letterStyle(11, true, true, false, Qt::AlignJustify);
    TextStyle heading = letterStyle(12, true, true, true, Qt::AlignJustify);
    TextStyle closing = letterStyle(11, false, false, false, Qt::AlignRight);
    TextStyle closingBold = letterStyle(11, true, false, false, Qt::AlignRight);
};

// Compiled on first use and then shared. The second alternative takes names ending in "r.", "tv."
// or "rendelet" and permits spaces before the section sign, so "Ákr. 81. §" is matched there; the
// later alternatives stop at a space, comma or semicolon once the number has begun, as in "Ptk.
// 6:519.§".
const Regex &referencePattern()
{
    static const Regex pattern(QStringLiteral(
        u"(?:\\d{4}\\. évi [CLXVI]+\\. törvény [^\\s,;]+"
        u"|[A-ZÁÉÍÓÖŐÚÜŰa-záéíóöőúüű]+(?:r\\.|tv\\.|rendelet)\\.?\\s*\\d+[:/§\\.\\s\\d\\(\\)a-z]*§[^\\s,;]*"
        u"|Kp\\.\\s*\\d+[^\\s,;]*§[^\\s,;]*"
        u"|Ákr\\.\\s*\\d+[^\\s,;]*§[^\\s,;]*"
        u"|Ptk\\.\\s*\\d+[^\\s,;]*§[^\\s,;]*)"));
    return pattern;
}

// Drops empty runs, which arise when a reference starts or ends the text or two references touch.
void appendRun(StyledText &text, const QString &run, const TextStyle &style)
{
    if (!run.isEmpty())
        text.append({run, style});
}

// The first matching test wins, so the order of the branches matters. The tests look at the
// trimmed line, but several branches write the untrimmed one to keep its indentation.
void appendBodyLine(StyledTextWriter &writer, const QString &line, const LetterStyles &styles)
{
    const QString newline = QStringLiteral("\n");
    const QString trimmed = text::trimmedSpacesAndTabs(line);
    if (trimmed.startsWith(u'═')) {
        writer.append(line + newline, styles.bold);
    } else if (trimmed.startsWith(QStringLiteral("# ")) || trimmed.startsWith(QStringLiteral("## "))
               || trimmed.startsWith(QStringLiteral("### "))) {
        writer.append(letterHeadingMarks().replaceAll(trimmed, QString()) + newline, styles.heading);
    } else if (letterTitlePattern().matches(trimmed) && text::length(trimmed) <= 59) {
        // The length limit separates titles from sentences that happen to fit the title pattern: a
        // longer line goes on to the tests below.
        writer.append(trimmed + newline, styles.heading);
    } else if (letterSectionPattern().matches(trimmed)) {
        // Passing the heading style four times removes the emphasis marks without changing the
        // look of the line.
        writer.append(inlineStyledText(line, styles.heading, styles.heading, styles.heading, styles.heading));
        writer.append(newline, styles.heading);
    } else if (trimmed.startsWith(QStringLiteral("SZINT"))) {
        writer.append(line + newline, styles.bold);
    } else if (const QString lower = trimmed.toLower(); lower.startsWith(QStringLiteral("felperes adatai;"))
               || lower.startsWith(QStringLiteral("alperes adatai;"))) {
        // The whole line is italic here, so the strong parts need bold italic to keep the slant.
        writer.append(inlineStyledText(trimmed, styles.italic, styles.boldItalic, styles.italic, styles.boldItalic));
        writer.append(newline, styles.italic);
    } else {
        writer.append(inlineStyledText(line, styles.body, styles.bold, styles.italic, styles.boldItalic));
        writer.append(newline, styles.body);
    }
}

}  // namespace

// Walks the matches in order and keeps the end of the last one. "Lásd Ptk. 6:519.§ szerint"
// matches from 5 to 17 and gives "Lásd " plain, the reference strong and " szerint" plain.
StyledText referenceHighlightedText(const QString &text, const TextStyle &plain, const TextStyle &strong)
{
    StyledText runs;
    qsizetype position = 0;
    for (const Regex::Match &match : referencePattern().allMatches(text)) {
        appendRun(runs, text.mid(position, match.start() - position), plain);
        appendRun(runs, match.captured(), strong);
        position = match.end();
    }
    appendRun(runs, text.mid(position), plain);
    return runs;
}

// Scans from left to right, and every branch moves position forward, so the loop ends. Spans do
// not nest: the text between two marks is taken as it stands, and the first later occurrence of
// the mark closes it.
StyledText inlineStyledText(const QString &line, const TextStyle &plain, const TextStyle &strong,
                            const TextStyle &emphasis, const TextStyle &strongEmphasis)
{
    StyledText runs;
    // A span opened by `mark` at `position`: the text up to the same mark later, or nothing.
    const auto spanAfter = [&](qsizetype position, QStringView mark, qsizetype *close) {
        *close = line.indexOf(mark, position + mark.size());
        return *close >= 0;
    };
    qsizetype position = 0;
    while (position < line.size()) {
        const QStringView rest = QStringView(line).mid(position);
        qsizetype close = -1;
        // The longest marks are tested first, otherwise "***x***" would open as "**". For that
        // text close is 4, the run is the one character from index 3, and position becomes 7.
        if (rest.startsWith(u"***") || rest.startsWith(u"___")) {
            const QStringView mark = rest.first(3);
            if (spanAfter(position, mark, &close)) {
                appendRun(runs, line.mid(position + 3, close - position - 3), strongEmphasis);
                position = close + 3;
            } else {
                appendRun(runs, mark.toString(), plain);
                position += 3;
            }
        } else if (rest.startsWith(u"**")) {
            if (spanAfter(position, u"**", &close)) {
                runs += referenceHighlightedText(line.mid(position + 2, close - position - 2), strong, strong);
                position = close + 2;
            } else {
                appendRun(runs, QStringLiteral("**"), plain);
                position += 2;
            }
        } else if (rest.startsWith(u"__")) {
            if (spanAfter(position, u"__", &close)) {
                // A copy, because the underline must not leak into the caller's strong style.
                TextStyle underlined = strong;
                underlined.character.setFontUnderline(true);
                appendRun(runs, line.mid(position + 2, close - position - 2), underlined);
                position = close + 2;
            } else {
                appendRun(runs, QStringLiteral("__"), plain);
                position += 2;
            }
        } else if (rest.startsWith(u'_')) {
            if (spanAfter(position, u"_", &close)) {
                appendRun(runs, line.mid(position + 1, close - position - 1), emphasis);
                position = close + 1;
            } else {
                appendRun(runs, QStringLiteral("_"), plain);
                position += 1;
            }
        } else {
            // Up to the next mark; a lone "*" is ordinary text.
            qsizetype end = line.size();
            // Two marks suffice, since the longer ones begin with "**" or "_". In "a * b **c**"
            // the nearest is at 6, so "a * b " becomes one ordinary run.
            for (QStringView mark : {QStringView(u"**"), QStringView(u"_")}) {
                const qsizetype at = line.indexOf(mark, position);
                if (at >= 0 && at < end)
                    end = at;
            }
            runs += referenceHighlightedText(line.mid(position, end - position), plain, strong);
            position = end;
        }
    }
    return runs;
}

std::unique_ptr<QTextDocument> letterAttributedText(const ProposalLetterDocument &letter, const Clock &clock)
{
    const LetterStyles styles;
    auto document = std::make_unique<QTextDocument>();
    StyledTextWriter writer(*document);
    const LegalJurisdiction jurisdiction = letter.jurisdiction;
    const QString newline = QStringLiteral("\n");
    // Used for both the head and the closing, so a letter has either both or neither.
    const bool framed = !isCourtFiling(letter.bodyText);

    if (framed) {
        if (!letter.senderName.isEmpty())
            writer.append(letter.senderName + newline, styles.bold);
        if (!letter.senderAddress.isEmpty())
            writer.append(letter.senderAddress + newline, styles.body);
        if (!letter.senderContact.isEmpty())
            writer.append(letter.senderContact + newline, styles.body);
        // Written even when the sender fields above are empty; only the field lines themselves are
        // left out.
        writer.append(newline, styles.body);
        writer.append(letterDateLine(jurisdiction, clock) + QStringLiteral("\n\n"), styles.body);
        if (!letter.recipientName.isEmpty())
            writer.append(letter.recipientName + newline, styles.bold);
        if (!letter.recipientAddress.isEmpty())
            writer.append(letter.recipientAddress + newline, styles.body);
        writer.append(newline, styles.body);
        if (!letter.referenceNumber.isEmpty()) {
            writer.append(letterReferenceLabel(jurisdiction) + QLatin1Char(' '), styles.bold);
            writer.append(letter.referenceNumber + newline, styles.body);
        }
        if (!letter.subject.isEmpty()) {
            writer.append(letterSubjectLabel(jurisdiction) + QLatin1Char(' '), styles.bold);
            writer.append(letter.subject + newline, styles.body);
        }
        writer.append(newline, styles.body);
        writer.append(letterSalutation(jurisdiction) + QStringLiteral("\n\n"), styles.body);
        writer.append(newline, styles.body);
    }

    // split keeps empty parts, so blank lines in the body survive as vertical space: "a\n\nb"
    // gives three lines. An empty body still gives one empty line.
    for (const QString &line : letter.bodyText.split(QLatin1Char('\n')))
        appendBodyLine(writer, line, styles);
    writer.append(newline, styles.body);

    if (framed) {
        // The three line breaks leave two empty lines as room for the signature.
        writer.append(newline + letterClosing(jurisdiction) + QStringLiteral("\n\n\n"), styles.closing);
        // Goes straight to the writer; inlineStyledText would read the underscores as emphasis
        // marks.
        writer.append(QString(25, QLatin1Char('_')) + newline, styles.closing);
        if (!letter.senderName.isEmpty())
            writer.append(letter.senderName + newline, styles.closingBold);
    }
    return document;
}

}  // namespace pvx

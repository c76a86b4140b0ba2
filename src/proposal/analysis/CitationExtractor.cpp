#include "proposal/analysis/CitationExtractor.h"

#include "common/Regex.h"
#include "common/Text.h"

#include <QSet>

namespace pvx {

namespace {

// The patterns as the citation forms need them, each anchored where its attempt can succeed: "\d+"
// and "[IVXLC]+" start only where their run does ("(?<!\d)", "(?<![IVXLC])"). What follows such a run
// is the same from every position inside it, so an attempt from inside the run can only repeat the
// one from its beginning; left to try every position, each reads the rest of the run again, and a
// long run of digits or numerals costs time in the square of its length (36,000 digits took 45 s).
struct Patterns
{
    // "35. § (1) bekezdés a)", "12/A. §", "6. §"
    Regex section{QString::fromUtf8(
        R"re(((?<!\d)\d+[a-z]?/[A-Z]?|(?<!\d)\d+[a-z]?)\. §(?:\s*\((\d+)\)(?:\s*[a-z]\))?)?(?:\s*bekezdés(?:\s*[a-z]\))?)?)re")};
    // Any act or decree title; it closes the window of the title before it.
    Regex title{QString::fromUtf8(
        R"re((?:\d{4}\. évi [A-ZÁÉÍÓÖŐÚÜŰ]+\. törvény|(?<!\d)\d+/\d{4}\. \([IVXLC]+\.\s*\d+\.\)\s*[A-ZÁÉÍÓÖŐÚÜŰ]+\s+rendelet))re")};
    // "2016. évi CL. törvény"
    Regex act{QString::fromUtf8(R"re((\d{4}\. évi [A-ZÁÉÍÓÖŐÚÜŰ]+\. törvény))re")};
    // "20/2012. (VIII. 31.) EMMI rendelet"; the issuer must be written in capitals.
    Regex decree{QString::fromUtf8(R"re(((?<!\d)\d+/\d{4}\. \([IVXLC]+\.\s*\d+\.\)\s*[A-ZÁÉÍÓÖŐÚÜŰ]+\s+rendelet))re")};
    // "Ptk. 6:519. § (1)"
    Regex code{QString::fromUtf8(
        R"re((Ptk|Kp|Ákr|Pp|Btk|Be|Mt|Vht|Eütv|Infotv|Gyvt|GDPR|Hszt|Hjt|Nktv|Fnytv)\.\s+(\d+(?::\d+)?[a-z]?)\. §(?:\s*\((\d+)\)(?:\s*[a-z]\))?)?)re")};
    // "Alaptörvény XV. cikk (2)", "XV) cikk"
    Regex article{QString::fromUtf8(R"re((?:Alaptörvény\s+)?((?<![IVXLC])[IVXLC]+[\)\.] [Cc]ikk(?:\s*\(\d+\))?))re")};
};

const Patterns &patterns()
{
    static const Patterns compiled;
    return compiled;
}

class CitationList
{
public:
    void add(const QString &candidate)
    {
        const QString citation = text::trimmed(candidate);
        if (citation.isEmpty() || m_seen.contains(citation))
            return;
        m_seen.insert(citation);
        m_list.append(citation);
    }

    QStringList take() { return std::move(m_list); }

private:
    QStringList m_list;
    QSet<QString> m_seen;
};

// For each title the pattern finds: the title with each section of its window, or the title alone
// when the window holds no section.
void titlePass(const QString &text, const Regex &titlePattern, const Patterns &all, CitationList &citations)
{
    if (!titlePattern.isValid())
        return;
    for (const Regex::Match &match : titlePattern.allMatches(text)) {
        const QString title = match.captured(1);
        const qsizetype start = match.end(1);
        const qsizetype length = text::utf16OffsetOfCharacter(QStringView(text).mid(start), citationWindowLength);
        QString window = text.mid(start, length);
        if (all.title.isValid()) {
            const std::optional<Regex::Match> next = all.title.firstMatch(window);
            if (next && next->start() > 0)
                window.truncate(next->start());
        }
        QStringList sections;
        if (all.section.isValid()) {
            for (const Regex::Match &section : all.section.allMatches(window))
                sections.append(text::trimmed(section.captured()));
        }
        if (sections.isEmpty()) {
            citations.add(title);
            continue;
        }
        for (const QString &section : sections)
            citations.add(title + QLatin1Char(' ') + section);
    }
}

void wholeMatchPass(const QString &text, const Regex &pattern, CitationList &citations)
{
    if (!pattern.isValid())
        return;
    for (const Regex::Match &match : pattern.allMatches(text))
        citations.add(match.captured());
}

}  // namespace

QStringList extractCitations(const QString &text)
{
    const Patterns &all = patterns();
    CitationList citations;
    titlePass(text, all.act, all, citations);
    titlePass(text, all.decree, all, citations);
    wholeMatchPass(text, all.code, citations);
    wholeMatchPass(text, all.article, citations);
    return citations.take();
}

}  // namespace pvx

#include "legaldb/ValidityCheckService.h"

#include "common/AppPaths.h"
#include "common/BuildSettings.h"
#include "common/Error.h"
#include "common/Regex.h"
#include "common/Text.h"
#include "legaldb/DatabasePool.h"
#include "legaldb/LegalDatabaseService.h"

#include <QDebug>
#include <QDir>
#include <QSet>

#include <exception>
#include <utility>

namespace pvx {

namespace {

const QString hungary = QStringLiteral("HU");
const QString pagePrefix = QStringLiteral("/jogszabaly/");

// Citations longer than this many characters are taken for a runaway match across a sentence.
constexpr qsizetype longestDecreeCitation = 79;
// A decree that is not in the database gets a code made of this many characters of its citation.
constexpr qsizetype rawDecreeCodeLength = 20;

const Regex &actTitleExpression()
{
    static const Regex expression(QStringLiteral("(\\d{4})\\.\\s*évi\\s+([IVXLCDM]+)\\.\\s*törvény"),
                                  Regex::Option::caseInsensitive);
    return expression;
}

// A decree citation is "(\d+/\d{4})\.\s*\([^)]+\)\s+[^\s,;]+\s+rendelet", ignoring case. Run as one
// expression over a text it costs time in the square of the text's length: every digit of a long
// digit run starts an attempt that reads the whole run, and every "12/2020. (" reads up to the next
// ")" however far that is (36,000 digits took 45 s; 144 KB of "1/2021. (" without a ")" took 27 s).
// The scan below finds the same citations in one pass, in three pieces:
// - the head, from the number to the opening parenthesis, tried only where a digit run begins: an
//   attempt inside a run reads the same rest of the run and ends alike, so it can only repeat the
//   attempt made at the run's beginning;
// - the parenthesis's content, which reaches exactly to the first ")" after it;
// - the tail from that ")" to "rendelet", whose outcome depends on that ")" alone and is reused by
//   every attempt that reaches the same one.
const Regex &decreeHeadExpression()
{
    static const Regex expression(QStringLiteral("(?<!\\d)\\d+/\\d{4}\\.\\s*\\("), Regex::Option::caseInsensitive);
    return expression;
}

const Regex &decreeTailExpression()
{
    static const Regex expression(QStringLiteral("\\)\\s+[^\\s,;]+\\s+rendelet"), Regex::Option::caseInsensitive);
    return expression;
}

const Regex &decreeNumberExpression()
{
    static const Regex expression(QStringLiteral("(\\d+/\\d{4})"));
    return expression;
}

QString errorText(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Error *>(&error))
        return own->description();
    return QString::fromUtf8(error.what());
}

void printDiagnostic(const QString &line)
{
    qInfo().noquote() << line;
}

// The code point that ends just before a UTF-16 offset (0 at the start of the text).
char32_t codePointBefore(const QString &text, qsizetype offset)
{
    if (offset <= 0)
        return 0;
    const QChar last = text.at(offset - 1);
    if (last.isLowSurrogate() && offset >= 2 && text.at(offset - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(offset - 2), last);
    return last.unicode();
}

char32_t codePointAt(const QString &text, qsizetype offset)
{
    if (offset >= text.size())
        return 0;
    const QChar first = text.at(offset);
    if (first.isHighSurrogate() && offset + 1 < text.size() && text.at(offset + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(first, text.at(offset + 1));
    return first.unicode();
}

// Whether needle occurs in haystack at a place the predicate accepts; every occurrence is tried,
// so a rejected early one does not hide a good later one.
template<class Accept>
bool containsWhere(const QString &haystack, const QString &needle, Accept accept)
{
    if (needle.isEmpty())
        return false;
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1)) {
        if (accept(at, at + needle.size()))
            return true;
    }
    return false;
}

// A row with the key it is de-duplicated by.
struct KeyedRow
{
    LegalCodeValidity row;
    QString key;
};

QString keyOf(const LegalCodeValidity &row)
{
    return row.njtURL ? *row.njtURL : row.code;
}

// Decrees that are not in the database share a code whenever their citations start alike, so they
// are told apart by the whole citation. Runs of white space count as one space, so a citation
// broken across lines is still the same citation. The line break keeps these keys apart from
// codes and addresses.
QString citationKey(const QString &citation)
{
    QString key = QStringLiteral("citation\n");
    bool inSpace = false;
    for (const QChar c : citation) {
        if (c.isSpace()) {
            inSpace = true;
            continue;
        }
        if (inSpace)
            key += QLatin1Char(' ');
        inSpace = false;
        key += c;
    }
    return key;
}

}  // namespace

ValidityCheckService &ValidityCheckService::shared()
{
    // A function-local static is made once even when first reached from several threads at once.
    static ValidityCheckService instance(LegalDatabaseService::shared(), defaultCacheFolder());
    return instance;
}

QString ValidityCheckService::defaultCacheFolder()
{
    return AppPaths::applicationSupport() + QLatin1Char('/') + cacheFolderName;
}

ValidityCheckService::ValidityCheckService(LegalDatabaseService &legalDatabase, const QString &cacheFolder)
    : m_legalDatabase(legalDatabase)
{
    openCache(cacheFolder);
}

ValidityCheckService::~ValidityCheckService() = default;

void ValidityCheckService::openCache(const QString &cacheFolder)
{
    if (!QDir().mkpath(cacheFolder)) {
        printDiagnostic(setupErrorPrefix + QStringLiteral("Cannot create the folder ") + cacheFolder);
        return;
    }
    try {
        DatabasePool::Configuration configuration;
        configuration.readonly = false;
        configuration.maximumReaderCount = 4;
        m_pool = DatabasePool::open(cacheFolder + QLatin1Char('/') + cacheFileName, configuration);
    } catch (const std::exception &error) {
        printDiagnostic(setupErrorPrefix + errorText(error));
        return;
    }
    try {
        m_pool->write([](Database &db) { db.execute(createValidityTable); });
    } catch (const std::exception &error) {
        // The pool stays: the file is a database, only its table is unusable.
        printDiagnostic(setupErrorPrefix + errorText(error));
        return;
    }
    syncFromBundledDB();
}

QList<LegalCode> ValidityCheckService::hungarianCodes() const
{
    return m_legalDatabase.read([](Database &db) { return LegalDatabaseService::legalCodesQuery(db, hungary); });
}

void ValidityCheckService::syncFromBundledDB()
{
    if (!m_pool)
        return;
    try {
        // The whole list is read before the cache's transaction starts, so no lock of one database
        // is held while waiting for the other.
        const QList<LegalCode> codes = hungarianCodes();
        m_pool->write([&codes](Database &db) { insertMissingCodes(db, codes); });
    } catch (const std::exception &error) {
        printDiagnostic(syncErrorPrefix + errorText(error));
    }
}

void ValidityCheckService::insertMissingCodes(Database &db, const QList<LegalCode> &codes)
{
    static const QString countSQL = QStringLiteral("SELECT COUNT(*) FROM legal_code_validity WHERE code = ?");
    static const QString insertSQL =
        QStringLiteral("    INSERT INTO legal_code_validity (code, name, year, njt_url, status)\n"
                       "    VALUES (?, ?, ?, ?, ?)");
    for (const LegalCode &code : codes) {
        const std::optional<qint64> existing = db.fetchOptionalInt64(countSQL, {code.code});
        if (existing.value_or(0) > 0)
            continue;
        const std::optional<QString> address = repositoryURL(code.name);
        const DatabaseValue year = code.year ? DatabaseValue(*code.year) : DatabaseValue(nullptr);
        const DatabaseValue url = address ? DatabaseValue(*address) : DatabaseValue(nullptr);
        const QString status = LegalCodeValidity::toRaw(address ? LegalCodeValidity::ValidityStatus::unknown
                                                                : LegalCodeValidity::ValidityStatus::noURL);
        db.execute(insertSQL, {code.code, code.name, year, url, status});
    }
}

QString ValidityCheckService::repositoryAddress(const QString &page)
{
    // The configured prefix already ends in the repository's "/jogszabaly/".
    const QString tail = page.startsWith(pagePrefix) ? page.mid(pagePrefix.size()) : page;
    return BuildSettings::value(BuildSettings::Key::legalRepositoryPrefix) + tail;
}

std::optional<QString> ValidityCheckService::repositoryURL(const QString &actTitle)
{
    const std::optional<Regex::Match> match = actTitleExpression().firstMatch(actTitle);
    if (!match)
        return std::nullopt;
    const std::optional<qint64> number = romanNumeralValue(match->captured(2));
    if (!number)
        return std::nullopt;
    return repositoryAddress(pagePrefix + match->captured(1) + QLatin1Char('-') + QString::number(*number)
                             + QStringLiteral("-00-00"));
}

std::optional<qint64> ValidityCheckService::romanNumeralValue(const QString &text)
{
    const QString upper = text.toUpper();
    qint64 total = 0;
    qint64 previous = 0;
    for (qsizetype i = upper.size() - 1; i >= 0; --i) {
        qint64 value = 0;
        switch (upper.at(i).unicode()) {
        case u'I':
            value = 1;
            break;
        case u'V':
            value = 5;
            break;
        case u'X':
            value = 10;
            break;
        case u'L':
            value = 50;
            break;
        case u'C':
            value = 100;
            break;
        case u'D':
            value = 500;
            break;
        case u'M':
            value = 1000;
            break;
        default:
            return std::nullopt;
        }
        total += value < previous ? -value : value;
        previous = value;
    }
    if (total <= 0)
        return std::nullopt;
    return total;
}

std::optional<LegalCode> ValidityCheckService::findActInDatabase(std::optional<qint64> year,
                                                                 const QString &romanNumber) const
{
    if (!year)
        return std::nullopt;
    QList<LegalCode> codes;
    try {
        codes = hungarianCodes();
    } catch (const std::exception &) {
        return std::nullopt;
    }
    const QString needle = romanNumber + QLatin1Char('.');
    for (const LegalCode &code : codes) {
        if (code.year != year)
            continue;
        const bool found = containsWhere(code.name, needle, [&code](qsizetype start, qsizetype) {
            return !QChar::isLetter(codePointBefore(code.name, start));
        });
        if (found) {
            LegalCode result = code;
            result.year = year;
            return result;
        }
    }
    return std::nullopt;
}

std::optional<LegalCode> ValidityCheckService::findDecreeInDatabase(const QString &citation) const
{
    const std::optional<Regex::Match> match = decreeNumberExpression().firstMatch(citation);
    if (!match)
        return std::nullopt;
    const QString number = match->captured(1);
    QList<LegalCode> codes;
    try {
        codes = hungarianCodes();
    } catch (const std::exception &) {
        return std::nullopt;
    }
    for (const LegalCode &code : codes) {
        const bool found = containsWhere(code.name, number, [&code](qsizetype start, qsizetype end) {
            return !QChar::isDigit(codePointBefore(code.name, start)) && !QChar::isDigit(codePointAt(code.name, end));
        });
        if (found)
            return code;
    }
    return std::nullopt;
}

QStringList ValidityCheckService::decreeCitations(const QString &text)
{
    QStringList citations;
    const Regex &head = decreeHeadExpression();
    Regex::Matcher tail(decreeTailExpression(), text);
    qsizetype close = -1;        // the first ")" at or after the last parenthesis looked into
    qsizetype tailTriedAt = -1;  // the ")" whose tail was tried last, and how that went
    qsizetype tailEnd = -1;
    bool tailMatched = false;
    for (qsizetype from = 0;;) {
        const std::optional<Regex::Match> opened = head.firstMatch(text, from);
        if (!opened)
            break;
        const qsizetype content = opened->end();
        // Heads come in text order, so the first ")" after this one's content is at or after the
        // one found for the head before it.
        if (close < content)
            close = text.indexOf(u')', content);
        if (close < 0)
            break;  // no ")" anywhere after: nothing further can match
        if (close > content) {
            if (close != tailTriedAt) {
                tailTriedAt = close;
                tailMatched = tail.matchAt(close, &tailEnd);
            }
            if (tailMatched) {
                citations.append(text.sliced(opened->start(), tailEnd - opened->start()));
                from = tailEnd;
                continue;
            }
        }
        from = opened->start() + 1;
    }
    return citations;
}

const QList<ValidityCheckService::WellKnownAct> &ValidityCheckService::wellKnownActs()
{
    static const QList<WellKnownAct> table{
        {QStringLiteral("Alaptörvény"), QStringLiteral("ALAPTV"), QStringLiteral("Magyarország Alaptörvénye"),
         QStringLiteral("/jogszabaly/2011-4301-02-00")},
        {QStringLiteral("\\bKp\\."), QStringLiteral("KP"), QStringLiteral("2017. évi I. törvény (Kp.)"),
         QStringLiteral("/jogszabaly/2017-1-00-00")},
        {QStringLiteral("\\bÁkr\\."), QStringLiteral("Ákr."), QStringLiteral("2016. évi CL. törvény (Ákr.)"),
         QStringLiteral("/jogszabaly/2016-150-00-00")},
        {QStringLiteral("\\bEütv\\."), QStringLiteral("EUTV"), QStringLiteral("1997. évi CLIV. törvény (Eütv.)"),
         QStringLiteral("/jogszabaly/1997-154-00-00")},
        {QStringLiteral("\\bPtk\\."), QStringLiteral("PTK"), QStringLiteral("2013. évi V. törvény (Ptk.)"),
         QStringLiteral("/jogszabaly/2013-5-00-00")},
        {QStringLiteral("\\bBtk\\."), QStringLiteral("BTK"), QStringLiteral("2012. évi C. törvény (Btk.)"),
         QStringLiteral("/jogszabaly/2012-100-00-00")},
        {QStringLiteral("\\bBe\\."), QStringLiteral("BE"), QStringLiteral("2017. évi XC. törvény (Be.)"),
         QStringLiteral("/jogszabaly/2017-90-00-00")},
        {QStringLiteral("\\bPp\\."), QStringLiteral("PP"), QStringLiteral("2016. évi CXXX. törvény (Pp.)"),
         QStringLiteral("/jogszabaly/2016-130-00-00")},
        {QStringLiteral("\\bVht\\."), QStringLiteral("VHT"), QStringLiteral("1994. évi LIII. törvény (Vht.)"),
         QStringLiteral("/jogszabaly/1994-53-00-00")},
        {QStringLiteral("\\bMt\\."), QStringLiteral("MT"), QStringLiteral("2012. évi I. törvény (Mt.)"),
         QStringLiteral("/jogszabaly/2012-1-00-00")},
        {QStringLiteral("\\bGt\\."), QStringLiteral("GT"), QStringLiteral("2006. évi IV. törvény (Gt.)"),
         QStringLiteral("/jogszabaly/2006-4-00-00")},
        {QStringLiteral("\\bKbt\\."), QStringLiteral("KBT"), QStringLiteral("2015. évi CXLIII. törvény (Kbt.)"),
         QStringLiteral("/jogszabaly/2015-143-00-00")},
        {QStringLiteral("\\bInfotv\\."), QStringLiteral("INFOTV"), QStringLiteral("2011. évi CXII. törvény (Infotv.)"),
         QStringLiteral("/jogszabaly/2011-112-00-00")},
        {QStringLiteral("\\bKat\\."), QStringLiteral("KAT"), QStringLiteral("2012. évi CXLVII. törvény (Kat.)"),
         QStringLiteral("/jogszabaly/2012-147-00-00")},
        {QStringLiteral("\\bÁfa tv\\."), QStringLiteral("AFATV"), QStringLiteral("2007. évi CXXVII. törvény (Áfa tv.)"),
         QStringLiteral("/jogszabaly/2007-127-00-00")},
        {QStringLiteral("\\bSzja tv\\."), QStringLiteral("SZJATV"),
         QStringLiteral("1995. évi CXVII. törvény (Szja tv.)"), QStringLiteral("/jogszabaly/1995-117-00-00")},
        {QStringLiteral("\\bKöznev\\."), QStringLiteral("KOZNEY"), QStringLiteral("2011. évi CXC. törvény (Nkt.)"),
         QStringLiteral("/jogszabaly/2011-190-00-00")},
        {QStringLiteral("\\bNkt\\."), QStringLiteral("NKT"), QStringLiteral("2011. évi CXC. törvény (Nkt.)"),
         QStringLiteral("/jogszabaly/2011-190-00-00")},
        {QStringLiteral("\\bEBHTv\\."), QStringLiteral("EBHTV"), QStringLiteral("2003. évi CXXV. törvény (Ebhtv.)"),
         QStringLiteral("/jogszabaly/2003-125-00-00")},
        {QStringLiteral("\\bSzabs?tv\\."), QStringLiteral("SZABSTV"),
         QStringLiteral("2012. évi II. törvény (Szabs.tv.)"), QStringLiteral("/jogszabaly/2012-2-00-00")},
    };
    return table;
}

namespace {

// The patterns of the well-known acts, compiled once; one that does not compile stays invalid and
// finds nothing.
const QList<Regex> &wellKnownPatterns()
{
    static const QList<Regex> patterns = [] {
        QList<Regex> list;
        for (const ValidityCheckService::WellKnownAct &act : ValidityCheckService::wellKnownActs())
            list.append(Regex(act.pattern));
        return list;
    }();
    return patterns;
}

}  // namespace

QList<LegalCodeValidity> ValidityCheckService::extractCodeReferences(const QString &text) const
{
    using Status = LegalCodeValidity::ValidityStatus;
    QSet<QString> seen;
    QList<KeyedRow> rows;

    for (const Regex::Match &match : actTitleExpression().allMatches(text)) {
        const QString matched = match.captured(0);
        if (seen.contains(matched))
            continue;
        seen.insert(matched);
        const QString yearText = match.captured(1);
        const QString romanNumber = match.captured(2);
        const std::optional<qint64> value = romanNumeralValue(romanNumber);
        const QString number = value ? QString::number(*value) : romanNumber;

        LegalCodeValidity row;
        row.njtURL = repositoryAddress(pagePrefix + yearText + QLatin1Char('-') + number + QStringLiteral("-00-00"));
        bool yearRead = false;
        const int year = yearText.toInt(&yearRead);
        if (yearRead)
            row.year = year;
        const std::optional<LegalCode> found =
            findActInDatabase(row.year ? std::optional<qint64>(*row.year) : std::nullopt, romanNumber);
        if (found) {
            row.code = found->code;
            row.name = found->name;
            row.status = Status::unknown;
        } else {
            row.code = QStringLiteral("RAW-") + yearText + QLatin1Char('-') + romanNumber;
            row.name = matched;
            row.status = Status::notInDB;
        }
        rows.append({row, keyOf(row)});
    }

    for (const QString &match : decreeCitations(text)) {
        const QString citation = text::trimmed(match);
        if (text::length(citation) > longestDecreeCitation)
            continue;
        if (seen.contains(citation))
            continue;
        seen.insert(citation);
        LegalCodeValidity row;
        row.status = Status::noURL;
        QString key;
        if (const std::optional<LegalCode> found = findDecreeInDatabase(citation)) {
            row.code = found->code;
            row.name = found->name;
            key = keyOf(row);
        } else {
            row.code = QStringLiteral("RAW-R-") + text::prefix(citation, rawDecreeCodeLength);
            row.name = citation;
            key = citationKey(citation);
        }
        rows.append({row, key});
    }

    const QList<WellKnownAct> &acts = wellKnownActs();
    const QList<Regex> &patterns = wellKnownPatterns();
    for (qsizetype i = 0; i < acts.size(); ++i) {
        const WellKnownAct &act = acts.at(i);
        const Regex &pattern = patterns.at(i);
        if (!pattern.isValid() || !pattern.matches(text))
            continue;
        if (seen.contains(act.code))
            continue;
        seen.insert(act.code);
        LegalCodeValidity row;
        row.code = act.code;
        row.name = act.title;
        row.njtURL = repositoryAddress(act.page);
        row.status = Status::unknown;
        rows.append({row, keyOf(row)});
    }

    QList<LegalCodeValidity> result;
    QSet<QString> keys;
    for (KeyedRow &keyed : rows) {
        if (keys.contains(keyed.key))
            continue;
        keys.insert(keyed.key);
        result.append(std::move(keyed.row));
    }
    return result;
}

}  // namespace pvx

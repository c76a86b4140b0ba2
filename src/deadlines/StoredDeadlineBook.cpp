#include "deadlines/StoredDeadlineBook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <optional>

namespace pvx {

namespace {

QByteArray compactText(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

std::optional<QJsonArray> parseArray(const QByteArray &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

bool isBookSpace(char ch)
{
    return ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t';
}

bool isKeyByte(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
}

// Whether the brace at `at` opens an entry of the book whatever was read before it: an object whose
// first key is a plain word (`{"id":`, space allowed between the tokens) and that is no member's
// value. JSON has such a brace only as an array's element: inside a string the quote after it
// would end the string, and no letter may follow a string's end. So the scan can take its bearings
// again there after any slip.
bool isRecordStart(const QByteArray &text, qsizetype at)
{
    qsizetype i = at + 1;
    while (i < text.size() && isBookSpace(text.at(i)))
        ++i;
    if (i >= text.size() || text.at(i) != '"')
        return false;
    const qsizetype key = ++i;
    while (i < text.size() && isKeyByte(text.at(i)))
        ++i;
    if (i == key || i >= text.size() || text.at(i) != '"')
        return false;
    ++i;
    while (i < text.size() && isBookSpace(text.at(i)))
        ++i;
    if (i >= text.size() || text.at(i) != ':')
        return false;
    qsizetype before = at - 1;
    while (before >= 0 && isBookSpace(text.at(before)))
        --before;
    return before < 0 || text.at(before) != ':';
}

// How often a key a record has once ("id", "dueDate") stands in a stretch as a key: the records
// the stretch held, as far as their keys are left in it.
int keysIn(QByteArrayView stretch, QByteArrayView quotedKey)
{
    int count = 0;
    for (qsizetype at = stretch.indexOf(quotedKey); at >= 0; at = stretch.indexOf(quotedKey, at + quotedKey.size())) {
        if (at > 0 && stretch.at(at - 1) == '\\')
            continue;
        qsizetype i = at + quotedKey.size();
        while (i < stretch.size() && isBookSpace(stretch.at(i)))
            ++i;
        if (i < stretch.size() && stretch.at(i) == ':')
            ++count;
    }
    return count;
}

// One stretch of a damaged book: the entry it reads as, or none when it is no JSON (then how many
// "id" and "dueDate" keys it holds). `place` is the index of the last record start at or before
// it, -1 before the first one: a slip costs the places it touches and no others.
struct SalvagedPiece
{
    std::optional<QJsonValue> value;
    qsizetype place = -1;
    int idKeys = 0;
    int dueKeys = 0;
};

struct SalvagedBook
{
    QList<SalvagedPiece> pieces;
    // The value starts with a record, not with the array's bracket: the bracket was lost.
    bool bracketLost = false;
};

// Whether a scan of JSON text stands inside a string, fed one byte at a time.
struct StringState
{
    bool inside = false;
    bool escaped = false;

    // Takes the next byte: true when it belongs to a string, its quotes included, so that it is
    // no structure.
    bool take(char ch)
    {
        if (inside) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inside = false;
            return true;
        }
        inside = ch == '"';
        return inside;
    }
};

// The entries of a JSON array whose text is damaged, one by one, in one pass. The text is cut at
// commas that stand outside strings and at depth one, each piece parsed on its own. A slip (a quote
// lost or added, a stray backslash, a brace, bracket or comma too many or too few) throws the
// count of strings and depth off for the rest of the text; the scan takes its bearings again at
// every record start (isRecordStart):
// - read as inside a string there: a quote went astray since the entry began; that entry ends
//   here as damaged and the scan starts afresh;
// - read deeper than the array there: a nested array of objects or a brace or bracket too many;
//   the entry runs on, and if it does not parse whole (or parses as an array, which the record
//   starts in it show to be a bracket too many), it is read piece by piece from its record starts;
// - read at the array's depth after an entry without a comma: that entry ends here.
// A closing brace or bracket at the array's depth ends the book only when nothing but space
// follows; before that it is a stray one and reading goes on after it. A value that does not
// start as an array (nor with a record whose array's bracket was lost) gives one piece that is no
// JSON.
SalvagedBook salvageEntries(const QByteArray &text)
{
    SalvagedBook book;
    QList<SalvagedPiece> &pieces = book.pieces;
    auto lost = [](QByteArrayView stretch, qsizetype place) {
        return SalvagedPiece{std::nullopt, place, keysIn(stretch, "\"id\""), keysIn(stretch, "\"dueDate\"")};
    };
    qsizetype i = 0;
    while (i < text.size() && isBookSpace(text.at(i)))
        ++i;
    if (i >= text.size())
        return book;
    if (text.at(i) == '[') {
        ++i;
    } else if (text.at(i) == '{' && isRecordStart(text, i)) {
        book.bracketLost = true;
    } else {
        pieces.append(lost(text, -1));
        return book;
    }
    QList<qsizetype> starts;
    auto placeOf = [&starts](qsizetype at) {
        return qsizetype(std::upper_bound(starts.cbegin(), starts.cend(), at) - starts.cbegin()) - 1;
    };
    // One piece as it reads; no JSON when it does not parse. Empty ones are no entry.
    auto takePiece = [&](qsizetype from, qsizetype to) {
        while (from < to && isBookSpace(text.at(from)))
            ++from;
        const QByteArray piece = text.mid(from, to - from).trimmed();
        if (piece.isEmpty())
            return;
        if (const std::optional<QJsonArray> read = parseArray('[' + piece + ']')) {
            for (const QJsonValue &value : *read)
                pieces.append({value, placeOf(from)});
        } else {
            pieces.append(lost(piece, placeOf(from)));
        }
    };
    // A stretch of a damaged entry that holds no record start but at its beginning, read with a
    // count of its own: cut at its commas at depth one and at stray closing brackets.
    auto takeStretch = [&](qsizetype from, qsizetype to) {
        int depth = 0;
        StringState strings;
        qsizetype start = from;
        for (qsizetype at = from; at < to; ++at) {
            const char ch = text.at(at);
            if (strings.take(ch))
                continue;
            if (ch == '{' || ch == '[') {
                ++depth;
            } else if ((ch == '}' || ch == ']') && depth > 0) {
                --depth;
            } else if ((ch == ',' || ch == '}' || ch == ']') && depth == 0) {
                takePiece(start, at);
                start = at + 1;
            }
        }
        takePiece(start, to);
    };

    int depth = 0;
    StringState strings;
    bool content = false;
    qsizetype start = i;
    // The record starts passed inside the current entry while deeper than the array.
    QList<qsizetype> inner;
    auto takeEntry = [&](qsizetype end) {
        if (inner.isEmpty()) {
            takePiece(start, end);
        } else {
            while (isBookSpace(text.at(start)))
                ++start;
            const QByteArray piece = text.mid(start, end - start).trimmed();
            const std::optional<QJsonArray> read = parseArray('[' + piece + ']');
            if (read && read->size() == 1 && read->at(0).isObject()) {
                pieces.append({read->at(0), placeOf(start)});
            } else {
                qsizetype from = start;
                for (const qsizetype at : std::as_const(inner)) {
                    takeStretch(from, at);
                    from = at;
                }
                takeStretch(from, end);
            }
            inner.clear();
        }
        content = false;
    };
    for (; i < text.size(); ++i) {
        const char ch = text.at(i);
        if (ch == '{' && isRecordStart(text, i)) {
            starts.append(i);
            if (strings.inside) {
                takeEntry(i);
                start = i;
                strings = {};
                depth = 0;
            } else if (depth > 0) {
                inner.append(i);
            } else if (content) {
                takeEntry(i);
                start = i;
            }
        }
        if (const bool opening = !strings.inside; strings.take(ch)) {
            // An opening quote is the entry's content; the rest of a string is not looked at.
            if (opening)
                content = true;
            continue;
        }
        if (ch == '{' || ch == '[') {
            ++depth;
        } else if (ch == '}' || ch == ']') {
            if (depth == 0) {
                takeEntry(i);
                qsizetype rest = i + 1;
                while (rest < text.size() && isBookSpace(text.at(rest)))
                    ++rest;
                // The array's own end.
                if (ch == ']' && rest == text.size())
                    return book;
                start = i + 1;
                continue;
            }
            --depth;
        } else if (ch == ',' && depth == 0) {
            takeEntry(i);
            start = i + 1;
            continue;
        }
        if (!isBookSpace(ch))
            content = true;
    }
    // Cut short: the last entry as far as it goes (it parses only when it is whole).
    takeEntry(text.size());
    return book;
}

}  // namespace

StoredDeadlineBook StoredDeadlineBook::read(const QByteArray &stored, const Clock &clock)
{
    StoredDeadlineBook book;
    QSet<QUuid> ids;
    QSet<QString> events;
    QSet<QString> reminders;
    auto take = [&](const QJsonValue &entry, std::optional<Deadline> deadline) {
        if (!deadline) {
            book.unreadableEntries.append(compactText(entry));
            return;
        }
        if (ids.contains(deadline->id)) {
            // A copy of an earlier record's identity: a new one, and none of the earlier record's
            // event and reminders, so completing or deleting one never touches the other.
            book.idsRenewed = true;
            do {
                deadline->id = QUuid::createUuid();
            } while (ids.contains(deadline->id));
            if (deadline->calendarEventId && events.contains(*deadline->calendarEventId))
                deadline->calendarEventId.reset();
            deadline->notificationIds.removeIf([&reminders](const QString &id) { return reminders.contains(id); });
        }
        ids.insert(deadline->id);
        if (deadline->calendarEventId)
            events.insert(*deadline->calendarEventId);
        for (const QString &id : std::as_const(deadline->notificationIds))
            reminders.insert(id);
        book.deadlines.append(std::move(*deadline));
    };

    std::optional<QJsonArray> entries = parseArray(stored);
    QByteArray repaired;
    if (!entries) {
        book.damaged = true;
        // Bytes that are no UTF-8 become U+FFFD; the JSON around them is whole again.
        repaired = QString::fromUtf8(stored).toUtf8();
        entries = parseArray(repaired);
    }
    if (entries) {
        for (const QJsonValue &entry : std::as_const(*entries))
            take(entry, fromJson(entry, clock));
        return book;
    }

    // Damaged JSON, read place by place (the stretch from one record start to the next). A place
    // with a piece that is no JSON lost a record, unless a deadline was read there: then only the
    // records whose keys the lost pieces hold (a record whose start was lost). What else a place
    // that lost its record reads as is debris of that record and left out with it. Before the first
    // record start only records whose keys are seen count. With the array's bracket lost, the value
    // is taken for a book only as far as it reads as deadlines.
    const SalvagedBook salvaged = salvageEntries(repaired);
    const QList<SalvagedPiece> &pieces = salvaged.pieces;
    QList<std::optional<Deadline>> decoded;
    for (qsizetype first = 0; first < pieces.size();) {
        qsizetype end = first;
        bool failed = false;
        bool anyDeadline = false;
        int idKeys = 0;
        int dueKeys = 0;
        decoded.clear();
        for (; end < pieces.size() && pieces.at(end).place == pieces.at(first).place; ++end) {
            const SalvagedPiece &piece = pieces.at(end);
            decoded.append(piece.value ? fromJson(*piece.value, clock) : std::nullopt);
            if (decoded.constLast()) {
                anyDeadline = true;
            } else if (!piece.value || salvaged.bracketLost) {
                failed = true;
                idKeys += piece.idKeys;
                dueKeys += piece.dueKeys;
            }
        }
        const int named = std::max(idKeys, dueKeys);
        if (!failed || anyDeadline) {
            for (qsizetype k = first; k < end; ++k) {
                if (pieces.at(k).value && (decoded.at(k - first) || !salvaged.bracketLost))
                    take(*pieces.at(k).value, std::move(decoded[k - first]));
            }
            book.lostRecords += named;
        } else {
            book.lostRecords += pieces.at(first).place < 0 ? named : std::max(1, named);
        }
        first = end;
    }
    return book;
}

QByteArray StoredDeadlineBook::write(const QList<Deadline> &deadlines, const QList<QByteArray> &unreadableEntries,
                                     EncodedRecords *cache)
{
    EncodedRecords written;
    if (cache)
        written.reserve(deadlines.size());
    auto encoded = [&](const Deadline &deadline) -> QByteArray {
        if (!cache)
            return toJson(deadline);
        const auto known = cache->constFind(deadline.id);
        QByteArray text = known != cache->cend() && known->first == deadline ? known->second : toJson(deadline);
        written.insert(deadline.id, {deadline, text});
        return text;
    };
    QByteArray out;
    out.reserve(deadlines.size() * 512 + 2);
    out += '[';
    bool first = true;
    auto append = [&](const QByteArray &entry) {
        if (!first)
            out += ',';
        out += entry;
        first = false;
    };
    for (const Deadline &deadline : deadlines)
        append(encoded(deadline));
    for (const QByteArray &entry : unreadableEntries)
        append(entry);
    out += ']';
    if (cache)
        *cache = std::move(written);
    return out;
}

}  // namespace pvx

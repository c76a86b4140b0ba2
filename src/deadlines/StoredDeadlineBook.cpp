#include "deadlines/StoredDeadlineBook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>
#include <QUuid>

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

// The top-level entries of a JSON array whose text is damaged, one by one: the text is cut at the
// commas that stand outside strings and at depth one; an entry that does not parse on its own is
// left out. A value that does not start as an array gives nothing.
QJsonArray salvageEntries(const QByteArray &text)
{
    QJsonArray entries;
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == ' ' || text.at(i) == '\n' || text.at(i) == '\r' || text.at(i) == '\t'))
        ++i;
    if (i >= text.size() || text.at(i) != '[')
        return entries;
    ++i;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    qsizetype start = i;
    auto take = [&](qsizetype end) {
        const QByteArray piece = text.mid(start, end - start).trimmed();
        if (piece.isEmpty())
            return;
        if (const std::optional<QJsonArray> one = parseArray('[' + piece + ']'); one && one->size() == 1)
            entries.append(one->at(0));
    };
    for (; i < text.size(); ++i) {
        const char ch = text.at(i);
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '{' || ch == '[') {
            ++depth;
        } else if (ch == '}' || ch == ']') {
            if (depth == 0) {
                // The array's own end: what follows it is not the book's.
                take(i);
                return entries;
            }
            --depth;
        } else if (ch == ',' && depth == 0) {
            take(i);
            start = i + 1;
        }
    }
    // Cut short: the last entry as far as it goes (it parses only when it is whole).
    take(text.size());
    return entries;
}

}  // namespace

StoredDeadlineBook StoredDeadlineBook::read(const QByteArray &stored, const Clock &clock)
{
    StoredDeadlineBook book;
    std::optional<QJsonArray> entries = parseArray(stored);
    if (!entries) {
        book.damaged = true;
        // Bytes that are no UTF-8 become U+FFFD; the JSON around them is whole again.
        const QByteArray repaired = QString::fromUtf8(stored).toUtf8();
        entries = parseArray(repaired);
        if (!entries)
            entries = salvageEntries(repaired);
    }

    QSet<QUuid> ids;
    QSet<QString> events;
    QSet<QString> reminders;
    for (const QJsonValue &entry : std::as_const(*entries)) {
        std::optional<Deadline> deadline = fromJson(entry, clock);
        if (!deadline) {
            book.unreadableEntries.append(compactText(entry));
            continue;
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

/*
 * Holds a JSON value of unknown shape in a variant and renders it as text. decode walks the
 * QJsonValue recursively and builds each node through the from... factories; kind() then tells
 * which alternative is held, and the typed accessors give a neutral default for the wrong kind.
 * text() walks the finished tree recursively, and parts that render as empty text are dropped on
 * the way up, so nulls leave no stray separators.
 */
#include "proposal/FlexibleJSON.h"

#include "common/Text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace pvx {

namespace {

// Keys that name the thing an object describes: their values come first, without the key.
constexpr QStringView preferredKeys[] = {u"rend", u"nev",      u"name",  u"szerepkor", u"szerep",
                                         u"cim",  u"helyszin", u"datum", u"mennyiseg", u"osszeg"};

// 3.0 gives "3" and -0.0 gives "0", since both pass through the integer cast. NaN and the
// infinities fail both isfinite tests and reach the last line.
QString numberText(double number)
{
    // 2^63: integral values in [-2^63, 2^63) fit a signed 64-bit integer.
    constexpr double limit = 9223372036854775808.0;
    // The upper bound is exclusive because 2^63 itself doesn't fit a qint64, and casting an
    // out-of-range double is undefined behaviour. The range test must therefore come before the
    // cast.
    if (std::isfinite(number) && std::trunc(number) == number && number >= -limit && number < limit)
        return QString::number(static_cast<qint64>(number));
    // Integral values this large read best as mantissa and exponent ("1e+300"), as everywhere else
    // such doubles are printed; fractions keep the plain form ("2.5", "0.001").
    if (std::isfinite(number) && std::trunc(number) == number)
        return QString::number(number, 'e', QLocale::FloatingPointShortest);
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

FlexibleJSON FlexibleJSON::fromString(QString text)
{
    FlexibleJSON value;
    value.m_value = std::move(text);
    return value;
}

FlexibleJSON FlexibleJSON::fromNumber(double number)
{
    FlexibleJSON value;
    value.m_value = number;
    return value;
}

FlexibleJSON FlexibleJSON::fromBool(bool flag)
{
    FlexibleJSON value;
    value.m_value = flag;
    return value;
}

FlexibleJSON FlexibleJSON::fromArray(Array items)
{
    FlexibleJSON value;
    value.m_value = std::move(items);
    return value;
}

FlexibleJSON FlexibleJSON::fromObject(Object members)
{
    FlexibleJSON value;
    value.m_value = std::move(members);
    return value;
}

// Nulls inside arrays and objects are kept as null nodes, so array positions and object keys match
// the source; only text() leaves them out.
FlexibleJSON FlexibleJSON::decode(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return {};
    case QJsonValue::String:
        return fromString(value.toString());
    case QJsonValue::Bool:
        return fromBool(value.toBool());
    case QJsonValue::Double:
        return fromNumber(value.toDouble());
    case QJsonValue::Array: {
        Array items;
        for (const QJsonValue item : value.toArray())
            items.append(decode(item));
        return fromArray(std::move(items));
    }
    case QJsonValue::Object: {
        Object members;
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            members.insert(it.key(), decode(it.value()));
        return fromObject(std::move(members));
    }
    }
    // Reached only for a type outside the cases above; the result is null.
    return {};
}

// Relies on Kind listing its cases in the order of the variant's alternatives: QString is index 0
// and Kind::string, Null is index 5 and Kind::null. Reordering one without the other makes every
// switch on kind() go wrong.
FlexibleJSON::Kind FlexibleJSON::kind() const
{
    return static_cast<Kind>(m_value.index());
}

QString FlexibleJSON::string() const
{
    const QString *text = std::get_if<QString>(&m_value);
    return text ? *text : QString();
}

// Gives 0 for any other kind, so only kind() tells a real 0 from a value that isn't a number.
double FlexibleJSON::number() const
{
    const double *number = std::get_if<double>(&m_value);
    return number ? *number : 0;
}

bool FlexibleJSON::boolean() const
{
    const bool *flag = std::get_if<bool>(&m_value);
    return flag && *flag;
}

// The reference points into this value or, for another kind, to a shared empty list; the former is
// valid only while this value lives and keeps its array.
const FlexibleJSON::Array &FlexibleJSON::array() const
{
    static const Array empty;
    const Array *items = std::get_if<Array>(&m_value);
    return items ? *items : empty;
}

const FlexibleJSON::Object &FlexibleJSON::object() const
{
    static const Object empty;
    const Object *members = std::get_if<Object>(&m_value);
    return members ? *members : empty;
}

// The array ["a", null, 3] gives "a; 3". The object {"db": 2, "nev": "A", "ok": true} gives "A —
// db: 2 — ok: igen": nev is a preferred key, so its value leads without the key.
QString FlexibleJSON::text() const
{
    switch (kind()) {
    case Kind::string:
        return string();
    case Kind::boolean:
        return boolean() ? QStringLiteral("igen") : QStringLiteral("nem");
    case Kind::null:
        return {};
    case Kind::number:
        return numberText(number());
    case Kind::array: {
        QStringList parts;
        for (const FlexibleJSON &item : array()) {
            QString part = item.text();
            if (!part.isEmpty())
                parts.append(std::move(part));
        }
        return parts.join(QStringLiteral("; "));
    }
    case Kind::object:
        break;
    }

    const Object &members = object();
    QStringList parts;
    // The views point at the string literals in preferredKeys, so they stay valid; contains()
    // compares the texts, not the addresses.
    QList<QStringView> used;
    for (QStringView key : preferredKeys) {
        const auto it = members.constFind(key.toString());
        if (it == members.constEnd())
            continue;
        QString part = it.value().text();
        // A preferred key with empty text isn't marked as used and so comes up again among the
        // others, where the same empty text drops it.
        if (part.isEmpty())
            continue;
        parts.append(std::move(part));
        used.append(key);
    }
    // QMap orders keys by UTF-16 units; the rest go in Unicode scalar order.
    QStringList others;
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        if (!used.contains(QStringView(it.key())))
            others.append(it.key());
    }
    // The two orders differ for keys beyond U+FFFF: U+1F600 is stored with a first unit of D83D
    // and would sort before U+FF5E by units, but comes after it by code point.
    std::sort(others.begin(), others.end(),
              [](const QString &a, const QString &b) { return text::codePointLess(a, b); });
    for (const QString &key : others) {
        const QString part = members.value(key).text();
        if (!part.isEmpty())
            parts.append(key + QStringLiteral(": ") + part);
    }
    return parts.join(QStringLiteral(" — "));
}

}  // namespace pvx

#pragma once

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <variant>

namespace pvx {

// Any JSON value, as AI replies deliver it: a field may come as a text, a number, a list or an
// object where another shape was asked for. Decoding never fails on the shape, and every value
// renders as one line of plain Hungarian text.
class FlexibleJSON
{
public:
    enum class Kind { string, number, boolean, array, object, null };

    using Array = QList<FlexibleJSON>;
    using Object = QMap<QString, FlexibleJSON>;

    FlexibleJSON() = default;  // null
    static FlexibleJSON fromString(QString text);
    static FlexibleJSON fromNumber(double number);
    static FlexibleJSON fromBool(bool value);
    static FlexibleJSON fromArray(Array items);
    static FlexibleJSON fromObject(Object members);

    // Tries null, text, Boolean, number, array, object in this order; anything else is null.
    static FlexibleJSON decode(const QJsonValue &value);

    Kind kind() const;
    QString string() const;
    double number() const;
    bool boolean() const;
    const Array &array() const;
    const Object &object() const;

    // The plain-text rendering: texts unchanged, "igen"/"nem", integral numbers without a
    // fraction, array items joined with "; ", objects with their naming keys first, joined " — ".
    QString text() const;

private:
    struct Null
    {};
    std::variant<QString, double, bool, Array, Object, Null> m_value = Null{};
};

}  // namespace pvx

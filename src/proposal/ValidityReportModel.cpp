/*
 * Answers a view's role queries from one validity record and names the roles for QML. Optional
 * fields go through optionalValue, so an absent one reaches the view as an invalid QVariant.
 */
#include "proposal/ValidityReportModel.h"

namespace pvx {

namespace {

// Unwraps the optional first, so the QVariant holds the plain T and not a std::optional that a
// view could not read.
template<typename T>
QVariant optionalValue(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

}  // namespace

QVariant ValidityReportModel::recordData(const LegalCodeValidity &item, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return item.name;
    case CodeRole:
        return item.code;
    case YearRole:
        return optionalValue(item.year);
    case NjtURLRole:
        return optionalValue(item.njtURL);
    case LastCheckedRole:
        return optionalValue(item.lastChecked);
    case NjtModifiedRole:
        return optionalValue(item.njtModified);
    case StatusRole:
        return LegalCodeValidity::toRaw(item.status);
    default:
        return {};
    }
}

QHash<int, QByteArray> ValidityReportModel::ownRoleNames() const
{
    // Each role named here needs its case in recordData, or the view would read an invalid value.
    return {{CodeRole, "code"},
            {NameRole, "name"},
            {YearRole, "year"},
            {NjtURLRole, "njtURL"},
            {LastCheckedRole, "lastChecked"},
            {NjtModifiedRole, "njtModified"},
            {StatusRole, "status"}};
}

}  // namespace pvx

#include "moc_ValidityReportModel.cpp"

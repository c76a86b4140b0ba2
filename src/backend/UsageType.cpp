#include "backend/UsageType.h"

namespace pvx {

namespace {

struct Entry
{
    UsageType type;
    const char *raw;
};

constexpr Entry entries[] = {
    {UsageType::personal, "personal"},
    {UsageType::professional, "professional"},
};

}  // namespace

QString toRaw(UsageType type)
{
    for (const Entry &e : entries) {
        if (e.type == type)
            return QLatin1String(e.raw);
    }
    return {};
}

std::optional<UsageType> usageTypeFromRaw(const QString &raw)
{
    for (const Entry &e : entries) {
        if (raw == QLatin1String(e.raw))
            return e.type;
    }
    return std::nullopt;
}

}  // namespace pvx

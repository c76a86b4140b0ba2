#include "backend/TranslationMode.h"

namespace pvx {

namespace {

struct Entry
{
    TranslationMode mode;
    const char *raw;
};

constexpr Entry entries[] = {
    {TranslationMode::general, "general"},
    {TranslationMode::legal, "legal"},
};

}  // namespace

QString toRaw(TranslationMode mode)
{
    for (const Entry &e : entries) {
        if (e.mode == mode)
            return QLatin1String(e.raw);
    }
    return {};
}

std::optional<TranslationMode> translationModeFromRaw(const QString &raw)
{
    for (const Entry &e : entries) {
        if (raw == QLatin1String(e.raw))
            return e.mode;
    }
    return std::nullopt;
}

const QList<TranslationMode> &allTranslationModes()
{
    static const QList<TranslationMode> all{TranslationMode::general, TranslationMode::legal};
    return all;
}

}  // namespace pvx

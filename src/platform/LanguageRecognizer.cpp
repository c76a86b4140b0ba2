#include "platform/LanguageRecognizer.h"

#include "platform/LanguageModule.h"
#include "platform/SharedLibraries.h"

#include <QByteArray>
#include <QDebug>
#include <QList>

#include <limits>
#include <utility>

namespace pvx {

namespace {

// The language module's function, loaded at the first call (from any thread); null when the module
// cannot be loaded, on that call and every later one.
languagemodule::DominantLanguage *dominantLanguageFunction()
{
    static languagemodule::DominantLanguage *const function = [] {
        SharedLibraries module{platformModulePath(QStringLiteral("language"))};
        languagemodule::DominantLanguage *found = nullptr;
        if (!module.resolveInto(found, languagemodule::dominantLanguageSymbol))
            qWarning().noquote() << QStringLiteral("Languages cannot be recognised:") << module.failure();
        return found;
    }();
    return function;
}

}  // namespace

std::optional<QString> LanguageRecognizer::codeFromCld2(const QString &cld2Code)
{
    // "un" is cld2's unknown; "xx-Xxxx" codes name only a script, not a language.
    if (cld2Code.isEmpty() || cld2Code == QLatin1String("un") || cld2Code.startsWith(QLatin1String("xx-")))
        return std::nullopt;
    static const QList<std::pair<QLatin1String, QLatin1String>> renamed{
        {QLatin1String("iw"), QLatin1String("he")},    {QLatin1String("no"), QLatin1String("nb")},
        {QLatin1String("jw"), QLatin1String("jv")},    {QLatin1String("zh"), QLatin1String("zh-Hans")},
        {QLatin1String("sr-ME"), QLatin1String("sr")},
    };
    for (const auto &[from, to] : renamed) {
        if (cld2Code == from)
            return QString(to);
    }
    return cld2Code;
}

std::optional<QString> LanguageRecognizer::dominantLanguage(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty() || utf8.size() > std::numeric_limits<int>::max())
        return std::nullopt;
    // Without the module no text can be called: every text is undetermined.
    languagemodule::DominantLanguage *dominant = dominantLanguageFunction();
    if (!dominant)
        return std::nullopt;
    const char *code = dominant(utf8.constData(), int(utf8.size()));
    if (!code)
        return std::nullopt;
    return codeFromCld2(QString::fromLatin1(code));
}

}  // namespace pvx

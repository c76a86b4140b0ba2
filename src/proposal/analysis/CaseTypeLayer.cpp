#include "proposal/analysis/CaseTypeLayer.h"

#include "common/ResourceText.h"
#include "common/Text.h"
#include "prompts/PromptManager.h"

#include <array>

namespace pvx {

namespace {

// The built-in blocks are text resources named after the case type's bundle key, each read once on
// first use (a text file's final line feed is not part of its block).
QString readLayer(LegalCaseType type)
{
    return readResourceText(QStringLiteral(":/caseTypeLayers/%1.txt").arg(PromptManager::caseTypeKey(type)));
}

}  // namespace

QString builtInPromptLayer(LegalCaseType type)
{
    static const std::array<QString, LegalCaseType::count> layers = [] {
        std::array<QString, LegalCaseType::count> texts;
        for (LegalCaseType each : LegalCaseType::allCases())
            texts[each.value()] = readLayer(each);
        return texts;
    }();
    return layers[type.value()];
}

QString promptLayer(LegalCaseType type, const PromptManager &prompts)
{
    if (std::optional<QString> schema = prompts.caseSchema(type))
        return *schema;
    return builtInPromptLayer(type);
}

QStringList caseTypeDatabaseCodes(const QString &layer)
{
    QString codesLine;
    for (const QString &line : layer.split(QLatin1Char('\n'))) {
        if (line.contains(caseTypeCodesMarker)) {
            codesLine = line;
            break;
        }
    }
    codesLine.remove(caseTypeCodesMarker);
    codesLine = text::trimmed(codesLine);
    QStringList codes;
    if (codesLine.isEmpty())
        return codes;
    for (const QString &piece : codesLine.split(QLatin1Char(','))) {
        const QString code = text::trimmed(piece);
        if (!code.isEmpty())
            codes.append(code);
    }
    return codes;
}

}  // namespace pvx

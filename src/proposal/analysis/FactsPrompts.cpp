/*
 * Supplies the prompts, model names, placeholders and error prefixes that the facts steps use.
 * Long request texts come from text resources through promptText and are kept after the first
 * read, while short ones are literals. A request is put together either by
 * builtInExtractionPrompt, which joins fixed parts around the inserted values, or by fillTemplate,
 * which replaces placeholders in a supplied template.
 */
#include "proposal/analysis/FactsPrompts.h"

#include "common/ResourceText.h"

namespace pvx::facts {

namespace {

// The fixed request texts are text resources, so that they can be read and edited as the backend
// receives them.
QString promptText(const char *name)
{
    // The name must equal the resource's file name without its ending: "mergeHead" reads
    // ":/factsPrompts/mergeHead.txt".
    return readResourceText(QStringLiteral(":/factsPrompts/%1.txt").arg(QLatin1String(name)));
}

}  // namespace

QString cutNote()
{
    // The number shown follows the constant: 300000 / 1000 gives "300K". Integer division would
    // drop the remainder of a limit that is not a whole thousand.
    return QStringLiteral("\n\n[...A dokumentum itt csonkítva lett a kontextushatár miatt (a határ %1K karakter)...]")
        .arg(cutLimit / 1000);
}

QString mainDocumentSourceName()
{
    return QStringLiteral("Fő dokumentum");
}

QString extractionModel()
{
    return QStringLiteral("gpt-4o");
}

QString mergeModel()
{
    return QStringLiteral("gpt-4o-mini");
}

QString sourceNamePlaceholder()
{
    return QStringLiteral("{{SOURCE_NAME}}");
}

QString documentPlaceholder()
{
    return QStringLiteral("{{DOCUMENT}}");
}

QString extractionErrorPrefix()
{
    return QStringLiteral("Tényállás kinyerése sikertelen: ");
}

QString mergeErrorPrefix()
{
    return QStringLiteral("Összevonás sikertelen: ");
}

QString extractionPromptPartOne()
{
    // The function-local static is filled on the first call, and later calls return copies of it
    // without reading the resource again. The other resource texts below work the same way.
    static const QString text = promptText("extractionPartOne");
    return text;
}

QString extractionPromptPartTwo()
{
    static const QString text = promptText("extractionPartTwo");
    return text;
}

QString builtInExtractionPrompt(const QString &sourceName, const QString &document)
{
    return extractionPromptPartOne() + sourceName + extractionPromptPartTwo() + document;
}

QString builtInExtractionSystemPrompt()
{
    static const QString text = promptText("extractionSystem");
    return text;
}

QString evidencePrompt()
{
    static const QString text = promptText("evidence");
    return text;
}

QString builtInEvidenceSystemPrompt()
{
    static const QString text = promptText("evidenceSystem");
    return text;
}

QString mergeUserPromptHead()
{
    static const QString text = promptText("mergeHead");
    return text;
}

QString mergeSeparator()
{
    return QStringLiteral("\n\n---\n\n");
}

QString builtInMergeSystemPrompt()
{
    static const QString text = promptText("mergeSystem");
    return text;
}

QString fillTemplate(const QString &templateText, const QString &sourceName, const QString &document)
{
    // Nothing is appended, so a template without the document placeholder produces a request
    // without the document. Each replace skips over the text it has just inserted, so a document
    // that itself contains "{{DOCUMENT}}" is not expanded again.
    QString filled = templateText;
    filled.replace(sourceNamePlaceholder(), sourceName);
    filled.replace(documentPlaceholder(), document);
    return filled;
}

}  // namespace pvx::facts

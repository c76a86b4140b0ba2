#pragma once

#include <QString>

namespace pvx::facts {

// The fixed texts of the facts steps (extraction, evidence pass, merge). They are Hungarian in
// every UI language.

// Longest document text, in user-perceived characters, that enters a facts or evidence prompt.
constexpr qsizetype cutLimit = 300000;
// Appended to a text cut at cutLimit.
QString cutNote();
// Source name of the main document when it has no file address.
QString mainDocumentSourceName();

constexpr int extractionMaxTokens = 16000;
constexpr int evidenceMaxTokens = 16000;
constexpr int mergeMaxTokens = 2000;
// Models of the chat-completions route (the Claude route has its own fixed model).
QString extractionModel();
QString mergeModel();
// How many characters of an unreadable reply the fallback record keeps.
constexpr qsizetype fallbackExcerptLength = 800;

QString sourceNamePlaceholder();
QString documentPlaceholder();

// Prefixes of the screen's error text.
QString extractionErrorPrefix();
QString mergeErrorPrefix();

// The built-in facts request: part one, the source name, part two, the document text. Part one
// ends at the opening quotation mark of the "forras" value; part two starts with its closing one
// and ends with "DOKUMENTUM:" and a line feed.
QString extractionPromptPartOne();
QString extractionPromptPartTwo();
QString builtInExtractionPrompt(const QString &sourceName, const QString &document);
// Used when the active bundle gives no facts system prompt.
QString builtInExtractionSystemPrompt();

// The built-in evidence request, followed directly by the document text; it ends with
// "DOKUMENTUM:" and a line feed.
QString evidencePrompt();
QString builtInEvidenceSystemPrompt();

// The merge: the fixed request head (followed directly by the joined texts), the separator between
// the documents' texts and the system prompt used when the bundle has none.
QString mergeUserPromptHead();
QString mergeSeparator();
QString builtInMergeSystemPrompt();

// A template with every source-name placeholder replaced, then every document placeholder, both
// literally (so a document holding "{{SOURCE_NAME}}" keeps it).
QString fillTemplate(const QString &templateText, const QString &sourceName, const QString &document);

}  // namespace pvx::facts

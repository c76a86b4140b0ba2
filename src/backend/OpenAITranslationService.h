#pragma once

#include "backend/TranslationMode.h"
#include "localization/AppLanguage.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>

namespace pvx {

// Translates one text through the backend's "translate" route with a chat model. Long texts are cut
// into chunks sent one after another; a request that timed out is repeated, and a reply that fails
// the output check is asked for again with a stricter instruction. A text made of marked parts
// (header lines "[… TRANSCRIBE PART …]") is translated part by part, headers kept. Every step goes
// to the debug log as one trace line (counts and reasons only, never text).
class OpenAITranslationService
{
public:
    static inline const QString model = QStringLiteral("gpt-4o-mini");
    static constexpr int maxInputTokensPerChunk = 6000;
    static constexpr int chunkTokenReserve = 400;
    static constexpr int maxRetriesOnTimeout = 2;
    static constexpr int maxValidationRetriesPerChunk = 3;
    static constexpr std::chrono::seconds requestTimeout{60};
    static constexpr std::chrono::seconds sessionTimeout{300};

    // Errors of the application's domain: a request that timed out three times, and a chunk whose
    // three replies all failed the check.
    static constexpr int timeoutErrorCode = -1001;
    static constexpr int validationErrorCode = -2201;

    // The translation, "" for a blank text (nothing is sent). Throws DomainError(appDomain,
    // timeoutErrorCode / validationErrorCode); OpenAIError::badStatus for a status outside 200 to
    // 299 (never repeated) and OpenAIError::decoding("No HTTPURLResponse"); the decoding error of
    // the chat reply for a reply of another shape; NetworkError for other transport failures. The
    // first error ends the call. Main thread.
    QCoro::Task<QString> translate(QString text, AppLanguage source, AppLanguage target, TranslationMode mode) const;

    struct MarkedPart
    {
        QString header;  // the header line as it stood, "" for text before the first header
        QString body;    // the lines under it joined by line feeds, untrimmed
    };

    // The parts of a text with at least two parts that have text; an empty list otherwise (the
    // text then goes as plain text, headers included).
    static QList<MarkedPart> parseMarkedParts(const QString &text);

    // The system message of one attempt for chunk n of count.
    static QString systemText(TranslationMode mode, AppLanguage source, AppLanguage target, int n, int count,
                              int attempt);

private:
    struct Languages
    {
        AppLanguage source;
        AppLanguage target;
        TranslationMode mode;
    };

    QCoro::Task<QString> translatePart(QString body, int index, int count, Languages languages) const;
    // Chunks one after another ("chunk" or "subChunk" in the trace), the non-blank results joined
    // by a blank line.
    QCoro::Task<QString> translateEach(QStringList chunks, QString kind, Languages languages) const;
    QCoro::Task<QString> translateChunk(QString chunk, int n, int count, Languages languages) const;
    QCoro::Task<QString> sendTranslationRequest(QString chunk, QString system) const;
};

}  // namespace pvx

/*
 * Turns one text into its translation by cutting it into pieces, sending them strictly one after
 * another and joining the answers. The entry point takes one of two paths: text with marked parts
 * goes part by part, with the header lines put back untranslated, and other text goes straight to
 * chunks. Both paths end in translateChunk, whose loop asks again after a reply fails the check,
 * and under it sendTranslationRequest, whose loop repeats a timed-out request. The loops nest, so
 * one chunk can cost up to 3 × 3 = 9 requests. No state outlives a call, and an exception discards
 * the pieces already translated.
 */
#include "backend/OpenAITranslationService.h"

#include "backend/BackendRequest.h"
#include "backend/ChatClients.h"
#include "backend/DebugLog.h"
#include "backend/OpenAIReply.h"
#include "backend/TranslationChunker.h"
#include "backend/TranslationValidation.h"
#include "common/DomainError.h"
#include "common/NetworkError.h"
#include "common/OpenAIError.h"
#include "common/Text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QCoro/QCoroTimer>

#include <optional>

using namespace std::chrono_literals;

namespace pvx {

namespace {

// The parameter doesn't hide the namespace of the same name, because lookup before "::" considers
// only namespaces and types.
QString chars(const QString &text)
{
    return QString::number(text::length(text));
}

// Serves both the trace lines and the system message, so a change of format here also changes what
// the model reads. Callers count from one: the second of five is "2/5".
QString position(int n, int total)
{
    return QString::number(n) + QLatin1Char('/') + QString::number(total);
}

// Source and target are the strings from AppLanguage::code(), inserted as they are. Modes other
// than legal get the general wording.
QString baseText(TranslationMode mode, const QString &source, const QString &target)
{
    if (mode == TranslationMode::legal) {
        return QStringLiteral("You are a precise LEGAL translation engine.\nTranslate strictly from ") + source
            + QStringLiteral(" to ") + target
            + QStringLiteral(".\n\nRules:\n- Preserve legal meaning exactly. Do not simplify or paraphrase.\n"
                             "- Preserve numbering, headings, section symbols, citations, and references (e.g., §, "
                             "Art., clauses).\n- Keep names, case titles, dates, and defined terms consistent.\n"
                             "- Preserve formatting: line breaks, bullet points, indentation where possible.\n"
                             "- Output translation only.");
    }
    return QStringLiteral("You are a precise translation engine.\nTranslate strictly from ") + source
        + QStringLiteral(" to ") + target
        + QStringLiteral(".\nPreserve meaning, tone, and formatting (line breaks, bullets).\nOutput translation only.");
}

// Each attempt gets one block in place of the previous one, not added to it, so the message
// doesn't grow with repetition.
QString instructionBlock(int attempt, const QString &source, const QString &target)
{
    switch (attempt) {
    case 1:
        return QStringLiteral("IMPORTANT:\n- Output must be entirely in ") + target
            + QStringLiteral(".\n- Do not include any meta commentary, apologies, or refusal statements.");
    case 2:
        return QStringLiteral("HARD RULES:\n- Output must be 100% ") + target
            + QStringLiteral(" only.\n- Never include English or any other language.\n- Never include apologies, "
                             "disclaimers, or refusal text.\n- Translate all sentences. Do not leave originals.");
    // Serves the third attempt and any later one: a higher retry limit would repeat this wording
    // until further cases are added.
    default:
        return QStringLiteral("ABSOLUTE REQUIREMENTS:\n- Output MUST be ONLY the translation in ") + target
            + QStringLiteral(".\n- ZERO extra text: no notes, no apologies, no disclaimers, no refusals.\n- Do NOT "
                             "keep original sentences in ")
            + source + QStringLiteral(". Translate everything.");
    }
}

// Case and surrounding blanks don't matter, but both brackets and the phrase must be on the same
// line: " [Transcribe Part 2] " is a header, while "[Part 2]" and "TRANSCRIBE PART 2" are body
// text.
bool isHeaderLine(const QString &line)
{
    const QString trimmed = text::trimmed(line);
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))
        && trimmed.toUpper().contains(QLatin1String("TRANSCRIBE PART"));
}

}  // namespace

// The number depends on the caller: a plain chunk counts within the whole text, an uncut marked
// part carries its part number, and a piece of a long part counts within that part.
QString OpenAITranslationService::systemText(TranslationMode mode, AppLanguage source, AppLanguage target, int n,
                                             int count, int attempt)
{
    return baseText(mode, source.code(), target.code()) + QStringLiteral("\n\nChunk: ") + position(n, count)
        + QLatin1Char('\n') + instructionBlock(attempt, source.code(), target.code());
}

// Collects lines under the latest header and closes a part whenever the next header, or the end of
// the text, is reached.
QList<OpenAITranslationService::MarkedPart> OpenAITranslationService::parseMarkedParts(const QString &text)
{
    // Without this, lines split at the line feed would keep a carriage return at their end, and it
    // would travel into headers and bodies.
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));

    QList<MarkedPart> parts;
    QString header;
    QStringList body;
    // Works on the current header and body by reference and leaves them as they are, so whoever
    // calls it before a new part must reset both. The condition avoids an empty first part when
    // the text begins with a header.
    const auto close = [&] {
        if (!header.isEmpty() || !body.isEmpty())
            parts.append(MarkedPart{header, body.join(QLatin1Char('\n'))});
    };
    for (const QString &line : normalized.split(QLatin1Char('\n'))) {
        if (isHeaderLine(line)) {
            close();
            header = line;
            body.clear();
        } else {
            body.append(line);
        }
    }
    // The last part has no header after it to close it.
    close();

    // Counts bodies, not headers: two headers with text under only one of them give an empty list,
    // and the caller then treats the whole as plain text.
    const auto withText = std::count_if(parts.begin(), parts.end(),
                                        [](const MarkedPart &part) { return !text::trimmed(part.body).isEmpty(); });
    if (withText < 2)
        return {};
    // A header with nothing under it stays, so that it still appears in the translated text. Only
    // a blank stretch before the first header is dropped.
    QList<MarkedPart> kept;
    for (const MarkedPart &part : parts) {
        if (!part.header.isEmpty() || !text::trimmed(part.body).isEmpty())
            kept.append(part);
    }
    return kept;
}

QCoro::Task<QString> OpenAITranslationService::translate(QString input, AppLanguage source, AppLanguage target,
                                                         TranslationMode mode) const
{
    // Trimming comes before everything else, so blank input returns without a trace line or a
    // request.
    const QString text = text::trimmed(input);
    if (text.isEmpty())
        co_return QString();
    const Languages languages{source, target, mode};

    appendDebugLog(QStringLiteral("🌐 TRSVC start | mode=") + toRaw(mode) + QStringLiteral(" | ") + source.code()
                   + QStringLiteral("→") + target.code() + QStringLiteral(" | inChars=") + chars(text)
                   + QStringLiteral(" | model=") + model + QStringLiteral(" | maxTok=")
                   + QString::number(maxInputTokensPerChunk));

    // The list is either empty or holds at least two parts, so a single part never reaches the
    // branch below.
    const QList<MarkedPart> parts = parseMarkedParts(text);
    if (parts.size() > 1) {
        const int total = int(parts.size());
        appendDebugLog(QStringLiteral("🧷 TRSVC markedParts detected | parts=") + QString::number(total));
        QStringList pieces;
        for (int i = 1; i <= total; ++i) {
            const MarkedPart &part = parts.at(i - 1);
            appendDebugLog(QStringLiteral("➡️ TRSVC part ") + position(i, total)
                           + QStringLiteral(" start | bodyChars=") + chars(part.body));
            QCoro::Task<QString> translating = translatePart(part.body, i, total, languages);
            const QString result = text::trimmed(co_await std::move(translating));
            const QString header = text::trimmed(part.header);
            appendDebugLog(QStringLiteral("⬅️ TRSVC part ") + position(i, total)
                           + QStringLiteral(" done | outChars=") + chars(result));
            // With the line feed added by the join, a header after the first piece stands two
            // blank lines below the previous text: "A" and then "[H2]" over "B" become
            // "A\n\n\n[H2]\nB". A part without a header adds only its result.
            pieces.append(header.isEmpty() ? result : QStringLiteral("\n\n") + header + QLatin1Char('\n') + result);
        }
        // Trimming removes the two line feeds that the first header brought with it.
        const QString joined = text::trimmed(pieces.join(QLatin1Char('\n')));
        appendDebugLog(QStringLiteral("✅ TRSVC done (markedParts) | outChars=") + chars(joined));
        co_return joined;
    }

    const QStringList chunks = chunkForTranslation(text, maxInputTokensPerChunk, chunkTokenReserve);
    appendDebugLog(QStringLiteral("🧩 TRSVC chunked | chunks=") + QString::number(chunks.size()));
    // A lone chunk is returned as translateChunk delivers it, without the trimming and joining
    // that translateEach does.
    if (chunks.size() == 1) {
        QCoro::Task<QString> translating = translateChunk(chunks.first(), 1, 1, languages);
        const QString result = co_await std::move(translating);
        appendDebugLog(QStringLiteral("✅ TRSVC done (singleChunk) | outChars=") + chars(result));
        co_return result;
    }
    QCoro::Task<QString> translating = translateEach(chunks, QStringLiteral("chunk"), languages);
    const QString joined = co_await std::move(translating);
    appendDebugLog(QStringLiteral("✅ TRSVC done (multiChunk) | outChars=") + chars(joined));
    co_return joined;
}

// Translates the body only; the caller holds the header and puts it back.
QCoro::Task<QString> OpenAITranslationService::translatePart(QString body, int index, int count,
                                                             Languages languages) const
{
    // A header without text costs no request: the empty result leaves the caller with the header
    // alone.
    const QString text = text::trimmed(body);
    if (text.isEmpty())
        co_return QString();
    const QStringList chunks = chunkForTranslation(text, maxInputTokensPerChunk, chunkTokenReserve);
    if (chunks.size() == 1) {
        // The chunk label of a part that fits in one request carries the part's own numbers.
        QCoro::Task<QString> translating = translateChunk(chunks.first(), index, count, languages);
        co_return co_await std::move(translating);
    }
    // The pieces are numbered afresh: if part 2 of 5 is cut in three, the model sees 1/3, 2/3 and
    // 3/3, and only the trace line below ties them to part 2/5.
    const int total = int(chunks.size());
    appendDebugLog(QStringLiteral("🧩 TRSVC subChunked | outerPart=") + position(index, count)
                   + QStringLiteral(" | sub=") + QString::number(total));
    QCoro::Task<QString> translating = translateEach(chunks, QStringLiteral("subChunk"), languages);
    co_return co_await std::move(translating);
}

// Each request carries its own chunk and no neighbouring text, so the model has no earlier wording
// to keep terms consistent with.
QCoro::Task<QString> OpenAITranslationService::translateEach(QStringList chunks, QString kind,
                                                             Languages languages) const
{
    const int total = int(chunks.size());
    const QString prefix = QStringLiteral(" TRSVC ") + kind + QLatin1Char(' ');
    QStringList results;
    for (int i = 1; i <= total; ++i) {
        appendDebugLog(QStringLiteral("➡️") + prefix + position(i, total) + QStringLiteral(" start | inChars=")
                       + chars(chunks.at(i - 1)));
        QCoro::Task<QString> translating = translateChunk(chunks.at(i - 1), i, total, languages);
        const QString result = text::trimmed(co_await std::move(translating));
        appendDebugLog(QStringLiteral("⬅️") + prefix + position(i, total) + QStringLiteral(" done | outChars=")
                       + chars(result));
        // A chunk that came back blank adds no empty paragraph.
        if (!result.isEmpty())
            results.append(result);
    }
    // The seam is a blank line whatever separated the chunks in the source.
    co_return results.join(QStringLiteral("\n\n"));
}

// The loop has no end condition of its own: it leaves by returning a reply that passed, by
// throwing after the last failed one, or by an exception from the request.
QCoro::Task<QString> OpenAITranslationService::translateChunk(QString chunk, int n, int count,
                                                              Languages languages) const
{
    const QString label = position(n, count);
    for (int attempt = 1;; ++attempt) {
        // Built anew on each pass because the attempt number selects the instruction. With
        // temperature 0, an unchanged message would be likely to bring much the same reply again.
        const QString system = systemText(languages.mode, languages.source, languages.target, n, count, attempt);
        appendDebugLog(QStringLiteral("🧪 TRSVC validateAttempt ") + QString::number(attempt) + QLatin1Char('/')
                       + QString::number(maxValidationRetriesPerChunk) + QStringLiteral(" | chunk ") + label
                       + QStringLiteral(" | inChars=") + chars(chunk));
        QCoro::Task<QString> sending = sendTranslationRequest(chunk, system);
        const QString reply = co_await std::move(sending);
        // Stripping comes before the check, so the text that is judged is exactly the text that is
        // returned, not the raw reply.
        const QString cleaned = stripRefusalLines(reply);
        // An empty optional means the reply passed; otherwise it holds the reason for the trace
        // and the error.
        const std::optional<QString> reason = validateTranslation(cleaned, languages.target);
        if (!reason) {
            appendDebugLog(QStringLiteral("✅ TRSVC validated OK | chunk ") + label + QStringLiteral(" | outChars=")
                           + chars(cleaned));
            co_return cleaned;
        }
        appendDebugLog(QStringLiteral("🟨 TRSVC validation FAIL | chunk ") + label + QStringLiteral(" | reason=")
                       + *reason);
        // The pause grows with the attempt: 350 ms, then 700 ms, and 1050 ms before the third
        // failure is thrown.
        co_await QCoro::sleepFor(350ms * attempt);
        // Attempts count from one, so the limit of 3 means three replies in all. The time-out
        // limit in sendTranslationRequest counts repetitions after the first request instead.
        if (attempt >= maxValidationRetriesPerChunk) {
            appendDebugLog(QStringLiteral("🟥 TRSVC hardFail | chunk ") + label + QStringLiteral(" | reason=")
                           + *reason);
            throw DomainError(DomainError::appDomain, validationErrorCode,
                              QStringLiteral("Translation failed validation on chunk ") + label + QStringLiteral(": ")
                                  + *reason);
        }
    }
}

// Returns one trimmed reply without judging its content, which is the work of translateChunk.
QCoro::Task<QString> OpenAITranslationService::sendTranslationRequest(QString chunk, QString system) const
{
    const QJsonObject request{
        {QStringLiteral("model"), model},
        {QStringLiteral("messages"),
         QJsonArray{
             QJsonObject{{QStringLiteral("role"), QStringLiteral("system")}, {QStringLiteral("content"), system}},
             QJsonObject{{QStringLiteral("role"), QStringLiteral("user")}, {QStringLiteral("content"), chunk}},
         }},
        {QStringLiteral("temperature"), 0},
    };
    const QByteArray body = QJsonDocument(request).toJson(QJsonDocument::Compact);
    // Built once: every repetition sends the same request, headers included.
    const QNetworkRequest networkRequest =
        co_await BackendRequest::build(QStringLiteral("translate"), BackendRequest::SessionToken::sendWhenHeld);

    // Counts the time-outs so far: with a limit of 2 the request goes out at most three times, and
    // the third time-out throws.
    for (int timeouts = 0;; ++timeouts) {
        // Stays empty after a time-out. The wait depends on this flag because C++ doesn't allow
        // co_await inside a catch handler.
        std::optional<BackendRequest::Reply> reply;
        try {
            QCoro::Task<BackendRequest::Reply> sending = BackendRequest::send(
                networkRequest, body, {requestTimeout, sessionTimeout, BackendRequest::maxJSONReplyBytes});
            reply = co_await std::move(sending);
        } catch (const NetworkError &error) {
            // A repetition is for time-outs only; other transport failures leave unchanged at the
            // first occurrence.
            if (!error.isTimeout())
                throw;
            if (timeouts >= maxRetriesOnTimeout) {
                appendDebugLog(QStringLiteral("🟥 TRSVC timeout giving up"));
                throw DomainError(
                    DomainError::appDomain, timeoutErrorCode,
                    QStringLiteral("Translation timed out (after retries). Try shorter text or better network."));
            }
            appendDebugLog(QStringLiteral("🟨 TRSVC timeout retry ") + QString::number(timeouts + 1)
                           + QLatin1Char('/') + QString::number(maxRetriesOnTimeout));
        }
        if (!reply) {
            // Waits 400 ms after the first time-out and 800 ms after the second.
            co_await QCoro::sleepFor(400ms * (timeouts + 1));
            continue;
        }

        // Only traces the failure; requireOpenAISuccess below does the throwing. As that happens
        // outside the try block, an error status ends the loop and isn't repeated.
        if (reply->isHttp && !isSuccessStatus(reply->status)) {
            appendDebugLog(QStringLiteral("🟥 TRSVC httpError | status=") + QString::number(reply->status)
                           + QStringLiteral(" | bodyChars=") + chars(openAIBodyText(*reply)));
        }
        requireOpenAISuccess(*reply);
        const OAIResponse response = OAIResponse::decode(reply->body);
        // A well-formed reply without choices isn't an error here: the empty text goes to the
        // check in translateChunk like any other reply.
        if (response.choices.isEmpty())
            co_return QString();
        co_return text::trimmed(response.choices.first().message.content);
    }
}

}  // namespace pvx

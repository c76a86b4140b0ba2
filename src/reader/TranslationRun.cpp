#include "reader/TranslationRun.h"

#include "common/DomainError.h"
#include "common/StartTask.h"
#include "common/Text.h"
#include "localization/UIStr.h"
#include "reader/SpeechRun.h"

#include <QPointer>

#include <QCoro/QCoroTimer>

#include <chrono>

namespace pvx {

using namespace std::chrono_literals;

namespace {

// Between two requests, so the status line can be seen and the backend is not hammered.
constexpr auto pauseBetweenBlocks = 25ms;

const QString separator = QStringLiteral("\n\n");

void appendParagraph(QString &text, const QString &paragraph)
{
    if (!text.isEmpty())
        text += separator;
    text += paragraph;
}

}  // namespace

const ReaderRun::Descriptor TranslationRun::kind{
    .stage = ReaderModel::WorkStage::translating,
    .isBusy = &ReaderModel::isTranslating,
    .setBusy = &ReaderModel::setIsTranslating,
    .busyChanged = &ReaderModel::isTranslatingChanged,
    .alreadyRunningText = &UIStr::translationAlreadyRunning,
    .errorPrefix = u"Translate error: ",
    .cancelledDescription = u"Translate cancelled.",
    .failureReturnsToIdle = true,
    .process = WatchedProcess::translate,
};

const QString TranslationRun::legalInstruction = QStringLiteral(
    "You are translating a legal/regulatory document. Preserve legal meaning exactly. Keep numbering, section "
    "headers, definitions, references, dates, and monetary amounts. Do not omit clauses. Use consistent "
    "terminology. If a term is defined earlier, keep the same translation.");

QString TranslationRun::composeRequest(const QString &source, const QString &context, bool legalMode)
{
    const QString textHeader = QStringLiteral("TEXT TO TRANSLATE (current block):\n");
    if (!legalMode) {
        if (context.isEmpty())
            return source;
        return QStringLiteral("CONTEXT (earlier translated excerpt, for style and terminology continuity):\n") + context
            + separator + textHeader + source;
    }
    if (context.isEmpty())
        return legalInstruction + separator + textHeader + source;
    return legalInstruction + separator + QStringLiteral("CONTEXT (earlier translated excerpt):\n") + context
        + separator + textHeader + source;
}

TranslationRun::TranslationRun(ReaderModel &model, QObject *parent) : ReaderRun(model, kind, parent) {}

TranslationRun::TranslationRun(ReaderModel &model, SpeechRun &speech, QObject *parent)
    : ReaderRun(model, kind, parent), m_speech(&speech)
{}

void TranslationRun::startTranslation(bool handOff)
{
    // Before anything is copied or rebuilt: a refused start changes nothing but the status line.
    if (refuseWhileActive())
        return;
    ReaderModel &m = model();

    if (text::trimmed(m.inputText()).isEmpty()) {
        const QString transcribed = text::trimmed(m.transcribedText());
        if (!transcribed.isEmpty())
            m.setInputText(transcribed);
    }
    const QString source = text::trimmed(m.inputText());
    if (source.isEmpty()) {
        refuseStart(QStringLiteral("Nothing to translate (inputText empty)."));
        return;
    }
    // Blocks of another text (an edited input, a document or transcript taken over meanwhile) are
    // rebuilt; blocks of this very text are kept with their translations, so a stopped run resumes.
    m.ensureCanonicalBlocks(source);
    if (m.canonicalBlocks().isEmpty()) {
        refuseStart(QStringLiteral("Nothing to translate (no blocks)."));
        return;
    }

    const qsizetype n = m.canonicalBlocks().size();
    const quint64 generation = m.canonicalBlocksGeneration();
    if (!beginRun(UIStr::translateStarting(m.uiLanguage(), n)))
        return;
    startTask([self = QPointer<TranslationRun>(this), n, handOff, generation]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> running = self->runTranslation(n, handOff, generation);
        co_await std::move(running);
    });
}

void TranslationRun::throwIfBlocksChanged(quint64 generation) const
{
    if (model().canonicalBlocksGeneration() != generation)
        throw DomainError(DomainError::appDomain, textChangedCode, QStringLiteral("Text changed during translation."));
}

QCoro::Task<void> TranslationRun::runTranslation(qsizetype n, bool handOff, quint64 generation)
{
    const QPointer<TranslationRun> self(this);
    ReaderModel &m = model();
    std::exception_ptr failure;
    try {
        m.setOutputText(QString());
        QString output;
        QString context;
        for (qsizetype i = 0; i < n; ++i) {
            throwIfCancelled();
            throwIfBlocksChanged(generation);
            const ReaderModel::TextBlock block = m.canonicalBlocks().at(i);

            const QString stored = block.translatedText ? text::trimmed(*block.translatedText) : QString();
            if (!stored.isEmpty()) {
                appendParagraph(output, stored);
                m.setOutputText(output);
                continue;
            }

            m.setStatusLine(UIStr::translateBlockInProgress(m.uiLanguage(), i + 1, n, i * 100 / n));
            const QString request = composeRequest(block.sourceText, context, m.legalModeEnabled());
            QCoro::Task<QString> translating = m.translationService().translate(
                request, m.translateSourceLanguage(), m.translateTargetLanguage(), m.translationMode());
            const QString answer = text::trimmed(co_await std::move(translating));
            if (!self)
                co_return;
            // The answer belongs to block i of the text the run started with; when the blocks were
            // replaced meanwhile it would land in another text's block.
            throwIfBlocksChanged(generation);

            // A blank answer leaves the block untranslated for the next run; output and context stay.
            if (!answer.isEmpty()) {
                m.setBlockTranslation(i, answer);
                appendParagraph(output, answer);
                m.setOutputText(output);
                m.setWorkingText(output);
                context = text::suffix(output, contextLength);
            }
            m.setStatusLine(UIStr::translateBlockDone(m.uiLanguage(), i + 1, n, (i + 1) * 100 / n));

            QCoro::Task<> pause = QCoro::sleepFor(pauseBetweenBlocks);
            co_await std::move(pause);
            if (!self)
                co_return;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // No mapping refresh and no hand-off after a failure.
        failRun(failure, UIStr::translateFailed(m.uiLanguage()));
        co_return;
    }

    m.setStage(ReaderModel::WorkStage::idle);
    // Written before the busy flag drops, so a start that waited for this run keeps its own status.
    m.setStatusLine(UIStr::translateDone(m.uiLanguage(), n));
    m.refreshLegalMapping();
    endRun();
    if (handOff)
        handOffAtEnd();
}

void TranslationRun::handOffAtEnd()
{
    ReaderModel &m = model();
    if (!m.autoPipelineEnabled())
        return;
    if (m.pipelineTTSEnabled() && m_speech) {
        // An active speech run is not interrupted: the new one starts when it has ended.
        SpeechRun *speech = m_speech.data();
        speech->runWhenIdle([speech] { speech->startTTS(); });
    }
    if (m.pipelineWorkingToLegalEnabled()) {
        m.setPendingLegalText(text::trimmed(m.workingText()));
        m.setPendingLegalTextSource(QStringLiteral("working"));
    }
}

}  // namespace pvx

#include "moc_TranslationRun.cpp"

/*
 * Chooses the wording of the pipeline's status lines and error messages. Status texts are tables
 * of five strings, from which LocalizedText::in picks one for the interface language; error
 * prefixes and cancellation descriptions exist in English only and depend on the run alone.
 * describe turns a caught exception into text that can follow such a prefix. The tables are
 * constant, so calls share no changing state.
 */
#include "reader/ReaderTexts.h"

#include "common/Error.h"

namespace pvx {

QString LocalizedText::in(AppLanguage language) const
{
    switch (language.value()) {
    case AppLanguage::hu:
        return hu;
    case AppLanguage::de:
        return de;
    case AppLanguage::pl:
        return pl;
    case AppLanguage::ru:
        return ru;
    default:
        return other;
    }
}

namespace readertext {

QString stopped(AppLanguage language)
{
    // The strings go by position in the field order hu, de, pl, ru, other; a swapped pair would
    // still compile and show the wrong language. The table is built once, on the first call.
    static const LocalizedText text{
        QStringLiteral("Leállítva."),   QStringLiteral("Gestoppt."), QStringLiteral("Zatrzymano."),
        QStringLiteral("Остановлено."), QStringLiteral("Stopped."),
    };
    return text.in(language);
}

QString runAlreadyActive(PipelineRun run, AppLanguage language)
{
    static const LocalizedText transcription{
        QStringLiteral("Az átírás már folyamatban van."),
        QStringLiteral("Die Transkription läuft bereits."),
        QStringLiteral("Transkrypcja już trwa."),
        QStringLiteral("Транскрипция уже выполняется."),
        QStringLiteral("Transcription is already running."),
    };
    static const LocalizedText translation{
        QStringLiteral("A fordítás már folyamatban van."), QStringLiteral("Die Übersetzung läuft bereits."),
        QStringLiteral("Tłumaczenie już trwa."),           QStringLiteral("Перевод уже выполняется."),
        QStringLiteral("Translation is already running."),
    };
    static const LocalizedText tts{
        QStringLiteral("A felolvasás (TTS) már folyamatban van."),
        QStringLiteral("TTS läuft bereits."),
        QStringLiteral("TTS już trwa."),
        QStringLiteral("TTS уже выполняется."),
        QStringLiteral("TTS is already running."),
    };
    switch (run) {
    case PipelineRun::transcription:
        return transcription.in(language);
    case PipelineRun::translation:
        return translation.in(language);
    case PipelineRun::tts:
        return tts.in(language);
    }
    // Reached only by a value outside the three enumerators; the tts text then serves as the
    // fallback, as in errorPrefix and cancelledDescription.
    return tts.in(language);
}

QString errorPrefix(PipelineRun run)
{
    switch (run) {
    case PipelineRun::transcription:
        return QStringLiteral("Transcribe error: ");
    case PipelineRun::translation:
        return QStringLiteral("Translate error: ");
    case PipelineRun::tts:
        return QStringLiteral("TTS error: ");
    }
    return QStringLiteral("TTS error: ");
}

QString cancelledDescription(PipelineRun run)
{
    switch (run) {
    case PipelineRun::transcription:
        return QStringLiteral("Transcribe cancelled.");
    case PipelineRun::translation:
        return QStringLiteral("Translate cancelled.");
    case PipelineRun::tts:
        return QStringLiteral("TTS cancelled.");
    }
    return QStringLiteral("TTS cancelled.");
}

QString describe(const std::exception_ptr &error)
{
    // Rethrowing a null exception_ptr is undefined behaviour, so an empty one is answered first.
    if (!error)
        return QStringLiteral("Unknown error.");
    // An exception_ptr can be inspected only by rethrowing it. Error is caught ahead of
    // std::exception so that its description() takes precedence over what().
    try {
        std::rethrow_exception(error);
    } catch (const Error &e) {
        return e.description();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error.");
    }
}

}  // namespace readertext

}  // namespace pvx

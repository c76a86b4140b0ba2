#pragma once

#include "reader/ReaderRun.h"

#include <QPointer>

#include <QCoro/QCoroTask>

namespace pvx {

class SpeechRun;

// The block-by-block translation of the canonical text. While it works the stage is translating
// and isTranslating is up; its errors read "Translate error: " and the description.
//
// One request per block, strictly in block order. A block that already holds a translation is
// never sent again: a stopped or failed run is resumed by starting again, which rebuilds
// outputText from the stored translations and sends only the rest. Once a block of the run has
// been translated, every later request carries the last 600 characters of the translation made so
// far as context.
//
// The run works on the blocks of one text. When the blocks are replaced while it waits for the
// client or the pause (a document import, a speech start, a finished transcription), it stores
// nothing more and ends through the failure path with "Text changed during translation.".
//
// At its end the run refreshes the legal mapping and, when the automatic pipeline asks for it and
// the start allowed hand-offs, starts the speech run (waiting for one that is still active) and
// hands the working text to the legal side.
class TranslationRun : public ReaderRun
{
    Q_OBJECT

public:
    static const Descriptor kind;

    // The fixed legal instruction at the head of every request in legal mode (273 characters).
    static const QString legalInstruction;
    // The request text for one block's source text with the context excerpt (empty: none).
    static QString composeRequest(const QString &source, const QString &context, bool legalMode);
    // The context excerpt: the last this many characters of the output so far.
    static constexpr qsizetype contextLength = 600;
    // The code of the error that ends a run whose blocks were replaced under it.
    static constexpr int textChangedCode = -998;

    // Without a speech run the end-of-run speech hand-off is left out.
    explicit TranslationRun(ReaderModel &model, QObject *parent = nullptr);
    TranslationRun(ReaderModel &model, SpeechRun &speech, QObject *parent = nullptr);

    // Checks the input, makes sure the blocks belong to the current source text, and starts the
    // run. `handOff` false leaves out the end-of-run hand-offs (the transcription's half-way
    // start). Refused while a translation is active.
    void startTranslation(bool handOff = true);

    // The run over the n blocks the start found, built in block generation `generation`. Started
    // only by startTranslation.
    QCoro::Task<void> runTranslation(qsizetype n, bool handOff, quint64 generation);

private:
    void throwIfBlocksChanged(quint64 generation) const;
    void handOffAtEnd();

    QPointer<SpeechRun> m_speech;
};

}  // namespace pvx

#pragma once

#include "common/Binding.h"
#include "common/Property.h"
#include "documents/SaveAsExporter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>

#include <QCoro/QCoroTask>

#include <optional>

namespace pvx {

class ReaderModel;
class ReaderPipeline;

// What the media conversion card decides itself: the tab shown, the folding and spell-check flags
// of its two text boxes, and which text the speech tab reads and how. The card's widgets observe it
// and call its operations; the pipeline's runs do the work. Lives as long as the card's place in the
// window, so nothing here survives a restart (the card's collapse flag lives in the user defaults).
// Main thread only.
class MediokonverzioCardState : public QObject
{
    Q_OBJECT

public:
    // The card's tabs; the raw value is the integer 0, 1 or 2.
    enum class MKTab { transcribe, translate, tts };
    Q_ENUM(MKTab)
    // The text the speak button reads; the raw value is the case name.
    enum class TTSSource { transcribed, out, inText, working };
    Q_ENUM(TTSSource)
    // The whole text, or one canonical block.
    enum class TTSScope { all, part };
    Q_ENUM(TTSScope)

private:
    PVX_PROPERTY(pvx::MediokonverzioCardState::MKTab, activeTab, setActiveTab, MKTab::transcribe);
    PVX_PROPERTY(bool, transcribeTextExpanded, setTranscribeTextExpanded, false);
    PVX_PROPERTY(bool, isSpellCheckingTranscribed, setIsSpellCheckingTranscribed, false);
    PVX_PROPERTY(bool, outputTextExpanded, setOutputTextExpanded, false);
    PVX_PROPERTY(bool, isSpellCheckingOutput, setIsSpellCheckingOutput, false);
    PVX_PROPERTY(pvx::MediokonverzioCardState::TTSSource, ttsSource, setTtsSource, TTSSource::out);
    PVX_PROPERTY(pvx::MediokonverzioCardState::TTSScope, ttsScope, setTtsScope, TTSScope::all);
    // Zero-based; never adjusted when the blocks change, clamped where it is read.
    PVX_PROPERTY(int, ttsPartIndex, setTtsPartIndex, 0);

public:
    static int toRaw(MKTab tab) { return static_cast<int>(tab); }
    static std::optional<MKTab> mkTabFromRaw(int raw);
    static QString toRaw(TTSSource source);
    static std::optional<TTSSource> ttsSourceFromRaw(QStringView raw);
    static const QList<TTSSource> &allTTSSources();

    // The suggested name of the combined speech file in the save panel.
    static inline const QString combinedSaveName = QStringLiteral("tts_combined.m4a");

    explicit MediokonverzioCardState(ReaderPipeline &pipeline, QObject *parent = nullptr);

    ReaderPipeline &pipeline() const { return m_pipeline; }
    ReaderModel &model() const { return m_model; }

    // The scope as the scope picker's integer: 0 for the whole text, 1 for one block; writing 0
    // gives the whole text and any other integer one block.
    int ttsScopeIndex() const { return m_ttsScope == TTSScope::all ? 0 : 1; }
    void setTtsScopeIndex(int index) { setTtsScope(index == 0 ? TTSScope::all : TTSScope::part); }
    // The part stepper's upper end: the last block's index, 0 without blocks.
    int ttsPartMaximum() const;

    // The text the source picker names; an empty transcribed, translated or input text gives the
    // working text.
    QString ttsSourceText() const;

    // The speak button. In one-block scope the chosen block (its translation when it has one, else
    // its source text, trimmed) is spoken, after checking that there are blocks and that the text
    // is not blank; the working text stays. In whole-text scope a non-blank source text becomes the
    // working text and is spoken; a blank one leaves the choice to the speech run (translated
    // blocks, else the working text, else its refusal). Either way only the chosen text is spoken:
    // the canonical blocks and their translations stay as they are.
    void speak();

    // The save button: offers a save panel for the last run's combined file and copies it there.
    // `window` owns the panel.
    void saveCombinedTTS(QObject *window = nullptr);

    // The open panels of the import buttons, run after the caller has returned: the chosen audio
    // file goes to the audio import, the chosen text, PDF or DOCX document to the document import.
    void pickAudioFile(QObject *window = nullptr);
    void pickDocumentFile(QObject *window = nullptr);

    // The text a tab's text box, tools and export row act on: the transcription on the
    // transcription tab, the translation on the others. Reads give an empty text and writes do
    // nothing once the model is gone.
    Binding<QString> textBinding(MKTab tab);
    // The tab's spell-check running flag.
    Binding<bool> spellCheckFlag(MKTab tab);
    // The spell-check button: checks the tab's text when it is not blank after trimming.
    void startSpellCheck(MKTab tab);

    // The export file's base name: "transcribed" on the transcription tab, else "translated".
    static QString exportBaseName(MKTab tab);
    // First letter of each word upper case, the rest lower case ("ÁTÍRÁS" gives "Átírás").
    static QString capitalised(const QString &text);
    // The export buttons: the text goes to the exporter in the chosen format under the base name,
    // titled with the base name capitalised ("Transcribed", "Translated").
    static QCoro::Task<void> exportText(SaveAsExporter &exporter, QString text, QString baseName,
                                        SaveAsExporter::ExportKind kind);

    // The take-over button: the transcription becomes the input text exactly as it is.
    void takeOverTranscription();

    // The Cancel buttons: each raises only its run's cancel flag; the run notices it at its next
    // check.
    void cancelTranscription();
    void cancelTranslation();
    void cancelTTS();

    // The action buttons: each calls its run's start, which refuses by itself what it cannot do
    // (a second start while the run is busy included).
    void startTranscription();
    void startTranslation();
    void playLastTTS();

private:
    ReaderPipeline &m_pipeline;
    ReaderModel &m_model;
};

}  // namespace pvx

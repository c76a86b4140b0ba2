// The media conversion card's three tabs: transcription, translation and speech.
#include "mainwindow/ui/MediokonverzioCard.h"

#include "mainwindow/ui/MediokonverzioParts.h"

#include "backend/TranslationMode.h"
#include "common/Animations.h"
#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/Text.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/PillButton.h"
#include "common/ui/Style.h"
#include "documents/SaveAsExporter.h"
#include "localization/UIStr.h"
#include "mainwindow/ui/RunErrorLine.h"
#include "mainwindow/ui/TextBox.h"
#include "mainwindow/ui/TextExportRow.h"
#include "mainwindow/ui/TextToolsRow.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "reader/SpeechRun.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace pvx {

using namespace mkparts;
using Style::rgba;
using Style::withAlpha;
using UIStr::LabelKey;

// Builds the page from top to bottom in the order it is read: import, language, run and cancel,
// progress and error, then the text with its tools and export. Clicks go to m_state, and the
// widgets follow the model through its change signals. Labels are set once, in the UI language in
// force at build time, so a change of language needs the page built again.
QWidget *MediokonverzioCard::buildTranscribeTab(QWidget *parent)
{
    const AppLanguage language = m_model.uiLanguage();
    const QColor accent = tabAccent(MKTab::transcribe);
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("mkTranscribePage"));
    QVBoxLayout *layout = tabLayout(page);

    PillButton *import = pill(QStringLiteral("waveform"), UIStr::label(LabelKey::importAudio, language), accent,
                              PVXPillButtonStyle::Kind::primary, QStringLiteral("mkImportAudioButton"), page);
    // window() is asked for at the click and not while building, because the card may not sit in
    // its final window yet.
    connect(import, &QPushButton::clicked, this, [this] { m_state.pickAudioFile(window()); });
    layout->addWidget(import);

    QHBoxLayout *pickerRow = row(8);
    QComboBox *languagePicker = menuPicker(UIStr::label(LabelKey::languageLabel, language),
                                           QStringLiteral("mkTranscribeLanguage"), pickerRow, page);
    // Filling has to come before binding, because bindLanguage immediately selects the model's
    // language among the items. Transcription offers the auto entry as well.
    fillLanguages(languagePicker, true);
    bindLanguage(languagePicker, m_model, &ReaderModel::transcribeLanguage, &ReaderModel::setTranscribeLanguage,
                 &ReaderModel::transcribeLanguageChanged);
    layout->addLayout(pickerRow);

    QHBoxLayout *actions = row(8);
    PillButton *transcribe = pill(QStringLiteral("mic.fill"), UIStr::label(LabelKey::transcribeBtn, language), accent,
                                  PVXPillButtonStyle::Kind::primary, QStringLiteral("mkTranscribeButton"), page);
    connect(transcribe, &QPushButton::clicked, this, [this] { m_state.startTranscription(); });
    PillButton *cancel =
        idealPill(UIStr::label(LabelKey::cancelBtn, language), accent, QStringLiteral("mkTranscribeCancel"), page);
    connect(cancel, &QPushButton::clicked, this, [this] { m_state.cancelTranscription(); });
    // The stretch gives the run button all the width that the fixed-size cancel button leaves.
    actions->addWidget(transcribe, 1);
    actions->addWidget(cancel);
    layout->addLayout(actions);

    // While no transcription runs the row is hidden, and the layout reserves no space for it.
    layout->addWidget(progressRow(m_model, accent, &ReaderModel::isTranscribing, &ReaderModel::isTranscribingChanged,
                                  QStringLiteral("mkTranscribeProgress"), page));
    auto *transcribeError =
        new RunErrorLine(m_state.pipeline().transcription(), &UIStr::transcribeFailed, language, page);
    transcribeError->setObjectName(QStringLiteral("mkTranscribeError"));
    layout->addWidget(transcribeError);
    layout->addWidget(divider(page));
    layout->addWidget(sectionHeading(QStringLiteral("📝"),
                                     capitalised(UIStr::label(LabelKey::transcribeTitle, language)),
                                     QStringLiteral("mkTranscribeHeading"), page));
    QWidget *textBoxSlot = emptyPlace(QStringLiteral("transcribeTextBoxSlot"), page);
    // The slot comes from emptyPlace and so already has a layout; the text box is also created
    // with the slot as parent and goes away with it.
    textBoxSlot->layout()->addWidget(new TextBox(m_state, MKTab::transcribe, textBoxSlot));
    layout->addWidget(textBoxSlot);
    QWidget *toolsSlot = emptyPlace(QStringLiteral("transcribeToolsSlot"), page);
    toolsSlot->layout()->addWidget(new TextToolsRow(m_state, MKTab::transcribe, accent, toolsSlot));
    layout->addWidget(toolsSlot);
    layout->addWidget(divider(page));
    QWidget *exportSlot = emptyPlace(QStringLiteral("transcribeExportSlot"), page);
    exportSlot->layout()->addWidget(new TextExportRow(m_state, MKTab::transcribe, m_exporter, accent, exportSlot));
    // Export is possible only while there is a transcription. The test is for an empty string
    // without trimming, so text of blanks alone still enables the row. Disabling the slot disables
    // everything inside it.
    exportSlot->setEnabled(!m_model.transcribedText().isEmpty());
    // The slot is the context object, so the connection ends when the slot is destroyed and the
    // lambda cannot touch a deleted widget.
    connect(&m_model, &ReaderModel::transcribedTextChanged, exportSlot,
            [this, exportSlot] { exportSlot->setEnabled(!m_model.transcribedText().isEmpty()); });
    layout->addWidget(exportSlot);
    return page;
}

// Works like the transcription page, with two more ways to bring in text: taking over the
// transcription and importing a document. The languages and the results are added by helpers to
// the same layout, so the order of the calls is the order on the page.
QWidget *MediokonverzioCard::buildTranslateTab(QWidget *parent)
{
    const AppLanguage language = m_model.uiLanguage();
    const QColor accent = tabAccent(MKTab::translate);
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("mkTranslatePage"));
    QVBoxLayout *layout = tabLayout(page);

    PillButton *takeOver =
        pill(QStringLiteral("waveform"), QStringLiteral("← ") + UIStr::label(LabelKey::transcribeTitle, language),
             accent, PVXPillButtonStyle::Kind::secondary, QStringLiteral("mkTakeOverButton"), page);
    // With no transcription there is nothing to take over, so the button is hidden instead of
    // disabled. It comes and goes with transcribedTextChanged, and this first call covers a
    // transcription that already exists when the page is built.
    takeOver->setVisible(!m_model.transcribedText().isEmpty());
    connect(&m_model, &ReaderModel::transcribedTextChanged, takeOver,
            [this, takeOver] { takeOver->setVisible(!m_model.transcribedText().isEmpty()); });
    connect(takeOver, &QPushButton::clicked, this, [this] { m_state.takeOverTranscription(); });
    layout->addWidget(takeOver);

    addTranslateLanguages(layout, page);

    QHBoxLayout *actions = row(8);
    PillButton *translate = pill(QStringLiteral("a.magnify"), UIStr::label(LabelKey::translateBtn, language), accent,
                                 PVXPillButtonStyle::Kind::primary, QStringLiteral("mkTranslateButton"), page);
    connect(translate, &QPushButton::clicked, this, [this] { m_state.startTranslation(); });
    PillButton *cancel =
        idealPill(UIStr::label(LabelKey::cancelBtn, language), accent, QStringLiteral("mkTranslateCancel"), page);
    connect(cancel, &QPushButton::clicked, this, [this] { m_state.cancelTranslation(); });
    actions->addWidget(translate, 1);
    actions->addWidget(cancel);
    layout->addLayout(actions);

    PillButton *importDocument =
        pill(QStringLiteral("doc.badge.plus"), UIStr::label(LabelKey::importDocBtn, language), accent,
             PVXPillButtonStyle::Kind::secondary, QStringLiteral("mkImportDocumentButton"), page);
    connect(importDocument, &QPushButton::clicked, this, [this] { m_state.pickDocumentFile(window()); });
    layout->addWidget(importDocument);
    // Placed right below the import button, so imported text appears next to the control that
    // brought it in. The preview hides itself when the working text is blank.
    layout->addWidget(workingTextPreview(m_model, QStringLiteral("mkWorkingText"), page));

    layout->addWidget(progressRow(m_model, accent, &ReaderModel::isTranslating, &ReaderModel::isTranslatingChanged,
                                  QStringLiteral("mkTranslateProgress"), page));
    // The line is given the translation run and the matching failure text; the other two pages
    // pass their own run in the same way.
    auto *translateError = new RunErrorLine(m_state.pipeline().translation(), &UIStr::translateFailed, language, page);
    translateError->setObjectName(QStringLiteral("mkTranslateError"));
    layout->addWidget(translateError);
    addTranslateResults(layout, page);
    return page;
}

// The source and target language pickers and the translation mode.
void MediokonverzioCard::addTranslateLanguages(QVBoxLayout *layout, QWidget *page)
{
    // Both pickers share one row and are each bound to their own getter, setter and signal of the
    // model, so changing one does not by itself touch the other here.
    const AppLanguage language = m_model.uiLanguage();
    QHBoxLayout *languages = row(8);
    QComboBox *from =
        menuPicker(UIStr::label(LabelKey::fromLabel, language), QStringLiteral("mkTranslateFrom"), languages, page);
    fillLanguages(from, true);
    bindLanguage(from, m_model, &ReaderModel::translateSourceLanguage, &ReaderModel::setTranslateSourceLanguage,
                 &ReaderModel::translateSourceLanguageChanged);
    QComboBox *to =
        menuPicker(UIStr::label(LabelKey::toLabel, language), QStringLiteral("mkTranslateTo"), languages, page);
    // The target list leaves out the auto entry that the source list has: a language can be
    // detected in existing text, but a translation needs a definite one to aim at.
    fillLanguages(to, false);
    bindLanguage(to, m_model, &ReaderModel::translateTargetLanguage, &ReaderModel::setTranslateTargetLanguage,
                 &ReaderModel::translateTargetLanguageChanged);
    layout->addLayout(languages);

    QHBoxLayout *modeRow = row(8);
    QComboBox *mode =
        menuPicker(UIStr::label(LabelKey::modeLabel, language), QStringLiteral("mkTranslationMode"), modeRow, page);
    // The mode entries carry no data; their position is their meaning, 0 for general and 1 for
    // legal. showMode and the activated handler both depend on it, so a new or moved entry means
    // changing all three places.
    mode->addItem(UIStr::label(LabelKey::translationModeGeneral, language));
    mode->addItem(UIStr::label(LabelKey::translationModeLegal, language));
    const auto showMode = [this, mode] {
        const QSignalBlocker blocker(mode);
        // Any mode other than legal is shown as general. The blocker keeps this update from
        // reaching listeners of the picker's signals.
        mode->setCurrentIndex(m_model.translationMode() == TranslationMode::legal ? 1 : 0);
    };
    showMode();
    connect(&m_model, &ReaderModel::translationModeChanged, mode, showMode);
    // Runs only on a choice by the user, so showMode cannot set off a write to the model.
    connect(mode, &QComboBox::activated, this, [this](int index) {
        m_model.setTranslationMode(index == 1 ? TranslationMode::legal : TranslationMode::general);
    });
    layout->addLayout(modeRow);
}

// The translated text, its tools and its export.
void MediokonverzioCard::addTranslateResults(QVBoxLayout *layout, QWidget *page)
{
    // Called last by buildTranslateTab, so these widgets end up at the bottom of the page.
    const AppLanguage language = m_model.uiLanguage();
    const QColor accent = tabAccent(MKTab::translate);
    layout->addWidget(divider(page));
    layout->addWidget(sectionHeading(QStringLiteral("📖"), capitalised(UIStr::label(LabelKey::translateTitle, language)),
                                     QStringLiteral("mkTranslateHeading"), page));
    QWidget *textBoxSlot = emptyPlace(QStringLiteral("translateTextBoxSlot"), page);
    textBoxSlot->layout()->addWidget(new TextBox(m_state, MKTab::translate, textBoxSlot));
    layout->addWidget(textBoxSlot);
    QWidget *toolsSlot = emptyPlace(QStringLiteral("translateToolsSlot"), page);
    toolsSlot->layout()->addWidget(new TextToolsRow(m_state, MKTab::translate, accent, toolsSlot));
    layout->addWidget(toolsSlot);
    layout->addWidget(divider(page));
    QWidget *exportSlot = emptyPlace(QStringLiteral("translateExportSlot"), page);
    exportSlot->layout()->addWidget(new TextExportRow(m_state, MKTab::translate, m_exporter, accent, exportSlot));
    // Follows outputText, the result of the translation, and not the working text: importing a
    // document does not by itself enable the export here.
    exportSlot->setEnabled(!m_model.outputText().isEmpty());
    connect(&m_model, &ReaderModel::outputTextChanged, exportSlot,
            [this, exportSlot] { exportSlot->setEnabled(!m_model.outputText().isEmpty()); });
    layout->addWidget(exportSlot);
}

// Unlike the other two pages, this one puts the run controls first and the choices below them. The
// choices are held in m_state and the model, not in the widgets, so speak() is called without
// arguments.
QWidget *MediokonverzioCard::buildTTSTab(QWidget *parent)
{
    const AppLanguage language = m_model.uiLanguage();
    const QColor accent = tabAccent(MKTab::tts);
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("mkTTSPage"));
    QVBoxLayout *layout = tabLayout(page);

    QHBoxLayout *actions = row(8);
    PillButton *speak = pill(QStringLiteral("speaker.wave.2.fill"), speakButtonText(language), accent,
                             PVXPillButtonStyle::Kind::primary, QStringLiteral("mkSpeakButton"), page);
    connect(speak, &QPushButton::clicked, this, [this] { m_state.speak(); });
    PillButton *cancel =
        idealPill(UIStr::label(LabelKey::cancelBtn, language), accent, QStringLiteral("mkTTSCancel"), page);
    connect(cancel, &QPushButton::clicked, this, [this] { m_state.cancelTTS(); });
    actions->addWidget(speak, 1);
    actions->addWidget(cancel);
    layout->addLayout(actions);
    layout->addWidget(progressRow(m_model, accent, &ReaderModel::isTTSRunning, &ReaderModel::isTTSRunningChanged,
                                  QStringLiteral("mkTTSProgress"), page));
    auto *ttsError = new RunErrorLine(m_state.pipeline().speech(), &UIStr::ttsFailed, language, page);
    ttsError->setObjectName(QStringLiteral("mkTTSError"));
    layout->addWidget(ttsError);

    // Each helper appends its section, with a divider above it, to the end of the layout. The
    // order of these four calls is therefore the order on the page.
    addTTSSource(layout, page);
    addTTSVoice(layout, page);
    addTTSScope(layout, page);
    addTTSResults(layout, page);
    return page;
}

// The source section: which text is read.
void MediokonverzioCard::addTTSSource(QVBoxLayout *layout, QWidget *page)
{
    const AppLanguage language = m_model.uiLanguage();
    layout->addWidget(divider(page));
    layout->addWidget(
        sectionHeading(QStringLiteral("📂"), sourceHeadingText(language), QStringLiteral("mkTTSSourceHeading"), page));
    QHBoxLayout *sourceRow = row(8);
    QComboBox *source = menuPicker(sourcePickerLabel(language), QStringLiteral("mkTTSSource"), sourceRow, page);
    // Each entry stores its raw value as item data, and both directions go through that value
    // instead of the position, so the order of the sources can change without touching the
    // handlers.
    for (TTSSource entry : MediokonverzioCardState::allTTSSources())
        source->addItem(sourceEntryText(entry, language), MediokonverzioCardState::toRaw(entry));
    const auto showSource = [this, source] {
        const QSignalBlocker blocker(source);
        source->setCurrentIndex(source->findData(MediokonverzioCardState::toRaw(m_state.ttsSource())));
    };
    // Must come after the entries are added, because findData gives -1 on an empty list and the
    // picker would start with nothing selected.
    showSource();
    connect(&m_state, &MediokonverzioCardState::ttsSourceChanged, source, showSource);
    connect(source, &QComboBox::activated, this, [this, source](int index) {
        // A raw value that does not convert back to a source is ignored and the stored choice
        // stays.
        if (const auto chosen = MediokonverzioCardState::ttsSourceFromRaw(source->itemData(index).toString()))
            m_state.setTtsSource(*chosen);
    });
    layout->addLayout(sourceRow);
    // menuPicker has just created this caption under the picker's name plus "Label". The lookup
    // works at this point because the caption was given the page as its parent.
    keepCaptionForReaders(page, QStringLiteral("mkTTSSourceLabel"), source);
}

// The voice section: one segment per voice.
void MediokonverzioCard::addTTSVoice(QVBoxLayout *layout, QWidget *page)
{
    const AppLanguage language = m_model.uiLanguage();
    const QColor accent = tabAccent(MKTab::tts);
    layout->addWidget(divider(page));
    const QString voiceLabel = UIStr::label(LabelKey::voiceLabel, language);
    layout->addWidget(sectionHeading(QStringLiteral("🎙"), voiceLabel, QStringLiteral("mkTTSVoiceHeading"), page));
    QHBoxLayout *voiceRow = row(8);
    // segmented makes no caption of its own, unlike menuPicker. This one is created so that
    // keepCaptionForReaders can copy its text to the segments as their accessible name and then
    // hide it.
    auto *voiceCaption = new QLabel(voiceLabel, page);
    voiceCaption->setObjectName(QStringLiteral("mkTTSVoiceLabel"));
    voiceRow->addWidget(voiceCaption);
    QStringList voiceEntries;
    // The order of voices() becomes the order of the segments and so their ids. If the second of
    // three voices is clicked, id 1 arrives below and voices().at(1) gives the value to store.
    for (const auto &[entry, value] : voices())
        voiceEntries << entry;
    QButtonGroup *voice = segmented(voiceEntries, QStringLiteral("mkTTSVoice"), accent, voiceRow, page);
    // Looks for the model's voice and checks the segment at the same position. Checking it by code
    // does not emit idClicked, so nothing is written back to the model.
    const auto showVoice = [this, voice] {
        for (qsizetype i = 0; i < voices().size(); ++i) {
            if (voices().at(i).second == m_model.ttsVoice()) {
                voice->button(int(i))->setChecked(true);
                return;
            }
        }
        // A voice the picker does not offer: no segment is chosen.
        voice->setExclusive(false);
        // An exclusive group does not let its checked button be unchecked, so exclusivity has to
        // be off while this loop runs.
        for (QAbstractButton *button : voice->buttons())
            button->setChecked(false);
        // Restored at once, so that the next click again leaves exactly one segment checked.
        voice->setExclusive(true);
    };
    showVoice();
    connect(&m_model, &ReaderModel::ttsVoiceChanged, voice, showVoice);
    // The id is used directly as an index, so voices() must keep the order and length it had when
    // the segments were created.
    connect(voice, &QButtonGroup::idClicked, this, [this](int id) { m_model.setTtsVoice(voices().at(id).second); });
    layout->addLayout(voiceRow);
    // segmented returns the button group, which is not a widget and cannot carry an accessible
    // name; the container holding the segments is therefore fetched by its object name.
    keepCaptionForReaders(page, QStringLiteral("mkTTSVoiceLabel"),
                          page->findChild<QWidget *>(QStringLiteral("mkTTSVoice")));
}

// The scope section: the whole text or one block, with the block stepper.
void MediokonverzioCard::addTTSScope(QVBoxLayout *layout, QWidget *page)
{
    // The scope and the block index both live in m_state. The widgets only send changes there, and
    // showScope brings them back into line when either one changes.
    const AppLanguage language = m_model.uiLanguage();
    const QColor accent = tabAccent(MKTab::tts);
    layout->addWidget(divider(page));
    layout->addWidget(
        sectionHeading(QStringLiteral("📄"), scopeHeadingText(language), QStringLiteral("mkTTSScopeHeading"), page));
    QHBoxLayout *scopeRow = row(8);
    auto *scopeCaption = new QLabel(scopePickerLabel(language), page);
    scopeCaption->setObjectName(QStringLiteral("mkTTSScopeLabel"));
    scopeRow->addWidget(scopeCaption);
    // The whole text gets id 0 and the single block id 1. The same numbers go to setTtsScopeIndex
    // and come back from ttsScopeIndex, so the order here must match the one m_state uses.
    QButtonGroup *scope = segmented({scopeEntryText(TTSScope::all, language), scopeEntryText(TTSScope::part, language)},
                                    QStringLiteral("mkTTSScope"), accent, scopeRow, page);
    connect(scope, &QButtonGroup::idClicked, this, [this](int id) { m_state.setTtsScopeIndex(id); });
    layout->addLayout(scopeRow);
    keepCaptionForReaders(page, QStringLiteral("mkTTSScopeLabel"),
                          page->findChild<QWidget *>(QStringLiteral("mkTTSScope")));

    // Label and buttons share one container, so showScope can show or hide the whole stepper with
    // a single call.
    auto *stepper = new QWidget(page);
    stepper->setObjectName(QStringLiteral("mkTTSPartStepper"));
    auto *stepperLayout = new QHBoxLayout(stepper);
    stepperLayout->setContentsMargins(0, 0, 0, 0);
    stepperLayout->setSpacing(6);
    auto *partText = new QLabel(stepper);
    partText->setObjectName(QStringLiteral("mkTTSPartText"));
    auto *down = new QToolButton(stepper);
    down->setObjectName(QStringLiteral("mkTTSPartDown"));
    down->setText(QStringLiteral("−"));
    auto *up = new QToolButton(stepper);
    up->setObjectName(QStringLiteral("mkTTSPartUp"));
    up->setText(QStringLiteral("+"));
    stepperLayout->addWidget(partText);
    stepperLayout->addWidget(down);
    stepperLayout->addWidget(up);
    stepperLayout->addStretch(1);
    // The stepper moves within 0 … the last block; the stored index is kept as it is until stepped.
    connect(down, &QToolButton::clicked, this,
            [this] { m_state.setTtsPartIndex(std::clamp(m_state.ttsPartIndex() - 1, 0, m_state.ttsPartMaximum())); });
    // With a maximum of 4, stepping up from 4 gives clamp(5, 0, 4) = 4. A stored index of 9, left
    // from a longer text, becomes clamp(8, 0, 4) = 4 on the first step down. std::clamp requires
    // the maximum to be at least 0.
    connect(up, &QToolButton::clicked, this,
            [this] { m_state.setTtsPartIndex(std::clamp(m_state.ttsPartIndex() + 1, 0, m_state.ttsPartMaximum())); });
    layout->addWidget(stepper);
    // Refreshes all three parts together, whichever signal came in. button() returns null for an
    // id it does not know, so ttsScopeIndex must stay within the two segments created above.
    const auto showScope = [this, scope, stepper, partText, language] {
        scope->button(m_state.ttsScopeIndex())->setChecked(true);
        stepper->setVisible(m_state.ttsScope() == TTSScope::part);
        // Shows the stored index without clamping it, so the label can name a block beyond the
        // last one until the user steps.
        partText->setText(partStepperText(m_state.ttsPartIndex(), language));
    };
    // Sets the first state, since the signals connected below report only later changes. The
    // stepper starts out hidden unless the stored scope is a single block.
    showScope();
    connect(&m_state, &MediokonverzioCardState::ttsScopeChanged, stepper, showScope);
    connect(&m_state, &MediokonverzioCardState::ttsPartIndexChanged, stepper, showScope);
}

// Play the last speech and save it.
void MediokonverzioCard::addTTSResults(QVBoxLayout *layout, QWidget *page)
{
    // Both buttons only pass the request on to m_state, which holds the speech; this page keeps no
    // reference to it.
    const AppLanguage language = m_model.uiLanguage();
    const QColor accent = tabAccent(MKTab::tts);
    layout->addWidget(divider(page));
    QHBoxLayout *results = row(8);
    PillButton *play = pill(QStringLiteral("play.fill"), UIStr::label(LabelKey::playBtn, language), accent,
                            PVXPillButtonStyle::Kind::secondary, QStringLiteral("mkPlayLastButton"), page);
    connect(play, &QPushButton::clicked, this, [this] { m_state.playLastTTS(); });
    PillButton *save = pill(QStringLiteral("square.and.arrow.down"), UIStr::label(LabelKey::saveCombined, language),
                            accent, PVXPillButtonStyle::Kind::secondary, QStringLiteral("mkSaveCombinedButton"), page);
    // The window is looked up at the click, as in the import buttons of the other pages.
    connect(save, &QPushButton::clicked, this, [this] { m_state.saveCombinedTTS(window()); });
    results->addWidget(play);
    // Saving takes the remaining width of the row, while the play button keeps the width its own
    // text needs.
    results->addWidget(save, 1);
    layout->addLayout(results);
}

}  // namespace pvx

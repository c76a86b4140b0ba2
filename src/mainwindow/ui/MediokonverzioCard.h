#pragma once

#include "common/ui/DepthCard.h"
#include "localization/AppLanguage.h"
#include "mainwindow/MediokonverzioCardState.h"

#include <QColor>
#include <QList>
#include <QPointer>

class QAbstractButton;
class QVariantAnimation;
class QVBoxLayout;

namespace pvx {

class ReaderModel;
class ReaderPipeline;
class SaveAsExporter;

// The media conversion card: transcription, translation and speech of the reading pipeline as three
// tabs over the one shared model. It frames itself, keeps its collapse flag under collapseKey (a key
// without "mac" in it) and hands its exports to the window's exporter. The card's own choices live in
// its state object; the widgets observe the state and the model and call their operations. No button
// is ever disabled: the runs refuse what they cannot do.
//
// The first two tabs hold the text box, the text tools row and the export row of their text in
// widgets named "<tab>TextBoxSlot", "<tab>ToolsSlot" and "<tab>ExportSlot" (tab: transcribe,
// translate); the export slots are disabled while their text is empty.
class MediokonverzioCard : public DepthCard
{
    Q_OBJECT

public:
    using MKTab = MediokonverzioCardState::MKTab;
    using TTSSource = MediokonverzioCardState::TTSSource;
    using TTSScope = MediokonverzioCardState::TTSScope;

    static inline const QString collapseKey = QStringLiteral("cc_mediokonverzio");
    static constexpr int tabSwitchDurationMs = 180;

    MediokonverzioCard(ReaderPipeline &pipeline, SaveAsExporter &exporter, UserDefaults &defaults,
                       QWidget *parent = nullptr);

    MediokonverzioCardState &state() { return m_state; }
    SaveAsExporter &exporter() const { return m_exporter; }

    // --- The card's own texts ----------------------------------------------------------------

    static QString titleText(AppLanguage language);
    static QString subtitleText(AppLanguage language);
    static QColor tabAccent(MKTab tab);
    // First letter of each word upper case, the rest lower case ("ÁTÍRÁS" gives "Átírás").
    static QString capitalised(const QString &text);
    // The speech tab's texts.
    static QString speakButtonText(AppLanguage language);
    static QString sourceHeadingText(AppLanguage language);
    static QString sourcePickerLabel(AppLanguage language);
    static QString sourceEntryText(TTSSource source, AppLanguage language);
    static QString scopeHeadingText(AppLanguage language);
    static QString scopePickerLabel(AppLanguage language);
    static QString scopeEntryText(TTSScope scope, AppLanguage language);
    // The stepper's label: partLabel, a space and the one-based block number.
    static QString partStepperText(int index, AppLanguage language);
    // The voices as (entry text, stored value), in picker order.
    static const QList<std::pair<QString, QString>> &voices();

private:
    void rebuild();
    // The page of the tab at `index` (transcribe, translate, speech), made in `parent`.
    QWidget *buildPage(int index, QWidget *parent);
    void ensurePage(int index);
    QWidget *buildTranscribeTab(QWidget *parent);
    QWidget *buildTranslateTab(QWidget *parent);
    void addTranslateLanguages(QVBoxLayout *layout, QWidget *page);
    void addTranslateResults(QVBoxLayout *layout, QWidget *page);
    QWidget *buildTTSTab(QWidget *parent);
    void addTTSSource(QVBoxLayout *layout, QWidget *page);
    void addTTSVoice(QVBoxLayout *layout, QWidget *page);
    void addTTSScope(QVBoxLayout *layout, QWidget *page);
    void addTTSResults(QVBoxLayout *layout, QWidget *page);
    void showTab(bool animate);

    ReaderModel &m_model;
    SaveAsExporter &m_exporter;
    MediokonverzioCardState m_state;

    // Per tab: its page once built, else the placeholder holding its place until first shown.
    QList<QPointer<QWidget>> m_pages;
    QList<QPointer<QWidget>> m_placeholders;
    QList<QPointer<QAbstractButton>> m_tabButtons;
    QPointer<QWidget> m_tabBar;
};

}  // namespace pvx

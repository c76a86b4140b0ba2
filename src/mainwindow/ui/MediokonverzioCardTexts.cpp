// The media conversion card's texts in the interface languages.
#include "mainwindow/ui/MediokonverzioCard.h"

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

using UIStr::LabelKey;

// --- Texts ------------------------------------------------------------------------------------

QString MediokonverzioCard::titleText(AppLanguage language)
{
    // Static, like subtitleText() and tabAccent(), because the constructor calls all three for the
    // base class before the card's own members exist.
    return UIStr::mediaConversionTitle(language);
}

QString MediokonverzioCard::subtitleText(AppLanguage language)
{
    return UIStr::label(LabelKey::mediaConversionSubtitle, language);
}

QColor MediokonverzioCard::tabAccent(MKTab tab)
{
    // The speech tab leaves the switch and takes the blue after it, as would a value outside the
    // enumerators, so a colour is returned in every case. With no default case, a compiler that
    // checks switches over enums can point here when a tab is added.
    switch (tab) {
    case MKTab::transcribe:
        return SystemColors::orange();
    case MKTab::translate:
        return SystemColors::green();
    case MKTab::tts:
        break;
    }
    return SystemColors::blue();
}

QString MediokonverzioCard::capitalised(const QString &text)
{
    // Forwards to the state class, so the card and its state share one rule for capitals.
    return MediokonverzioCardState::capitalised(text);
}

QString MediokonverzioCard::speakButtonText(AppLanguage language)
{
    return UIStr::label(LabelKey::mediaConversionSpeakBtn, language);
}

QString MediokonverzioCard::sourceHeadingText(AppLanguage language)
{
    return UIStr::label(LabelKey::mediaConversionSourceHeading, language);
}

QString MediokonverzioCard::sourcePickerLabel(AppLanguage language)
{
    return UIStr::label(LabelKey::mediaConversionSourcePicker, language);
}

QString MediokonverzioCard::sourceEntryText(TTSSource source, AppLanguage language)
{
    // Built like tabAccent(): the working source leaves the switch and takes the return after it,
    // which also serves as the fallback.
    switch (source) {
    case TTSSource::transcribed:
        return UIStr::label(LabelKey::ttsSourceTranscribed, language);
    case TTSSource::out:
        return UIStr::label(LabelKey::ttsSourceTranslated, language);
    case TTSSource::inText:
        return UIStr::label(LabelKey::ttsSourceInput, language);
    case TTSSource::working:
        break;
    }
    return UIStr::label(LabelKey::ttsSourceWorking, language);
}

QString MediokonverzioCard::scopeHeadingText(AppLanguage language)
{
    return UIStr::label(LabelKey::mediaConversionScopeHeading, language);
}

QString MediokonverzioCard::scopePickerLabel(AppLanguage language)
{
    return UIStr::label(LabelKey::mediaConversionScopePicker, language);
}

QString MediokonverzioCard::scopeEntryText(TTSScope scope, AppLanguage language)
{
    // Only TTSScope::all is tested; any other scope gets the one-block entry, so a further scope
    // would need its own case here.
    return UIStr::label(scope == TTSScope::all ? LabelKey::ttsScopeAll : LabelKey::ttsScopeOneBlock, language);
}

QString MediokonverzioCard::partStepperText(int index, AppLanguage language)
{
    // The index counts from zero and the label from one: index 0 gives the part label followed by
    // " 1". The number comes after the label in every language.
    return UIStr::label(LabelKey::partLabel, language) + QLatin1Char(' ') + QString::number(index + 1);
}

const QList<std::pair<QString, QString>> &MediokonverzioCard::voices()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference. The names are the same in all interface languages. The second string of a pair is
    // the one that gets stored: changing it would leave values stored earlier without a matching
    // entry, while the first is only shown.
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("Alloy"), QStringLiteral("alloy")}, {QStringLiteral("Echo"), QStringLiteral("echo")},
        {QStringLiteral("Fable"), QStringLiteral("fable")}, {QStringLiteral("Onyx"), QStringLiteral("onyx")},
        {QStringLiteral("Nova"), QStringLiteral("nova")},   {QStringLiteral("Shimmer"), QStringLiteral("shimmer")},
    };
    return list;
}

}  // namespace pvx

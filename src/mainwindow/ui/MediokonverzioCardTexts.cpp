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
    switch (language) {
    case AppLanguage::en:
        return QStringLiteral("🎬 Media Conversion");
    case AppLanguage::de:
        return QStringLiteral("🎬 Medienkonvertierung");
    case AppLanguage::pl:
        return QStringLiteral("🎬 Konwersja mediów");
    default:
        return QStringLiteral("🎬 Médiakonverzió");
    }
}

QString MediokonverzioCard::subtitleText(AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("Hang → szöveg, fordítás, TTS");
    case AppLanguage::de:
        return QStringLiteral("Ton zu Text, übersetzen, TTS");
    case AppLanguage::pl:
        return QStringLiteral("Dźwięk na tekst, tłumacz, TTS");
    default:
        return QStringLiteral("Sound to text, translate, and TTS");
    }
}

QColor MediokonverzioCard::tabAccent(MKTab tab)
{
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
    return MediokonverzioCardState::capitalised(text);
}

QString MediokonverzioCard::speakButtonText(AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("Felolvasás indítása");
    case AppLanguage::de:
        return QStringLiteral("Vorlesen starten");
    case AppLanguage::pl:
        return QStringLiteral("Rozpocznij czytanie");
    default:
        return QStringLiteral("Start speaking");
    }
}

QString MediokonverzioCard::sourceHeadingText(AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("Forrás szöveg");
    case AppLanguage::de:
        return QStringLiteral("Quelltext");
    case AppLanguage::pl:
        return QStringLiteral("Tekst źródłowy");
    default:
        return QStringLiteral("Source text");
    }
}

QString MediokonverzioCard::sourcePickerLabel(AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("Forrás");
    case AppLanguage::de:
        return QStringLiteral("Quelle");
    case AppLanguage::pl:
        return QStringLiteral("Źródło");
    default:
        return QStringLiteral("Source");
    }
}

QString MediokonverzioCard::sourceEntryText(TTSSource source, AppLanguage language)
{
    struct Entry
    {
        const char16_t *emoji, *hu, *de, *pl, *other;
    };
    static constexpr Entry entries[] = {
        {u"📝", u"Átírt", u"Transkribiert", u"Transkrybowany", u"Transcribed"},
        {u"📖", u"Fordított", u"Übersetzt", u"Przetłumaczony", u"Translated"},
        {u"📋", u"Bevitt", u"Eingabe", u"Wprowadzony", u"Input"},
        {u"💼", u"Munkaszöveg", u"Arbeitstext", u"Roboczy", u"Working"},
    };
    const Entry &entry = entries[static_cast<int>(source)];
    const char16_t *text = language == AppLanguage::hu ? entry.hu
        : language == AppLanguage::de                  ? entry.de
        : language == AppLanguage::pl                  ? entry.pl
                                                       : entry.other;
    return QString::fromUtf16(entry.emoji) + QLatin1Char(' ') + QString::fromUtf16(text);
}

QString MediokonverzioCard::scopeHeadingText(AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("Feldolgozandó szöveg");
    case AppLanguage::de:
        return QStringLiteral("Verarbeitungsbereich");
    case AppLanguage::pl:
        return QStringLiteral("Zakres przetwarzania");
    default:
        return QStringLiteral("Scope");
    }
}

QString MediokonverzioCard::scopePickerLabel(AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("Hatókör");
    case AppLanguage::de:
        return QStringLiteral("Bereich");
    case AppLanguage::pl:
        return QStringLiteral("Zakres");
    default:
        return QStringLiteral("Scope");
    }
}

QString MediokonverzioCard::scopeEntryText(TTSScope scope, AppLanguage language)
{
    if (scope == TTSScope::all) {
        switch (language) {
        case AppLanguage::hu:
            return QStringLiteral("📄 Teljes szöveg");
        case AppLanguage::de:
            return QStringLiteral("📄 Gesamter Text");
        case AppLanguage::pl:
            return QStringLiteral("📄 Cały tekst");
        default:
            return QStringLiteral("📄 Full text");
        }
    }
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("🔢 Egy blokk");
    case AppLanguage::de:
        return QStringLiteral("🔢 Ein Block");
    case AppLanguage::pl:
        return QStringLiteral("🔢 Jeden blok");
    default:
        return QStringLiteral("🔢 One block");
    }
}

QString MediokonverzioCard::partStepperText(int index, AppLanguage language)
{
    return UIStr::label(LabelKey::partLabel, language) + QLatin1Char(' ') + QString::number(index + 1);
}

const QList<std::pair<QString, QString>> &MediokonverzioCard::voices()
{
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("Alloy"), QStringLiteral("alloy")}, {QStringLiteral("Echo"), QStringLiteral("echo")},
        {QStringLiteral("Fable"), QStringLiteral("fable")}, {QStringLiteral("Onyx"), QStringLiteral("onyx")},
        {QStringLiteral("Nova"), QStringLiteral("nova")},   {QStringLiteral("Shimmer"), QStringLiteral("shimmer")},
    };
    return list;
}

}  // namespace pvx

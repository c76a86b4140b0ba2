#include "../reader/ReaderRunFixture.h"
#include "common/Animations.h"
#include "common/SystemColors.h"
#include "common/UserDefaults.h"
#include "common/ui/ElidedLabel.h"
#include "documents/SaveAsExporter.h"
#include "mainwindow/ui/MediokonverzioCard.h"
#include "reader/ReaderPipeline.h"
#include "reader/SpeechRun.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"
#include "support/FakeAudioPlayback.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QToolButton>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_MediokonverzioCard {

using namespace pvx;
using Card = MediokonverzioCard;
using MKTab = MediokonverzioCardState::MKTab;
using Source = MediokonverzioCardState::TTSSource;
using Scope = MediokonverzioCardState::TTSScope;

namespace {

const int runTimeoutMs = 60000;

QStringList entries(const QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

}  // namespace

class TestMediokonverzioCard : public QObject
{
    Q_OBJECT

private:
    test::ReaderRunFixture f;
    test::FakeAudioPlaybackFactory m_players;
    std::unique_ptr<ReaderPipeline> m_pipeline;
    SaveAsExporter m_exporter;
    std::unique_ptr<Card> m_card;

    ReaderModel &model() { return *f.model; }

    Card &makeCard(const QString &language = QStringLiteral("en"))
    {
        m_card.reset();
        m_pipeline.reset();
        f.reset(language);
        m_pipeline = std::make_unique<ReaderPipeline>(model(), m_players.factory());
        m_card = std::make_unique<Card>(*m_pipeline, m_exporter, pvx::UserDefaults::shared());
        m_card->resize(700, 900);
        m_card->show();
        return *m_card;
    }

    template<typename T = QWidget>
    T *child(const QString &name) const
    {
        T *found = m_card->findChild<T *>(name);
        if (!found)
            qWarning() << "no child" << name;
        return found;
    }

    // A tab's page is built when the tab is first shown: shows every tab once, so every page is
    // there, and comes back to the first.
    void visitEveryTab()
    {
        for (MKTab tab : {MKTab::translate, MKTab::tts, MKTab::transcribe})
            m_card->state().setActiveTab(tab);
    }

    bool shown(const QString &name) const
    {
        QWidget *widget = child(name);
        return widget && widget->isVisibleTo(m_card.get());
    }

private Q_SLOTS:
    void initTestCase()
    {
        Animations::setEnabled(false);
        QVERIFY(f.setUp(QStringLiteral("tst_MediokonverzioCard")));
    }

    void init()
    {
        UserDefaults::shared().remove(Card::collapseKey);
        makeCard();
    }

    void cleanupTestCase()
    {
        m_card.reset();
        m_pipeline.reset();
    }

    // The title falls back to Hungarian, the subtitle to English; both follow a change of the
    // interface language.
    void titleAndSubtitle_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("hu") << QStringLiteral("hu") << QStringLiteral("🎬 Médiakonverzió")
                            << QStringLiteral("Hang → szöveg, fordítás, TTS");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("🎬 Media Conversion")
                            << QStringLiteral("Sound to text, translate, and TTS");
        QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("🎬 Medienkonvertierung")
                            << QStringLiteral("Ton zu Text, übersetzen, TTS");
        QTest::newRow("pl") << QStringLiteral("pl") << QStringLiteral("🎬 Konwersja mediów")
                            << QStringLiteral("Dźwięk na tekst, tłumacz, TTS");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("🎬 Médiakonverzió")
                            << QStringLiteral("Sound to text, translate, and TTS");
        QTest::newRow("auto") << QStringLiteral("auto") << QStringLiteral("🎬 Médiakonverzió")
                              << QStringLiteral("Sound to text, translate, and TTS");
        QTest::newRow("es") << QStringLiteral("es") << QStringLiteral("🎬 Médiakonverzió")
                            << QStringLiteral("Sound to text, translate, and TTS");
    }

    void titleAndSubtitle()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        model().setUiLanguage(*AppLanguage::fromCode(language));
        QCOMPARE(m_card->title(), title);
        QCOMPARE(m_card->subtitle(), std::optional<QString>(subtitle));
        makeCard(language);
        QCOMPARE(m_card->title(), title);
        QCOMPARE(m_card->subtitle(), std::optional<QString>(subtitle));
    }

    // A change of the interface language remakes the texts and keeps the card's choices.
    void languageChangeKeepsTheChoices()
    {
        m_card->state().setActiveTab(MKTab::tts);
        m_card->state().setTtsScope(Scope::part);
        model().setUiLanguage(AppLanguage::hu);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(child<QAbstractButton>("mkTab_transcribe")->text(), QStringLiteral("ÁTÍRÁS"));
        QCOMPARE(child<QAbstractButton>("mkSpeakButton")->text(), QStringLiteral("Felolvasás indítása"));
        QVERIFY(shown(QStringLiteral("mkTTSPage")));
        QVERIFY(!shown(QStringLiteral("mkTranscribePage")));
        QVERIFY(shown(QStringLiteral("mkTTSPartStepper")));
        QCOMPARE(m_card->accent(), SystemColors::blue());
        QCOMPARE(m_card->findChildren<QWidget *>(QStringLiteral("mkContent")).size(), 1);
    }

    // On a narrow card the tab titles shrink, down to 0.65 of their size, rather than being cut.
    void tabTitlesShrinkOnANarrowCard()
    {
        auto *tts = child<QAbstractButton>("mkTab_tts");
        QCOMPARE(tts->font().pixelSize(), 12);
        m_card->resize(330, 900);
        QCoreApplication::processEvents();
        QVERIFY2(tts->font().pixelSize() < 12, qPrintable(QString::number(tts->font().pixelSize())));
        QVERIFY(tts->font().pixelSize() >= 7);
        m_card->resize(700, 900);
        QCoreApplication::processEvents();
        QCOMPARE(tts->font().pixelSize(), 12);
    }

    // The table texts follow the interface language (English for languages without texts), the
    // card's own speech texts have no Russian form; headings are the tab titles capitalised.
    void texts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("speak");
        QTest::addColumn<QString>("partText");
        QTest::newRow("hu") << QStringLiteral(
            "hu") << QStringList{QStringLiteral("ÁTÍRÁS"), QStringLiteral("FORDÍTÁS"), QStringLiteral("HANGSZINTÉZIS")}
                            << QStringList{QStringLiteral("Átírás"), QStringLiteral("Fordítás")}
                            << QStringLiteral("Mégse") << QStringLiteral("Felolvasás indítása")
                            << QStringLiteral("Rész: 1");
        QTest::newRow("ru") << QStringLiteral("ru")
                            << QStringList{QStringLiteral("ТРАНСКРИПЦИЯ"), QStringLiteral("ПЕРЕВОД"),
                                           QStringLiteral("СИНТЕЗ РЕЧИ")}
                            << QStringList{QStringLiteral("Транскрипция"), QStringLiteral("Перевод")}
                            << QStringLiteral("Отмена") << QStringLiteral("Start speaking")
                            << QStringLiteral("Часть: 1");
        QTest::newRow("de") << QStringLiteral("de")
                            << QStringList{QStringLiteral("TRANSKRIPTION"), QStringLiteral("ÜBERSETZUNG"),
                                           QStringLiteral("SPRACHSYNTHESE")}
                            << QStringList{QStringLiteral("Transkription"), QStringLiteral("Übersetzung")}
                            << QStringLiteral("Abbrechen") << QStringLiteral("Vorlesen starten")
                            << QStringLiteral("Teil: 1");
        QTest::newRow("auto") << QStringLiteral("auto")
                              << QStringList{QStringLiteral("TRANSCRIBE"), QStringLiteral("TRANSLATE"),
                                             QStringLiteral("TEXT TO SPEECH")}
                              << QStringList{QStringLiteral("Transcribe"), QStringLiteral("Translate")}
                              << QStringLiteral("Cancel") << QStringLiteral("Start speaking")
                              << QStringLiteral("Part: 1");
    }

    void texts()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, tabs);
        QFETCH(QStringList, headings);
        QFETCH(QString, cancel);
        QFETCH(QString, speak);
        QFETCH(QString, partText);
        makeCard(language);
        visitEveryTab();
        QCOMPARE(child<QAbstractButton>("mkTab_transcribe")->text(), tabs.at(0));
        QCOMPARE(child<QAbstractButton>("mkTab_translate")->text(), tabs.at(1));
        QCOMPARE(child<QAbstractButton>("mkTab_tts")->text(), tabs.at(2));
        QCOMPARE(child<QLabel>("mkTranscribeHeadingText")->text(), headings.at(0));
        QCOMPARE(child<QLabel>("mkTranslateHeadingText")->text(), headings.at(1));
        QCOMPARE(child<QAbstractButton>("mkTranscribeCancel")->text(), cancel);
        QCOMPARE(child<QAbstractButton>("mkSpeakButton")->text(), speak);
        QCOMPARE(child<QLabel>("mkTTSPartText")->text(), partText);
    }

    // Transcription and source languages offer auto first, the target language never; all by
    // English name in the picker order. A choice writes the model, and the model's value shows.
    void languagePickers()
    {
        QStringList all;
        for (AppLanguage language : AppLanguage::pickerOrder())
            all << language.englishName();
        QStringList withoutAuto = all;
        withoutAuto.removeFirst();
        QCOMPARE(all.first(), QStringLiteral("Auto"));
        visitEveryTab();

        auto *transcribe = child<QComboBox>("mkTranscribeLanguage");
        auto *from = child<QComboBox>("mkTranslateFrom");
        auto *to = child<QComboBox>("mkTranslateTo");
        QCOMPARE(entries(transcribe), all);
        QCOMPARE(entries(from), all);
        QCOMPARE(entries(to), withoutAuto);
        QCOMPARE(to->currentText(), QStringLiteral("English"));
        QCOMPARE(from->currentText(), QStringLiteral("Auto"));

        const int german = to->findText(QStringLiteral("German"));
        to->setCurrentIndex(german);
        Q_EMIT to->activated(german);
        QCOMPARE(model().translateTargetLanguage(), AppLanguage(AppLanguage::de));
        model().setTranscribeLanguage(AppLanguage::hu);
        QCOMPARE(transcribe->currentText(), QStringLiteral("Hungarian"));

        auto *mode = child<QComboBox>("mkTranslationMode");
        QCOMPARE(entries(mode), (QStringList{QStringLiteral("General"), QStringLiteral("Legal")}));
        Q_EMIT mode->activated(1);
        QCOMPARE(model().translationMode(), TranslationMode::legal);
    }

    // The take-over button is there only while a transcription is, and copies it exactly; the
    // export place is enabled only while its text is not empty.
    void takeOverAndExportPlaces()
    {
        m_card->state().setActiveTab(MKTab::translate);
        QVERIFY(!shown("mkTakeOverButton"));
        QVERIFY(!child("transcribeExportSlot")->isEnabled());
        model().setTranscribedText(QStringLiteral("x"));
        QVERIFY(shown("mkTakeOverButton"));
        QVERIFY(child("transcribeExportSlot")->isEnabled());

        const QString transcript = QStringLiteral("\n  Első sor.\n\tMásodik sor.  ");
        model().setTranscribedText(transcript);
        model().setInputText(QStringLiteral("régi"));
        child<QAbstractButton>("mkTakeOverButton")->click();
        QCOMPARE(model().inputText(), transcript);

        QCOMPARE(child("translateExportSlot")->isEnabled(), false);
        model().setOutputText(QStringLiteral("Kimenet."));
        QVERIFY(child("translateExportSlot")->isEnabled());
        for (const char *name :
             {"transcribeTextBoxSlot", "transcribeToolsSlot", "translateTextBoxSlot", "translateToolsSlot"})
            QVERIFY2(child(QLatin1String(name)), name);
    }

    // Each Cancel raises only its run's flag; nothing visible changes.
    void cancelButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("which");
        QTest::newRow("transcription") << QStringLiteral("mkTranscribeCancel") << 0;
        QTest::newRow("translation") << QStringLiteral("mkTranslateCancel") << 1;
        QTest::newRow("speech") << QStringLiteral("mkTTSCancel") << 2;
    }

    void cancelButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, which);
        visitEveryTab();
        const QString status = model().statusLine();
        child<QAbstractButton>(button)->click();
        const QList<bool> flags{m_pipeline->transcription().isCancelRequested(),
                                m_pipeline->translation().isCancelRequested(),
                                m_pipeline->speech().isCancelRequested()};
        QList<bool> expected{false, false, false};
        expected[which] = true;
        QCOMPARE(flags, expected);
        QCOMPARE(model().statusLine(), status);
        QCOMPARE(model().errorMessage(), QString());
        QCOMPARE(model().stage(), ReaderModel::WorkStage::idle);
    }

    // The tab bar shows one tab's contents in its colour; a run started on one tab keeps its
    // progress row, with the live status, when the user comes back from another.
    void tabSwitchingKeepsTheProgressRow()
    {
        const QStringList pages{QStringLiteral("mkTranscribePage"), QStringLiteral("mkTranslatePage"),
                                QStringLiteral("mkTTSPage")};
        QCOMPARE(m_card->accent(), SystemColors::orange());
        QVERIFY(!shown("mkTranscribeProgress"));

        model().setSelectedAudioURL(QUrl::fromLocalFile(f.path(QStringLiteral("missing.m4a"))));
        child<QAbstractButton>("mkTranscribeButton")->click();
        QVERIFY(model().isTranscribing());
        QVERIFY(shown("mkTranscribeProgress"));

        child<QAbstractButton>("mkTab_tts")->click();
        QCOMPARE(m_card->state().activeTab(), MKTab::tts);
        QCOMPARE(m_card->accent(), SystemColors::blue());
        QCOMPARE(QList<bool>({shown(pages[0]), shown(pages[1]), shown(pages[2])}), QList<bool>({false, false, true}));
        child<QAbstractButton>("mkTab_translate")->click();
        QCOMPARE(m_card->accent(), SystemColors::green());
        QCOMPARE(QList<bool>({shown(pages[0]), shown(pages[1]), shown(pages[2])}), QList<bool>({false, true, false}));
        QVERIFY(model().isTranscribing());

        child<QAbstractButton>("mkTab_transcribe")->click();
        QVERIFY(shown("mkTranscribeProgress"));
        QCOMPARE(child<ElidedLabel>("mkTranscribeProgressStatus")->text(), model().statusLine());
        model().setStatusLine(QStringLiteral("Átírás… 2/4"));
        QCOMPARE(child<ElidedLabel>("mkTranscribeProgressStatus")->text(), QStringLiteral("Átírás… 2/4"));

        QVERIFY(QTest::qWaitFor([&] { return !model().isTranscribing(); }, runTimeoutMs));
        QVERIFY(!shown("mkTranscribeProgress"));
        // A fresh card starts on the first tab again.
        makeCard();
        QCOMPARE(m_card->state().activeTab(), MKTab::transcribe);
    }

    // The working text (an imported document's text) shows on the translation tab with its
    // number of characters; a long one shows its beginning; a blank one hides the section.
    void workingTextShowsOnTheTranslationTab()
    {
        makeCard(QStringLiteral("en"));
        child<QPushButton>(QStringLiteral("mkTab_translate"))->click();
        QVERIFY(!shown(QStringLiteral("mkWorkingText")));
        model().setWorkingText(QStringLiteral("  Határozat.  "));
        QVERIFY(shown(QStringLiteral("mkWorkingText")));
        QCOMPARE(child<QLabel>(QStringLiteral("mkWorkingTextCount"))->text(), QStringLiteral("10 characters"));
        QCOMPARE(child<QLabel>(QStringLiteral("mkWorkingTextText"))->text(), QStringLiteral("Határozat."));
        model().setWorkingText(QString(2000, u'a'));
        QCOMPARE(child<QLabel>(QStringLiteral("mkWorkingTextCount"))->text(), QStringLiteral("2000 characters"));
        QVERIFY(child<QLabel>(QStringLiteral("mkWorkingTextText"))->text().endsWith(QStringLiteral(" …")));
        model().setWorkingText(QStringLiteral(" \n "));
        QVERIFY(!shown(QStringLiteral("mkWorkingText")));
    }

    // A run that fails shows its error in the tab it was started from, in the interface language,
    // besides the model's own line; the next start and the pipeline card's clear button take it
    // away again.
    void failedRunShowsItsErrorInItsTab_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("errorLine");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("modelError");
        QTest::newRow("speech, English") << "en" << "mkTab_tts" << "mkTTSError"
                                         << "TTS failed. OpenAI HTTP 404: not here"
                                         << "TTS error: OpenAI HTTP 404: not here";
        QTest::newRow("speech, Hungarian") << "hu" << "mkTab_tts" << "mkTTSError"
                                           << "TTS sikertelen. OpenAI HTTP 404: not here"
                                           << "TTS error: OpenAI HTTP 404: not here";
        QTest::newRow("translation, Hungarian") << "hu" << "mkTab_translate" << "mkTranslateError"
                                                << "Fordítás sikertelen. OpenAI HTTP 404: not here"
                                                << "Translate error: OpenAI HTTP 404: not here";
    }

    void failedRunShowsItsErrorInItsTab()
    {
        QFETCH(QString, language);
        QFETCH(QString, tab);
        QFETCH(QString, errorLine);
        QFETCH(QString, expected);
        QFETCH(QString, modelError);
        makeCard(language);
        visitEveryTab();
        const auto notHere = [](int, const QString &) { return test::FakeBackend::Reply::text("not here", 404); };
        f.translator = notHere;
        f.speaker = notHere;
        model().setTranscribedText(test::paragraphs(1));
        model().setWorkingText(QStringLiteral("Felolvasandó szöveg."));
        child<QPushButton>(tab)->click();
        auto *line = child<QLabel>(errorLine);
        QVERIFY(line);
        QVERIFY(!line->isVisibleTo(m_card.get()));

        const bool speech = errorLine == QLatin1String("mkTTSError");
        if (speech)
            m_card->state().speak();
        else
            m_card->state().startTranslation();
        QTRY_COMPARE_WITH_TIMEOUT(model().errorMessage(), modelError, runTimeoutMs);
        QTRY_VERIFY(line->isVisibleTo(m_card.get()));
        QCOMPARE(line->text(), expected);
        // The other tabs' lines stay empty.
        for (const char *other : {"mkTranscribeError", "mkTranslateError", "mkTTSError"}) {
            if (errorLine != QLatin1String(other))
                QVERIFY(child<QLabel>(QLatin1String(other))->text().isEmpty());
        }

        // Clearing the error in the pipeline card clears it here as well.
        model().setErrorMessage({});
        QVERIFY(!line->isVisibleTo(m_card.get()));

        // A new start of the run takes an earlier error away from its start.
        model().setErrorMessage(modelError);
        f.translator = [](int, const QString &) { return test::chatAnswer(QStringLiteral("Lefordítva.")); };
        f.speaker = [this](int k, const QString &) {
            return test::FakeBackend::Reply::text(f.mp3(k), 200, "audio/mpeg");
        };
        if (speech)
            m_card->state().speak();
        else
            m_card->state().startTranslation();
        QTRY_VERIFY(!line->isVisibleTo(m_card.get()));
    }

    // The speech tab's pickers write the card's state and the model's voice; the stepper shows the
    // one-based number and stays within the blocks.
    void speechControls()
    {
        m_card->state().setActiveTab(MKTab::tts);
        auto *source = child<QComboBox>("mkTTSSource");
        QCOMPARE(entries(source),
                 (QStringList{QStringLiteral("📝 Transcribed"), QStringLiteral("📖 Translated"),
                              QStringLiteral("📋 Input"), QStringLiteral("💼 Working")}));
        QCOMPARE(source->currentIndex(), 1);
        Q_EMIT source->activated(2);
        QCOMPARE(m_card->state().ttsSource(), Source::inText);

        child<QAbstractButton>("mkTTSVoice_5")->click();
        QCOMPARE(model().ttsVoice(), QStringLiteral("shimmer"));
        model().setTtsVoice(QStringLiteral("echo"));
        QVERIFY(child<QAbstractButton>("mkTTSVoice_1")->isChecked());

        QVERIFY(!shown("mkTTSPartStepper"));
        child<QAbstractButton>("mkTTSScope_1")->click();
        QCOMPARE(m_card->state().ttsScope(), Scope::part);
        QVERIFY(shown("mkTTSPartStepper"));
        // Without blocks the range is 0 to 0.
        child<QAbstractButton>("mkTTSPartUp")->click();
        QCOMPARE(m_card->state().ttsPartIndex(), 0);
        QCOMPARE(child<QLabel>("mkTTSPartText")->text(), QStringLiteral("Part: 1"));
        model().rebuildCanonicalBlocks(test::paragraphs(3));
        for (int i = 0; i < 4; ++i)
            child<QAbstractButton>("mkTTSPartUp")->click();
        QCOMPARE(m_card->state().ttsPartIndex(), 2);
        QCOMPARE(child<QLabel>("mkTTSPartText")->text(), QStringLiteral("Part: 3"));
        child<QAbstractButton>("mkTTSPartDown")->click();
        QCOMPARE(child<QLabel>("mkTTSPartText")->text(), QStringLiteral("Part: 2"));

        // The speak button reads the chosen block, and the save button then offers its result.
        child<QAbstractButton>("mkSpeakButton")->click();
        QVERIFY(shown("mkTTSProgress"));
        QVERIFY(QTest::qWaitFor([&] { return !model().isTTSRunning(); }, runTimeoutMs));
        QCOMPARE(f.backend.requestCount(test::ttsPath), 1);
        QCOMPARE(test::spokenText(f.backend.requests(test::ttsPath).first()), test::paragraph(2));
        test::ScriptedDialogs dialogs;
        const QString target = f.path(QStringLiteral("mentett.m4a"));
        dialogs.saveAnswers.enqueue(target);
        child<QAbstractButton>("mkSaveCombinedButton")->click();
        QCOMPARE(model().statusLine(), QStringLiteral("Saved: mentett.m4a"));
        QVERIFY(QFileInfo(target).size() > 0);
    }

    // Only the shown tab's page is built with the card; another is built when its tab is first
    // shown, in its own place: in the layout and in the Tab order the pages keep the tabs' order
    // whatever order they were built in, and the card's header comes before them all.
    void pagesAreBuiltOnFirstShowInTheirPlace()
    {
        const QStringList pages{QStringLiteral("mkTranscribePage"), QStringLiteral("mkTranslatePage"),
                                QStringLiteral("mkTTSPage")};
        QVERIFY(m_card->findChild<QWidget *>(pages[0]));
        QVERIFY(!m_card->findChild<QWidget *>(pages[1]));
        QVERIFY(!m_card->findChild<QWidget *>(pages[2]));

        m_card->state().setActiveTab(MKTab::tts);
        m_card->state().setActiveTab(MKTab::translate);
        QVERIFY(shown(pages[1]));
        QVERIFY(!shown(pages[2]));
        QWidget *content = child("mkContent");
        QList<int> places;
        for (const QString &page : pages)
            places << content->layout()->indexOf(child(page));
        QVERIFY(places[0] >= 0 && places[0] < places[1] && places[1] < places[2]);

        // Walk the focus chain once round from the header: the first focusable widget met of each
        // page comes in tab order.
        QList<int> met;
        QWidget *start = m_card->headerButton();
        for (QWidget *w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain()) {
            if (w->focusPolicy() == Qt::NoFocus)
                continue;
            for (int i = 0; i < pages.size(); ++i) {
                QWidget *page = child(pages[i]);
                if (page->isAncestorOf(w) && !met.contains(i))
                    met << i;
            }
        }
        QCOMPARE(met, (QList<int>{0, 1, 2}));
    }

    // The import buttons open their panels after the click has returned.
    void importButtonsOpenPanelsLater()
    {
        test::ScriptedDialogs dialogs;
        visitEveryTab();
        child<QAbstractButton>("mkImportAudioButton")->click();
        child<QAbstractButton>("mkImportDocumentButton")->click();
        QVERIFY(dialogs.openRequests.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return dialogs.openRequests.size() == 2; }, 5000));
        QCOMPARE(dialogs.openRequests.at(0).title, QStringLiteral("Import audio"));
        QCOMPARE(dialogs.openRequests.at(1).title, QString());
        QCOMPARE(model().selectedAudioURL(), QUrl());
    }

    // The collapse flag is the card's own user default and outlives the card.
    void collapseSurvivesARestart()
    {
        QVERIFY(!m_card->isCollapsed());
        m_card->headerButton()->click();
        QVERIFY(m_card->isCollapsed());
        QCOMPARE(UserDefaults::shared().value(QStringLiteral("cc_mediokonverzio")).toBool(), true);
        m_card->state().setActiveTab(MKTab::tts);
        makeCard();
        QVERIFY(m_card->isCollapsed());
        QCOMPARE(m_card->state().activeTab(), MKTab::transcribe);
        m_card->headerButton()->click();
        makeCard();
        QVERIFY(!m_card->isCollapsed());
    }
};

PVX_WIDGETS_TEST_MAIN(TestMediokonverzioCard)

} // namespace tst_MediokonverzioCard

#include "tst_MediokonverzioCard.moc"

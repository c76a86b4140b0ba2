// The pipeline card and the Zirudi Razoz card over the real reader model, view state and prompt
// manager, offscreen; controls found by objectName.

#include "common/SystemColors.h"
#include "common/UserDefaults.h"
#include "common/WindowOpener.h"
#include "common/ui/PillButton.h"
#include "localization/UIStr.h"
#include "mainwindow/ContentViewState.h"
#include "mainwindow/ui/CorpusIurisCard.h"
#include "mainwindow/ui/PipelineCard.h"
#include "prompts/PromptManager.h"
#include "prompts/ui/PromptVersionPanel.h"
#include "reader/PipelineSchemaStore.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "support/TestContentServices.h"
#include "support/FakeAudioPlayback.h"

#include "prompts/BundleFixtures.h"
#include "support/TestMain.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_PipelineCard {

using pvx::AppLanguage;
using pvx::ContentViewState;
using pvx::CorpusIurisCard;
using pvx::PillButton;
using pvx::PipelineCard;
using pvx::PromptVersionPanel;
using pvx::PVXPillButtonStyle;
using pvx::ReaderModel;
using pvx::UserDefaults;
using Key = pvx::UIStr::LabelKey;
using Direction = pvx::UCCCrossRefDirection;

namespace {

const QString uiLanguageKey = QStringLiteral("kw_uiLanguage");
const QString launchKey = QStringLiteral("ucc_launch_direction");

class RecordingOpener final : public pvx::WindowOpener
{
public:
    RecordingOpener() { WindowOpener::setInstance(this); }
    ~RecordingOpener() override { WindowOpener::setInstance(nullptr); }
    void openWindowNamed(const QString &identifier) override
    {
        opened << identifier;
        // What the window would find when it comes on screen.
        storedAtOpening << UserDefaults::shared().string(launchKey);
    }
    QStringList opened;
    QStringList storedAtOpening;
};

}  // namespace

class TestPipelineCard : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_scratchDefaults;
    std::unique_ptr<pvx::PipelineSchemaStore> m_store;
    std::unique_ptr<pvx::PromptManager> m_prompts;
    std::unique_ptr<ReaderModel> m_model;
    pvx::test::FakeAudioPlaybackFactory m_players;
    std::unique_ptr<pvx::ReaderPipeline> m_pipeline;
    std::unique_ptr<pvx::test::TestContentServices> m_services;
    std::unique_ptr<ContentViewState> m_state;
    std::unique_ptr<PipelineCard> m_card;

    PipelineCard &makeCard()
    {
        m_card = std::make_unique<PipelineCard>(*m_state, *m_prompts);
        m_card->resize(640, 420);
        m_card->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_card.get())); }();
        return *m_card;
    }

    template<typename T = QWidget>
    T *child(const char *name) const
    {
        T *widget = m_card->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }

    // The pill buttons shown, top to bottom (the bottom row's two excluded).
    QStringList visibleSwitchPills() const
    {
        QList<PillButton *> pills = m_card->findChildren<PillButton *>();
        std::sort(pills.begin(), pills.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
        QStringList names;
        for (PillButton *pill : pills) {
            if (pill->isVisible() && pill->objectName() != QStringLiteral("stopAllButton")
                && pill->objectName() != QStringLiteral("clearErrorButton"))
                names << pill->objectName();
        }
        return names;
    }

    QStringList checkedLanguages() const
    {
        QStringList checked;
        for (QAction *action : m_card->languageMenu()->actions()) {
            if (action->isChecked())
                checked << action->objectName();
        }
        return checked;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_scratchDefaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("scratch.conf")));
        m_store = std::make_unique<pvx::PipelineSchemaStore>(*m_scratchDefaults);
    }

    void init()
    {
        UserDefaults::shared().remove(uiLanguageKey);
        UserDefaults::shared().remove(launchKey);
        m_prompts = std::make_unique<pvx::PromptManager>(QString(), *m_scratchDefaults);
        m_model = std::make_unique<ReaderModel>(pvx::UserDefaults::shared());
        m_pipeline = std::make_unique<pvx::ReaderPipeline>(*m_model, m_players.factory());
        m_services = std::make_unique<pvx::test::TestContentServices>(*m_pipeline, pvx::test::TestContentServices::Own{.schemas = m_store.get()});
        m_state = std::make_unique<ContentViewState>(m_services->services());
    }

    void cleanup()
    {
        m_card.reset();
        m_state.reset();
        m_services.reset();
        m_pipeline.reset();
        m_model.reset();
        m_prompts.reset();
    }

    // The menu offers four languages by native name; choosing one sets the model and the stored
    // default together, and the title and the checkmark follow.
    void languageMenuChoosesALanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::newRow("hu") << QStringLiteral("hu") << QStringLiteral("Felület nyelve: Magyar");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("UI Language: English");
        QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("UI-Sprache: Deutsch");
        QTest::newRow("pl") << QStringLiteral("pl") << QStringLiteral("Język UI: Polski");
    }

    void languageMenuChoosesALanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        PipelineCard &card = makeCard();
        QStringList items;
        for (QAction *action : card.languageMenu()->actions())
            items << action->text();
        QCOMPARE(items,
                 (QStringList{QStringLiteral("Magyar"), QStringLiteral("English"), QStringLiteral("Deutsch"),
                              QStringLiteral("Polski")}));
        // Start from another language, so each row is a real change.
        m_model->setUiLanguage(code == QStringLiteral("pl") ? AppLanguage::de : AppLanguage::pl);

        child<QAction>(qPrintable(QStringLiteral("language_") + code))->trigger();
        QCOMPARE(m_model->uiLanguage().code(), code);
        QCOMPARE(UserDefaults::shared().string(uiLanguageKey), code);
        QCOMPARE(card.languageTitleLabel()->text(), title);
        QCOMPARE(checkedLanguages(), QStringList{QStringLiteral("language_") + code});
        const AppLanguage language = m_model->uiLanguage();
        QCOMPARE(child<QPushButton>("stopAllButton")->text(), pvx::UIStr::label(Key::stopAll, language));
        QCOMPARE(child<PromptVersionPanel>("promptVersionPanel")->language(), language);
    }

    // Choosing the current language writes the same default again and changes nothing else.
    void choosingTheCurrentLanguageRewritesTheDefault()
    {
        PipelineCard &card = makeCard();
        m_model->setUiLanguage(AppLanguage::de);
        QSignalSpy written(&UserDefaults::shared(), &UserDefaults::changed);
        QSignalSpy languageChanged(m_model.get(), &ReaderModel::uiLanguageChanged);
        card.findChild<QAction *>(QStringLiteral("language_de"))->trigger();
        QVERIFY(written.contains(QVariantList{uiLanguageKey}));
        QCOMPARE(languageChanged.count(), 0);
        QCOMPARE(UserDefaults::shared().string(uiLanguageKey), QStringLiteral("de"));
        QCOMPARE(checkedLanguages(), QStringList{QStringLiteral("language_de")});
    }

    // A language set elsewhere that the menu does not offer: its native name in the title, no
    // checkmark, the card's texts in that language where the table has them, English otherwise.
    void languageSetElsewhere_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stop");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("Язык интерфейса: Русский")
                            << QStringLiteral("Остановить всё");
        QTest::newRow("fr") << QStringLiteral("fr") << QStringLiteral("UI Language: Français")
                            << QStringLiteral("Stop all");
    }

    void languageSetElsewhere()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QFETCH(QString, stop);
        PipelineCard &card = makeCard();
        // Another screen writes the stored setting; the model follows it.
        UserDefaults::shared().setValue(uiLanguageKey, code);
        QCOMPARE(m_model->uiLanguage().code(), code);
        QCOMPARE(card.languageTitleLabel()->text(), title);
        QVERIFY(checkedLanguages().isEmpty());
        QCOMPARE(child<QPushButton>("stopAllButton")->text(), stop);
    }

    // Off: two switch pills. On: the settings pill between them, the auto pill primary. The
    // settings pill presents the sheet; legal mode flips with its pill.
    void settingsPillComesWithTheAutomaticPipeline()
    {
        makeCard();
        m_model->setAutoPipelineEnabled(false);
        m_model->setLegalModeEnabled(true);
        QCOMPARE(visibleSwitchPills(),
                 (QStringList{QStringLiteral("autoPipelineButton"), QStringLiteral("legalModeButton")}));
        auto *autoPill = child<PillButton>("autoPipelineButton");
        QCOMPARE(autoPill->pillStyle().kind, PVXPillButtonStyle::Kind::secondary);
        QCOMPARE(child<PillButton>("legalModeButton")->pillStyle().kind, PVXPillButtonStyle::Kind::primary);

        autoPill->click();
        QVERIFY(m_model->autoPipelineEnabled());
        QCOMPARE(visibleSwitchPills(),
                 (QStringList{QStringLiteral("autoPipelineButton"), QStringLiteral("pipelineSettingsButton"),
                              QStringLiteral("legalModeButton")}));
        QCOMPARE(autoPill->pillStyle().kind, PVXPillButtonStyle::Kind::primary);
        QCOMPARE(autoPill->pillStyle().accent, pvx::SystemColors::red());
        QVERIFY(!m_state->showPipelineSheet());
        child<PillButton>("pipelineSettingsButton")->click();
        QVERIFY(m_state->showPipelineSheet());

        child<PillButton>("legalModeButton")->click();
        QVERIFY(!m_model->legalModeEnabled());
        QCOMPARE(child<PillButton>("legalModeButton")->pillStyle().kind, PVXPillButtonStyle::Kind::secondary);
        autoPill->click();
        QCOMPARE(visibleSwitchPills(),
                 (QStringList{QStringLiteral("autoPipelineButton"), QStringLiteral("legalModeButton")}));
    }

    // Stage through the stage names, the status line verbatim, the error line only while there is
    // an error; clear error empties it.
    void linesFollowTheModel_data()
    {
        QTest::addColumn<QString>("error");
        QTest::newRow("no error") << QString();
        QTest::newRow("error") << QStringLiteral("Transcription failed: The request timed out.");
    }

    void linesFollowTheModel()
    {
        QFETCH(QString, error);
        makeCard();
        m_model->setUiLanguage(AppLanguage::de);
        m_model->setStage(ReaderModel::WorkStage::translating);
        // A status that is also a label key's name stays as it is.
        m_model->setStatusLine(QStringLiteral("stopAll"));
        m_model->setErrorMessage(error);
        QCOMPARE(child<QLabel>("stageLine")->text(),
                 QStringLiteral("Phase: ") + pvx::UIStr::stageName(u"translating", AppLanguage::de));
        QCOMPARE(child<QLabel>("statusLine")->text(), QStringLiteral("stopAll"));
        auto *errorLine = child<QLabel>("errorLine");
        QCOMPARE(errorLine->isVisible(), !error.isEmpty());
        QCOMPARE(errorLine->text(), error);

        child<QPushButton>("clearErrorButton")->click();
        QVERIFY(m_model->errorMessage().isEmpty());
        QVERIFY(!errorLine->isVisible());
    }

    // Stop all returns the stage to idle and leaves the stopped text in the status line.
    void stopAllWritesTheStoppedText_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("hu") << QStringLiteral("hu");
        QTest::newRow("pl") << QStringLiteral("pl");
        QTest::newRow("en") << QStringLiteral("en");
    }

    void stopAllWritesTheStoppedText()
    {
        QFETCH(QString, code);
        makeCard();
        const AppLanguage language = *AppLanguage::fromCode(code);
        m_model->setUiLanguage(language);
        m_model->setStage(ReaderModel::WorkStage::transcribing);
        m_model->setStatusLine(QStringLiteral("Átírás… 3/7"));
        QSignalSpy stopping(m_model.get(), &ReaderModel::stopRequested);
        child<QPushButton>("stopAllButton")->click();
        QCOMPARE(stopping.count(), 1);
        QCOMPARE(m_model->stage(), ReaderModel::WorkStage::idle);
        QCOMPARE(m_model->statusLine(), pvx::UIStr::stopped(language));
        QCOMPARE(child<QLabel>("statusLine")->text(), pvx::UIStr::stopped(language));
    }

    // The prompt version panel names the prompts in force in the stored interface language and
    // follows an approved bundle.
    void promptVersionPanelFollowsTheManager()
    {
        QTemporaryDir cache;
        m_prompts = std::make_unique<pvx::PromptManager>(cache.path(), *m_scratchDefaults);
        makeCard();
        auto *panel = child<PromptVersionPanel>("promptVersionPanel");
        QCOMPARE(panel->versionText(), QStringLiteral("Beépített promptok"));
        UserDefaults::shared().setValue(uiLanguageKey, QStringLiteral("de"));
        QCOMPARE(panel->versionText(), QStringLiteral("Integrierte Prompts"));

        m_prompts->handleFetchedBundle(200, pvx::test::cleanBundle(7).encode());
        QVERIFY(m_prompts->hasPendingBundle());
        QCOMPARE(panel->versionText(), QStringLiteral("Integrierte Prompts"));
        m_prompts->approvePendingBundle();
        QVERIFY(m_prompts->activeBundle());
        QCOMPARE(panel->versionText(), m_prompts->activeBundle()->displayLabel());
        m_card.reset();
    }

    // The heading by the interface language, in capitals with letter spacing.
    void corpusIurisHeading_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("heading");
        QTest::newRow("hu") << QStringLiteral("hu") << QStringLiteral("KERESÉSI MÓD VÁLASZTÁSA");
        QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("SELECT SEARCH MODE");
        QTest::newRow("pl") << QStringLiteral("pl") << QStringLiteral("SELECT SEARCH MODE");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("SELECT SEARCH MODE");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("SELECT SEARCH MODE");
    }

    void corpusIurisHeading()
    {
        QFETCH(QString, code);
        QFETCH(QString, heading);
        CorpusIurisCard card(*m_state);
        m_model->setUiLanguage(code == QStringLiteral("hu") ? AppLanguage::en : AppLanguage::hu);
        m_model->setUiLanguage(*AppLanguage::fromCode(code));
        QCOMPARE(card.heading()->text(), heading);
        // Font spacing is kept in 1/64 pixel steps.
        QVERIFY(qAbs(card.heading()->font().letterSpacing() - 0.8) < 1.0 / 64);
        QCOMPARE(card.heading()->font().letterSpacingType(), QFont::AbsoluteSpacing);
    }

    // Each tile stores its mode's raw value (the Geneva tile the full name, not its short title)
    // and then opens the cross-reference window; a later click overwrites the stored mode.
    void corpusIurisTilesStoreTheirMode_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stored");
        QTest::newRow("top left") << int(Direction::uccToHU) << QStringLiteral("UCC → Magyar")
                                  << QStringLiteral("UCC → Magyar");
        QTest::newRow("top right") << int(Direction::uccToGenf) << QStringLiteral("UCC → Genfi")
                                   << QStringLiteral("UCC → Genfi Egyezmény");
        QTest::newRow("bottom left") << int(Direction::huToUCC) << QStringLiteral("Magyar → UCC")
                                     << QStringLiteral("Magyar → UCC");
        QTest::newRow("bottom right") << int(Direction::glossary) << QStringLiteral("Zirudi Razoz")
                                      << QStringLiteral("Zirudi Razoz");
    }

    void corpusIurisTilesStoreTheirMode()
    {
        QFETCH(int, direction);
        QFETCH(QString, title);
        QFETCH(QString, stored);
        RecordingOpener opener;
        CorpusIurisCard card(*m_state);
        card.resize(640, 160);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QPushButton *tile = card.tile(Direction(direction));
        QVERIFY(tile);
        QCOMPARE(tile->findChild<QLabel *>(QStringLiteral("tileTitle"))->text(), title);
        // Grid order: two columns, left to right, then the next row.
        const int index = direction;
        QPushButton *first = card.tile(Direction::uccToHU);
        QCOMPARE(tile->y() > first->y(), index >= 2);
        QCOMPARE(tile->x() > first->x(), index % 2 == 1);

        // An earlier click not yet consumed by the window is overwritten.
        const Direction other = Direction(direction) == Direction::glossary ? Direction::uccToHU : Direction::glossary;
        card.tile(other)->click();
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(UserDefaults::shared().string(launchKey), stored);
        QCOMPARE(opener.opened, (QStringList{QStringLiteral("ucc-crossref"), QStringLiteral("ucc-crossref")}));
        QCOMPARE(opener.storedAtOpening.last(), stored);
    }
};

PVX_WIDGETS_TEST_MAIN(TestPipelineCard)

} // namespace tst_PipelineCard

#include "tst_PipelineCard.moc"

#include "backend/ConsentManager.h"
#include "common/NotificationCenter.h"
#include "common/SystemColors.h"
#include "common/UserDefaults.h"
#include "common/ui/DepthCard.h"
#include "common/ui/WheelFocusGuard.h"
#include "mainwindow/CardOrder.h"
#include "mainwindow/ContentViewState.h"
#include "mainwindow/ui/ArrangeCardsSheet.h"
#include "mainwindow/ui/ContentView.h"
#include "prompts/PromptManager.h"
#include "proposal/ProposalState.h"
#include "proposal/screen/ProposalScreen.h"
#include "prompts/ui/PromptImportPreviewSheet.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "settings/BiometricLockManager.h"
#include "settings/ui/SettingsSheetView.h"
#include "support/FakeAudioPlayback.h"
#include "support/TestContentServices.h"
#include "support/ScriptedDialogs.h"

#include "prompts/BundleFixtures.h"
#include "support/TestMain.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ContentView {

using pvx::AppLanguage;
using pvx::CardType;
using pvx::ConsentManager;
using pvx::ContentView;
using pvx::ContentViewState;
using pvx::DepthCard;
using pvx::NotificationCenter;
using pvx::PromptManager;
using pvx::ReaderModel;
using pvx::UserDefaults;

class TestContentView : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_promptDefaults;
    std::unique_ptr<PromptManager> m_prompts;
    std::unique_ptr<ConsentManager> m_consent;
    std::unique_ptr<ReaderModel> m_model;
    pvx::test::FakeAudioPlaybackFactory m_players;
    std::unique_ptr<pvx::ReaderPipeline> m_pipeline;
    std::unique_ptr<pvx::test::TestContentServices> m_services;
    std::unique_ptr<ContentViewState> m_state;
    std::unique_ptr<ContentView> m_view;

    // The view made, not yet shown.
    ContentView &buildView()
    {
        m_pipeline = std::make_unique<pvx::ReaderPipeline>(*m_model, m_players.factory());
        m_services = std::make_unique<pvx::test::TestContentServices>(
            *m_pipeline, pvx::test::TestContentServices::Own{.consent = m_consent.get(), .prompts = m_prompts.get()});
        m_state = std::make_unique<ContentViewState>(m_services->services());
        m_view = std::make_unique<ContentView>(*m_state);
        return *m_view;
    }

    ContentView &makeView(QSize size = {1100, 800})
    {
        buildView();
        m_view->resize(size);
        m_view->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_view.get())); }();
        return *m_view;
    }

    DepthCard *framed(CardType type) const { return qobject_cast<DepthCard *>(m_view->card(type)); }

    static QStringList names(const QList<QWidget *> &widgets)
    {
        QStringList list;
        for (QWidget *w : widgets)
            list << w->objectName();
        return list;
    }

    template<typename T>
    static T *child(QWidget *parent, const char *name)
    {
        T *widget = parent->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }


    // A wheel turn as the window system delivers it: spontaneous, so the application gives focus by
    // policy and hands an unaccepted turn on to the parents.
    static void turnWheel(QWidget *over, int angle)
    {
        const QPointF local = QRectF(over->rect()).center();
        QWheelEvent wheel(local, over->mapToGlobal(local), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(over, &wheel);
    }

    static QVariant valueOf(QWidget *control)
    {
        if (auto *combo = qobject_cast<QComboBox *>(control))
            return combo->currentIndex();
        if (auto *slider = qobject_cast<QAbstractSlider *>(control))
            return slider->value();
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
            return spin->text();
        return {};
    }

    // The controls a wheel would change that are on screen now.
    QList<QWidget *> shownControls() const
    {
        QList<QWidget *> controls;
        for (QWidget *widget : m_view->findChildren<QWidget *>()) {
            if (pvx::WheelFocusGuard::guards(widget) && widget->isVisible() && widget->isEnabled())
                controls << widget;
        }
        return controls;
    }

private Q_SLOTS:
    void initTestCase()
    {
        pvx::WheelFocusGuard::install();
        m_promptDefaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("prompts.conf")));
        m_consent = std::make_unique<ConsentManager>(
            ConsentManager::Options{false, m_dir.filePath(QStringLiteral("machine-id"))});
    }

    void init()
    {
        for (const QString &key : {pvx::cardOrderKey, QStringLiteral("kw_uiLanguage")})
            UserDefaults::shared().remove(key);
        m_prompts = std::make_unique<PromptManager>(QString(), *m_promptDefaults);
        m_model = std::make_unique<ReaderModel>(UserDefaults::shared());
    }

    void cleanup()
    {
        m_view.reset();
        m_state.reset();
        m_services.reset();
        m_pipeline.reset();
        m_model.reset();
        m_prompts.reset();
    }

    void cleanupTestCase() { m_consent.reset(); }

    // The window comes on screen without waiting for the cards below its edge: the view makes no
    // card when it is built, those that fill it as it shows, and the others by itself once those
    // have been painted, all in the column's order, so the keyboard's way through the column
    // follows it. A card asked for is made at once.
    void cardsBelowTheFirstScreenFollowItsPaint_data()
    {
        QTest::addColumn<QList<CardType>>("stored");
        // The view waits hidden while the event loop runs, as it does in a window waiting for the
        // keyring: the first cards are made then, at the window's size.
        QTest::addColumn<bool>("waitsHidden");
        QTest::newRow("declaration order") << QList<CardType>() << false;
        QTest::newRow("stored order") << QList<CardType>{CardType::deadlines, CardType::player, CardType::scanner}
                                      << false;
        QTest::newRow("made while hidden") << QList<CardType>() << true;
    }

    void cardsBelowTheFirstScreenFollowItsPaint()
    {
        QFETCH(QList<CardType>, stored);
        QFETCH(bool, waitsHidden);
        if (!stored.isEmpty())
            pvx::saveCardOrder(stored, UserDefaults::shared());
        const QList<CardType> order = pvx::loadCardOrder(UserDefaults::shared());
        ContentView &view = buildView();
        QCOMPARE(view.madeCardCount(), 0);
        view.resize(1100, 800);
        if (waitsHidden)
            QCoreApplication::processEvents();
        else
            QCOMPARE(view.madeCardCount(), 0);

        view.show();
        // The first cards in the column's order, with their content, and not all of them.
        const int first = view.madeCardCount();
        QVERIFY2(first >= 1 && first < order.size(), qPrintable(QString::number(first)));
        // Found by name: asking the view for a card would make the rest.
        auto cardOf = [&view](CardType type) {
            switch (type) {
            case CardType::mediokonverzio:
            case CardType::dictaphone:
            case CardType::scanner:
                return view.findChild<QWidget *>(pvx::toRaw(type) + QStringLiteral("Card"));
            default:
                return view.findChild<QWidget *>(QStringLiteral("card_") + pvx::toRaw(type));
            }
        };
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(cardOf(order.at(i)) != nullptr, i < first);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(view.madeCardCount(), int(order.size()));

        // Once there, every card shows, its content too unless collapsed.
        QList<QWidget *> column;
        for (CardType type : order) {
            auto *card = qobject_cast<DepthCard *>(cardOf(type));
            QVERIFY2(card && card->isVisible(), qPrintable(pvx::toRaw(type)));
            QVERIFY2(card->content() && card->content()->isVisible() == !card->isCollapsed(),
                     qPrintable(pvx::toRaw(type)));
            column << card;
        }
        QCOMPARE(view.columnCards(), column);
        // The first cards reach the bottom of the view: none of those on its first screen came late.
        const QWidget *viewport = child<QScrollArea>(&view, "cardScroll")->viewport();
        QTRY_VERIFY(column.at(first - 1)->mapTo(viewport, QPoint(0, column.at(first - 1)->height())).y()
                    >= viewport->height());

        // Tab goes through the cards in the column's order.
        QList<int> visited;
        for (QWidget *w = view.nextInFocusChain(); w != &view; w = w->nextInFocusChain()) {
            if (!(w->focusPolicy() & Qt::TabFocus))
                continue;
            for (int i = 0; i < column.size(); ++i) {
                if (column.at(i)->isAncestorOf(w) && (visited.isEmpty() || visited.last() != i))
                    visited << i;
            }
        }
        QList<int> sorted = visited;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(visited, sorted);
        QCOMPARE(visited.size(), int(column.size()));
    }

    // Each card's frame accent and its icon colour in the arrange sheet. They differ for the player
    // (system brown frame), the dictaphone (its own accent) and the scanner (teal frame).
    void cardColours_data()
    {
        using pvx::SystemColors::rgb;
        namespace colours = pvx::SystemColors;
        QTest::addColumn<CardType>("type");
        QTest::addColumn<QColor>("frame");
        QTest::addColumn<QColor>("icon");
        const QColor lightBrown = rgb(0.6, 0.4, 0.2);
        const QColor deadlineOrange = rgb(1.0, 0.58, 0.0);
        QTest::newRow("pipeline") << CardType::pipeline << colours::red() << colours::red();
        QTest::newRow("mediaImport") << CardType::mediaImport << colours::purple() << colours::purple();
        QTest::newRow("mediokonverzio") << CardType::mediokonverzio << colours::orange() << colours::orange();
        QTest::newRow("player") << CardType::player << colours::brown() << lightBrown;
        QTest::newRow("dictaphone") << CardType::dictaphone << rgb(0.52, 0.02, 0.16) << lightBrown;
        QTest::newRow("proposal") << CardType::proposal << colours::purple() << colours::purple();
        QTest::newRow("corpusIuris") << CardType::corpusIuris << colours::indigo() << colours::indigo();
        QTest::newRow("scanner") << CardType::scanner << colours::teal() << colours::indigo();
        QTest::newRow("deadlines") << CardType::deadlines << deadlineOrange << deadlineOrange;
    }

    void cardColours()
    {
        QFETCH(CardType, type);
        QFETCH(QColor, frame);
        QFETCH(QColor, icon);
        makeView();
        DepthCard *card = framed(type);
        QVERIFY(card);
        QCOMPARE(card->accent(), frame);
        QCOMPARE(pvx::frameAccentColor(type), frame);
        QCOMPARE(pvx::accentColor(type), icon);
    }

    // Scrolling the page with the pointer passing over a picker, a slider or a spin box changes none
    // of them: the page scrolls. On every tab of the media conversion card and the legal assistant.
    void wheelOverControlsScrollsThePage()
    {
        ContentView &view = makeView({1100, 700});
        auto *page = child<QScrollArea>(&view, "cardScroll");
        QScrollBar *bar = page->verticalScrollBar();
        QWidget *conversion = view.card(CardType::mediokonverzio);
        QVERIFY(conversion);
        QStringList checked;
        for (const char *tab : {"mkTab_transcribe", "mkTab_translate", "mkTab_tts"}) {
            child<QPushButton>(conversion, tab)->click();
            QCoreApplication::processEvents();
            for (QWidget *control : shownControls()) {
                page->ensureWidgetVisible(control, 0, 80);
                QCoreApplication::processEvents();
                const QVariant before = valueOf(control);
                const int scrolled = bar->value();
                // Towards the end with room left, else back.
                turnWheel(control, bar->value() < bar->maximum() ? -120 : 120);
                QCoreApplication::processEvents();
                QCOMPARE(valueOf(control), before);
                QVERIFY2(bar->value() != scrolled, qPrintable(control->objectName()));
                QVERIFY(!control->hasFocus());
                checked << control->objectName();
            }
        }
        for (const char *name : {"mkTranscribeLanguage", "mkTTSSource"})
            QVERIFY2(checked.contains(QLatin1String(name)), qPrintable(checked.join(u',')));
    }

    // With the keyboard focus the user gave it (Tab) the wheel still turns the control; focus the
    // program set does not let it.
    void wheelTurnsTheFocusedControl_data()
    {
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::addColumn<bool>("turns");
        QTest::newRow("Tab") << Qt::TabFocusReason << true;
        QTest::newRow("set by the program") << Qt::OtherFocusReason << false;
    }

    void wheelTurnsTheFocusedControl()
    {
        QFETCH(Qt::FocusReason, reason);
        QFETCH(bool, turns);
        ContentView &view = makeView({1100, 700});
        QWidget *conversion = view.card(CardType::mediokonverzio);
        child<QPushButton>(conversion, "mkTab_tts")->click();
        auto *source = child<QComboBox>(conversion, "mkTTSSource");
        view.activateWindow();
        source->setFocus(reason);
        QTRY_VERIFY(source->hasFocus());
        // The pointer comes to the control: the turn starts over it.
        QTest::mouseMove(&view, view.mapFromGlobal(source->mapToGlobal(source->rect().center())));
        const int before = source->currentIndex();
        turnWheel(source, before == 0 ? -120 : 120);
        QCOMPARE(source->currentIndex() != before, turns);
    }

    // The legal assistant takes the height of its tab's content: none of its tabs scrolls inside
    // the page, so a letter's body and the action bar under it are reached by scrolling the page
    // alone.
    void legalAssistantTakesItsContentsHeight()
    {
        ContentView &view = makeView({1100, 700});
        pvx::ProposalState &state = view.proposalScreen()->state();
        pvx::ProposalLetterDocument letter;
        letter.senderName = QStringLiteral("Dr. Kovács Éva");
        letter.bodyText = QStringLiteral("Tisztelt Hatóság!\n\n").repeated(30);
        state.setLetterDocument(letter);
        QWidget *card = view.card(CardType::proposal);
        QVERIFY(card);
        const auto settle = [] {
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
        };
        const auto innerScrollsFit = [card] {
            for (auto *area : card->findChildren<QScrollArea *>()) {
                if (!area->isVisible() || !area->widget())
                    continue;
                if (area->verticalScrollBar()->maximum() != 0)
                    return area->objectName();
            }
            return QString();
        };

        state.setActiveTab(pvx::ProposalState::ProposalTab::paragraphs);
        settle();
        const int shortHeight = card->height();

        state.setActiveTab(pvx::ProposalState::ProposalTab::letter);
        settle();
        QCOMPARE(innerScrollsFit(), QString());
        auto *bar = card->findChild<QWidget *>(QStringLiteral("letterActionBar"));
        QVERIFY(bar && bar->isVisible());
        // The action bar lies inside the card, whatever the window's height.
        QVERIFY(card->rect().contains(QRect(bar->mapTo(card, QPoint()), bar->size())));
        QVERIFY(card->height() > view.height());

        state.setActiveTab(pvx::ProposalState::ProposalTab::paragraphs);
        settle();
        QCOMPARE(innerScrollsFit(), QString());
        // Back on the short tab the card gives the letter's room back.
        QCOMPARE(card->height(), shortHeight);
    }

    // The nine cards in declaration order without a stored order; a new order moves the same
    // card widgets (a card is never rebuilt).
    void columnFollowsTheCardOrder()
    {
        ContentView &view = makeView();
        const QStringList defaults{QStringLiteral("card_pipeline"),      QStringLiteral("card_mediaImport"),
                                   QStringLiteral("mediokonverzioCard"), QStringLiteral("card_player"),
                                   QStringLiteral("dictaphoneCard"),     QStringLiteral("card_proposal"),
                                   QStringLiteral("card_corpusIuris"),   QStringLiteral("scannerCard"),
                                   QStringLiteral("card_deadlines")};
        QCOMPARE(names(view.columnCards()), defaults);

        QWidget *scanner = view.card(CardType::scanner);
        m_state->moveCards({7}, 0);
        QCOMPARE(view.columnCards().first(), scanner);
        QCOMPARE(view.card(CardType::scanner), scanner);
        QCOMPARE(view.columnCards().size(), 9);
        QCOMPARE(pvx::loadCardOrder(UserDefaults::shared()).first(), CardType::scanner);
    }

    void columnWidth_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::newRow("wide window") << 1440;
        QTest::newRow("narrow window") << 560;
    }

    void columnWidth()
    {
        QFETCH(int, windowWidth);
        ContentView &view = makeView({windowWidth, 800});
        auto *column = child<QWidget>(&view, "cardColumn");
        QTRY_VERIFY(column->width() > 0);
        if (windowWidth > ContentView::columnMaxWidth + 100) {
            QCOMPARE(column->width(), ContentView::columnMaxWidth);
            const QPoint centre = column->mapTo(&view, column->rect().center());
            QVERIFY(qAbs(centre.x() - view.width() / 2) <= 12);
        } else {
            QVERIFY(column->width() < windowWidth);
            QVERIFY(column->width() >= windowWidth - 80);
        }
    }

    void framedTitles_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("pipelineTitle");
        QTest::addColumn<QString>("pipelineSubtitle");
        QTest::addColumn<QString>("deadlinesTitle");
        QTest::addColumn<QString>("arrangeHelp");
        QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QStringLiteral("FOLYAMAT")
                            << QStringLiteral("Auto-pipeline, nyelv, sémák") << QStringLiteral("⏰ Határidők")
                            << QStringLiteral("Kártyák rendezése");
        QTest::newRow("en") << AppLanguage(AppLanguage::en) << QStringLiteral("PIPELINE")
                            << QStringLiteral("Auto-pipeline, language, schemas") << QStringLiteral("⏰ Deadlines")
                            << QStringLiteral("Arrange Cards");
        QTest::newRow("pl") << AppLanguage(AppLanguage::pl) << QStringLiteral("RUROCIĄG")
                            << QStringLiteral("Auto-pipeline, język, schematy") << QStringLiteral("⏰ Terminy")
                            << QStringLiteral("Ułóż karty");
        // Russian: the shared table's Russian titles, the fixed texts in English.
        QTest::newRow("ru") << AppLanguage(AppLanguage::ru) << QStringLiteral("КОНВЕЙЕР")
                            << QStringLiteral("Auto-pipeline, language, schemas") << QStringLiteral("⏰ Deadlines")
                            << QStringLiteral("Arrange Cards");
    }

    void framedTitles()
    {
        QFETCH(AppLanguage, language);
        QFETCH(QString, pipelineTitle);
        QFETCH(QString, pipelineSubtitle);
        QFETCH(QString, deadlinesTitle);
        QFETCH(QString, arrangeHelp);
        ContentView &view = makeView();
        // The language may change while the window is open.
        m_model->setUiLanguage(language);
        QCOMPARE(framed(CardType::pipeline)->title(), pipelineTitle);
        QCOMPARE(framed(CardType::pipeline)->subtitle(), std::optional<QString>(pipelineSubtitle));
        QCOMPARE(framed(CardType::deadlines)->title(), deadlinesTitle);
        QCOMPARE(framed(CardType::corpusIuris)->title(), QStringLiteral("Zirudi Razoz"));
        QCOMPARE(child<QToolButton>(&view, "arrangeButton")->toolTip(), arrangeHelp);
        QCOMPARE(child<QToolButton>(&view, "settingsButton")->toolTip(), QStringLiteral("Beállítások"));
    }

    void playerAndAssistantSubtitlesShowTheSelectedFile()
    {
        makeView();
        m_model->setUiLanguage(AppLanguage::en);
        QCOMPARE(framed(CardType::player)->subtitle(),
                 std::optional<QString>(QStringLiteral("TTS player, queue, seek")));
        m_model->setSelectedDocumentURL(QUrl::fromLocalFile(QStringLiteral("/tmp/Végzés.pdf")));
        QCOMPARE(framed(CardType::player)->subtitle(), std::optional<QString>(QStringLiteral("Végzés.pdf")));
        QCOMPARE(framed(CardType::proposal)->subtitle(), std::optional<QString>(QStringLiteral("Végzés.pdf")));
        m_model->setSelectedAudioURL(QUrl::fromLocalFile(QStringLiteral("/tmp/tárgyalás.m4a")));
        QCOMPARE(framed(CardType::player)->subtitle(), std::optional<QString>(QStringLiteral("tárgyalás.m4a")));
        QCOMPARE(framed(CardType::proposal)->subtitle(), std::optional<QString>(QStringLiteral("tárgyalás.m4a")));
        QCOMPARE(framed(CardType::pipeline)->subtitle(),
                 std::optional<QString>(QStringLiteral("Auto-pipeline, language, schemas")));
    }

    void framedCardsKeepTheirFlagsUnderTheirKeys()
    {
        UserDefaults::shared().setValue(QStringLiteral("cc_mac_player"), true);
        makeView();
        QVERIFY(framed(CardType::player)->isCollapsed());
        QVERIFY(!framed(CardType::pipeline)->isCollapsed());
        framed(CardType::deadlines)->headerButton()->click();
        QCOMPARE(UserDefaults::shared().boolean(QStringLiteral("cc_mac_deadlines")), true);
        // The media conversion card's key has no "mac" in it.
        auto *conversion = qobject_cast<DepthCard *>(m_view->card(CardType::mediokonverzio));
        QCOMPARE(conversion->collapseKey(), std::optional<QString>(QStringLiteral("cc_mediokonverzio")));
        UserDefaults::shared().remove(QStringLiteral("cc_mac_player"));
        UserDefaults::shared().remove(QStringLiteral("cc_mac_deadlines"));
    }

    // Russian: the sheet's own texts fall back to English, the card names to Hungarian. A move is
    // stored and shown behind the sheet before it closes.
    void arrangeSheet()
    {
        m_model->setUiLanguage(AppLanguage::ru);
        ContentView &view = makeView();
        QTest::mouseClick(child<QToolButton>(&view, "arrangeButton"), Qt::LeftButton);
        QVERIFY(m_state->showArrangeSheet());
        pvx::ArrangeCardsSheet *sheet = view.arrangeSheet();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        QCOMPARE(sheet->width(), pvx::ArrangeCardsSheet::sheetWidth);
        QCOMPARE(child<QLabel>(sheet, "arrangeTitle")->text(), QStringLiteral("Arrange Cards"));
        QCOMPARE(child<QPushButton>(sheet, "arrangeResetButton")->text(), QStringLiteral("Default"));
        QCOMPARE(child<QPushButton>(sheet, "arrangeDoneButton")->text(), QStringLiteral("Готово"));
        QListView *list = sheet->list();
        QAbstractItemModel *rows = list->model();
        QCOMPARE(rows->rowCount(), 9);
        QCOMPARE(rows->index(3, 0).data().toString(), QStringLiteral("Lejátszó"));
        QCOMPARE(list->visualRect(rows->index(3, 0)).height(), pvx::ArrangeCardsSheet::rowHeight);
        QCOMPARE(list->dragDropMode(), QAbstractItemView::InternalMove);

        // Drag the deadlines row to the top, as the list's drop does.
        QVERIFY(rows->moveRow(QModelIndex(), 8, QModelIndex(), 0));
        QCOMPARE(m_state->cardOrder().first(), CardType::deadlines);
        QCOMPARE(rows->index(0, 0).data().toString(), QStringLiteral("Határidők"));
        QCOMPARE(view.columnCards().first(), view.card(CardType::deadlines));
        QCOMPARE(pvx::loadCardOrder(UserDefaults::shared()).first(), CardType::deadlines);

        QTest::mouseClick(child<QPushButton>(sheet, "arrangeResetButton"), Qt::LeftButton);
        QCOMPARE(m_state->cardOrder(), pvx::allCases<CardType>());
        QCOMPARE(rows->index(0, 0).data().toString(), QStringLiteral("Pipeline"));
        QVERIFY(sheet->isVisible());

        // A new interface language while the sheet is shown: its texts and the card names follow.
        m_model->setUiLanguage(AppLanguage::de);
        QCOMPARE(child<QLabel>(sheet, "arrangeTitle")->text(), QStringLiteral("Karten anordnen"));
        QCOMPARE(child<QPushButton>(sheet, "arrangeResetButton")->text(), QStringLiteral("Standard"));
        QCOMPARE(child<QPushButton>(sheet, "arrangeDoneButton")->text(), QStringLiteral("Fertig"));
        QCOMPARE(child<QPushButton>(sheet, "arrangeDoneBottomButton")->text(), QStringLiteral("Fertig"));
        QCOMPARE(rows->index(3, 0).data().toString(), QStringLiteral("Media Player"));

        QTest::mouseClick(child<QPushButton>(sheet, "arrangeDoneBottomButton"), Qt::LeftButton);
        QVERIFY(!m_state->showArrangeSheet());
        QTRY_VERIFY(!view.arrangeSheet());
    }

    // A drag of files over the media import or player card raises that card's flag until it
    // leaves or drops; a drag without files is not taken.
    void dragFlags_data()
    {
        QTest::addColumn<CardType>("type");
        QTest::addColumn<QByteArray>("flag");
        QTest::newRow("media import") << CardType::mediaImport << QByteArray("isMediaDragTargeted");
        QTest::newRow("player") << CardType::player << QByteArray("isPlayerDragTargeted");
    }

    void dragFlags()
    {
        QFETCH(CardType, type);
        QFETCH(QByteArray, flag);
        makeView();
        QWidget *card = m_view->card(type);
        const QPoint inside = card->rect().center();

        QMimeData text;
        text.setText(QStringLiteral("not a file"));
        QDragEnterEvent refused(inside, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(card, &refused);
        QVERIFY(!m_state->property(flag.constData()).toBool());

        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/hang.m4a"))});
        QDragEnterEvent enter(inside, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(card, &enter);
        QVERIFY(enter.isAccepted());
        QVERIFY(m_state->property(flag.constData()).toBool());
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(card, &leave);
        QVERIFY(!m_state->property(flag.constData()).toBool());

        QCoreApplication::sendEvent(card, &enter);
        QVERIFY(m_state->property(flag.constData()).toBool());
        QDropEvent drop(QPointF(inside), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(card, &drop);
        QVERIFY(!m_state->property(flag.constData()).toBool());
    }

    // Every way of closing the settings sheet clears its flag, so the settings button opens it again.
    void settingsSheetClosesItselfThroughItsFlag_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("close button") << QStringLiteral("button");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("window manager") << QStringLiteral("window");
    }

    void settingsSheetClosesItselfThroughItsFlag()
    {
        QFETCH(QString, path);
        ContentView &view = makeView();
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(child<QToolButton>(&view, "settingsButton"), Qt::LeftButton);
            QVERIFY(m_state->showSettingsSheet());
            QPointer<pvx::SettingsSheetView> sheet = view.settingsSheet();
            QVERIFY(sheet);
            QVERIFY(sheet->isVisible());
            if (path == QStringLiteral("button"))
                QTest::mouseClick(child<QToolButton>(sheet, "settingsCloseButton"), Qt::LeftButton);
            else if (path == QStringLiteral("escape"))
                QTest::keyClick(sheet, Qt::Key_Escape);
            else
                sheet->close();
            QVERIFY(!m_state->showSettingsSheet());
            QTRY_VERIFY(!sheet);
            QVERIFY(!view.settingsSheet());
        }
    }

    // Closing the preview without approving turns the bundle down; approving closes it without.
    void promptPreview_data()
    {
        QTest::addColumn<bool>("approve");
        QTest::newRow("closed") << false;
        QTest::newRow("approved") << true;
    }

    void promptPreview()
    {
        QFETCH(bool, approve);
        pvx::test::PromptLog log;
        ContentView &view = makeView();
        QVERIFY(!view.promptSheet());
        m_prompts->handleFetchedBundle(200, pvx::test::cleanBundle(7).encode());
        QVERIFY(m_prompts->hasPendingBundle());
        pvx::PromptImportPreviewSheet *sheet = view.promptSheet();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());

        if (approve)
            QTest::mouseClick(child<QPushButton>(sheet, "promptImportApproveButton"), Qt::LeftButton);
        else
            sheet->reject();  // Escape, or the window system closing it
        QVERIFY(!m_prompts->hasPendingBundle());
        QCOMPARE(m_prompts->activeBundle().has_value(), approve);
        QTRY_VERIFY(!view.promptSheet());
        QCOMPARE(log.startingWith(QStringLiteral("[PromptManager] ⛔ Import elutasítva")).size(), approve ? 0 : 1);
    }

    void lockButtonOnlyWithBiometrics()
    {
        {
            ContentView &view = makeView();
            QVERIFY(child<QToolButton>(&view, "lockButton")->isHidden());
            // A reader found later (the refresh on activation) shows the button, and losing it hides it.
            pvx::test::processLock().setBiometrics([] { return true; }, {});
            QVERIFY(!child<QToolButton>(&view, "lockButton")->isHidden());
            pvx::test::processLock().setBiometrics([] { return false; }, {});
            QVERIFY(child<QToolButton>(&view, "lockButton")->isHidden());
            pvx::test::processLock().setBiometrics({}, {});
        }
        cleanup();
        init();
        bool available = true;
        pvx::test::processLock().setBiometrics([&] { return available; },
                                                 [](QString) -> QCoro::Task<bool> { co_return false; });
        ContentView &view = makeView();
        auto *lock = child<QToolButton>(&view, "lockButton");
        // Biometrics gone since the toolbar was made: the button does nothing.
        available = false;
        lock->click();
        QVERIFY(!pvx::test::processLock().isLocked());
        available = true;
        lock->click();
        QVERIFY(pvx::test::processLock().isLocked());
        pvx::test::processLock().setBiometrics({}, {});
    }

    // The conversion card's export buttons go through the window's exporter: its save panel
    // suggests the tab's base name with the format's extension and the chosen file is written.
    void conversionCardExportsThroughTheWindow()
    {
        pvx::test::ScriptedDialogs dialogs;
        const QString target = m_dir.filePath(QStringLiteral("fordítás.docx"));
        dialogs.saveAnswers.enqueue(target);
        m_model->setOutputText(QStringLiteral("Első bekezdés.\r\nMásodik bekezdés."));
        ContentView &view = makeView();
        // The translation tab's page is built when the tab is first shown.
        auto *tab = view.findChild<QPushButton *>(QStringLiteral("mkTab_translate"));
        QVERIFY(tab);
        tab->click();
        auto *button = view.findChild<QPushButton *>(QStringLiteral("translateExportDocx"));
        QVERIFY(button);
        QVERIFY(button->isEnabled());

        button->click();
        QTRY_COMPARE(dialogs.saveRequests.size(), 1);
        QCOMPARE(dialogs.saveRequests.first().suggestedName, QStringLiteral("translated.docx"));
        QTRY_VERIFY(!m_state->exporter().isPresentingExporter());
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("PK"));
        QVERIFY(dialogs.messageRequests.isEmpty());
    }

    void exportNotifications_data()
    {
        QTest::addColumn<QString>("notification");
        QTest::addColumn<QString>("workingText");
        QTest::addColumn<QString>("outputText");
        QTest::addColumn<bool>("chooseFile");
        QTest::addColumn<QString>("suggested");  // empty: no panel
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("working text") << NotificationCenter::exportWorkingText << QStringLiteral("első\r\nmásodik")
                                      << QStringLiteral("ignored") << true << QStringLiteral("working_text.txt")
                                      << QByteArray("első\nmásodik");
        QTest::newRow("translation") << NotificationCenter::exportTranslation << QStringLiteral("ignored")
                                     << QStringLiteral("first\r\nsecond\n") << true
                                     << QStringLiteral("translated_text.txt") << QByteArray("first\nsecond\n");
        QTest::newRow("cancelled panel") << NotificationCenter::exportWorkingText << QStringLiteral("szöveg")
                                         << QString() << false << QStringLiteral("working_text.txt") << QByteArray();
        QTest::newRow("empty working text") << NotificationCenter::exportWorkingText << QString()
                                            << QStringLiteral("not this") << false << QString() << QByteArray();
        QTest::newRow("empty translation") << NotificationCenter::exportTranslation << QStringLiteral("not this")
                                           << QString() << false << QString() << QByteArray();
    }

    void exportNotifications()
    {
        QFETCH(QString, notification);
        QFETCH(QString, workingText);
        QFETCH(QString, outputText);
        QFETCH(bool, chooseFile);
        QFETCH(QString, suggested);
        QFETCH(QByteArray, written);
        pvx::test::ScriptedDialogs dialogs;
        const QString target = m_dir.filePath(QStringLiteral("export-%1.txt").arg(QTest::currentDataTag()));
        dialogs.saveAnswers.enqueue(chooseFile ? target : QString());
        m_model->setWorkingText(workingText);
        m_model->setOutputText(outputText);
        makeView();

        NotificationCenter::shared().post(notification);
        if (suggested.isEmpty()) {
            QTest::qWait(100);
            QVERIFY(dialogs.saveRequests.isEmpty());
        } else {
            QTRY_COMPARE(dialogs.saveRequests.size(), 1);
            QCOMPARE(dialogs.saveRequests.first().suggestedName, suggested);
        }
        QTRY_VERIFY(!m_state->exporter().isPresentingExporter());
        QVERIFY(!m_state->exporter().exportDocument());
        QFile file(target);
        QCOMPARE(file.exists(), !written.isEmpty());
        if (file.open(QIODevice::ReadOnly))
            QCOMPARE(file.readAll(), written);
        // The outcome is never shown.
        QVERIFY(dialogs.messageRequests.isEmpty());
    }
};

PVX_WIDGETS_TEST_MAIN(TestContentView)

} // namespace tst_ContentView

#include "tst_ContentView.moc"

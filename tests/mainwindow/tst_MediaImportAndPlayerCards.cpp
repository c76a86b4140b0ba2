/*
 * Drives the media import card and the player card through synthetic drags, clicks and key
 * presses, then checks the widgets, the view state, the model and the scripted players. A test
 * calls makeView, which stacks pipeline, services, state and view on the model that init has just
 * made. Input enters at the widgets and its effects are read at the far end: the model's selected
 * audio, status and error lines, and the url and position recorded by the fake players. Work that
 * finishes later is awaited with the QTRY macros, while a fixed wait stands before checks that
 * nothing happened. cleanup takes the stack down in reverse, so tests share only the temporary
 * folder, the consent manager and the prompt defaults.
 */
#include "backend/ConsentManager.h"
#include "common/UserDefaults.h"
#include "common/ui/DropHintRow.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/PillButton.h"
#include "mainwindow/CardOrder.h"
#include "mainwindow/ContentViewState.h"
#include "mainwindow/ui/ContentView.h"
#include "mainwindow/ui/MediaImportCard.h"
#include "mainwindow/ui/PlayerCard.h"
#include "mainwindow/ui/TrackPickerPopup.h"
#include "platform/MediaSynth.h"
#include "prompts/PromptManager.h"
#include "reader/QueuePlayer.h"
#include "reader/ReaderIntake.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "support/FakeAudioPlayback.h"
#include "support/ScriptedDialogs.h"
#include "support/TestContentServices.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QDir>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_MediaImportAndPlayerCards {

using pvx::AppLanguage;
using pvx::CardType;
using pvx::ConsentManager;
using pvx::ContentView;
using pvx::ContentViewState;
using pvx::MediaImportCard;
using pvx::PlayerCard;
using pvx::PromptManager;
using pvx::ReaderModel;
using pvx::UserDefaults;

// The media import card and the player card in the real main column, over a real model and
// pipeline with scripted players; drags reach the cards' frames as the window system sends them.
class TestMediaImportAndPlayerCards : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last: members go in reverse order of declaration, which lets
    // the objects with paths in this folder go before the folder itself is deleted.
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_promptDefaults;
    std::unique_ptr<PromptManager> m_prompts;
    std::unique_ptr<ConsentManager> m_consent;
    std::unique_ptr<ReaderModel> m_model;
    // Lives through all the tests, unlike the pipeline that takes its factory; init empties its
    // list of made players.
    pvx::test::FakeAudioPlaybackFactory m_players;
    std::unique_ptr<pvx::ReaderPipeline> m_pipeline;
    std::unique_ptr<pvx::test::TestContentServices> m_services;
    std::unique_ptr<ContentViewState> m_state;
    std::unique_ptr<ContentView> m_view;
    // Numbers the folders made by file(). It is not reset between tests, because they share m_dir
    // and a reused number would put two files in one folder.
    int m_made = 0;

    // Builds the stack from the pipeline up to a shown window, each object on the one before it.
    // Call it once in a test, after init has made the model: a second call would replace the
    // pipeline while the old services, state and view were still built on it.
    void makeView(const QString &language = QStringLiteral("en"))
    {
        // Set before the view exists, so that the cards make their first texts in this language.
        // The result of fromCode is dereferenced, so the code must be one that AppLanguage knows.
        m_model->setUiLanguage(*AppLanguage::fromCode(language));
        m_pipeline = std::make_unique<pvx::ReaderPipeline>(*m_model, m_players.factory());
        // Consent and prompts are passed as plain pointers and stay owned by the test, so both
        // have to outlive the services.
        m_services = std::make_unique<pvx::test::TestContentServices>(
            *m_pipeline, pvx::test::TestContentServices::Own{.consent = m_consent.get(), .prompts = m_prompts.get()});
        m_state = std::make_unique<ContentViewState>(m_services->services());
        m_view = std::make_unique<ContentView>(*m_state);
        m_view->resize(900, 900);
        m_view->show();
        // QVERIFY returns from the function it stands in; inside the lambda it records a failure
        // and leaves the lambda only.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_view.get())); }();
    }

    // Looks the card up inside its frame on each call; m_view must exist, so makeView comes first.
    MediaImportCard *media() const { return m_view->card(CardType::mediaImport)->findChild<MediaImportCard *>(); }
    PlayerCard *player() const { return m_view->card(CardType::player)->findChild<PlayerCard *>(); }
    // The outer frame, not the card within it, is the widget to which the tests send drag events.
    QWidget *frame(bool onPlayer) const { return m_view->card(onPlayer ? CardType::player : CardType::mediaImport); }

    // A real file called `name`: a tone for audio names, a small video for video names, other
    // bytes otherwise; "-" before the name: a path where nothing is.
    QUrl file(const QString &name)
    {
        // Each call gets a folder of its own, such as files/1 and then files/2. Equal names
        // therefore never collide, and the listing further down finds just the one file written by
        // this call.
        const QString folder = m_dir.filePath(QStringLiteral("files/%1").arg(++m_made));
        QDir().mkpath(folder);
        // The folder exists but the file does not: "-eltunt.m4a" gives the path files/N/eltunt.m4a
        // with nothing there.
        if (name.startsWith(QLatin1Char('-')))
            return QUrl::fromLocalFile(folder + QLatin1Char('/') + name.mid(1));
        const QString path = folder + QLatin1Char('/') + name;
        // Lower case for the lookup only: "Meghallgatas.MOV" is matched as "mov" and gets video
        // contents, while the file keeps its capitals.
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (ContentViewState::audioExts().contains(suffix))
            pvx::MediaSynth::writeAudio(path + QStringLiteral(".m4a"), pvx::MediaSynth::Tone{});
        else if (ContentViewState::videoExts().contains(suffix))
            pvx::MediaSynth::writeVideo(path + QStringLiteral(".mp4"), 1, true);
        else {
            // Eight bytes are enough here, as the rows with such a file are about its name and not
            // its contents.
            QFile other(path);
            if (other.open(QIODevice::WriteOnly))
                other.write("%PDF-1.4");
            // This file was written under its final name, so the renaming below, meant for
            // synthesised media, is skipped.
            return QUrl::fromLocalFile(path);
        }
        // The media was written with an extra suffix, for instance HANG.MP3.m4a, and is now
        // renamed to HANG.MP3. Taking the first entry needs a file to be there, since first() must
        // not be called on an empty list.
        const QString made = QDir(folder).entryList(QDir::Files).first();
        QFile::rename(folder + QLatin1Char('/') + made, path);
        return QUrl::fromLocalFile(path);
    }

    // The enter, an optional leave, and the drop as the window system sends them to a frame.
    static bool sendEnter(QWidget *target, const QMimeData &data)
    {
        // The event aims at the middle of the frame and offers a copy with the left button held.
        // sendEvent delivers it before returning, so the answer can be read from the event
        // straight away.
        QDragEnterEvent enter(target->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        return enter.isAccepted();
    }
    static bool sendDrop(QWidget *target, const QMimeData &data)
    {
        // Sends the drop alone. Callers send an enter first, as a real drag would.
        QDropEvent drop(QPointF(target->rect().center()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    // Three files in the queue, the second playing, on a scripted player that knows its length.
    QList<QUrl> playThreeTracks()
    {
        // Returned to the caller so that a test can compare a player's url with the track it
        // expects. The files hold only the word "audio", which will do because the scripted player
        // stands in for real playback.
        QList<QUrl> urls;
        for (const char *name : {"Nyitas.m4a", "Tanuk.m4a", "Zaras.m4a"}) {
            QFile track(m_dir.filePath(QString::fromLatin1(name)));
            if (track.open(QIODevice::WriteOnly))
                track.write("audio");
            urls << QUrl::fromLocalFile(track.fileName());
        }
        // The start index counts from zero, so 1 means Tanuk.m4a, shown on the card as "Track:
        // 2/3". The pipeline must exist, so makeView has to be called before this helper.
        m_pipeline->player().playQueue(urls, 1, QStringLiteral("Tanuk.m4a"));
        // Playing the queue has made a player by now, so last() is valid; it is told that it is
        // ready with a length of 100 seconds.
        m_players.last()->becomeReady(100);
        return urls;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Made once and kept for the whole run, because init hands it to a new PromptManager
        // before each test. Its file lies in the temporary folder, apart from the shared defaults.
        m_promptDefaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("prompts.conf")));
        m_consent = std::make_unique<ConsentManager>(
            ConsentManager::Options{false, m_dir.filePath(QStringLiteral("machine-id"))});
    }

    void init()
    {
        // The shared defaults outlast a single test, so values left under these keys would carry
        // over into the next one. They are removed before the model is built on the same defaults.
        for (const QString &key : {pvx::cardOrderKey, QStringLiteral("kw_uiLanguage"),
                                   QStringLiteral("cc_mac_mediaImport"), QStringLiteral("cc_mac_player")})
            UserDefaults::shared().remove(key);
        m_prompts = std::make_unique<PromptManager>(QString(), *m_promptDefaults);
        m_model = std::make_unique<ReaderModel>(pvx::UserDefaults::shared());
        // The checks on made.size() count the players of the running test, which holds only if the
        // list starts empty.
        m_players.made.clear();
    }

    void cleanup()
    {
        // The reverse of the order in makeView: the view was built on the state, the state on the
        // services, the services on the pipeline and the pipeline on the model. Resetting a lower
        // one first would leave those above it referring to a destroyed object.
        m_view.reset();
        m_state.reset();
        m_services.reset();
        m_pipeline.reset();
        m_model.reset();
        m_prompts.reset();
    }

    // Goes after the last cleanup, when the services that were given its pointer are gone.
    void cleanupTestCase() { m_consent.reset(); }

    // --- Drops through the frames ---------------------------------------------------------------

    // The hint shows from the enter to the leave or the drop; a drag of text or a web address is
    // refused and shows nothing.
    void dropHintFollowsTheDrag_data()
    {
        QTest::addColumn<bool>("onPlayer");
        QTest::newRow("media import") << false;
        QTest::newRow("player") << true;
    }

    void dropHintFollowsTheDrag()
    {
        QFETCH(bool, onPlayer);
        makeView();
        QWidget *target = frame(onPlayer);
        pvx::DropHintRow *hint = onPlayer ? player()->dropHint() : media()->dropHint();
        QVERIFY(!hint->isVisible());

        // A web address does arrive as a URL in the drag data, so having URLs is not enough for a
        // frame to accept: they have to be local files.
        QMimeData link;
        link.setUrls({QUrl(QStringLiteral("https://www.youtube.com/watch?v=abc"))});
        QVERIFY(!sendEnter(target, link));
        QVERIFY(!hint->isVisible());
        QMimeData text;
        // The path of an .mp3 as plain text puts no URL into the drag data, so it must be refused
        // in spite of its suffix.
        text.setText(m_dir.filePath(QStringLiteral("hang.mp3")));
        QVERIFY(!sendEnter(target, text));
        QVERIFY(!hint->isVisible());

        QMimeData files;
        // A .txt path where nothing exists is still accepted on entering, by both frames. Type and
        // existence are judged only at the drop.
        files.setUrls({file(QStringLiteral("-hang.txt"))});
        QVERIFY(sendEnter(target, files));
        QVERIFY(hint->isVisible());
        // A move near the corner, away from the centre where the drag entered, must be accepted
        // too; otherwise the drag would be turned down partway across the frame.
        QDragMoveEvent move(target->rect().topLeft() + QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        QVERIFY(move.isAccepted());
        QCOMPARE(hint->text(), onPlayer ? QStringLiteral("Drop audio file") : QStringLiteral("Drop audio/video file"));
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(target, &leave);
        QVERIFY(!hint->isVisible());

        // A second enter after the leave shows that the hint comes back, and gives the drop a
        // visible hint to clear.
        QVERIFY(sendEnter(target, files));
        QVERIFY(hint->isVisible());
        // The result is left unread on purpose of scope: what becomes of the file is checked in
        // dropOnFrames, and here only the hint and the two drag flags matter.
        sendDrop(target, files);
        QVERIFY(!hint->isVisible());
        QVERIFY(!m_state->isMediaDragTargeted());
        QVERIFY(!m_state->isPlayerDragTargeted());
    }

    // What a drop on each frame does with real files: videos by extension (any case) to the video
    // import on the media card, everything else there to the audio import; the player imports and
    // plays audio only. Several files: the first one. A file that vanished: the intake's error.
    void dropOnFrames_data()
    {
        // A row gives the frame, the files to make in drop order, and the outcome that selects the
        // branch of checks in dropOnFrames.
        QTest::addColumn<bool>("onPlayer");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("outcome");  // video, audio, played, ignored or failed
        QTest::newRow("media: MOV in capitals") << false << QStringList{"Meghallgatas.MOV"} << "video";
        QTest::newRow("media: wmv is taken as audio") << false << QStringList{"felvetel.wmv"} << "audio";
        QTest::newRow("media: three files, the first")
            << false << QStringList{"elso.m4a", "masodik.mp4", "harmadik.mp3"} << "audio";
        QTest::newRow("media: vanished file") << false << QStringList{"-eltunt.m4a"} << "failed";
        QTest::newRow("player: MP3 in capitals") << true << QStringList{"HANG.MP3"} << "played";
        QTest::newRow("player: two files, the first") << true << QStringList{"elso.wav", "masodik.m4a"} << "played";
        QTest::newRow("player: PDF ignored") << true << QStringList{"irat.pdf"} << "ignored";
        QTest::newRow("player: video ignored") << true << QStringList{"klip.mp4"} << "ignored";
        QTest::newRow("player: vanished file") << true << QStringList{"-eltunt.mp3"} << "failed";
    }

    void dropOnFrames()
    {
        QFETCH(bool, onPlayer);
        QFETCH(QStringList, names);
        QFETCH(QString, outcome);
        makeView();
        QList<QUrl> urls;
        for (const QString &name : names)
            urls << file(name);
        // Taken from the URL and not from the row, so the "-" that marks a vanished file is
        // already gone.
        const QString firstName = urls.first().fileName();
        QMimeData data;
        data.setUrls(urls);

        // Both events must be accepted whatever the outcome, even for a PDF on the player: the
        // file is refused after the drop, not by turning the drop down.
        QVERIFY(sendEnter(frame(onPlayer), data));
        QVERIFY(sendDrop(frame(onPlayer), data));

        if (outcome == u"ignored") {
            // Nothing signals that a file was ignored, so the test gives a wrongly started import
            // 200 ms to show itself before checking that all is untouched.
            QTest::qWait(200);
            QVERIFY(m_model->selectedAudioURL().isEmpty());
            QCOMPARE(m_model->stage(), ReaderModel::WorkStage::idle);
            QCOMPARE(m_players.made.size(), 0);
            return;
        }
        if (outcome == u"failed") {
            // The error arrives some time after the drop and has to name the first file. The
            // further wait below lets a player that should not exist turn up before they are
            // counted.
            QTRY_VERIFY(!m_model->errorMessage().isEmpty());
            QVERIFY(m_model->errorMessage().contains(firstName));
            QTest::qWait(500);
            QCOMPARE(m_players.made.size(), 0);
            return;
        }
        // The timeout is generous because real media files are imported here, and for a video the
        // sound has to be turned into an audio file.
        QTRY_VERIFY_WITH_TIMEOUT(!m_model->selectedAudioURL().isEmpty(), 20000);
        QCOMPARE(m_model->errorMessage(), QString());
        const QFileInfo selected(m_model->selectedAudioURL().toLocalFile());
        // For a video the selected file is the .m4a made from it, so the original name is looked
        // for in the status line and not in the path.
        if (outcome == u"video") {
            QCOMPARE(selected.suffix(), QStringLiteral("m4a"));
            QVERIFY(m_model->statusLine().endsWith(firstName));
        } else {
            QCOMPARE(selected.fileName(), firstName);
            // The file was dropped from a numbered folder under files/, so a path that ends in the
            // intake's audio folder proves that the selection points to the imported file, which
            // keeps its name.
            QVERIFY(selected.absolutePath().endsWith(pvx::ReaderIntake::audioFolderName));
        }
        if (outcome == u"played") {
            // The selection can be set before the player is made, hence the retry. The url then
            // ties the player to the imported file and not to the dropped one.
            QTRY_COMPARE(m_players.made.size(), 1);
            QCOMPARE(m_players.last()->url, m_model->selectedAudioURL());
        } else {
            // On the media card an import selects the audio without playing it; the short wait
            // gives an unwanted player time to appear.
            QTest::qWait(100);
            QCOMPARE(m_players.made.size(), 0);
        }
    }

    // --- Media import card ----------------------------------------------------------------------

    // The hint and the download button follow the field as the user types.
    void linkFieldAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("watch page") << "https://www.youtube.com/watch?v=abc" << true << true;
        QTest::newRow("spaces around a short link") << "  https://youtu.be/abc  " << true << true;
        QTest::newRow("file link") << "https://example.com/hang.mp3" << false << true;
        QTest::newRow("spaces only") << "    " << false << false;
    }

    void linkFieldAsTyped()
    {
        QFETCH(QString, typed);
        makeView();
        MediaImportCard *card = media();
        QVERIFY(!card->videoLinkHint()->isVisible());
        QVERIFY(!card->downloadButton()->isEnabled());
        // Typed as single key events, so the card reacts to each character as it would for a user.
        QTest::keyClicks(card->linkField(), typed);
        // The state holds the text as typed, spaces included. The row with spaces around a link
        // still expects hint and button, while spaces alone expect neither.
        QCOMPARE(m_state->mediaURLInput(), typed);
        // QTEST compares the value with the column of that name in the current data row, which is
        // why these two columns are not fetched above.
        QTEST(card->videoLinkHint()->isVisible(), "hint");
        QTEST(card->downloadButton()->isEnabled(), "enabled");
        card->linkField()->clear();
        QVERIFY(!card->videoLinkHint()->isVisible());
        QVERIFY(!card->downloadButton()->isEnabled());
    }

    // Pressing download empties the field and hides the hint before the link is judged.
    void downloadEmptiesTheField()
    {
        makeView();
        MediaImportCard *card = media();
        QTest::keyClicks(card->linkField(), QStringLiteral("https://www.youtube.com/watch?v=abc"));
        QVERIFY(card->videoLinkHint()->isVisible());
        QTest::mouseClick(card->downloadButton(), Qt::LeftButton);
        QCOMPARE(card->linkField()->text(), QString());
        QVERIFY(!card->videoLinkHint()->isVisible());
        QVERIFY(!card->downloadButton()->isEnabled());

        // The button is enabled by text that is not blank, whether or not it is a link, so this
        // click goes through. The field empties at once and the error follows later, hence the
        // retry.
        QTest::keyClicks(card->linkField(), QStringLiteral("ez nem link"));
        QTest::mouseClick(card->downloadButton(), Qt::LeftButton);
        QCOMPARE(card->linkField()->text(), QString());
        QTRY_COMPARE(m_model->errorMessage(), QStringLiteral("Invalid URL."));
    }

    // The progress row shows only while an audio intake runs: the status line, and the download's
    // figures once bytes arrive.
    void progressRow()
    {
        makeView();
        MediaImportCard *card = media();
        QVERIFY(!card->progressRow()->isVisible());
        // Stage and status line are set on the model directly, so the row is tested without a
        // download running.
        m_model->setStage(ReaderModel::WorkStage::importingAudio);
        m_model->setStatusLine(QStringLiteral("Letöltés: https://example.com/hang.mp3"));
        QVERIFY(card->progressRow()->isVisible());
        QCOMPARE(card->progressStatus()->text(), QStringLiteral("Letöltés: https://example.com/hang.mp3"));
        QVERIFY(!card->downloadBar()->isVisible());

        // The signal is sent by hand with 5 of 20 MB, a megabyte being 1024 * 1024 bytes. A
        // quarter done gives a bar value of 250, so the bar counts in thousandths.
        Q_EMIT m_model->mediaDownloadProgress(5 * 1024 * 1024, 20 * 1024 * 1024);
        QVERIFY(card->downloadBar()->isVisible());
        QCOMPARE(card->downloadBar()->value(), 250);
        QVERIFY(card->findChild<QLabel *>(QStringLiteral("mediaDownloadText"))
                    ->text()
                    .contains(QStringLiteral("5.0 / 20.0 MB")));

        m_model->setStage(ReaderModel::WorkStage::idle);
        QVERIFY(!card->progressRow()->isVisible());
    }

    // The video button asks for one video file; the chosen file goes to the video import.
    void videoButton()
    {
        pvx::test::ScriptedDialogs dialogs;
        makeView();
        const QUrl video = file(QStringLiteral("Tanuvallomas.webm"));
        // The answer must be queued before the click, because the request is already counted right
        // after the click returns.
        dialogs.openAnswers.enqueue({video.toLocalFile()});
        QTest::mouseClick(media()->videoButton(), Qt::LeftButton);
        QCOMPARE(dialogs.openRequests.size(), 1);
        QVERIFY(!dialogs.openRequests.first().multiple);
        QTRY_VERIFY_WITH_TIMEOUT(!m_model->selectedAudioURL().isEmpty(), 20000);
        QCOMPARE(m_model->statusLine(), QStringLiteral("Audio imported: Tanuvallomas.webm"));
    }

    // --- Player card ----------------------------------------------------------------------------

    // An empty queue: the empty track text, no chevron, and the button opens nothing.
    void trackButtonWithEmptyQueue()
    {
        makeView();
        PlayerCard *card = player();
        QCOMPARE(card->trackText()->text(), QStringLiteral("Track: —"));
        QVERIFY(!card->trackChevron()->isVisible());
        // Both the flag in the state and the popup itself are checked, since either could change
        // without the other.
        QTest::mouseClick(card->trackButton(), Qt::LeftButton);
        QVERIFY(!m_state->showTrackPicker());
        QVERIFY(!card->trackPicker());
    }

    // Three tracks, the second playing: the list shows them numbered with the current one marked;
    // a row plays its track and closes the list.
    void trackList()
    {
        makeView();
        PlayerCard *card = player();
        const QList<QUrl> urls = playThreeTracks();
        QCOMPARE(card->trackText()->text(), QStringLiteral("Track: 2/3"));
        QVERIFY(card->trackChevron()->isVisible());

        QTest::mouseClick(card->trackButton(), Qt::LeftButton);
        QVERIFY(m_state->showTrackPicker());
        // Usable only while the list is open, and the same goes for its rows. After closing, the
        // test asks the card for the picker again.
        pvx::TrackPickerPopup *picker = card->trackPicker();
        QVERIFY(picker);
        QVERIFY(picker->isVisible());
        QVERIFY(picker->windowFlags().testFlag(Qt::Popup));
        QCOMPARE(picker->findChild<QLabel *>(QStringLiteral("trackPickerHeading"))->text(), QStringLiteral("Sávlista"));
        const QList<QAbstractButton *> rows = picker->rows();
        QCOMPARE(rows.size(), 3);
        QStringList numbers;
        QStringList titles;
        for (QAbstractButton *row : rows) {
            numbers << row->findChild<QLabel *>(QStringLiteral("trackNumber"))->text();
            titles << row->findChild<pvx::ElidedLabel *>(QStringLiteral("trackTitle"))->text();
        }
        QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
        QCOMPARE(titles, (QStringList{"Nyitas.m4a", "Tanuk.m4a", "Zaras.m4a"}));
        // The current track alone is drawn in the accent, semibold.
        const auto weight = [&](int row) {
            return rows.at(row)->findChild<pvx::ElidedLabel *>(QStringLiteral("trackTitle"))->font().weight();
        };
        QCOMPARE(weight(1), QFont::DemiBold);
        QCOMPARE(weight(0), QFont::Normal);
        QCOMPARE(weight(2), QFont::Normal);

        QTest::mouseClick(rows.at(2), Qt::LeftButton);
        // The flag falls within the click, but the popup goes away a little later, so its absence
        // is awaited with a retry.
        QVERIFY(!m_state->showTrackPicker());
        QTRY_VERIFY(!card->trackPicker());
        QCOMPARE(m_players.last()->url, urls.at(2));
        QCOMPARE(card->trackText()->text(), QStringLiteral("Track: 3/3"));

        // Closed from outside (a click elsewhere hides the popup): the flag follows.
        QTest::mouseClick(card->trackButton(), Qt::LeftButton);
        QVERIFY(card->trackPicker());
        // Hiding the popup directly bypasses the track button and the rows, so the flag can fall
        // only if the hiding itself is reported back to the state. The next click then opens the
        // list anew, and Escape closes it by a third route.
        card->trackPicker()->hide();
        QVERIFY(!m_state->showTrackPicker());
        QTRY_VERIFY(!card->trackPicker());
        QTest::mouseClick(card->trackButton(), Qt::LeftButton);
        QVERIFY(card->trackPicker());
        QTest::keyClick(card->trackPicker(), Qt::Key_Escape);
        QVERIFY(!m_state->showTrackPicker());
    }

    // "-10s" at 4 s seeks the player to 0; "+10s" goes forward from the shown time.
    void tenSecondButtons()
    {
        makeView();
        PlayerCard *card = player();
        playThreeTracks();
        // Ten seconds back from 4 would be -6, which is held at 0.
        m_model->setPlayerCurrentTime(4);
        QTest::mouseClick(card->backButton(), Qt::LeftButton);
        QCOMPARE(m_players.last()->positionSeconds, 0.0);
        // After the last seek the player stands at 0, yet the result must be 42 + 10 = 52. A step
        // taken from the player's own position would give 10.
        m_model->setPlayerCurrentTime(42);
        QTest::mouseClick(card->forwardButton(), Qt::LeftButton);
        QCOMPARE(m_players.last()->positionSeconds, 52.0);
    }

    // While the thumb is held the model's position updates leave it alone; the release seeks to
    // where it is held, and the updates move it again afterwards.
    void sliderHeldAndReleased()
    {
        makeView();
        PlayerCard *card = player();
        playThreeTracks();
        QSlider *slider = card->positionSlider();
        // The length reaches the model after the player has become ready, and the slider's range
        // depends on it, so it is awaited before the range is checked.
        QTRY_COMPARE(m_model->playerDuration(), 100.0);
        m_model->setPlayerCurrentTime(10);
        // The slider counts milliseconds: 100 s gives a maximum of 100000, and a position of 10 s
        // gives 10000.
        QCOMPARE(slider->maximum(), 100000);
        QCOMPARE(slider->value(), 10000);
        QCOMPARE(card->durationLabel()->text(), QStringLiteral("1:40"));

        // Pressing comes before moving, since a thumb moved without being held seeks at once, as
        // the keys at the end of this test do. 65000 ms reads as 1:05.
        slider->setSliderDown(true);
        slider->setSliderPosition(65000);
        QCOMPARE(card->elapsedLabel()->text(), QStringLiteral("1:05"));
        m_model->setPlayerCurrentTime(11);
        m_model->setPlayerCurrentTime(12);
        QCOMPARE(slider->value(), 65000);
        QCOMPARE(card->elapsedLabel()->text(), QStringLiteral("1:05"));
        // The fake player's position is not a number until its first seek, so this shows that
        // neither the drag nor the two updates reached the player.
        QVERIFY(std::isnan(m_players.last()->positionSeconds));  // not sought while held
        slider->setSliderDown(false);
        QCOMPARE(m_players.last()->positionSeconds, 65.0);

        m_model->setPlayerCurrentTime(70);
        QCOMPARE(slider->value(), 70000);
        QCOMPARE(card->elapsedLabel()->text(), QStringLiteral("1:10"));

        // Keys move the thumb without a drag, and seek at once.
        QTest::keyClick(slider, Qt::Key_PageUp);
        // From 70 s a page step adds 10 s, giving 80; the arrow key then takes off 1 s, giving 79.
        QCOMPARE(m_players.last()->positionSeconds, 80.0);
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(m_players.last()->positionSeconds, 79.0);
    }

    // Without a duration the range is never empty; the times read "0:00".
    void sliderWithoutDuration()
    {
        makeView();
        PlayerCard *card = player();
        // A maximum above zero leaves the thumb room to move even with nothing loaded.
        QCOMPARE(card->positionSlider()->maximum(), 10);
        QCOMPARE(card->elapsedLabel()->text(), QStringLiteral("0:00"));
        QCOMPARE(card->durationLabel()->text(), QStringLiteral("0:00"));
        card->positionSlider()->setSliderDown(true);
        card->positionSlider()->setSliderPosition(5);
        // The release would normally seek; with an empty queue it must pass without a player being
        // made.
        card->positionSlider()->setSliderDown(false);
        QCOMPARE(m_players.made.size(), 0);
    }

    // The transport buttons drive the queue player; play/pause names what it will do.
    void transportButtons()
    {
        makeView();
        PlayerCard *card = player();
        playThreeTracks();
        QVERIFY(m_model->isPlayerPlaying());
        QCOMPARE(card->playPauseButton()->text(), QStringLiteral("Pause"));
        QTest::mouseClick(card->playPauseButton(), Qt::LeftButton);
        QVERIFY(!m_model->isPlayerPlaying());
        QCOMPARE(card->playPauseButton()->text(), QStringLiteral("Play"));
        // The queue starts at index 1, so next leads to 2, the last of the three tracks, and
        // previous leads back to 1.
        QTest::mouseClick(card->nextButton(), Qt::LeftButton);
        QCOMPARE(m_model->playerQueueIndex(), 2);
        QTest::mouseClick(card->previousButton(), Qt::LeftButton);
        QCOMPARE(m_model->playerQueueIndex(), 1);
        QTest::mouseClick(card->stopButton(), Qt::LeftButton);
        // Stop also empties the queue, so the track text returns to its empty form.
        QCOMPARE(m_model->playerQueueCount(), 0);
        QCOMPARE(card->trackText()->text(), QStringLiteral("Track: —"));
    }

    // The texts of both cards per language: Russian takes the English drop and link hints.
    void texts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("player");  // prev, play, next, stop, load, drop hint, track text
        QTest::addColumn<QStringList>("media");   // video, placeholder, download, drop hint, link hint
        QTest::newRow("German") << "de" << QStringList{"Zurück",      "Abspielen",          "Weiter", "Stopp",
                                                       "Audio laden", "Audiodatei ablegen", "Spur: —"}
                                << QStringList{"Videodatei importieren", "URL einfügen (mp4, mp3…)", "Herunterladen",
                                               "Audio-/Videodatei ablegen", "YouTube: Download mit yt-dlp läuft…"};
        QTest::newRow("Russian") << "ru" << QStringList{"Пред.",           "Воспроизвести",   "След.",     "Стоп",
                                                        "Загрузить аудио", "Drop audio file", "Дорожка: —"}
                                 << QStringList{"Импортировать видео", "Вставьте URL (mp4, mp3…)", "Скачать",
                                                "Drop audio/video file", "YouTube: downloading with yt-dlp…"};
        QTest::newRow("Hungarian") << "hu" << QStringList{"Előző", "Lejátszás",       "Következő",
                                                          "Stop",  "Audio betöltése", "Engedd el az audio fájlt",
                                                          "Sáv: —"}
                                   << QStringList{"Videofájl importálása", "Illeszd be az URL-t (mp4, mp3…)",
                                                  "Letöltés", "Engedd el az audio/videó fájlt",
                                                  "YouTube: letöltés yt-dlp-vel folyamatban…"};
    }

    void texts()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, player);
        QFETCH(QStringList, media);
        makeView(language);
        // The fetched lists named player and media hide the methods of the same names, so this->
        // is needed to reach the cards.
        PlayerCard *playerCard = this->player();
        // The order must match the one noted beside the player column, because the lists are
        // compared item by item.
        const QStringList playerShown{playerCard->previousButton()->text(), playerCard->playPauseButton()->text(),
                                      playerCard->nextButton()->text(),     playerCard->stopButton()->text(),
                                      playerCard->loadButton()->text(),     playerCard->dropHint()->text(),
                                      playerCard->trackText()->text()};
        QCOMPARE(playerShown, player);
        // Kept out of the data table because this text is the same in all the languages tested.
        QCOMPARE(playerCard->importButton()->text(), QStringLiteral("Import"));
        MediaImportCard *mediaCard = this->media();
        const QStringList mediaShown{mediaCard->videoButton()->text(), mediaCard->linkField()->placeholderText(),
                                     mediaCard->downloadButton()->text(), mediaCard->dropHint()->text(),
                                     mediaCard->findChild<QLabel *>(QStringLiteral("mediaURLHintText"))->text()};
        QCOMPARE(mediaShown, media);

        // A change of language reaches both cards at once.
        m_model->setUiLanguage(AppLanguage::en);
        // Read from the same card pointers without rebuilding the view, so the existing widgets
        // themselves must have taken the new texts.
        QCOMPARE(playerCard->previousButton()->text(), QStringLiteral("Prev"));
        QCOMPARE(mediaCard->downloadButton()->text(), QStringLiteral("Download"));
    }
};

// A class with Q_OBJECT in a .cpp file needs its generated .moc included after the definition. The
// include stands outside the namespace because the generated code names the class in full.
PVX_WIDGETS_TEST_MAIN(TestMediaImportAndPlayerCards)

} // namespace tst_MediaImportAndPlayerCards

#include "tst_MediaImportAndPlayerCards.moc"

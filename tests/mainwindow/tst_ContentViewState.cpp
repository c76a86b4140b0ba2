/*
 * Checks the main window's state object against a live reader model and pipeline, with the audio
 * players and file dialogs replaced by scripted ones. A test drives the state with a call, a drop
 * or a posted notification, then reads the outcome from the model, from the list of players made
 * or from the stored settings. Work that the pipeline finishes later is awaited through the event
 * loop, so such tests poll or await a task before they compare. The card order lives in the shared
 * user defaults, which outlast a single test; its key is therefore cleared before each one. The
 * reader is created before the state that uses it, so the state is destroyed first.
 */
#include "common/NotificationCenter.h"
#include "common/Settings.h"
#include "common/UserDefaults.h"
#include "common/WindowOpener.h"
#include "localization/InterfaceLanguage.h"
#include "mainwindow/CardOrder.h"
#include "mainwindow/ContentViewState.h"
#include "platform/MediaSynth.h"
#include "reader/QueuePlayer.h"
#include "reader/ReaderIntake.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "support/AwaitTask.h"
#include "support/FakeAudioPlayback.h"
#include "support/ModelSignalLog.h"
#include "support/ScriptedDialogs.h"
#include "support/TestContentServices.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ContentViewState {

using pvx::CardType;
using pvx::ContentViewState;
using pvx::NotificationCenter;
using pvx::ReaderModel;
using pvx::ReaderPipeline;
using pvx::UserDefaults;

using OptionalText = std::optional<QString>;

namespace {

// Stands in for the window opener of the whole process from construction to destruction and keeps
// the identifiers it is asked for. Only one can be in place at a time, since a second would
// replace the first and its end would leave no opener set.
class RecordingOpener final : public pvx::WindowOpener
{
public:
    RecordingOpener() { WindowOpener::setInstance(this); }
    ~RecordingOpener() override { WindowOpener::setInstance(nullptr); }
    void openWindowNamed(const QString &identifier) override { opened.append(identifier); }
    QStringList opened;
};

// A model with its pipeline; the players are scripted, so nothing is played for real.
struct Reader
{
    // The order of these members matters: the pipeline is built from the model and the players'
    // factory, and the services from the pipeline. Destruction runs the other way round, so
    // nothing is left holding a reference to a member that is already gone.
    ReaderModel model{UserDefaults::shared()};
    pvx::test::FakeAudioPlaybackFactory players;
    ReaderPipeline pipeline{model, players.factory()};
    pvx::test::TestContentServices services{pipeline};
};

// Returns the raw bytes under the card order key, not the parsed order. This lets a test compare
// the exact stored text, and also tell "nothing was ever written" (empty) from "the default order
// was written", which the loader would show as the same list.
QByteArray storedOrder()
{
    return UserDefaults::shared().data(pvx::cardOrderKey);
}

// Media files for the drops, made once per run: a real tone, a real video with sound, and files of
// other kinds under the names a test gives them (a copy of one of the real files or plain bytes).
class DropFiles
{
public:
    // Writes the two master files that make() copies from. Producing real media is slow compared
    // with the rest, so the tests keep the object as a static local and its cost falls once on a
    // test function, not on each of its data rows.
    DropFiles()
    {
        pvx::MediaSynth::writeAudio(m_dir.filePath(QStringLiteral("tone.m4a")), pvx::MediaSynth::Tone{});
        pvx::MediaSynth::writeVideo(m_dir.filePath(QStringLiteral("clip.mp4")), 1, true);
    }

    // A file called `name`: the tone for audio names, the video for video names, text otherwise.
    QUrl make(const QString &name)
    {
        // Each call gets a folder of its own, "1", "2" and so on. The same name can then be asked
        // for twice: QFile::copy does not overwrite, so a second "clip.mp4" in one shared folder
        // would fail to be copied and would also collide with the master file.
        const QString folder = m_dir.filePath(QString::number(++m_made));
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + name;
        // Only the comparison is in lower case; the file keeps its name as given. "Tárgyalás.MOV"
        // is therefore found under "mov" and filled with the video, but still reaches the drop
        // code with its capitals.
        const QString suffix = QFileInfo(name).suffix().toLower();
        // The lists of the tested class decide the content, so a new extension there gets a real
        // media file here without further work. The suffix wmv is named separately: the media card
        // does not treat it as video, yet the file should still hold real media with a sound
        // track.
        if (ContentViewState::audioExts().contains(suffix))
            QFile::copy(m_dir.filePath(QStringLiteral("tone.m4a")), path);
        else if (ContentViewState::videoExts().contains(suffix) || suffix == u"wmv")
            QFile::copy(m_dir.filePath(QStringLiteral("clip.mp4")), path);
        else {
            // Any other suffix, or none, gets a few plain bytes. That is enough to show that a
            // drop is routed by its extension and not by what the file contains.
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write("%PDF-1.4 not much of a document");
        }
        return QUrl::fromLocalFile(path);
    }
    // A path in the folder where nothing is.
    QUrl missing(const QString &name) const
    {
        // The folder "gone" is never created, and make() uses numbered folders only, so a copy
        // from this path must fail. The name still ends in the one given, which lets a test look
        // for it in the error message.
        return QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("gone/") + name));
    }

private:
    QTemporaryDir m_dir;
    int m_made = 0;
};

// Builds the data of a drag. An empty list or text is left out instead of being set as an empty
// value, so the drag then does not offer that kind of data at all, as with a real drag of text
// only. The caller owns the result.
std::unique_ptr<QMimeData> mimeWith(const QList<QUrl> &urls, const QString &text = {})
{
    auto data = std::make_unique<QMimeData>();
    if (!urls.isEmpty())
        data->setUrls(urls);
    if (!text.isEmpty())
        data->setText(text);
    return data;
}

// A queue of three real files playing its second one on a scripted player.
QList<QUrl> playThreeTracks(Reader &reader, QTemporaryDir &dir)
{
    // The names are Hungarian ordinals out of alphabetical order, and the list keeps the order of
    // the loop. A test can so compare it directly with the queue in the model.
    QList<QUrl> urls;
    for (const char *name : {"elso.m4a", "masodik.m4a", "harmadik.m4a"}) {
        // The files exist on disk but hold no real audio. That suffices because a scripted player
        // never decodes them; the folder belongs to the caller and has to stay alive while the
        // queue is in use.
        QFile file(dir.filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::WriteOnly))
            file.write("audio");
        urls << QUrl::fromLocalFile(file.fileName());
    }
    // Index 1 starts in the middle of the queue, so there is a track on either side, and a later
    // start at row 2 can be told from this one by its address.
    reader.pipeline.player().playQueue(urls, 1, QStringLiteral("masodik.m4a"));
    // The scripted player does not become ready by itself. The value 100 is the length that the
    // seek row "forward past the end" (95 + 10 = 105) goes beyond.
    if (reader.players.last())
        reader.players.last()->becomeReady(100);
    return urls;
}

}  // namespace

// The test cases for the window state, grouped by card: card order, file name, player, drops, link
// field and video panel. A function ending in _data fills the table for the function of the same
// name, which Qt Test then runs once per row with a fresh reader and state.
class TestContentViewState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and before every data row. Without it an order
    // stored by one row would be read by the state of the next, and the checks that storedOrder()
    // is empty would fail.
    void init() { UserDefaults::shared().remove(pvx::cardOrderKey); }

    // The order starts as stored when the state is made; later writes by others are not followed.
    void orderIsReadOnceAtCreation()
    {
        // The setting has to be written before the state is constructed, as the constructor is the
        // only moment at which it is read.
        UserDefaults::shared().setData(pvx::cardOrderKey, "[\"scanner\"]");
        Reader reader;
        ContentViewState state(reader.services.services());
        QCOMPARE(state.cardOrder().first(), CardType::scanner);
        // The stored list names one card, yet all nine are present: the named card goes first and
        // the loader adds those the list lacks. A setting that knows only some of the cards
        // therefore never hides the others.
        QCOMPARE(state.cardOrder().size(), 9);
        UserDefaults::shared().setData(pvx::cardOrderKey, "[\"deadlines\"]");
        QCOMPARE(state.cardOrder().first(), CardType::scanner);
    }

    void moveAndResetAreStoredAtOnce()
    {
        Reader reader;
        ContentViewState state(reader.services.services());
        QSignalSpy changed(&state, &ContentViewState::cardOrderChanged);

        // The target is counted in the order before the move. With pipeline, mediaImport,
        // mediokonverzio, player at the start, moving row 0 to 3 puts pipeline before player, so
        // it ends at row 2 and not at row 3.
        state.moveCards({0}, 3);
        QCOMPARE(changed.count(), 1);
        // The comparison is on the exact bytes: a compact JSON array of the card names in order. A
        // change of a name or of the spacing would show here, although the loader might still read
        // it.
        QCOMPARE(storedOrder(),
                 QByteArray("[\"mediaImport\",\"mediokonverzio\",\"pipeline\",\"player\",\"dictaphone\","
                            "\"proposal\",\"corpusIuris\",\"scanner\",\"deadlines\"]"));

        state.resetCardOrder();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(state.cardOrder(), pvx::allCases<CardType>());
        // Read back through the loader instead of as raw bytes, so the test does not fix how the
        // reset stores the default, only that a later start finds it.
        QCOMPARE(pvx::loadCardOrder(UserDefaults::shared()), pvx::allCases<CardType>());

        // The default order again: nothing changes and nothing is written.
        QSignalSpy writes(&UserDefaults::shared(), &UserDefaults::changed);
        state.resetCardOrder();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(writes.count(), 0);
    }

    // The arrange sheet's list: a dragged card is one moved row, the reset the rows that moved, a
    // new interface language the titles.
    void cardOrderModelFollowsTheOrder()
    {
        Reader reader;
        // A fixed language makes the titles below independent of the language the test machine or
        // an earlier test would give.
        reader.services.language().setLanguage(pvx::AppLanguage::hu);
        ContentViewState state(reader.services.services());
        pvx::CardOrderModel &model = state.cardOrderModel();
        // The tester listens to the model for the whole test and checks that its signals agree
        // with its rows and data. A move announced wrongly fails the test even where the
        // comparisons below would pass.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.items(), pvx::allCases<CardType>());
        // The role CardTypeRole gives the card's name as it is stored, which does not change with
        // the language; the default role gives the title in the current interface language.
        QCOMPARE(model.index(5).data(pvx::CardOrderModel::CardTypeRole).toString(), QStringLiteral("proposal"));
        QCOMPARE(model.index(5).data().toString(), pvx::title(CardType::proposal, pvx::AppLanguage::hu));
        // The log is attached once the initial content has been checked. Each take() hands out
        // what was announced since the last one, so the expected lists below hold only the newest
        // step.
        pvx::test::ModelSignalLog log(model);

        state.moveCards({0}, 3);
        QCOMPARE(log.take(), QStringList{"moved 0-0 to 3"});
        QCOMPARE(model.items(), state.cardOrder());
        // Row 7 is scanner here, as the first move touched rows 0 to 2 only. Going upwards, the
        // target 1 is also the final row, because removing the card does not shift the rows above
        // it.
        state.moveCards({7}, 1);
        QCOMPARE(log.take(), QStringList{"moved 7-7 to 1"});
        QCOMPARE(model.items(), state.cardOrder());

        // A new language changes titles but no positions, so the model must announce changed data
        // for all nine rows, 0 to 8, and no move or reset that would make the view lose its place.
        reader.services.language().setLanguage(pvx::AppLanguage::de);
        QCOMPARE(log.take(), QStringList{"changed 0-8"});
        QCOMPARE(model.index(0).data().toString(), pvx::title(state.cardOrder().first(), pvx::AppLanguage::de));

        state.resetCardOrder();
        // Only the fact of an announcement is required, not its form, as the reset has two earlier
        // moves to undo and could do so in more than one way. The final content is checked
        // exactly.
        QVERIFY(!log.take().isEmpty());
        QCOMPARE(model.items(), pvx::allCases<CardType>());
    }

    // A drag in the arrange list, as the list view asks it (moveRow) or as a drop of the model's own
    // drag data: only the moved row is announced, and the order reaches the window state and the
    // stored setting at once. A move onto itself, foreign data and a copy change nothing.
    void cardOrderModelMovesTheCards_data()
    {
        // The route says how the move is asked for: by moveRow, by a drop, by a drop with the copy
        // action, or by a drop of foreign data. The column "stored" holds only the first four card
        // names after the move, enough to show where the card went and what moved up.
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<QStringList>("stored");
        // Used for both list columns of the rows that must change nothing: no announcement and no
        // stored order.
        const QStringList untouched;
        QTest::newRow("moveRow down") << "moveRow" << 0 << 3 << true << QStringList{"moved 0-0 to 3"}
                                      << QStringList{"mediaImport", "mediokonverzio", "pipeline", "player"};
        QTest::newRow("moveRow up") << "moveRow" << 8 << 0 << true << QStringList{"moved 8-8 to 0"}
                                    << QStringList{"deadlines", "pipeline", "mediaImport", "mediokonverzio"};
        // Target 9 equals the number of rows and means "behind the last one". The card mediaImport
        // leaves row 1 and mediokonverzio moves up into its place.
        QTest::newRow("moveRow to the end") << "moveRow" << 1 << 9 << true << QStringList{"moved 1-1 to 9"}
                                            << QStringList{"pipeline", "mediokonverzio", "player", "dictaphone"};
        QTest::newRow("moveRow onto itself") << "moveRow" << 4 << 4 << false << untouched << untouched;
        // Targets are rows before the move, so 5 means "before row 5", which is where row 4
        // already stands. Qt's beginMoveRows refuses both 4 and 5 as targets for row 4; such a
        // request has to be turned down before it gets that far.
        QTest::newRow("moveRow behind itself") << "moveRow" << 4 << 5 << false << untouched << untouched;
        // The valid rows are 0 to 8, so 9 is allowed as a target but not as a source.
        QTest::newRow("moveRow out of range") << "moveRow" << 9 << 0 << false << untouched << untouched;
        // Row 6 is corpusIuris. Dropped before row 2 it comes to stand between mediaImport and
        // mediokonverzio, with the same target rule as for moveRow.
        QTest::newRow("drop before a row") << "drop" << 6 << 2 << true << QStringList{"moved 6-6 to 2"}
                                           << QStringList{"pipeline", "mediaImport", "corpusIuris", "mediokonverzio"};
        // Qt passes row -1 when a drop lands on the empty area of the list and not between two
        // rows. The model takes this as the end, so the announced target is 9.
        QTest::newRow("drop past the rows") << "drop" << 0 << -1 << true << QStringList{"moved 0-0 to 9"}
                                            << QStringList{"mediaImport", "mediokonverzio", "player", "dictaphone"};
        QTest::newRow("drop as a copy") << "copy" << 6 << 2 << false << untouched << untouched;
        QTest::newRow("drop of other data") << "foreign" << 6 << 2 << false << untouched << untouched;
    }

    void cardOrderModelMovesTheCards()
    {
        QFETCH(QString, route);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, moves);
        QFETCH(QStringList, announced);
        QFETCH(QStringList, stored);
        Reader reader;
        ContentViewState state(reader.services.services());
        pvx::CardOrderModel &model = state.cardOrderModel();
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Cards can be dragged, but only the root of the list accepts a drop. A drag then always
        // lands between cards or past them, never on a card, where it would have no meaning for an
        // order.
        QVERIFY(model.flags(model.index(0)).testFlag(Qt::ItemIsDragEnabled));
        QVERIFY(!model.flags(model.index(0)).testFlag(Qt::ItemIsDropEnabled));
        QVERIFY(model.flags(QModelIndex()).testFlag(Qt::ItemIsDropEnabled));
        QCOMPARE(model.supportedDropActions(), Qt::MoveAction);
        pvx::test::ModelSignalLog log(model);
        QSignalSpy changed(&state, &ContentViewState::cardOrderChanged);

        bool done = false;
        if (route == QLatin1String("moveRow")) {
            done = model.moveRow(QModelIndex(), from, QModelIndex(), to);
        } else {
            // QAbstractItemModel::mimeData returns a new object that the caller has to delete,
            // hence the owning pointer. The data is made by the model itself, so it carries
            // whatever the model needs to recognise its own drag.
            std::unique_ptr<QMimeData> data(model.mimeData({model.index(from)}));
            QVERIFY(data);
            // The foreign text "6" is the same number as the dragged row. It shows that the model
            // goes by the format of its own data and does not read a row number out of any text
            // dropped on it.
            if (route == QLatin1String("foreign")) {
                data = std::make_unique<QMimeData>();
                data->setText(QStringLiteral("6"));
            }
            const Qt::DropAction action = route == QLatin1String("copy") ? Qt::CopyAction : Qt::MoveAction;
            done = model.dropMimeData(data.get(), action, to, 0, QModelIndex());
        }

        QCOMPARE(done, moves);
        QCOMPARE(log.take(), announced);
        // One move gives exactly one signal. A refused move gives none, so nobody redraws or
        // stores for nothing.
        QCOMPARE(changed.count(), moves ? 1 : 0);
        QCOMPARE(model.items(), state.cardOrder());
        if (moves) {
            QCOMPARE(pvx::loadCardOrder(UserDefaults::shared()), state.cardOrder());
            QStringList head;
            // The names are read through the model, so this checks what the list view would show,
            // while the comparison above covers the stored setting.
            for (int row = 0; row < stored.size(); ++row)
                head << model.index(row).data(pvx::CardOrderModel::CardTypeRole).toString();
            QCOMPARE(head, stored);
        } else {
            QCOMPARE(state.cardOrder(), pvx::allCases<CardType>());
            // Empty bytes prove that a refused move did not even write the unchanged default,
            // since init() had removed the key.
            QVERIFY(storedOrder().isEmpty());
        }
    }

    void selectedFileName_data()
    {
        // The expected value is optional because "nothing selected" has to come back as no value
        // and not as an empty name.
        QTest::addColumn<QString>("audio");
        QTest::addColumn<QString>("document");
        QTest::addColumn<OptionalText>("expected");
        QTest::newRow("nothing selected") << QString() << QString() << OptionalText();
        QTest::newRow("document only") << QString() << QStringLiteral("/tmp/docs/Keresetlevél.docx")
                                       << OptionalText(QStringLiteral("Keresetlevél.docx"));
        QTest::newRow("audio only") << QStringLiteral("/tmp/audio/tárgyalás 1.m4a") << QString()
                                    << OptionalText(QStringLiteral("tárgyalás 1.m4a"));
        QTest::newRow("audio before document")
            << QStringLiteral("/tmp/audio/tárgyalás 1.m4a") << QStringLiteral("/tmp/docs/Keresetlevél.docx")
            << OptionalText(QStringLiteral("tárgyalás 1.m4a"));
    }

    void selectedFileName()
    {
        QFETCH(QString, audio);
        QFETCH(QString, document);
        QFETCH(OptionalText, expected);
        Reader reader;
        if (!audio.isEmpty())
            reader.model.setSelectedAudioURL(QUrl::fromLocalFile(audio));
        if (!document.isEmpty())
            reader.model.setSelectedDocumentURL(QUrl::fromLocalFile(document));
        // The state is made after the selection and so has missed the model's change signals. The
        // right name shows that it takes the file from the model and not only from changes it has
        // heard of.
        ContentViewState state(reader.services.services());
        QCOMPARE(state.selectedFileName(), expected);
    }

    // The menu's command opens the cross-reference window by its identifier and stores no mode.
    void openWindowNotificationOpensTheCrossReferenceWindow()
    {
        // Declared outside the inner block so that it outlives the state. The second post can then
        // show that the destroyed state no longer listens, and not merely that no opener was there
        // to record it.
        RecordingOpener opener;
        Reader reader;
        {
            ContentViewState state(reader.services.services());
            NotificationCenter::shared().post(NotificationCenter::openUCCWindow);
            QCOMPARE(opener.opened, QStringList{QStringLiteral("ucc-crossref")});
            QVERIFY(!UserDefaults::shared().contains(QStringLiteral("ucc_launch_direction")));
        }
        // Once the window's state is gone nothing answers.
        NotificationCenter::shared().post(NotificationCenter::openUCCWindow);
        // Still the single entry from before: the state's subscription ended with the state.
        QCOMPARE(opener.opened.size(), 1);
    }

    // The player's open panel: one file plays alone, several play as one queue in the panel's
    // order, cancelling changes nothing. The panel runs after the asking click has returned.
    void playerOpenPanel_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::newRow("one file") << QStringList{QStringLiteral("egy.m4a")};
        QTest::newRow("several files") << QStringList{QStringLiteral("harom.mp3"), QStringLiteral("egy.m4a"),
                                                      QStringLiteral("ketto.wav")};
        QTest::newRow("cancelled") << QStringList();
    }

    void playerOpenPanel()
    {
        QFETCH(QStringList, chosen);
        QTemporaryDir sources;
        QStringList paths;
        // The panel's answer must name files that exist, because the player card copies them
        // before it plays. For the cancelled row the loop does not run and the answer below is an
        // empty list.
        for (const QString &name : chosen) {
            QFile file(sources.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not really audio");
            paths << file.fileName();
        }
        pvx::test::ScriptedDialogs dialogs;
        // The answer is queued before the panel is asked for; the scripted dialogs take it when
        // the request arrives.
        dialogs.openAnswers.enqueue(paths);
        Reader reader;
        ContentViewState state(reader.services.services());

        state.chooseAudioFilesForPlayer();
        // Checked straight after the call, before the event loop has run: no panel may be open
        // yet. The next line lets the loop run until the request appears.
        QVERIFY(dialogs.openRequests.isEmpty());
        QTRY_COMPARE(dialogs.openRequests.size(), 1);
        const pvx::Dialogs::OpenRequest &request = dialogs.openRequests.first();
        QCOMPARE(request.title, QStringLiteral("Hangfájlok betöltése a lejátszóba"));
        QVERIFY(request.multiple);
        QVERIFY(!request.directoriesOnly);
        QVERIFY(request.nameFilters.first().contains(QStringLiteral("*.m4a")));

        if (chosen.isEmpty()) {
            // Nothing signals that a cancelled panel is done with, so a short wait gives a wrong
            // start the time to show itself.
            QTest::qWait(50);
            QVERIFY(reader.pipeline.player().playerQueueTitles().isEmpty());
            QVERIFY(reader.model.selectedAudioURL().isEmpty());
            QCOMPARE(reader.players.made.size(), 0);
            return;
        }
        // The chosen order harom, egy, ketto is not alphabetical, so a queue that sorted its files
        // would fail here.
        QTRY_COMPARE(reader.pipeline.player().playerQueueTitles(), chosen);
        // The player works on copies, never on the chosen files themselves.
        QCOMPARE(reader.model.selectedAudioURL().fileName(), chosen.first());
        QVERIFY(!reader.model.selectedAudioURL().toLocalFile().startsWith(sources.path()));
        QVERIFY(reader.players.last());
        QCOMPARE(reader.players.last()->url, reader.model.selectedAudioURL());
    }

    // --- Player card ----------------------------------------------------------------------------

    void playerTrackText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        // The index counts from 0 and the text from 1, so index 1 of 3 reads "2/3". With a count
        // of 0 there is no track to number and a dash stands in its place.
        QTest::newRow("empty queue, English") << "en" << 0 << 0 << QStringLiteral("Track: —");
        QTest::newRow("empty queue, Hungarian") << "hu" << 0 << 0 << QStringLiteral("Sáv: —");
        QTest::newRow("second of three") << "en" << 1 << 3 << QStringLiteral("Track: 2/3");
        QTest::newRow("German") << "de" << 1 << 3 << QStringLiteral("Spur: 2/3");
        QTest::newRow("Polish") << "pl" << 0 << 5 << QStringLiteral("Ścieżka: 1/5");
        QTest::newRow("Russian empty") << "ru" << 0 << 0 << QStringLiteral("Дорожка: —");
        QTest::newRow("Russian") << "ru" << 2 << 3 << QStringLiteral("Дорожка: 3/3");
        // A language without a text of its own falls back to the English word; the numbers are
        // formed as elsewhere, index 4 of 12 giving "5/12".
        QTest::newRow("French takes English") << "fr" << 4 << 12 << QStringLiteral("Track: 5/12");
    }

    void playerTrackText()
    {
        QFETCH(QString, language);
        QFETCH(int, index);
        QFETCH(int, count);
        Reader reader;
        // The result of fromCode is dereferenced without a check, so each code in the table has to
        // be one that AppLanguage knows.
        reader.model.setUiLanguage(*pvx::AppLanguage::fromCode(language));
        reader.model.setPlayerQueueCount(count);
        reader.model.setPlayerQueueIndex(index);
        ContentViewState state(reader.services.services());
        QTEST(state.playerTrackText(), "expected");
    }

    void formatPlaybackTime_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0:00");
        QTest::newRow("negative") << -3.0 << QStringLiteral("0:00");
        // Infinite and not-a-number values cannot be turned into whole minutes and seconds, and a
        // player may report them before it knows a length. They read as zero, like a negative
        // time.
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QStringLiteral("0:00");
        QTest::newRow("minus infinite") << -std::numeric_limits<double>::infinity() << QStringLiteral("0:00");
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("0:00");
        // Fractions are cut off, not rounded: 59.99 stays at 0:59, so the display never runs ahead
        // of the sound.
        QTest::newRow("rounded down") << 59.99 << QStringLiteral("0:59");
        QTest::newRow("one minute") << 60.0 << QStringLiteral("1:00");
        // There is no hour field, the minutes just go on: 3725.9 is cut to 3725 = 62 × 60 + 5,
        // shown as 62:05 with the seconds padded to two digits.
        QTest::newRow("minutes past the hour") << 3725.9 << QStringLiteral("62:05");
    }

    void formatPlaybackTime()
    {
        QFETCH(double, seconds);
        QTEST(ContentViewState::formatPlaybackTime(seconds), "expected");
    }

    void playerSliderUpper()
    {
        // The upper end is never 0, because a slider from 0 to 0 would have no range to place its
        // handle in. Unusable lengths, negative or not a number, get the same small value; a real
        // length passes unchanged.
        QCOMPARE(ContentViewState::playerSliderUpper(0), 0.01);
        QCOMPARE(ContentViewState::playerSliderUpper(-5), 0.01);
        QCOMPARE(ContentViewState::playerSliderUpper(std::numeric_limits<double>::quiet_NaN()), 0.01);
        QCOMPARE(ContentViewState::playerSliderUpper(3725.9), 3725.9);
    }

    // The track list opens only over a queue; a row plays the queue again from that row, titled by
    // its file, and closes the list; a row outside the queue only closes it.
    void trackPickerRows()
    {
        QTemporaryDir dir;
        Reader reader;
        ContentViewState state(reader.services.services());
        // No queue has been loaded yet, so the request is dropped and the list stays closed.
        state.openTrackPicker();
        QVERIFY(!state.showTrackPicker());

        const QList<QUrl> urls = playThreeTracks(reader, dir);
        // Each start of a track makes a new player, so the length of this list counts the starts.
        // The steps below rely on it: 1 after loading, then 2, then 3.
        QCOMPARE(reader.players.made.size(), 1);
        state.openTrackPicker();
        QVERIFY(state.showTrackPicker());

        state.selectPlayerTrack(2);
        QVERIFY(!state.showTrackPicker());
        QCOMPARE(reader.players.made.size(), 2);
        QCOMPARE(reader.players.last()->url, urls.at(2));
        QCOMPARE(reader.model.playerQueueIndex(), 2);
        // Picking a row starts at another index but must leave the queue itself whole, or the
        // tracks before the chosen one would be lost from the list.
        QCOMPARE(reader.model.playerQueueURLs(), urls);
        QVERIFY(reader.model.statusLine().contains(QStringLiteral("harmadik.m4a")));

        // The current row starts its track again.
        state.openTrackPicker();
        state.selectPlayerTrack(2);
        QCOMPARE(reader.players.made.size(), 3);
        QCOMPARE(reader.players.last()->url, urls.at(2));

        // The queue has rows 0 to 2; 3 is the first behind it and -1 what a view gives for no row.
        // The number of starts stays at 3 for both.
        for (int row : {3, -1}) {
            state.openTrackPicker();
            state.selectPlayerTrack(row);
            QVERIFY(!state.showTrackPicker());
            QCOMPARE(reader.players.made.size(), 3);
        }
    }

    // The ten-second jumps from the shown position: never below 0, past the end left to the player.
    void seekBy_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("expected");
        // 4 - 10 = -6 is raised to 0 before it reaches the player.
        QTest::newRow("back from 4 s stops at 0") << 4.0 << -10.0 << 0.0;
        QTest::newRow("back from 30 s") << 30.0 << -10.0 << 20.0;
        QTest::newRow("forward") << 30.0 << 10.0 << 40.0;
        // 95 + 10 = 105 is passed on as it is. The upper end is the player's business, so the
        // state needs no length to make the jump.
        QTest::newRow("forward past the end") << 95.0 << 10.0 << 105.0;
    }

    void seekBy()
    {
        QFETCH(double, position);
        QFETCH(double, offset);
        QTemporaryDir dir;
        Reader reader;
        ContentViewState state(reader.services.services());
        playThreeTracks(reader, dir);
        // The jump is counted from the time the model shows, not from a position asked of the
        // player. Setting it here alone is enough to move the base of the jump.
        reader.model.setPlayerCurrentTime(position);
        state.seekPlayerBy(offset);
        QTEST(reader.players.last()->positionSeconds, "expected");
    }

    // Without a player the jumps and the slider's release do nothing.
    void seeksWithoutPlayer()
    {
        Reader reader;
        ContentViewState state(reader.services.services());
        reader.model.setPlayerCurrentTime(12);
        state.seekPlayerBy(10);
        state.seekPlayerTo(30);
        QCOMPARE(reader.players.made.size(), 0);
        // The shown time stays at 12 too: without a player neither call may write a position into
        // the model that no sound would match.
        QCOMPARE(reader.model.playerCurrentTime(), 12.0);
    }

    // --- Drops ----------------------------------------------------------------------------------

    // Only a drag whose first item is a local file carries a file; its extension arrives lowercased.
    void droppedFile_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("extension");  // empty: refused
        const QUrl first = QUrl::fromLocalFile(QStringLiteral("/tmp/Tárgyalás.MOV"));
        const QUrl second = QUrl::fromLocalFile(QStringLiteral("/tmp/second.mp3"));
        QTest::newRow("one file") << QList<QUrl>{first} << QString() << "mov";
        QTest::newRow("several files: the first") << QList<QUrl>{first, second} << QString() << "mov";
        // A file without an extension is accepted and handed over with an empty one. Only the dash
        // marks a drag that is refused, so the two cases must not be confused when a row is added.
        QTest::newRow("file without extension")
            << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/hangjegyzet"))} << QString() << "";
        QTest::newRow("web address") << QList<QUrl>{QUrl(QStringLiteral("https://www.youtube.com/watch?v=abc"))}
                                     << QString() << "-";
        // Only the first item counts. The local file behind the web address is not searched for,
        // and the whole drag is refused.
        QTest::newRow("web address before a file")
            << QList<QUrl>{QUrl(QStringLiteral("https://example.com/a.mp3")), second} << QString() << "-";
        // A path given as text is no file, even though it looks like one; only the list of
        // addresses is consulted.
        QTest::newRow("text") << QList<QUrl>{} << QStringLiteral("/tmp/talk.mp3") << "-";
    }

    void droppedFile()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QFETCH(QString, extension);
        const auto data = mimeWith(urls, text);
        QStringList handed;
        QList<QUrl> handedUrls;
        // The callback runs inside this call, which is why the results can be compared right after
        // it without waiting. A false result means that it was not called at all.
        const bool loaded = ContentViewState::loadDroppedFileURL(data.get(), [&](const QString &ext, const QUrl &url) {
            handed << ext;
            handedUrls << url;
        });
        if (extension == u"-") {
            QVERIFY(!loaded);
            QVERIFY(handed.isEmpty());
            return;
        }
        QVERIFY(loaded);
        QCOMPARE(handed, QStringList{extension});
        QCOMPARE(handedUrls, QList<QUrl>{urls.first()});
    }

    // Where a dropped file goes, per card: the media card sends video extensions to the video import
    // and every other file to the audio import; the player takes audio extensions only.
    void dropRouting_data()
    {
        QTest::addColumn<bool>("player");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("route");  // video, audio or ignored
        QTest::newRow("media: mp4") << false << "clip.mp4"
                                    << "video";
        QTest::newRow("media: MOV in capitals") << false << "Tárgyalás.MOV"
                                                << "video";
        QTest::newRow("media: webm") << false << "clip.webm"
                                     << "video";
        // The extension wmv is missing from the video list, so the file takes the route of
        // everything unknown, although DropFiles puts a real video in it.
        QTest::newRow("media: wmv goes to audio") << false << "clip.wmv"
                                                  << "audio";
        // The audio import copies what it is given and does not refuse a file for its kind: the
        // document ends up selected under its own name and without an error.
        QTest::newRow("media: pdf goes to audio") << false << "brief.pdf"
                                                  << "audio";
        QTest::newRow("media: mp3") << false << "hang.mp3"
                                    << "audio";
        QTest::newRow("player: MP3 in capitals") << true << "HANG.MP3"
                                                 << "audio";
        QTest::newRow("player: flac") << true << "hang.flac"
                                      << "audio";
        QTest::newRow("player: mp4 ignored") << true << "clip.mp4"
                                             << "ignored";
        QTest::newRow("player: pdf ignored") << true << "brief.pdf"
                                             << "ignored";
    }

    void dropRouting()
    {
        QFETCH(bool, player);
        QFETCH(QString, name);
        QFETCH(QString, route);
        // Static, so that all rows share the two master files and only the first row waits for
        // them to be made.
        static DropFiles files;
        const QUrl url = files.make(name);
        Reader reader;
        ContentViewState state(reader.services.services());
        QList<ReaderModel::WorkStage> stages;
        QStringList statuses;
        // Both records are connected before the drop. The extraction text is shown only while the
        // work runs and may have been replaced by the time the audio is selected, so reading the
        // status line afterwards would miss it.
        connect(&reader.model, &ReaderModel::stageChanged, &state, [&] { stages << reader.model.stage(); });
        connect(&reader.model, &ReaderModel::statusLineChanged, &state, [&] { statuses << reader.model.statusLine(); });

        const auto data = mimeWith({url});
        const bool loaded =
            ContentViewState::loadDroppedFileURL(data.get(), [&](const QString &ext, const QUrl &dropped) {
                if (player)
                    state.takePlayerDrop(ext, dropped);
                else
                    state.importDroppedMedia(ext, dropped);
            });
        QVERIFY(loaded);

        // An ignored drop leaves no trace to wait for. After a short pause not a single stage
        // change may have been seen, which also rules out an import that began and was given up.
        if (route == u"ignored") {
            QTest::qWait(100);
            QVERIFY(stages.isEmpty());
            QVERIFY(reader.model.selectedAudioURL().isEmpty());
            QCOMPARE(reader.players.made.size(), 0);
            return;
        }
        // Both routes end with an audio file selected in the model, so this serves as the sign of
        // completion. The long limit allows for extracting the sound from a real video.
        QTRY_VERIFY_WITH_TIMEOUT(!reader.model.selectedAudioURL().isEmpty(), 20000);
        QCOMPARE(reader.model.errorMessage(), QString());
        const QString selected = reader.model.selectedAudioURL().toLocalFile();
        if (route == u"video") {
            // The video's sound, extracted: the extraction text showed while it worked.
            QVERIFY(statuses.contains(QStringLiteral("Audio kinyerése…")));
            // Extracted sound is a new m4a file outside the folder for imported audio. A copied
            // file, in the other branch, lies inside that folder and keeps its name, capitals
            // included, as in HANG.MP3. This tells the two routes apart by their result.
            QCOMPARE(QFileInfo(selected).suffix(), QStringLiteral("m4a"));
            QVERIFY(!selected.contains(pvx::ReaderIntake::audioFolderName));
        } else {
            QVERIFY(!statuses.contains(QStringLiteral("Audio kinyerése…")));
            QCOMPARE(QFileInfo(selected).fileName(), name);
            QVERIFY(selected.contains(pvx::ReaderIntake::audioFolderName));
        }
        if (player) {
            // The player plays the new copy, not the dropped file itself.
            QTRY_COMPARE(reader.players.made.size(), 1);
            QCOMPARE(reader.players.last()->url, reader.model.selectedAudioURL());
        } else {
            // The media card selects the file and leaves starting it to the user. The wait gives
            // an unwanted start the time to appear.
            QTest::qWait(50);
            QCOMPARE(reader.players.made.size(), 0);
        }
    }

    // A file dropped on the player that cannot be copied: the intake's error, and the audio that
    // was selected before does not start instead.
    void failedPlayerDropPlaysNothing()
    {
        static DropFiles files;
        const QUrl earlier = files.make(QStringLiteral("korabbi.m4a"));
        Reader reader;
        // An audio file is already selected when the drop fails. A drop that simply played "the
        // selected audio" after its import would now start this one, which is the mistake the test
        // is there to catch.
        reader.model.setSelectedAudioURL(earlier);
        ContentViewState state(reader.services.services());

        // The task's result tells whether the dropped file was played. Awaiting it runs the import
        // to its end, so the error message is in place for the checks below.
        const bool played = pvx::test::awaitTask(state.importDroppedAudio(files.missing(QStringLiteral("eltunt.mp3"))));

        QVERIFY(!played);
        QVERIFY(reader.model.errorMessage().startsWith(QStringLiteral("Import failed: ")));
        QVERIFY(reader.model.errorMessage().contains(QStringLiteral("eltunt.mp3")));
        QCOMPARE(reader.model.selectedAudioURL(), earlier);
        // The wait covers a start that might be triggered later than the task's own result.
        QTest::qWait(500);
        QCOMPARE(reader.players.made.size(), 0);
    }

    // A later audio import overtakes the drop: the dropped file is not played, and neither is the
    // later file, which that import selected for itself.
    void overtakenPlayerDropPlaysNothing()
    {
        static DropFiles files;
        Reader reader;
        ContentViewState state(reader.services.services());
        // The drop is started but not awaited, so it is still under way when the next import
        // begins. The task is kept to ask for its result later.
        auto dropping = state.importDroppedAudio(files.make(QStringLiteral("ejtett.m4a")));
        const QUrl later = files.make(QStringLiteral("kesobbi.m4a"));
        // The later import goes straight to the intake, past the player card, so nothing has asked
        // for its file to be played. It runs to its end before the drop's result is looked at.
        QVERIFY(pvx::test::awaitTask(reader.pipeline.intake().importAudio(later)));
        // The earlier drop reports that it played nothing: after its import it has to notice that
        // the selection is no longer its own file.
        QVERIFY(!pvx::test::awaitTask(std::move(dropping)));
        QCOMPARE(reader.model.selectedAudioURL().fileName(), QStringLiteral("kesobbi.m4a"));
        QCOMPARE(reader.players.made.size(), 0);
    }

    // --- Media link field -----------------------------------------------------------------------

    // The hint follows every change of the field, tested on the text as typed; the download button
    // needs more than white space.
    void linkField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("watch page") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ" << true << true;
        QTest::newRow("spaces around") << "   https://youtu.be/dQw4w9WgXcQ  " << true << true;
        QTest::newRow("social video") << "https://vimeo.com/123456" << true << true;
        // A direct link to a media file needs no video page, so the hint stays hidden while the
        // download is still possible.
        QTest::newRow("media file") << "https://example.com/hang.mp3" << false << true;
        // The button asks only for some text that is not white space, not for a complete address;
        // whether the address is usable is decided by the link import.
        QTest::newRow("half typed") << "https://www.youtu" << false << true;
        QTest::newRow("blank") << " \n\t " << false << false;
        QTest::newRow("empty") << "" << false << false;
    }

    void linkField()
    {
        QFETCH(QString, text);
        Reader reader;
        ContentViewState state(reader.services.services());
        // The field first holds a link that shows the hint. Rows expecting no hint then prove that
        // it was withdrawn, and not merely that it was never shown.
        state.setMediaURLInput(QStringLiteral("https://www.youtube.com/watch?v=first"));
        QVERIFY(state.mediaURLIsYouTube());
        state.setMediaURLInput(text);
        QTEST(state.mediaURLIsYouTube(), "hint");
        QTEST(state.canDownloadMediaURL(), "enabled");
    }

    // The download hands the field over as typed, then empties it and hides the hint at once; the
    // link import judges it (a text that is no address: "Invalid URL.").
    void downloadEmptiesTheField()
    {
        Reader reader;
        ContentViewState state(reader.services.services());
        state.setMediaURLInput(QStringLiteral("  nem egy cím  "));
        state.downloadMediaURL();
        // The field is already empty when the call returns, whereas the error arrives later from
        // the import and is polled for. The import must therefore work on a copy of the text taken
        // before the field was cleared.
        QCOMPARE(state.mediaURLInput(), QString());
        QVERIFY(!state.mediaURLIsYouTube());
        QTRY_COMPARE(reader.model.errorMessage(), QStringLiteral("Invalid URL."));

        state.setMediaURLInput(QStringLiteral("https://www.youtube.com/watch?v=abc"));
        QVERIFY(state.mediaURLIsYouTube());
        state.downloadMediaURL();
        QCOMPARE(state.mediaURLInput(), QString());
        QVERIFY(!state.mediaURLIsYouTube());
        // Without yt-dlp the video-page route fails with the install hint; the field stays empty.
        QTRY_VERIFY(reader.model.errorMessage() != QStringLiteral("Invalid URL."));
        QCOMPARE(state.mediaURLInput(), QString());
    }

    // The progress of a link download as the card shows it; a new stage starts without figures.
    void downloadProgress()
    {
        // A total of -1 means that the size is unknown. With nothing received either, there is
        // nothing to show and the text is empty.
        QCOMPARE(ContentViewState::downloadProgressText(0, -1), QString());
        // A megabyte is 1024 × 1024 bytes here: 1572864 / 1048576 = 1.5. A known total is added in
        // the same unit, 10485760 giving 10.0, and the unit is written once at the end.
        QCOMPARE(ContentViewState::downloadProgressText(1572864, -1), QStringLiteral("1.5 MB"));
        QCOMPARE(ContentViewState::downloadProgressText(1572864, 10485760), QStringLiteral("1.5 / 10.0 MB"));

        Reader reader;
        ContentViewState state(reader.services.services());
        reader.model.setStage(ReaderModel::WorkStage::importingAudio);
        // The signal is sent by the test itself, so the figures can be checked without any
        // network.
        Q_EMIT reader.model.mediaDownloadProgress(1024, 4096);
        QCOMPARE(state.mediaDownloadReceived(), 1024);
        QCOMPARE(state.mediaDownloadTotal(), 4096);
        Q_EMIT reader.model.mediaDownloadProgress(2048, -1);
        QCOMPARE(state.mediaDownloadTotal(), -1);
        // The change of stage clears the figures; otherwise the next download would open with the
        // 2048 bytes of the last one.
        reader.model.setStage(ReaderModel::WorkStage::idle);
        QCOMPARE(state.mediaDownloadReceived(), 0);
    }

    // The video button's panel: one video file, the six video extensions; confirming imports the
    // chosen file as a video, cancelling does nothing.
    void videoPanel()
    {
        static DropFiles files;
        pvx::test::ScriptedDialogs dialogs;
        Reader reader;
        ContentViewState state(reader.services.services());
        // No answer is queued, which counts as a cancelled panel. Unlike the player's panel this
        // one is asked for within the call, so the request can be checked at once.
        state.openVideoPanel();
        QCOMPARE(dialogs.openRequests.size(), 1);
        const pvx::Dialogs::OpenRequest &request = dialogs.openRequests.first();
        QVERIFY(!request.multiple);
        QVERIFY(!request.directoriesOnly);
        for (const char *ext : {"*.mp4", "*.mov", "*.m4v", "*.mkv", "*.avi", "*.webm"})
            QVERIFY2(request.nameFilters.join(QLatin1Char(' ')).contains(QLatin1String(ext)), ext);
        QTest::qWait(50);
        // Cancelling must leave the model idle; the wait before it gives a wrongly started import
        // the time to change the stage.
        QCOMPARE(reader.model.stage(), ReaderModel::WorkStage::idle);

        QStringList statuses;
        connect(&reader.model, &ReaderModel::statusLineChanged, &state, [&] { statuses << reader.model.statusLine(); });
        // The panel's second opening gets a real video under a webm name, so the extraction has
        // sound to work on.
        dialogs.openAnswers.enqueue({files.make(QStringLiteral("meghallgatas.webm")).toLocalFile()});
        state.openVideoPanel();
        QTRY_VERIFY_WITH_TIMEOUT(!reader.model.selectedAudioURL().isEmpty(), 20000);
        // The first status must already be the extraction text. This shows that the file went to
        // the video import and not through the audio import, which selects a copy without showing
        // it.
        QCOMPARE(statuses.first(), QStringLiteral("Audio kinyerése…"));
        QCOMPARE(reader.model.errorMessage(), QString());
    }
};

PVX_GUI_TEST_MAIN(TestContentViewState)

} // namespace tst_ContentViewState

#include "tst_ContentViewState.moc"

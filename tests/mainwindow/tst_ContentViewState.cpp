#include "common/NotificationCenter.h"
#include "common/UserDefaults.h"
#include "common/WindowOpener.h"
#include "mainwindow/CardOrder.h"
#include "mainwindow/ContentViewState.h"
#include "reader/QueuePlayer.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "support/FakeAudioPlayback.h"
#include "support/ScriptedDialogs.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using pvx::CardType;
using pvx::ContentViewState;
using pvx::NotificationCenter;
using pvx::ReaderModel;
using pvx::ReaderPipeline;
using pvx::UserDefaults;

using OptionalText = std::optional<QString>;
Q_DECLARE_METATYPE(OptionalText)

namespace {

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
    ReaderModel model;
    pvx::test::FakeAudioPlaybackFactory players;
    ReaderPipeline pipeline{model, players.factory()};
};

QByteArray storedOrder()
{
    return UserDefaults::shared().data(pvx::cardOrderKey);
}

}  // namespace

class TestContentViewState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { UserDefaults::shared().remove(pvx::cardOrderKey); }

    // The order starts as stored when the state is made; later writes by others are not followed.
    void orderIsReadOnceAtCreation()
    {
        UserDefaults::shared().setData(pvx::cardOrderKey, "[\"scanner\"]");
        Reader reader;
        ContentViewState state(reader.pipeline);
        QCOMPARE(state.cardOrder().first(), CardType::scanner);
        QCOMPARE(state.cardOrder().size(), 9);
        UserDefaults::shared().setData(pvx::cardOrderKey, "[\"deadlines\"]");
        QCOMPARE(state.cardOrder().first(), CardType::scanner);
    }

    void moveAndResetAreStoredAtOnce()
    {
        Reader reader;
        ContentViewState state(reader.pipeline);
        QSignalSpy changed(&state, &ContentViewState::cardOrderChanged);

        state.moveCards({0}, 3);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(storedOrder(),
                 QByteArray("[\"mediaImport\",\"mediokonverzio\",\"pipeline\",\"player\",\"dictaphone\","
                            "\"proposal\",\"corpusIuris\",\"scanner\",\"deadlines\"]"));

        state.resetCardOrder();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(state.cardOrder(), pvx::allCases<CardType>());
        QCOMPARE(pvx::loadCardOrder(), pvx::allCases<CardType>());

        // The default order again: nothing changes and nothing is written.
        QSignalSpy writes(&UserDefaults::shared(), &UserDefaults::changed);
        state.resetCardOrder();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(writes.count(), 0);
    }

    void selectedFileName_data()
    {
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
        ContentViewState state(reader.pipeline);
        QCOMPARE(state.selectedFileName(), expected);
    }

    // The menu's command opens the cross-reference window by its identifier and stores no mode.
    void openWindowNotificationOpensTheCrossReferenceWindow()
    {
        RecordingOpener opener;
        Reader reader;
        {
            ContentViewState state(reader.pipeline);
            NotificationCenter::shared().post(NotificationCenter::openUCCWindow);
            QCOMPARE(opener.opened, QStringList{QStringLiteral("ucc-crossref")});
            QVERIFY(!UserDefaults::shared().contains(QStringLiteral("ucc_launch_direction")));
        }
        // Once the window's state is gone nothing answers.
        NotificationCenter::shared().post(NotificationCenter::openUCCWindow);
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
        for (const QString &name : chosen) {
            QFile file(sources.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not really audio");
            paths << file.fileName();
        }
        pvx::test::ScriptedDialogs dialogs;
        dialogs.openAnswers.enqueue(paths);
        Reader reader;
        ContentViewState state(reader.pipeline);

        state.chooseAudioFilesForPlayer();
        QVERIFY(dialogs.openRequests.isEmpty());
        QTRY_COMPARE(dialogs.openRequests.size(), 1);
        const pvx::Dialogs::OpenRequest &request = dialogs.openRequests.first();
        QCOMPARE(request.title, QStringLiteral("Hangfájlok betöltése a lejátszóba"));
        QVERIFY(request.multiple);
        QVERIFY(!request.directoriesOnly);
        QVERIFY(request.nameFilters.first().contains(QStringLiteral("*.m4a")));

        if (chosen.isEmpty()) {
            QTest::qWait(50);
            QVERIFY(reader.pipeline.player().playerQueueTitles().isEmpty());
            QVERIFY(reader.model.selectedAudioURL().isEmpty());
            QCOMPARE(reader.players.made.size(), 0);
            return;
        }
        QTRY_COMPARE(reader.pipeline.player().playerQueueTitles(), chosen);
        // The player works on copies, never on the chosen files themselves.
        QCOMPARE(reader.model.selectedAudioURL().fileName(), chosen.first());
        QVERIFY(!reader.model.selectedAudioURL().toLocalFile().startsWith(sources.path()));
        QVERIFY(reader.players.last());
        QCOMPARE(reader.players.last()->url, reader.model.selectedAudioURL());
    }
};

QTEST_MAIN(TestContentViewState)
#include "tst_ContentViewState.moc"

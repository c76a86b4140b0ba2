#include "common/NotificationCenter.h"
#include "common/UserDefaults.h"
#include "common/WindowOpener.h"
#include "mainwindow/CardOrder.h"
#include "mainwindow/ContentViewState.h"
#include "reader/ReaderModel.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using pvx::CardType;
using pvx::ContentViewState;
using pvx::NotificationCenter;
using pvx::ReaderModel;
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
        ReaderModel model;
        ContentViewState state(model);
        QCOMPARE(state.cardOrder().first(), CardType::scanner);
        QCOMPARE(state.cardOrder().size(), 9);
        UserDefaults::shared().setData(pvx::cardOrderKey, "[\"deadlines\"]");
        QCOMPARE(state.cardOrder().first(), CardType::scanner);
    }

    void moveAndResetAreStoredAtOnce()
    {
        ReaderModel model;
        ContentViewState state(model);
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
        ReaderModel model;
        if (!audio.isEmpty())
            model.setSelectedAudioURL(QUrl::fromLocalFile(audio));
        if (!document.isEmpty())
            model.setSelectedDocumentURL(QUrl::fromLocalFile(document));
        ContentViewState state(model);
        QCOMPARE(state.selectedFileName(), expected);
    }

    // The menu's command opens the cross-reference window by its identifier and stores no mode.
    void openWindowNotificationOpensTheCrossReferenceWindow()
    {
        RecordingOpener opener;
        ReaderModel model;
        {
            ContentViewState state(model);
            NotificationCenter::shared().post(NotificationCenter::openUCCWindow);
            QCOMPARE(opener.opened, QStringList{QStringLiteral("ucc-crossref")});
            QVERIFY(!UserDefaults::shared().contains(QStringLiteral("ucc_launch_direction")));
        }
        // Once the window's state is gone nothing answers.
        NotificationCenter::shared().post(NotificationCenter::openUCCWindow);
        QCOMPARE(opener.opened.size(), 1);
    }
};

QTEST_MAIN(TestContentViewState)
#include "tst_ContentViewState.moc"

/*
 * Checks how durations are turned into text, how the card's state and the stored defaults keep
 * each other up to date, and what the list of recordings reports when rows come, change and go.
 * The first test is table-driven: Qt Test runs it once for each row its _data slot adds. The other
 * two build a settings file in a temporary folder, a ReaderModel on those defaults and the state
 * on both, in that order, since each is constructed from the ones before it.
 */
#include "common/UserDefaults.h"
#include "dictaphone/DictaphoneCardState.h"
#include "dictaphone/DictaphoneFormat.h"
#include "reader/ReaderModel.h"
#include "support/ModelSignalLog.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DictaphoneCardState {

using namespace pvx;

class tst_DictaphoneCardState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatTimeTable_data();
    void formatTimeTable();
    void storedValuesFollowTheDefaults();
    void recordingsList();
};

void tst_DictaphoneCardState::formatTimeTable_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("expected");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("0") << 0.0 << "0:00";
    // The fraction is cut, not rounded: 0.99 s is still second 0, and 59.999 s further down stays
    // 0:59 instead of becoming 1:00.
    QTest::newRow("0.99 truncates") << 0.99 << "0:00";
    QTest::newRow("9.5") << 9.5 << "0:09";
    QTest::newRow("59.999") << 59.999 << "0:59";
    QTest::newRow("75.9") << 75.9 << "1:15";
    QTest::newRow("600") << 600.0 << "10:00";
    // There is no hours field: 7384 s is 123 * 60 + 4, so the minutes simply grow past 59.
    QTest::newRow("minutes without bound") << 7384.0 << "123:04";
    QTest::newRow("negative") << -5.0 << "0:00";
    QTest::newRow("tiny negative") << -0.2 << "0:00";
    QTest::newRow("NaN") << nan << "0:00";
    QTest::newRow("infinity") << inf << "0:00";
    QTest::newRow("minus infinity") << -inf << "0:00";
    // Finite, yet far beyond what an integer type holds, so a check for NaN and infinity alone
    // would not cover it.
    QTest::newRow("1e300") << 1e300 << "0:00";
    QTest::newRow("a year") << 31536000.0 << "525600:00";
}

void tst_DictaphoneCardState::formatTimeTable()
{
    QFETCH(double, seconds);
    QFETCH(QString, expected);
    QCOMPARE(formatTime(seconds), expected);
}

void tst_DictaphoneCardState::storedValuesFollowTheDefaults()
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("d.conf")));
    // Written before the state exists, so the 2.5 read below can only come from what the state
    // picks up when it is constructed.
    defaults.setValue(QStringLiteral("dictaphoneInputGain"), 2.5);
    ReaderModel model(defaults);
    DictaphoneCardState state(model, defaults);
    QCOMPARE(state.inputGain(), 2.5);
    QVERIFY(!state.isCollapsed());
    QCOMPARE(&state.model(), &model);

    // The calibration sheet and the card's frame write the defaults; the state follows them.
    QSignalSpy gain(&state, &DictaphoneCardState::inputGainChanged);
    defaults.setValue(QStringLiteral("dictaphoneInputGain"), 0.5);
    QCOMPARE(state.inputGain(), 0.5);
    QCOMPARE(gain.size(), 1);
    defaults.setValue(QStringLiteral("cc_mac_dictaphone"), true);
    QVERIFY(state.isCollapsed());
    // And what the state is told lands in the defaults.
    state.setInputGain(1.75);
    QCOMPARE(defaults.number(QStringLiteral("dictaphoneInputGain")), 1.75);
    QCOMPARE(state.inputGain(), 1.75);
    state.setIsCollapsed(false);
    QVERIFY(!defaults.boolean(QStringLiteral("cc_mac_dictaphone"), true));
    // With the stored value gone the state returns to a gain of 1.0; it does not hold on to the
    // 1.75 it had last.
    defaults.remove(QStringLiteral("dictaphoneInputGain"));
    QCOMPARE(state.inputGain(), 1.0);

    // The initial values of the card.
    QCOMPARE(state.inputLevel(), -60.0f);
    QVERIFY(!state.selectedDevice());
    QVERIFY(state.playingID().isNull());
    QCOMPARE(state.recordings().rowCount(), 0);
}

void tst_DictaphoneCardState::recordingsList()
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("d.conf")));
    ReaderModel model(defaults);
    DictaphoneCardState state(model, defaults);
    DictaphoneRecordingListModel &list = state.recordings();
    // Attached before the first insertion, so that the log holds every change of the list from the
    // start.
    test::ModelSignalLog log(list);
    const auto make = [](const QString &name, double duration) {
        return DictaphoneRecording{QUuid::createUuid(), name, QUrl::fromLocalFile(QStringLiteral("/w/") + name),
                                   QDateTime::currentDateTimeUtc(), duration};
    };
    const DictaphoneRecording a = make(QStringLiteral("a"), 75.9);
    const DictaphoneRecording b = make(QStringLiteral("b"), 3);
    list.insertAtTop(a);
    list.insertAtTop(b);
    // Both insertions report row 0 because each new recording goes on top; afterwards b is row 0
    // and a is row 1.
    QCOMPARE(log.lines, (QStringList{QStringLiteral("inserted 0-0"), QStringLiteral("inserted 0-0")}));
    QCOMPARE(list.at(0).id, b.id);
    QCOMPARE(list.data(list.index(1), Qt::DisplayRole).toString(), QStringLiteral("a"));
    QCOMPARE(list.data(list.index(1), DictaphoneRecordingListModel::DurationTextRole).toString(),
             QStringLiteral("1:15"));
    QCOMPARE(list.data(list.index(1), DictaphoneRecordingListModel::IdRole).toUuid(), a.id);

    log.lines.clear();
    // Rows are found by id, not by position: the change is reported for row 1, where a was pushed
    // by the later insertion.
    QVERIFY(list.rename(a.id, QStringLiteral("Tárgyalás")));
    QCOMPARE(log.lines, QStringList{QStringLiteral("changed 1-1")});
    QCOMPARE(list.recording(a.id)->name, QStringLiteral("Tárgyalás"));
    QVERIFY(!list.rename(QUuid::createUuid(), QStringLiteral("x")));

    log.lines.clear();
    QVERIFY(list.remove(b.id));
    QCOMPARE(log.lines, QStringList{QStringLiteral("removed 0-0")});
    QCOMPARE(list.rowCount(), 1);
    QVERIFY(!list.recording(b.id));
    QVERIFY(!list.remove(b.id));
}

PVX_GUILESS_TEST_MAIN(tst_DictaphoneCardState)

} // namespace tst_DictaphoneCardState

#include "tst_DictaphoneCardState.moc"

#include "common/Property.h"
#include "support/TestMain.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QStringList>
#include <QtTest>

#include <optional>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_Property {

namespace {

// A record without equality, as many of the application's records are.
struct Note
{
    QString text;
};

}  // namespace

// One property of each variant, declared the way the state objects declare theirs.
class Sample : public QObject
{
    Q_OBJECT

public:
    PVX_PROPERTY(QString, title, setTitle, QStringLiteral("Kész."));
    PVX_PROPERTY(QStringList, rows, setRows, QString());
    PVX_PROPERTY(double, speed, setSpeed);
    PVX_PROPERTY(Note, note, setNote);
    PVX_PROPERTY_ON_CHANGE(bool, working, setWorking, countChange, false);
    PVX_PROPERTY_OWN_SETTER(int, level, setLevel, 3);
    PVX_READONLY_PROPERTY(std::optional<QString>, result, setResult);

public:
    void finish(const QString &text) { setResult(text); }

    int changesCounted = 0;
    // The working flag as countChange saw it, and whether its signal had been sent by then.
    bool workingSeenByHook = false;
    bool signalBeforeHook = false;
    int workingSignals = 0;

private:
    void countChange()
    {
        ++changesCounted;
        workingSeenByHook = m_working;
        signalBeforeHook = workingSignals > 0;
    }
};

// The class's own setter: clamps, then stores like the others.
void Sample::setLevel(int value)
{
    if (pvx::property::assign(m_level, qBound(0, value, 5)))
        Q_EMIT levelChanged();
}

class TestProperty : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initialValues()
    {
        const Sample sample;
        QCOMPARE(sample.title(), QStringLiteral("Kész."));
        QCOMPARE(sample.rows(), QStringList{QString()});
        QCOMPARE(sample.speed(), 0.0);
        QCOMPARE(sample.working(), false);
        QCOMPARE(sample.level(), 3);
        QCOMPARE(sample.result(), std::nullopt);
    }

    void notifications_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("afterSecondWrite");
        QTest::newRow("text, compared") << QByteArray("title") << QVariant(QStringLiteral("Új")) << 1;
        QTest::newRow("list, compared") << QByteArray("rows") << QVariant(QStringList{QStringLiteral("a")}) << 1;
        QTest::newRow("number, compared") << QByteArray("speed") << QVariant(1.5) << 1;
        QTest::newRow("record without equality")
            << QByteArray("note") << QVariant::fromValue(Note{QStringLiteral("x")}) << 2;
        QTest::newRow("own setter") << QByteArray("level") << QVariant(9) << 1;
    }

    // Through the meta-object, as a bound view writes: the first write notifies, the same value
    // again only where the type cannot be compared.
    void notifications()
    {
        QFETCH(QByteArray, name);
        QFETCH(QVariant, value);
        QFETCH(int, afterSecondWrite);
        Sample sample;
        const QMetaProperty property = sample.metaObject()->property(sample.metaObject()->indexOfProperty(name));
        QVERIFY(property.isValid());
        QVERIFY(property.hasNotifySignal());
        QCOMPARE(property.notifySignal().name(), name + "Changed");
        QSignalSpy spy(&sample, property.notifySignal());
        QVERIFY(property.write(&sample, value));
        QCOMPARE(spy.size(), 1);
        QVERIFY(property.write(&sample, value));
        QCOMPARE(spy.size(), afterSecondWrite);
    }

    void changeHookRunsAfterTheSignalOnARealChangeOnly()
    {
        Sample sample;
        connect(&sample, &Sample::workingChanged, &sample, [&sample] { ++sample.workingSignals; });
        sample.setWorking(false);
        QCOMPARE(sample.changesCounted, 0);
        sample.setWorking(true);
        QCOMPARE(sample.changesCounted, 1);
        QVERIFY(sample.workingSeenByHook);
        QVERIFY(sample.signalBeforeHook);
        sample.setWorking(true);
        QCOMPARE(sample.changesCounted, 1);
        QVERIFY(sample.setProperty("working", false));
        QCOMPARE(sample.changesCounted, 2);
    }

    void readOnlyPropertyIsWrittenByTheClassOnly()
    {
        Sample sample;
        const QMetaProperty property = sample.metaObject()->property(sample.metaObject()->indexOfProperty("result"));
        QVERIFY(!property.isWritable());
        QVERIFY(property.hasNotifySignal());
        QSignalSpy spy(&sample, &Sample::resultChanged);
        QVERIFY(!sample.setProperty("result", QVariant::fromValue(std::optional<QString>(QStringLiteral("x")))));
        QCOMPARE(spy.size(), 0);
        sample.finish(QStringLiteral("kész"));
        sample.finish(QStringLiteral("kész"));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(sample.result(), std::optional<QString>(QStringLiteral("kész")));
    }
};

PVX_GUILESS_TEST_MAIN(TestProperty)

} // namespace tst_Property

#include "tst_Property.moc"

#include "common/ui/ModelRowLayout.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include <functional>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ModelRowLayout {

using pvx::ModelRowLayout;

namespace {

using Change = std::function<void(QStringListModel &)>;

}  // namespace

// The row widgets follow the model: after each kind of change the layout shows the model's rows in
// order, after a fixed leading item, and the widgets of rows the change did not touch are the same
// widgets as before.
class TestModelRowLayout : public QObject
{
    Q_OBJECT

private:
    static QStringList shown(QVBoxLayout *layout, int from)
    {
        QStringList texts;
        for (int i = from; i < layout->count(); ++i) {
            if (auto *label = qobject_cast<QLabel *>(layout->itemAt(i)->widget()))
                texts << label->text();
            else
                texts << QStringLiteral("<item>");
        }
        return texts;
    }

private Q_SLOTS:
    void followsTheRows_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("expected");
        // Rows of the starting list whose widgets must survive the change.
        QTest::addColumn<QStringList>("kept");

        QTest::newRow("insert in the middle") << Change([](QStringListModel &m) {
            m.insertRows(1, 2);
            m.setData(m.index(1), QStringLiteral("x"));
            m.setData(m.index(2), QStringLiteral("y"));
        }) << QStringList{"a", "x", "y", "b", "c"}
                                              << QStringList{"a", "b", "c"};
        QTest::newRow("append") << Change([](QStringListModel &m) {
            m.insertRows(3, 1);
            m.setData(m.index(3), QStringLiteral("d"));
        }) << QStringList{"a", "b", "c", "d"}
                                << QStringList{"a", "b", "c"};
        QTest::newRow("remove first") << Change([](QStringListModel &m) { m.removeRows(0, 1); })
                                      << QStringList{"b", "c"} << QStringList{"b", "c"};
        QTest::newRow("remove two") << Change([](QStringListModel &m) { m.removeRows(1, 2); }) << QStringList{"a"}
                                    << QStringList{"a"};
        QTest::newRow("move down") << Change([](QStringListModel &m) { m.moveRows({}, 0, 1, {}, 3); })
                                   << QStringList{"b", "c", "a"} << QStringList{"a", "b", "c"};
        QTest::newRow("move up") << Change([](QStringListModel &m) { m.moveRows({}, 2, 1, {}, 0); })
                                 << QStringList{"c", "a", "b"} << QStringList{"a", "b", "c"};
        QTest::newRow("change one") << Change([](QStringListModel &m) { m.setData(m.index(1), QStringLiteral("B")); })
                                    << QStringList{"a", "B", "c"} << QStringList{"a", "c"};
        QTest::newRow("reset") << Change([](QStringListModel &m) {
            m.setStringList({"p", "q"});
        }) << QStringList{"p", "q"}
                               << QStringList{};
        QTest::newRow("to empty") << Change([](QStringListModel &m) { m.removeRows(0, 3); }) << QStringList{}
                                  << QStringList{};
    }

    void followsTheRows()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, kept);

        QStringListModel model({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        layout->addWidget(new QWidget(&host));  // a heading before the rows
        int made = 0;
        int changes = 0;
        ModelRowLayout rows(
            &model, layout,
            [&](const QModelIndex &index) {
                ++made;
                return new QLabel(index.data().toString(), &host);
            },
            &host, 1);
        rows.setRowsChanged([&] { ++changes; });
        QCOMPARE(shown(layout, 1), (QStringList{"a", "b", "c"}));
        QCOMPARE(made, 3);

        QHash<QString, QWidget *> before;
        for (int row = 0; row < rows.count(); ++row)
            before.insert(model.index(row).data().toString(), rows.rowWidget(row));
        changes = 0;

        change(model);

        QCOMPARE(shown(layout, 1), expected);
        QCOMPARE(rows.count(), expected.size());
        QCOMPARE(qobject_cast<QLabel *>(layout->itemAt(0)->widget()), nullptr);
        QVERIFY(changes > 0);
        for (const QString &text : kept) {
            const int row = int(expected.indexOf(text));
            QVERIFY2(row >= 0, qPrintable(text));
            QCOMPARE(rows.rowWidget(row), before.value(text));
        }
        // What left the layout is hidden at once and gone after the event loop.
        QPointer<QWidget> anyRemoved;
        for (QWidget *widget : std::as_const(before)) {
            bool stillShown = false;
            for (int row = 0; row < rows.count(); ++row)
                stillShown = stillShown || rows.rowWidget(row) == widget;
            if (!stillShown) {
                QVERIFY(!widget->isVisible());
                anyRemoved = widget;
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(anyRemoved.isNull());
    }

    // With an update hook a changed row keeps its widget, and refreshRows() passes every row through
    // the hook; a row the hook refuses is made afresh.
    void updatesInPlace()
    {
        QStringListModel model({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        ModelRowLayout rows(
            &model, layout, [&](const QModelIndex &index) { return new QLabel(index.data().toString(), &host); },
            &host);
        QStringList updated;
        rows.setUpdateRow([&](QWidget *widget, const QModelIndex &index) {
            const QString text = index.data().toString();
            if (text == QLatin1String("refused"))
                return false;
            qobject_cast<QLabel *>(widget)->setText(text);
            updated << text;
            return true;
        });
        QWidget *second = rows.rowWidget(1);
        model.setData(model.index(1), QStringLiteral("B"));
        QCOMPARE(rows.rowWidget(1), second);
        QCOMPARE(shown(layout, 0), (QStringList{"a", "B", "c"}));
        QCOMPARE(updated, QStringList{"B"});

        updated.clear();
        rows.refreshRows();
        QCOMPARE(updated, (QStringList{"a", "B", "c"}));
        QCOMPARE(rows.rowWidget(1), second);

        model.setData(model.index(1), QStringLiteral("refused"));
        QVERIFY(rows.rowWidget(1) != second);
        QCOMPARE(shown(layout, 0), (QStringList{"a", "refused", "c"}));
    }

    // Rows may be left to show with their list: none is shown on its own while the list is off
    // screen, all show with it, and a row made while it is on screen shows at once. By default
    // every row is shown as it is made.
    void rowsShowWithTheirList()
    {
        QStringListModel model({QStringLiteral("a"), QStringLiteral("b")});
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        const auto make = [&](const QModelIndex &index) { return new QLabel(index.data().toString(), &host); };
        ModelRowLayout withList(&model, layout, make, &host, 0, true);
        QVERIFY(!withList.rowWidget(0)->testAttribute(Qt::WA_WState_ExplicitShowHide));
        host.show();
        QVERIFY(withList.rowWidget(0)->isVisible());
        QVERIFY(withList.rowWidget(1)->isVisible());
        model.insertRows(2, 1);
        QVERIFY(withList.rowWidget(2)->isVisible());

        QWidget other;
        auto *otherLayout = new QVBoxLayout(&other);
        ModelRowLayout atOnce(
            &model, otherLayout, [&](const QModelIndex &index) { return new QLabel(index.data().toString(), &other); },
            &other);
        QVERIFY(atOnce.rowWidget(0)->isVisibleTo(&other));
        QVERIFY(atOnce.rowWidget(0)->testAttribute(Qt::WA_WState_ExplicitShowHide));
    }
};

PVX_WIDGETS_TEST_MAIN(TestModelRowLayout)

} // namespace tst_ModelRowLayout

#include "tst_ModelRowLayout.moc"

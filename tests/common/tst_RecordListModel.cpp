/*
 * Checks that a list model tells its views exactly what changed when its rows are replaced.
 * LetterModel turns each letter of a string into a row, so a table row gives the old list, the new
 * list and the signals expected between them. The test fills the model, attaches a signal log,
 * sets the new list, then compares the log and the contents. Other tests cover replacing a single
 * row and reading by role.
 */
#include "common/RecordListModel.h"

#include "support/ModelSignalLog.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_RecordListModel {

namespace {

// Rows of single letters: a list is written as a string, one row per letter.
class LetterModel : public pvx::RecordListModel<QString>
{
public:
    // Own roles start at FirstOwnRole, which leaves the base class's RecordRole its own number.
    static constexpr int UpperRole = FirstOwnRole;

    using RecordListModel::announceAllChanged;

protected:
    // Any role not handled here gives an invalid variant, which dataByRole checks with the
    // decoration role.
    QVariant recordData(const QString &item, int, int role) const override
    {
        if (role == Qt::DisplayRole)
            return item;
        if (role == UpperRole)
            return item.toUpper();
        return {};
    }
    QHash<int, QByteArray> ownRoleNames() const override { return {{UpperRole, "upper"}}; }
};

QList<QString> rows(const QString &letters)
{
    QList<QString> list;
    for (QChar c : letters)
        list << QString(c);
    return list;
}

// Reads through index() and data() as a view would, so it checks a different path from items().
QString contents(const LetterModel &model)
{
    QString text;
    for (int row = 0; row < model.rowCount(); ++row)
        text += model.index(row).data().toString();
    return text;
}

}  // namespace

class tst_RecordListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setItemsAnnouncesTheDifference_data();
    void setItemsAnnouncesTheDifference();
    void setItemAnnouncesOneRow();
    void dataByRole();
};

// Ranges are written first-last with both ends included. A move's target is the row it is put
// before, counted in the list as it was before the move.
void tst_RecordListModel::setItemsAnnouncesTheDifference_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("announced");

    QTest::newRow("same list") << "abc"
                               << "abc" << QStringList();
    QTest::newRow("first fill") << ""
                                << "abc" << QStringList{"inserted 0-2"};
    QTest::newRow("emptied") << "abc"
                             << "" << QStringList{"removed 0-2"};
    QTest::newRow("one row changed") << "abcde"
                                     << "abXde" << QStringList{"changed 2-2"};
    QTest::newRow("two rows apart") << "abcde"
                                    << "Xbcdy" << QStringList{"changed 0-0", "changed 4-4"};
    QTest::newRow("neighbours in one run") << "abcde"
                                           << "aXYde" << QStringList{"changed 1-2"};
    QTest::newRow("appended") << "ab"
                              << "abcd" << QStringList{"inserted 2-3"};
    QTest::newRow("inserted in the middle") << "abcd"
                                            << "abXcd" << QStringList{"inserted 2-2"};
    QTest::newRow("removed from the middle") << "abcd"
                                             << "ad" << QStringList{"removed 1-2"};
    // The shared ends "a" and "c" are left alone. Between them "b" becomes "XYZ": one row is
    // overwritten (1-1) and the two left over are inserted as 2-3.
    QTest::newRow("changed and grown") << "abc"
                                       << "aXYZc" << QStringList{"changed 1-1", "inserted 2-3"};
    QTest::newRow("changed and shrunk") << "abcde"
                                        << "aXe" << QStringList{"changed 1-1", "removed 2-3"};
    // "b" leaves row 1 and lands before "e", which is row 4 in the old list, although "b" itself
    // ends up at row 3.
    QTest::newRow("row dragged down") << "abcde"
                                      << "acdbe" << QStringList{"moved 1-1 to 4"};
    QTest::newRow("row dragged up") << "abcde"
                                    << "adbce" << QStringList{"moved 3-3 to 1"};
    // Moving "b" up would give the same list; the expected description is "a" moving down past it.
    QTest::newRow("two rows swapped") << "abcd"
                                      << "bacd" << QStringList{"moved 0-0 to 2"};
    QTest::newRow("first to last") << "abcd"
                                   << "bcda" << QStringList{"moved 0-0 to 4"};
    // No single move explains this order and no end is shared, so all four rows count as changed.
    QTest::newRow("reversed") << "abcd"
                              << "dcba" << QStringList{"changed 0-3"};
    // Equal rows are matched from the front, so the new one is reported at the end, row 3.
    QTest::newRow("repeated rows") << "aaa"
                                   << "aaaa" << QStringList{"inserted 3-3"};
}

void tst_RecordListModel::setItemsAnnouncesTheDifference()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, announced);

    LetterModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItems(rows(before));
    // Attached after the first fill, so the log holds only what the second setItems() announces.
    // The tester above is attached earlier and watches both.
    pvx::test::ModelSignalLog log(model);

    model.setItems(rows(after));

    QCOMPARE(log.take(), announced);
    QCOMPARE(contents(model), after);
    QCOMPARE(model.items(), rows(after));
}

void tst_RecordListModel::setItemAnnouncesOneRow()
{
    LetterModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItems(rows("abc"));
    pvx::test::ModelSignalLog log(model);

    model.setItem(1, "X");
    model.setItem(1, "X");  // the same record again: nothing to announce
    model.setItem(3, "Y");  // no such row
    model.setItem(-1, "Y");

    QCOMPARE(log.take(), QStringList{"changed 1-1"});
    QCOMPARE(contents(model), QStringLiteral("aXc"));

    model.announceAllChanged({Qt::DisplayRole});
    // Only the new signal is expected, so the take() above must have emptied the log.
    QCOMPARE(log.take(), QStringList{"changed 0-2"});
}

void tst_RecordListModel::dataByRole()
{
    LetterModel model;
    model.setItems(rows("ab"));
    QCOMPARE(model.index(1).data(LetterModel::UpperRole).toString(), QStringLiteral("B"));
    QCOMPARE(model.index(0).data(LetterModel::RecordRole).value<QString>(), QStringLiteral("a"));
    QVERIFY(!model.index(0).data(Qt::DecorationRole).isValid());
    // A row past the end must give an invalid variant, not a read outside the list.
    QVERIFY(!model.data(model.index(0).sibling(5, 0)).isValid());
    QCOMPARE(model.roleNames().value(LetterModel::UpperRole), QByteArray("upper"));
    QCOMPARE(model.roleNames().value(LetterModel::RecordRole), QByteArray("record"));
    QCOMPARE(model.roleNames().value(Qt::DisplayRole), QByteArray("display"));
}

PVX_GUILESS_TEST_MAIN(tst_RecordListModel)

} // namespace tst_RecordListModel

#include "tst_RecordListModel.moc"

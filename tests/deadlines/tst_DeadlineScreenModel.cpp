/*
 * Checks the model behind the deadline screen, the tint of its cards, and the falling confetti.
 * The model tests put deadlines into a fixture's store, build the model over the store, the
 * fixture's clock and a language object, and compare the sections, counts and signals that come
 * out. The tint and confetti tests call free functions directly: the tint takes a deadline and a
 * clock, while the confetti is painted on a transparent image at a given time and read back pixel
 * by pixel. No state is shared between tests, since every one builds the objects it needs.
 */
#include "DeadlineBook.h"

#include "common/SystemColors.h"
#include "deadlines/Confetti.h"
#include "deadlines/DeadlineScreenModel.h"
#include "localization/InterfaceLanguage.h"
#include "support/TestMain.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DeadlineScreenModel {

using namespace pvx;
using pvx::test::budapestTime;
using pvx::test::DeadlineBook;

namespace {

// A deadline due this many days from 10 June 2026 (the book's today), at 09:00.
Deadline dueIn(const QString &name, int days, bool completed = false)
{
    // Negative days give a date in the past: -5 is 5 June at 09:00 and 10 is 20 June at 09:00.
    Deadline d = DeadlineBook::sample(name, budapestTime(2026, 6, 10, 9, 0).addDays(days));
    // Only the flag is set; the status stays as the sample has it, so a test can vary the two
    // apart.
    d.isCompleted = completed;
    return d;
}

// Reduces a list to its names in the same order, so one comparison checks both membership and
// order.
QStringList names(const QList<Deadline> &list)
{
    QStringList out;
    for (const Deadline &d : list)
        out << d.name;
    return out;
}

// The fill is needed because a new QImage has uninitialised pixels; without it, comparing with a
// second canvas or testing for alpha 0 would be meaningless.
QImage canvas(int side = 200)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The values are positional. startX is a fraction of the width, delay a fraction of the whole fall
// and not seconds, rotation is in degrees, and colour is an index into confettiColors().
ConfettiPiece piece(double startX, double delay, double wobble, double rotation, double spin, int colour)
{
    return ConfettiPiece{startX, delay, wobble, rotation, spin, colour};
}

}  // namespace

// Qt Test runs each private slot as a test. Where a slot has a partner ending in _data, the
// partner fills a table first and the slot then runs once per row, fetching the columns by name
// and type.
class TestDeadlineScreenModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Days and completion alone decide the section; the store's order is kept in each list.
    void sectionsAndCounts_data()
    {
        QTest::addColumn<QList<Deadline>>("book");
        QTest::addColumn<QStringList>("urgent");
        QTest::addColumn<QStringList>("active");
        QTest::addColumn<QStringList>("completed");
        QTest::addColumn<QList<int>>("counts");  // open, urgent, overdue, completed

        QTest::newRow("empty") << QList<Deadline>{} << QStringList{} << QStringList{} << QStringList{}
                               << QList<int>{0, 0, 0, 0};
        // Completion is looked at before the date: "b" is five days past due, yet the overdue
        // count stays 0.
        QTest::newRow("only completed") << QList<Deadline>{dueIn("a", 1, true), dueIn("b", -5, true)} << QStringList{}
                                        << QStringList{} << QStringList{"a", "b"} << QList<int>{0, 0, 0, 2};
        QTest::newRow("today, tomorrow, the day after are urgent; three days is not")
            << QList<Deadline>{dueIn("today", 0), dueIn("tomorrow", 1), dueIn("after", 2), dueIn("three", 3)}
            << QStringList{"today", "tomorrow", "after"} << QStringList{"three"} << QStringList{}
            << QList<int>{4, 3, 0, 0};
        // An overdue deadline sits in the active list and is also counted apart, so here open is 2
        // and overdue is 1.
        QTest::newRow("overdue is open, not urgent")
            << QList<Deadline>{dueIn("yesterday", -1), dueIn("later", 10)} << QStringList{}
            << QStringList{"yesterday", "later"} << QStringList{} << QList<int>{2, 0, 1, 0};
        // isCompleted stays false here, so only the status differs from an ordinary deadline due
        // tomorrow.
        Deadline closed = dueIn("closed", 1);
        closed.status = DeadlineStatus::closed;
        QTest::newRow("a closed status still counts as open")
            << QList<Deadline>{closed} << QStringList{"closed"} << QStringList{} << QStringList{}
            << QList<int>{1, 1, 0, 0};
        QTest::newRow("store order kept, not due order")
            << QList<Deadline>{dueIn("late", 9), dueIn("early", 4), dueIn("done", 0, true)} << QStringList{}
            << QStringList{"late", "early"} << QStringList{"done"} << QList<int>{2, 0, 0, 1};
    }

    void sectionsAndCounts()
    {
        QFETCH(QList<Deadline>, book);
        QFETCH(QStringList, urgent);
        QFETCH(QStringList, active);
        QFETCH(QStringList, completed);
        QFETCH(QList<int>, counts);
        DeadlineBook fixture;
        InterfaceLanguage language(fixture.defaults);
        // Set as given, unsorted: the screen must not reorder the store's list.
        fixture.manager->setDeadlines(book);
        // Declared last, so it is destroyed before the store, clock and language it was given.
        DeadlineScreenModel model(*fixture.manager, fixture.clock, language);
        QCOMPARE(names(model.urgentDeadlines()), urgent);
        QCOMPARE(names(model.activeDeadlines()), active);
        QCOMPARE(names(model.completedDeadlines()), completed);
        // Open is the urgent list followed by the active one, not a third pass in store order.
        QCOMPARE(names(model.openDeadlines()), urgent + active);
        const DeadlineCounts c = model.counts();
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QList<int>{c.open, c.urgent, c.overdue, c.completed}), counts);
        // The rows cover the whole store, completed deadlines included.
        QCOMPARE(model.rowCount(), book.size());
    }

    void followsTheStoreAndTheLanguage()
    {
        DeadlineBook fixture;
        InterfaceLanguage language(fixture.defaults);
        DeadlineScreenModel model(*fixture.manager, fixture.clock, language);
        // Both spies are attached before the first change, as a spy records only what is emitted
        // after it is made.
        QSignalSpy changed(&model, &DeadlineScreenModel::deadlinesChanged);
        QSignalSpy retexted(&model, &DeadlineScreenModel::languageChanged);
        fixture.store({dueIn("a", 1), dueIn("b", 8)});
        QVERIFY(!changed.isEmpty());
        QCOMPARE(model.counts().urgent, 1);
        // A copy, so it stays valid while completing it changes the store's list.
        const Deadline first = fixture.manager->deadlines().first();
        fixture.manager->completeDeadline(first);
        QCOMPARE(names(model.completedDeadlines()), QStringList{"a"});
        // Completing "a" may move it, so its row is looked up again. Testing just first and last
        // is enough because the store holds two deadlines. The store's index serves as the model's
        // row.
        const int row = int(fixture.manager->deadlines().indexOf(fixture.manager->deadlines().first().name == "a"
                                                                     ? fixture.manager->deadlines().first()
                                                                     : fixture.manager->deadlines().last()));
        QCOMPARE(model.index(row).data(DeadlineScreenModel::SectionRole).toInt(), int(DeadlineSection::completed));
        // Writing the setting is the only trigger. No event loop runs before the check, so the
        // signal must have been emitted by the time this call returns.
        fixture.defaults.setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("de"));
        QCOMPARE(retexted.size(), 1);
        QCOMPARE(model.language(), AppLanguage(AppLanguage::de));
    }

    void dangerLine_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("line");
        QTest::newRow("hu") << "hu" << QString::fromUtf8("— 3 határidő 48 órán belül");
        QTest::newRow("en") << "en" << QString::fromUtf8("— 3 deadline within 48h");
        QTest::newRow("ru reads English") << "ru" << QString::fromUtf8("— 3 deadline within 48h");
        QTest::newRow("auto reads English") << "auto" << QString::fromUtf8("— 3 deadline within 48h");
        QTest::newRow("de") << "de" << QString::fromUtf8("— 3 Frist in 48h");
        QTest::newRow("pl") << "pl" << QString::fromUtf8("— 3 termin w 48h");
    }

    void dangerLine()
    {
        QFETCH(QString, code);
        QFETCH(QString, line);
        QCOMPARE(DeadlineScreenModel::dangerLine(3, AppLanguage::fromCodeOrHungarian(code)), line);
    }

    // The rows sit on both sides of each limit: 0 to 2 days is red, 3 to 6 orange, 7 white.
    // Completed wins over the date, and its white is fainter than that of a distant deadline.
    void tint_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("background");
        QTest::addColumn<double>("border");
        const QColor red = QColor::fromRgbF(1.0f, 0.23f, 0.19f);
        const QColor orange = QColor::fromRgbF(1.0f, 0.58f, 0.0f);
        const QColor white(Qt::white);
        QTest::newRow("completed, due today") << 0 << true << white << 0.03 << 0.06;
        QTest::newRow("today") << 0 << false << red << 0.07 << 0.3;
        QTest::newRow("in 2 days") << 2 << false << red << 0.07 << 0.3;
        QTest::newRow("in 3 days") << 3 << false << orange << 0.05 << 0.25;
        QTest::newRow("in 6 days") << 6 << false << orange << 0.05 << 0.25;
        QTest::newRow("overdue is orange, not red") << -1 << false << orange << 0.05 << 0.25;
        QTest::newRow("in 7 days") << 7 << false << white << 0.05 << 0.08;
    }

    void tint()
    {
        QFETCH(int, days);
        QFETCH(bool, completed);
        QFETCH(QColor, colour);
        QFETCH(double, background);
        QFETCH(double, border);
        DeadlineBook fixture;
        const DeadlineCardTint t = cardTint(dueIn("x", days, completed), fixture.clock);
        QCOMPARE(t.colour, colour);
        // QCOMPARE compares doubles with a small relative tolerance, so these need not match to
        // the last bit.
        QCOMPARE(t.background, background);
        QCOMPARE(t.border, border);
    }

    void piecesFromTheGenerator()
    {
        QRandomGenerator first(7);
        QRandomGenerator second(7);
        const QList<ConfettiPiece> pieces = makeConfettiPieces(first);
        QCOMPARE(pieces.size(), 60);
        // The second generator has the same seed and has not been drawn from, so equal lists show
        // that the pieces depend on the generator alone.
        QCOMPARE(makeConfettiPieces(second), pieces);
        QSet<int> colours;
        for (const ConfettiPiece &p : pieces) {
            QVERIFY(p.startX >= 0 && p.startX <= 1);
            QVERIFY(p.delay >= 0 && p.delay <= 1);
            QVERIFY(p.wobble >= 0.5 && p.wobble <= 2.0);
            QVERIFY(p.rotation >= 0 && p.rotation <= 360);
            QVERIFY(p.spinSpeed >= 0.5 && p.spinSpeed <= 3.0);
            QVERIFY(p.colorIndex >= 0 && p.colorIndex <= 6);
            colours.insert(p.colorIndex);
        }
        // Guards against a constant colour index, which would pass the range check above.
        QVERIFY(colours.size() > 3);
        QVERIFY(makeConfettiPieces(first, 0).isEmpty());
    }

    void noPiecesDrawNothing()
    {
        QImage image = canvas();
        QPainter painter(&image);
        drawConfetti(painter, QSizeF(200, 200), 12.5, {}, confettiColors());
        painter.end();
        QCOMPARE(image, canvas());
    }

    // The picture is a function of the time alone.
    void sameTimeSamePicture()
    {
        QRandomGenerator generator(3);
        const QList<ConfettiPiece> pieces = makeConfettiPieces(generator);
        auto frame = [&](double t) {
            QImage image = canvas();
            QPainter painter(&image);
            drawConfetti(painter, QSizeF(200, 200), t, pieces, confettiColors());
            return image;
        };
        // 8.1e8 is a multiple of 3, so these times lie 1.25 s and 1.5 s into a fall. A float steps
        // by 64 at this size and would merge them; a double keeps them apart.
        QCOMPARE(frame(8.1e8 + 1.25), frame(8.1e8 + 1.25));
        QVERIFY(frame(8.1e8 + 1.25) != frame(8.1e8 + 1.5));
        // Without this, two blank frames would satisfy the first check.
        QVERIFY(frame(8.1e8 + 1.25) != canvas());
    }

    // A piece without delay starts its fall 20 points above the top at each multiple of 3 s.
    void startsAboveTheTopEveryThreeSeconds_data()
    {
        QTest::addColumn<double>("t");
        QTest::newRow("origin") << 0.0;
        QTest::newRow("3 s") << 3.0;
        QTest::newRow("a late multiple") << 3.0 * 270000000;
    }

    void startsAboveTheTopEveryThreeSeconds()
    {
        QFETCH(double, t);
        QImage image = canvas();
        QPainter painter(&image);
        // Shifted down 40 points so the row 20 points above the canvas shows at y = 20.
        painter.translate(0, 40);
        drawConfetti(painter, QSizeF(200, 200), t, {piece(0.5, 0, 1, 0, 1, 6)}, confettiColors());
        painter.end();
        QCOMPARE(image.pixelColor(100, 20).rgba(), SystemColors::pink().rgba());
        // Row 60 is 20 points below the canvas top, where a piece with the wrong sign on its start
        // would show.
        QCOMPARE(image.pixelColor(100, 60).alpha(), 0);
    }

    // Colour 5 is the deadline accent, 6 the pink; halfway down a piece shows at three quarters.
    void coloursAndOpacity()
    {
        QImage image = canvas();
        QPainter painter(&image);
        painter.translate(0, 40);
        // The first two pieces are at the start of their fall, at x = 0.25 × 200 = 50 and 0.75 ×
        // 200 = 150. The third has no spin, as a turn would carry it away from the pixel read
        // below.
        drawConfetti(painter, QSizeF(200, 200), 0,
                     {piece(0.25, 0, 1, 0, 1, 5), piece(0.75, 0, 1, 0, 1, 6), piece(0.5, 0.5, 1, 0, 0, 0)},
                     confettiColors());
        painter.end();
        QCOMPARE(image.pixelColor(50, 20).rgba(), SystemColors::rgb(0.35, 0.34, 0.84).rgba());
        QCOMPARE(image.pixelColor(150, 20).rgba(), SystemColors::pink().rgba());
        // p = 0.5: y = 0.5 × 240 − 20 = 100, shifted to 140; x = 100 + sin(π)·30.
        const QColor half = image.pixelColor(100, 140);
        // Three quarters of 255 is 191.25; the tolerance of 1 allows for rounding while blending.
        QVERIFY2(qAbs(half.alpha() - 191) <= 1, qPrintable(QString::number(half.alpha())));
    }

    // The turn is about the canvas origin: a piece at (50, 100) turned by 90° lands at (−100, 50).
    void turnsAboutTheCanvasOrigin()
    {
        QImage image = canvas(400);
        QPainter painter(&image);
        // The landing point has a negative x, so the origin moves to the middle of a larger image:
        // (−100, 50) is read at (100, 250).
        painter.translate(200, 200);
        drawConfetti(painter, QSizeF(200, 200), 0, {piece(0.25, 0.5, 1, 90, 0, 4)}, confettiColors());
        painter.end();
        QVERIFY(image.pixelColor(100, 250).alpha() > 0);
        // (250, 300) is the unturned place (50, 100), where the piece would stay if it turned
        // about its own centre.
        QCOMPARE(image.pixelColor(250, 300).alpha(), 0);
    }
};

// Stands inside the namespace so that the class name resolves. Q_OBJECT in a source file also
// needs the moc output included after the class, which the last line does.
PVX_GUI_TEST_MAIN(TestDeadlineScreenModel)

} // namespace tst_DeadlineScreenModel

#include "tst_DeadlineScreenModel.moc"

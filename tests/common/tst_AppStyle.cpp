/*
 * Checks the style that DarkPalette::apply() gives the application: a menu bar is drawn without
 * loading an image plugin, and the toolbar extension icon matches Fusion's pixel for pixel. The
 * plugin test has to stay the first slot, because it needs a process in which no image has been
 * read.
 */
#include "common/ui/DarkPalette.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_AppStyle {

using namespace pvx;

// The application's style as it is set at start.
class TestAppStyle : public QObject
{
    Q_OBJECT

private slots:
    void menuBarLoadsNoImagePlugin();
    void extensionIconIsFusions_data();
    void extensionIconIsFusions();
};

static bool imagePluginLoaded()
{
    // Linux lists the path of every mapped library here, and Qt keeps its image plugins in a
    // folder named imageformats. A list that cannot be opened counts as no plugin.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

void TestAppStyle::menuBarLoadsNoImagePlugin()
{
    // First in the program: nothing has read an image yet.
    QVERIFY(!imagePluginLoaded());
    DarkPalette::apply();
    QCOMPARE(QApplication::palette().color(QPalette::Window), DarkPalette::palette().color(QPalette::Window));
    QMenuBar bar;
    bar.addMenu(QStringLiteral("File"));
    // grab() draws the bar without showing it, so the style's painting code really runs before the
    // second look.
    QVERIFY(!bar.grab().isNull());
    QVERIFY(!imagePluginLoaded());
}

void TestAppStyle::extensionIconIsFusions_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("no option") << -1;
    QTest::newRow("left to right") << int(Qt::LeftToRight);
    QTest::newRow("right to left") << int(Qt::RightToLeft);
}

void TestAppStyle::extensionIconIsFusions()
{
    QFETCH(int, direction);
    DarkPalette::apply();
    QStyleOption option;
    option.direction = Qt::LayoutDirection(direction);
    const QStyleOption *given = direction < 0 ? nullptr : &option;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));

    const QIcon ours = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, given);
    const QIcon theirs = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, given);
    // Without this check two empty icons would pass, as the loop below would have no size to
    // compare.
    QVERIFY(!theirs.availableSizes().isEmpty());
    QCOMPARE(ours.availableSizes(), theirs.availableSizes());
    for (const QSize &size : theirs.availableSizes())
        QCOMPARE(ours.pixmap(size).toImage(), theirs.pixmap(size).toImage());
}

PVX_WIDGETS_TEST_MAIN(TestAppStyle)

} // namespace tst_AppStyle

#include "tst_AppStyle.moc"

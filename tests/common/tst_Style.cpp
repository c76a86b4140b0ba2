#include "common/ui/Style.h"
#include "support/TestMain.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_Style {

namespace Style = pvx::Style;

class TestStyle : public QObject
{
    Q_OBJECT

private:
    // A white host with a frame of the given name in it, and an empty label inside the frame.
    struct Scene
    {
        QWidget host;
        QFrame *frame = nullptr;
        QLabel *inner = nullptr;
    };

    static void build(Scene &scene, const QString &frameName)
    {
        scene.host.setFixedSize(120, 80);
        scene.host.setAutoFillBackground(true);
        QPalette palette = scene.host.palette();
        palette.setColor(QPalette::Window, Qt::white);
        scene.host.setPalette(palette);
        auto *outer = new QVBoxLayout(&scene.host);
        outer->setContentsMargins(0, 0, 0, 0);
        scene.frame = new QFrame(&scene.host);
        scene.frame->setObjectName(frameName);
        outer->addWidget(scene.frame);
        auto *inner = new QVBoxLayout(scene.frame);
        inner->setContentsMargins(30, 20, 30, 20);
        scene.inner = new QLabel(scene.frame);
        inner->addWidget(scene.inner);
    }

    static QColor pixelAt(QWidget &host, QPoint point)
    {
        host.show();
        QCoreApplication::processEvents();
        return host.grab().toImage().pixelColor(point);
    }

private Q_SLOTS:
    void selectorNamesTheWidget_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("selector");
        QTest::newRow("named") << QStringLiteral("caseNotesCard") << QStringLiteral("#caseNotesCard");
        QTest::newRow("dashes and digits") << QStringLiteral("deadlinesTab-1") << QStringLiteral("#deadlinesTab-1");
        QTest::newRow("unnamed") << QString() << QStringLiteral("QPushButton");
        // A name the sheet parser cannot read as an identifier falls back to the class.
        QTest::newRow("spaces") << QStringLiteral("two words") << QStringLiteral("QPushButton");
        QTest::newRow("leading digit") << QStringLiteral("1st") << QStringLiteral("QPushButton");
    }

    void selectorNamesTheWidget()
    {
        QFETCH(QString, name);
        QFETCH(QString, selector);
        QPushButton button;
        button.setObjectName(name);
        QCOMPARE(Style::selectorOf(&button), selector);
    }

    // A translucent box fill is painted once: the label inside the box does not get a fill of its own,
    // which would show as a darker patch.
    void boxFillStaysOnTheBox()
    {
        Scene scene;
        build(scene, QStringLiteral("box"));
        Style::setRoundedBox(scene.frame, QColor(255, 0, 0, 128), 0);
        const QColor frameOnly = pixelAt(scene.host, QPoint(5, 5));
        const QColor underLabel = pixelAt(scene.host, QPoint(60, 40));
        QVERIFY2(frameOnly.green() < 200, qPrintable(frameOnly.name()));
        QCOMPARE(underLabel, frameOnly);
    }

    // An opacity of one step of 255 stays nearly clear: written as "1" the sheet would read it as 1.0.
    void faintestOpacityIsNotOpaque()
    {
        Scene scene;
        build(scene, QStringLiteral("box"));
        Style::setRoundedBox(scene.frame, QColor(0, 0, 0, 1), 0);
        QVERIFY(pixelAt(scene.host, QPoint(5, 5)).lightness() > 250);
    }
};

PVX_WIDGETS_TEST_MAIN(TestStyle)

} // namespace tst_Style

#include "tst_Style.moc"

#include "common/Icons.h"
#include "support/TestMain.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_Icons {

using pvx::Icons;

class TestIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Icons::installTheme();
        QVERIFY2(QIcon::themeName().startsWith(QStringLiteral("breeze")), qPrintable(QIcon::themeName()));
    }

    // A typo in the table would silently give blank buttons; every name must exist in the theme.
    void everyMappedNameIsInTheTheme()
    {
        const QStringList symbols = Icons::symbols();
        QVERIFY(!symbols.isEmpty());
        for (const QString &symbol : symbols) {
            const QString name = Icons::themeName(symbol);
            QVERIFY2(!name.isEmpty(), qPrintable(symbol));
            // A symbol the program ships itself is named by its resource path.
            if (name.startsWith(QLatin1String(":/")))
                QVERIFY2(QFile::exists(name), qPrintable(symbol + QStringLiteral(" -> ") + name));
            else
                QVERIFY2(QIcon::hasThemeIcon(name), qPrintable(symbol + QStringLiteral(" -> ") + name));
            QVERIFY2(!Icons::icon(symbol).isNull(), qPrintable(symbol));
        }
    }

    // Tinted into one colour, a symbol must keep a shape: a full-colour picture (the theme's
    // application and category icons) comes out as a blank square.
    void everySymbolTintsToAShape()
    {
        // Shapes that fill their square by design.
        const QStringList squares{QStringLiteral("checkmark.square.fill")};
        QStringList blank;
        for (const QString &symbol : Icons::symbols()) {
            if (squares.contains(symbol))
                continue;
            for (const int size : {12, 16}) {
                const QImage image = Icons::tintedPixmap(symbol, size, Qt::white).toImage();
                if (image.isNull())
                    continue;
                int covered = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        covered += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
                if (covered > image.width() * image.height() * 7 / 10)
                    blank << QStringLiteral("%1@%2 (%3)").arg(symbol).arg(size).arg(Icons::themeName(symbol));
            }
        }
        QVERIFY2(blank.isEmpty(), qPrintable(blank.join(QStringLiteral(", "))));
    }

    void unknownSymbolGivesNoIcon()
    {
        QCOMPARE(Icons::themeName(QStringLiteral("no.such.symbol")), QString());
        QVERIFY(Icons::icon(QStringLiteral("no.such.symbol")).isNull());
    }
};

PVX_GUI_TEST_MAIN(TestIcons)

} // namespace tst_Icons

#include "tst_Icons.moc"

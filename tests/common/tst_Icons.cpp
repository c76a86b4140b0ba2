#include "common/Icons.h"

#include <QFile>
#include <QGuiApplication>
#include <QtTest>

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

    void unknownSymbolGivesNoIcon()
    {
        QCOMPARE(Icons::themeName(QStringLiteral("no.such.symbol")), QString());
        QVERIFY(Icons::icon(QStringLiteral("no.such.symbol")).isNull());
    }
};

QTEST_MAIN(TestIcons)
#include "tst_Icons.moc"

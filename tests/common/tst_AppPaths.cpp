#include <QtTest>

class TestAppPaths : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_AppPaths.moc"

#include <QtTest>

class TestCrashReporter : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestCrashReporter)
#include "tst_CrashReporter.moc"

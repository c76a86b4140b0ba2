#include <QtTest>

class TestStartTask : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestStartTask)
#include "tst_StartTask.moc"

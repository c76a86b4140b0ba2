#include <QtTest>

class TestFakeBackend : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestFakeBackend)
#include "tst_FakeBackend.moc"

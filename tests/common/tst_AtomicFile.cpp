#include <QtTest>

class TestAtomicFile : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_AtomicFile.moc"

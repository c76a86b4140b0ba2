#include <QtTest>

class TestRegex : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestRegex)
#include "tst_Regex.moc"

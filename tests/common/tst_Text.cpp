#include <QtTest>

class TestText : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestText)
#include "tst_Text.moc"

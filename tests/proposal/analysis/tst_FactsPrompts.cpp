#include "proposal/analysis/FactsPrompts.h"
#include "support/TestMain.h"

#include <QCryptographicHash>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_FactsPrompts {

using namespace pvx;

// The facts requests are compared by the backend's replies people have checked: every fixed text
// must reach it byte for byte as it always has, wherever the text is kept. Each row pins one text
// by the SHA-256 of its UTF-8 bytes and by its length, so a lost line feed or a changed accent fails.
class TestFactsPrompts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixedTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QByteArray>("sha256");

        const auto row = [](const char *name, const QString &text, int bytes, const char *hash) {
            QTest::newRow(name) << text << bytes << QByteArray(hash);
        };
        row("extraction-part-one", facts::extractionPromptPartOne(), 2917,
            "c5bb48aff119e40580a1c90911c1680d601a41bc85c896f0038f647d77d1e681");
        row("extraction-part-two", facts::extractionPromptPartTwo(), 1061,
            "e03c505f52ba868d4c9fab0ea71ddf06a10ba7d33fdc16ce5e239e4baaaf41ff");
        row("extraction-filled",
            facts::builtInExtractionPrompt(QStringLiteral(u"végzés 12.pdf"), QStringLiteral(u"Első sor\nMásodik")),
            4011, "df906858a5716c0d877bb12c2cc8bfa93762b704433eae450fa4881a1abc2606");
        row("extraction-system", facts::builtInExtractionSystemPrompt(), 143,
            "92144bafdde52cd8c4b13793f4990dc1a015dac5322ed5db7e52ac2c326c66ed");
        row("evidence", facts::evidencePrompt(), 1251,
            "00e86fda635ed80d75d82467368f585866e1705a88fc99adbe81a78559bfd38a");
        row("evidence-system", facts::builtInEvidenceSystemPrompt(), 133,
            "44cb490871a67689fc8c12c0cd3b8c2819ed56fd9ab72b027b75a4ff5d2ab5c3");
        row("merge-head", facts::mergeUserPromptHead(), 326,
            "ad9524c1b3c923ebfbfa5ac0658b9f4a6f229c9c217dd7791ca55c41307c3ac3");
        row("merge-system", facts::builtInMergeSystemPrompt(), 43,
            "b7fcf9f75d28a2a41f868d146c08a9ffccda8abebcd5d68ababd24a4de4b16e2");
        row("merge-separator", facts::mergeSeparator(), 7,
            "ad1af52e2872615af2fa5e2f98419639145253a3fa6cfd93f4b62bdf1318c160");
        row("cut-note", facts::cutNote(), 91, "fb5aad8687d2ebb15d318f414f218ba14dd5d091b805e87da7b85a586e0708a7");
    }

    void fixedTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QFETCH(QByteArray, sha256);

        const QByteArray utf8 = text.toUtf8();
        const QByteArray actual = QCryptographicHash::hash(utf8, QCryptographicHash::Sha256).toHex();
        if (qEnvironmentVariableIsSet("PVX_PRINT_PROMPT_HASHES"))
            qInfo("%s %lld %s", QTest::currentDataTag(), static_cast<long long>(utf8.size()), actual.constData());
        QCOMPARE(utf8.size(), qsizetype(bytes));
        QCOMPARE(actual, sha256);
    }

    // A text read from a file is read once: every call hands back the same text.
    void stableAcrossCalls()
    {
        QCOMPARE(facts::extractionPromptPartOne(), facts::extractionPromptPartOne());
        QCOMPARE(facts::evidencePrompt(), facts::evidencePrompt());
        QVERIFY(!facts::mergeUserPromptHead().isEmpty());
    }
};

PVX_GUILESS_TEST_MAIN(TestFactsPrompts)

} // namespace tst_FactsPrompts

#include "tst_FactsPrompts.moc"

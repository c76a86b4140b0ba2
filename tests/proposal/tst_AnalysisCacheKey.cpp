#include "proposal/AnalysisCacheKey.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_AnalysisCacheKey {

using namespace pvx;
using J = LegalJurisdiction;

class TestAnalysisCacheKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A checkpoint written by one run is resumed in a later one, so the key may not depend on
    // anything seeded per process. The expected hash is the SHA-256 of the text's UTF-8 bytes.
    void sameInEveryRun()
    {
        const QString key =
            analysisCacheKey(QStringLiteral("Határozat\nA kérelmet elutasítom."), LegalCaseType::administrative,
                             LegalPositionMode::pro, {J::usa, J::germany});
        QCOMPARE(key,
                 QStringLiteral("4324f1de74df96b5e2504226073a9c4977fb28ba6b4a547e9952a7bea3a9778e"
                                "|Közigazgatási ügy|PRO|germanyusa"));
    }

    // usa and ucc share the database code "US" but are different selections.
    void usaAndUccDiffer()
    {
        const QString text = QStringLiteral("Szerződés");
        const QString usa = analysisCacheKey(text, LegalCaseType::commercial, LegalPositionMode::contra, {J::usa});
        const QString ucc = analysisCacheKey(text, LegalCaseType::commercial, LegalPositionMode::contra, {J::ucc});
        const QString both =
            analysisCacheKey(text, LegalCaseType::commercial, LegalPositionMode::contra, {J::ucc, J::usa});
        QVERIFY(usa != ucc);
        QVERIFY(both != usa && both != ucc);
        QVERIFY(usa.endsWith(QStringLiteral("|CONTRA|usa")));
        QVERIFY(both.endsWith(QStringLiteral("|uccusa")));
    }

    void everyPartCounts()
    {
        const QString base =
            analysisCacheKey(QStringLiteral("a"), LegalCaseType::labor, LegalPositionMode::pro, {J::hungary});
        QVERIFY(base
                != analysisCacheKey(QStringLiteral("b"), LegalCaseType::labor, LegalPositionMode::pro, {J::hungary}));
        QVERIFY(base
                != analysisCacheKey(QStringLiteral("a"), LegalCaseType::civilLitigation, LegalPositionMode::pro,
                                    {J::hungary}));
        QVERIFY(
            base
            != analysisCacheKey(QStringLiteral("a"), LegalCaseType::labor, LegalPositionMode::contra, {J::hungary}));
        QVERIFY(base
                != analysisCacheKey(QStringLiteral("a"), LegalCaseType::labor, LegalPositionMode::pro,
                                    {J::hungary, J::uk}));
    }
};

PVX_APPLESS_TEST_MAIN(TestAnalysisCacheKey)

} // namespace tst_AnalysisCacheKey

#include "tst_AnalysisCacheKey.moc"

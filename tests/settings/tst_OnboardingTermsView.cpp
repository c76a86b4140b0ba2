#include "backend/ConsentManager.h"
#include "platform/Keychain.h"
#include "settings/ui/OnboardingTermsView.h"
#include "support/TestKeyring.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using pvx::ConsentManager;
using pvx::OnboardingTermsView;
using pvx::UsageType;

class TestOnboardingTermsView : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_service;
    std::unique_ptr<ConsentManager> m_consent;

    template<typename T>
    static T *child(QWidget &view, const char *name)
    {
        T *widget = view.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }

    static void click(QWidget &view, const char *name)
    {
        QTest::mouseClick(child<QPushButton>(view, name), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_service = pvx::test::uniqueKeychainService(QStringLiteral("tst_OnboardingTermsView"));
        ConsentManager::setKeychainServiceForTesting(m_service);
    }

    void init()
    {
        for (const QString &account :
             {ConsentManager::keychainTermsAcceptAccount, ConsentManager::keychainUsageTypeAccount})
            QCoro::waitFor(pvx::Keychain::remove(m_service, account));
        m_consent = std::make_unique<ConsentManager>(
            ConsentManager::Options{false, m_dir.filePath(QStringLiteral("machine-id"))});
        QTRY_VERIFY(m_consent->isLoaded());
        QTRY_VERIFY(!m_consent->hasPendingWrites());
    }

    void cleanup() { m_consent.reset(); }

    void continueWithoutChoosingShowsThePersonalTerms()
    {
        OnboardingTermsView view(*m_consent);
        view.show();
        QCOMPARE(view.step(), OnboardingTermsView::Step::chooseType);
        QVERIFY(child<QPushButton>(view, "personalCard")->isChecked());
        click(view, "typeContinueButton");
        QCOMPARE(view.step(), OnboardingTermsView::Step::showTerms);
        QCOMPARE(child<QLabel>(view, "termsTitle")->text(), QStringLiteral("Saját felelősségre való használat"));
        QVERIFY(
            child<QPlainTextEdit>(view, "termsBox")->toPlainText().startsWith(QStringLiteral("Ezt az applikációt")));
    }

    void backClearsTheTickAndKeepsTheChoice()
    {
        OnboardingTermsView view(*m_consent);
        view.show();
        click(view, "professionalCard");
        QVERIFY(!child<QPushButton>(view, "personalCard")->isChecked());
        click(view, "typeContinueButton");
        QCOMPARE(child<QLabel>(view, "termsTitle")->text(), QStringLiteral("Szakmai titoktartás és GDPR"));
        child<QCheckBox>(view, "acceptBox")->click();
        QVERIFY(view.accepted());

        click(view, "backButton");
        QCOMPARE(view.step(), OnboardingTermsView::Step::chooseType);
        QVERIFY(!view.accepted());
        QCOMPARE(view.selectedType(), UsageType::professional);

        click(view, "personalCard");
        click(view, "typeContinueButton");
        QCOMPARE(child<QLabel>(view, "termsTitle")->text(), QStringLiteral("Saját felelősségre való használat"));
        QVERIFY(!child<QCheckBox>(view, "acceptBox")->isChecked());
    }

    void continueNeedsTheTickAndStoresTypeThenAcceptance()
    {
        OnboardingTermsView view(*m_consent);
        view.show();
        click(view, "professionalCard");
        click(view, "typeContinueButton");
        QPushButton *finish = child<QPushButton>(view, "termsContinueButton");
        QVERIFY(!finish->isEnabled());
        QCheckBox *accept = child<QCheckBox>(view, "acceptBox");
        accept->click();
        QVERIFY(finish->isEnabled());
        accept->click();
        QVERIFY(!finish->isEnabled());
        accept->click();

        QStringList order;
        connect(m_consent.get(), &ConsentManager::usageTypeChanged, this, [&] { order << "usage"; });
        connect(m_consent.get(), &ConsentManager::termsAcceptedChanged, this, [&] { order << "terms"; });
        QTest::mouseClick(finish, Qt::LeftButton);
        QCOMPARE(order, (QStringList{"usage", "terms"}));
        QVERIFY(m_consent->termsAccepted());
        QCOMPARE(m_consent->usageType(), UsageType::professional);

        QTRY_VERIFY_WITH_TIMEOUT(!m_consent->hasPendingWrites(), 10000);
        if (!pvx::test::keyringReachable())
            return;  // the rest needs a keyring to look into
        const auto terms = QCoro::waitFor(pvx::Keychain::read(m_service, ConsentManager::keychainTermsAcceptAccount));
        const auto usage = QCoro::waitFor(pvx::Keychain::read(m_service, ConsentManager::keychainUsageTypeAccount));
        QCOMPARE(terms.data, QByteArray("1"));
        QCOMPARE(usage.data, QByteArray("professional"));
    }

    void nothingIsStoredBeforeTheLastContinue()
    {
        PVX_REQUIRE_KEYRING();
        {
            OnboardingTermsView view(*m_consent);
            view.show();
            click(view, "professionalCard");
            click(view, "typeContinueButton");
            child<QCheckBox>(view, "acceptBox")->click();
        }
        QTest::qWait(100);
        QVERIFY(!m_consent->hasPendingWrites());
        const auto usage = QCoro::waitFor(pvx::Keychain::read(m_service, ConsentManager::keychainUsageTypeAccount));
        QCOMPARE(usage.data, QByteArray("personal"));  // the load's write-back, nothing later
        QVERIFY(!m_consent->termsAccepted());
    }
};

QTEST_MAIN(TestOnboardingTermsView)
#include "tst_OnboardingTermsView.moc"

/*
 * Drives the onboarding panel as a user would, by clicks on named child widgets, and checks its
 * texts, its steps and what reaches the ConsentManager. Before each test, init empties the two
 * keyring items and builds a fresh manager, and cleanup destroys it. The tests about refused
 * stores use a manager of their own, fed by refusingKeyring, because they need to decide when a
 * write fails. All views share one InterfaceLanguage over the shared defaults, so a test that
 * needs a certain language writes its code there before it builds the view and removes it at the
 * end.
 */
#include "localization/InterfaceLanguage.h"
#include "backend/ConsentManager.h"
#include "common/UserDefaults.h"
#include "platform/Keychain.h"
#include "settings/ui/OnboardingTermsView.h"
#include "support/TestKeyring.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_OnboardingTermsView {

using pvx::ConsentManager;
using pvx::OnboardingTermsView;
using pvx::UsageType;

class TestOnboardingTermsView : public QObject
{
    Q_OBJECT

    static pvx::InterfaceLanguage &language()
    {
        // Built once, on the first call, and kept for all tests. Codes written to the defaults
        // later on must still take effect in views built after that, which the language rows below
        // depend on.
        static pvx::InterfaceLanguage language(pvx::UserDefaults::shared());
        return language;
    }

private:
    QTemporaryDir m_dir;
    QString m_service;
    std::unique_ptr<ConsentManager> m_consent;

    // Finds a child by object name and type. findChild also gives null when the name fits but the
    // type does not, so both mistakes end in qFatal, which stops the program with the name instead
    // of leaving a null pointer to crash later. Asking for QWidget accepts a widget of any class.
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
        // Sends a press and a release to the middle of the button, so the click takes the same way
        // through the event handlers as a user's.
        QTest::mouseClick(child<QPushButton>(view, name), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // One service name for the whole run; init uses it to empty the items, and the manager
        // must have it before the first one is built.
        m_service = pvx::test::uniqueKeychainService(QStringLiteral("tst_OnboardingTermsView"));
        ConsentManager::setKeychainServiceForTesting(m_service);
    }

    void init()
    {
        // QtTest calls init before every test and every data row, so an answer stored by one
        // cannot be loaded by the next.
        for (const QString &account :
             {ConsentManager::keychainTermsAcceptAccount, ConsentManager::keychainUsageTypeAccount})
            QCoro::waitFor(pvx::Keychain::remove(m_service, account));
        m_consent = std::make_unique<ConsentManager>(
            ConsentManager::Options{false, m_dir.filePath(QStringLiteral("machine-id"))});
        // The load has to finish first, and then the write-back it starts; otherwise that late
        // write could fall into the middle of a test and be taken for one of the panel's.
        QTRY_VERIFY(m_consent->isLoaded());
        QTRY_VERIFY(!m_consent->hasPendingWrites());
    }

    // Ends the old manager before the next init empties the keyring items it works on.
    void cleanup() { m_consent.reset(); }

    void continueWithoutChoosingShowsThePersonalTerms()
    {
        OnboardingTermsView view(*m_consent, language());
        view.show();
        QCOMPARE(view.step(), OnboardingTermsView::Step::chooseType);
        // The personal card is checked from the start, which is why Continue works without a
        // choice.
        QVERIFY(child<QPushButton>(view, "personalCard")->isChecked());
        click(view, "typeContinueButton");
        QCOMPARE(view.step(), OnboardingTermsView::Step::showTerms);
        QCOMPARE(child<QLabel>(view, "termsTitle")->text(), QStringLiteral("Saját felelősségre való használat"));
        QVERIFY(child<QTextEdit>(view, "termsBox")->toPlainText().startsWith(QStringLiteral("Ezt az applikációt")));
    }

    void backClearsTheTickAndKeepsTheChoice()
    {
        OnboardingTermsView view(*m_consent, language());
        view.show();
        click(view, "professionalCard");
        // The cards exclude each other: choosing one has to release the other.
        QVERIFY(!child<QPushButton>(view, "personalCard")->isChecked());
        click(view, "typeContinueButton");
        QCOMPARE(child<QLabel>(view, "termsTitle")->text(), QStringLiteral("Szakmai titoktartás és GDPR"));
        // Calls the check box's own click(), which toggles it wherever its text lies; the mouse
        // area has its own test further down.
        child<QCheckBox>(view, "acceptBox")->click();
        QVERIFY(view.accepted());

        click(view, "backButton");
        QCOMPARE(view.step(), OnboardingTermsView::Step::chooseType);
        QVERIFY(!view.accepted());
        QCOMPARE(view.selectedType(), UsageType::professional);

        click(view, "personalCard");
        click(view, "typeContinueButton");
        QCOMPARE(child<QLabel>(view, "termsTitle")->text(), QStringLiteral("Saját felelősségre való használat"));
        // The new terms must start without a tick, since the earlier one was given to the
        // professional text.
        QVERIFY(!child<QCheckBox>(view, "acceptBox")->isChecked());
    }

    void continueNeedsTheTickAndStoresTypeThenAcceptance()
    {
        OnboardingTermsView view(*m_consent, language());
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
        // The third click leaves the box ticked: on, off, on. The final Continue below needs that.
        accept->click();

        // Both slots add to one list, so it shows the order of the two signals, which two separate
        // counts could not.
        QStringList order;
        connect(m_consent.get(), &ConsentManager::usageTypeChanged, this, [&] { order << "usage"; });
        connect(m_consent.get(), &ConsentManager::termsAcceptedChanged, this, [&] { order << "terms"; });
        QTest::mouseClick(finish, Qt::LeftButton);
        // Storing goes through the event loop, so the signals come some time after the click.
        QTRY_COMPARE_WITH_TIMEOUT(order, (QStringList{"usage", "terms"}), 10000);
        QVERIFY(m_consent->termsAccepted());
        QCOMPARE(m_consent->usageType(), UsageType::professional);

        QTRY_VERIFY_WITH_TIMEOUT(!m_consent->hasPendingWrites(), 10000);
        if (!pvx::test::keyringReachable())
            return;  // the rest needs a keyring to look into
        // Reads the keyring directly, so the check does not rest on what the manager says it
        // stored.
        const auto terms = QCoro::waitFor(pvx::Keychain::read(m_service, ConsentManager::keychainTermsAcceptAccount));
        const auto usage = QCoro::waitFor(pvx::Keychain::read(m_service, ConsentManager::keychainUsageTypeAccount));
        QCOMPARE(terms.data, QByteArray("1"));
        QCOMPARE(usage.data, QByteArray("professional"));
    }

    void nothingIsStoredBeforeTheLastContinue()
    {
        PVX_REQUIRE_KEYRING();
        {
            // The inner block destroys the view with its terms ticked but not confirmed, so a
            // store made on closing would be noticed too.
            OnboardingTermsView view(*m_consent, language());
            view.show();
            click(view, "professionalCard");
            click(view, "typeContinueButton");
            child<QCheckBox>(view, "acceptBox")->click();
        }
        // Gives a delayed write time to start before the checks look for one.
        QTest::qWait(100);
        QVERIFY(!m_consent->hasPendingWrites());
        const auto usage = QCoro::waitFor(pvx::Keychain::read(m_service, ConsentManager::keychainUsageTypeAccount));
        QCOMPARE(usage.data, QByteArray("personal"));  // the load's write-back, nothing later
        QVERIFY(!m_consent->termsAccepted());
    }

    // A keyring that refuses every write until told otherwise, answering at once.
    static ConsentManager::Options refusingKeyring(bool *refuse, QStringList *writes)
    {
        // The caller keeps both variables, and they must outlive the manager; the tests declare
        // them first so that they are destroyed last. The flag is read at each write, so setting
        // it to false in mid-test lets the next write through. Only writes that pass are recorded.
        ConsentManager::Options options;
        options.startSession = false;
        // Reports both answers as absent, so a manager on this keyring loads without an acceptance
        // and without a read failure.
        options.readItem = [](QString, QString) -> QCoro::Task<pvx::Keychain::ReadResult> {
            co_return pvx::Keychain::ReadResult{pvx::Keychain::Status::notFound, {}, {}};
        };
        options.writeItem = [refuse, writes](QString, QString account,
                                             QByteArray data) -> QCoro::Task<pvx::Keychain::WriteResult> {
            if (*refuse)
                co_return pvx::Keychain::WriteResult{pvx::Keychain::Status::denied, QStringLiteral("Prompt dismissed")};
            writes->append(account + QLatin1Char('=') + QString::fromUtf8(data));
            co_return pvx::Keychain::WriteResult{pvx::Keychain::Status::ok, {}};
        };
        return options;
    }

    void panelKeepsItsSizeInALargeWindow()
    {
        OnboardingTermsView view(*m_consent, language());
        // In 1440 x 900 the panel of 520 x 620 belongs at x = (1440 - 520) / 2 = 460 and y = (900
        // - 620) / 2 = 140. Its centre is then (719, 449), the same as that of the view, as QRect
        // rounds both down alike.
        view.resize(1440, 900);
        view.show();
        QWidget *panel = child<QWidget>(view, "onboardingPanel");
        QTRY_COMPARE(panel->size(), QSize(520, 620));
        QCOMPARE(panel->geometry().center(), view.rect().center());
    }

    void textsFollowTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("termsOpening");

        const QString hungarianTerms = QStringLiteral("Ezt az applikációt saját felelősségemre");
        const QString englishTerms = QStringLiteral("I use this application at my own responsibility");
        // The two fallbacks differ: an unknown code is expected in Hungarian, while "ru" below is
        // expected in English.
        QTest::newRow("unknown code") << "xx"
                                      << "Vissza" << QStringLiteral("Hogyan használod az appot?") << hungarianTerms;
        QTest::newRow("de") << "de" << QStringLiteral("Zurück") << QStringLiteral("Wie wirst du die App nutzen?")
                            << QStringLiteral("Ich nutze");
        QTest::newRow("pl") << "pl"
                            << "Wstecz" << QStringLiteral("Jak będziesz używać aplikacji?")
                            << QStringLiteral("Korzystam z tej aplikacji");
        QTest::newRow("ru") << "ru"
                            << "Back"
                            << "How will you use the app?" << englishTerms;
        QTest::newRow("en") << "en"
                            << "Back"
                            << "How will you use the app?" << englishTerms;
    }

    void textsFollowTheInterfaceLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, back);
        QFETCH(QString, title);
        QFETCH(QString, termsOpening);
        // Written before the view is built, because the first check reads the title without any
        // later change of language.
        pvx::UserDefaults::shared().setValue(QStringLiteral("kw_uiLanguage"), code);
        OnboardingTermsView view(*m_consent, language());
        view.show();
        QCOMPARE(child<QLabel>(view, "onboardingTitle")->text(), title);
        click(view, "typeContinueButton");
        QCOMPARE(child<QPushButton>(view, "backButton")->text(), back);
        QTextEdit *box = child<QTextEdit>(view, "termsBox");
        const QString terms = box->toPlainText();
        // Long terms scroll inside the box, which never grows beyond 280.
        QVERIFY(box->height() <= 280);
        // Retried, because the scroll range is known only once the text has been laid out at its
        // final width.
        QTRY_VERIFY(box->verticalScrollBar()->maximum() > 0);
        // The whole text, several paragraphs, never only its opening.
        QVERIFY(terms.count(QStringLiteral("\n\n")) >= 3);
        if (!termsOpening.isEmpty())
            QVERIFY2(terms.startsWith(termsOpening), qPrintable(terms.left(80)));
        // The defaults are shared by the whole program, so a code left behind would decide the
        // language of later views.
        pvx::UserDefaults::shared().remove(QStringLiteral("kw_uiLanguage"));
    }

    void aClickAnywhereInTheAcceptRowToggles()
    {
        OnboardingTermsView view(*m_consent, language());
        view.resize(1440, 900);
        view.show();
        click(view, "typeContinueButton");
        QCheckBox *row = child<QCheckBox>(view, "acceptBox");
        // The empty space at the far end of the row, beside the text.
        const QPoint farEnd(row->width() - 3, row->height() / 2);
        // A plain QCheckBox reacts only to clicks on its indicator and label. The point 3 pixels
        // inside the right edge therefore passes only if the panel's box takes clicks over its
        // full width.
        QTest::mouseClick(row, Qt::LeftButton, {}, farEnd);
        QVERIFY(view.accepted());
        QVERIFY(child<QPushButton>(view, "termsContinueButton")->isEnabled());
        QTest::mouseClick(row, Qt::LeftButton, {}, farEnd);
        QVERIFY(!view.accepted());
        QVERIFY(!child<QPushButton>(view, "termsContinueButton")->isEnabled());
    }

    void refusedStoreSaysWhyAndOffersRetryAndThisRunOnly()
    {
        bool refuse = true;
        QStringList writes;
        // A manager of its own, since the one from init works on the real keyring and cannot be
        // told to refuse.
        ConsentManager consent(refusingKeyring(&refuse, &writes));
        QTRY_VERIFY(consent.isLoaded());
        QTRY_VERIFY(!consent.hasPendingWrites());
        writes.clear();
        pvx::UserDefaults::shared().setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("en"));
        OnboardingTermsView view(consent, language());
        view.show();
        click(view, "typeContinueButton");
        child<QCheckBox>(view, "acceptBox")->click();
        click(view, "termsContinueButton");

        QWidget *failure = child<QWidget>(view, "storeFailureBox");
        // The refusal comes back through a coroutine, so the box is waited for and not expected
        // right after the click.
        QTRY_VERIFY(failure->isVisible());
        QVERIFY(!consent.termsAccepted());
        QCOMPARE(child<QLabel>(view, "storeFailureTitle")->text(), QStringLiteral("Your answers were not stored."));
        // The reason in the user's words; the keyring's own message stays in the log.
        const QString reason = child<QLabel>(view, "storeFailureReason")->text();
        QVERIFY(reason.startsWith(QStringLiteral("The keyring")));
        QVERIFY2(!reason.contains(QStringLiteral("Prompt dismissed")), qPrintable(reason));
        // While the failure is shown, its own buttons take the place of Continue.
        QVERIFY(!child<QPushButton>(view, "termsContinueButton")->isVisible());

        // Retry, still refused: still here. Then this run only: accepted, nothing stored.
        click(view, "storeRetryButton");
        // A refused retry changes nothing that could be waited for, so the test gives it a fixed
        // time and then checks that all is as before.
        QTest::qWait(50);
        QVERIFY(!consent.termsAccepted());
        QVERIFY(failure->isVisible());
        click(view, "runOnlyButton");
        // Checked without waiting: accepting for this run has no answer from the keyring to wait
        // for.
        QVERIFY(consent.termsAccepted());
        QVERIFY(consent.isAcceptedForThisRunOnly());
        QVERIFY(writes.isEmpty());
        pvx::UserDefaults::shared().remove(QStringLiteral("kw_uiLanguage"));
    }

    void retryAfterARefusalStoresAndEnds()
    {
        bool refuse = true;
        QStringList writes;
        ConsentManager consent(refusingKeyring(&refuse, &writes));
        QTRY_VERIFY(consent.isLoaded());
        QTRY_VERIFY(!consent.hasPendingWrites());
        writes.clear();
        OnboardingTermsView view(consent, language());
        view.show();
        click(view, "professionalCard");
        click(view, "typeContinueButton");
        child<QCheckBox>(view, "acceptBox")->click();
        click(view, "termsContinueButton");
        QTRY_VERIFY(child<QWidget>(view, "storeFailureBox")->isVisible());
        // Only the keyring changes; the panel keeps the type and the tick, so Retry needs no
        // further input from the user.
        refuse = false;
        click(view, "storeRetryButton");
        QTRY_VERIFY(consent.termsAccepted());
        // The retry sends both answers, type first, and the refused attempt has left no entry of
        // its own.
        QCOMPARE(writes, (QStringList{QStringLiteral("usage_type=professional"), QStringLiteral("terms_accepted=1")}));
        QVERIFY(!consent.isAcceptedForThisRunOnly());
    }
};

PVX_WIDGETS_TEST_MAIN(TestOnboardingTermsView)

} // namespace tst_OnboardingTermsView

#include "tst_OnboardingTermsView.moc"

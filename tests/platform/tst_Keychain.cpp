/*
 * Stores, reads and removes items through Keychain and checks the statuses and bytes that come
 * back. The tests share one service name, set before the first of them, and each call is waited
 * for, so a test reads as plain steps. Those that start with PVX_REQUIRE_KEYRING depend on a
 * keyring; the last one wants the opposite and skips itself where a keyring answers.
 */
#include "platform/Keychain.h"
#include "support/TestKeyring.h"
#include "support/TestMain.h"

#include <QDirIterator>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_Keychain {

using pvx::Keychain;

namespace {

// The account the helpers fall back on, and the only one cleanup() removes: a test that writes
// under another name has to remove that item itself.
const QString account = QStringLiteral("device_id");

Keychain::ReadResult readItem(const QString &service, const QString &name = account)
{
    // waitFor runs an event loop until the task is done, so the caller gets the finished result
    // and not a task.
    return QCoro::waitFor(Keychain::read(service, name));
}

Keychain::WriteResult writeItem(const QString &service, const QByteArray &data, const QString &name = account)
{
    return QCoro::waitFor(Keychain::write(service, name, data));
}

}  // namespace

class TestKeychain : public QObject
{
    Q_OBJECT

private:
    // Must keep its value for the whole run, because cleanup() finds the items by it.
    QString m_service;

private Q_SLOTS:
    void initTestCase()
    {
        // Runs in both programs: with the private keyring, and with no session bus at all.
        m_service = pvx::test::uniqueKeychainService(QStringLiteral("tst_Keychain"));
    }

    // Runs after every test and every data row, failed ones included, so the next one starts
    // without an item under the default account. The result is dropped because often there is
    // nothing left to remove.
    void cleanup() { QCoro::waitFor(Keychain::remove(m_service, account)); }

    void roundTripKeepsTheBytes_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("uuid") << QByteArray("6F9619FF-8B86-D011-B42D-00C04FC964FF");
        // Has to read back with status ok and no bytes, which keeps a stored empty value apart
        // from a missing item.
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("accents") << QString::fromUtf8("Ügyvéd – ✓").toUtf8();
        // The length is given because the third byte is zero: without it the array would end after
        // two bytes.
        QTest::newRow("not utf-8") << QByteArray("\xff\xfe\x00\x01", 4);
    }

    void roundTripKeepsTheBytes()
    {
        PVX_REQUIRE_KEYRING();
        QFETCH(QByteArray, data);
        QVERIFY(writeItem(m_service, data).ok());
        const Keychain::ReadResult read = readItem(m_service);
        QCOMPARE(read.status, Keychain::Status::ok);
        QCOMPARE(read.data, data);
    }

    void writeReplacesAndRemoveForgets()
    {
        PVX_REQUIRE_KEYRING();
        QVERIFY(writeItem(m_service, "first").ok());
        QVERIFY(writeItem(m_service, "second").ok());
        QCOMPARE(readItem(m_service).data, QByteArray("second"));

        QVERIFY(QCoro::waitFor(Keychain::remove(m_service, account)).ok());
        QCOMPARE(readItem(m_service).status, Keychain::Status::notFound);
        // Removing what is already gone is no failure.
        QVERIFY(QCoro::waitFor(Keychain::remove(m_service, account)).ok());
    }

    void accountsAndServicesAreSeparate()
    {
        PVX_REQUIRE_KEYRING();
        const QString other = m_service + QStringLiteral(".other");
        // The two reads below each differ from this write in one part of the key: the first in the
        // account, the second in the service.
        QVERIFY(writeItem(m_service, "1", QStringLiteral("terms_accepted")).ok());
        QCOMPARE(readItem(m_service).status, Keychain::Status::notFound);
        QCOMPARE(readItem(other, QStringLiteral("terms_accepted")).status, Keychain::Status::notFound);
        QCoro::waitFor(Keychain::remove(m_service, QStringLiteral("terms_accepted")));
    }

    void missingItemIsNotFound()
    {
        PVX_REQUIRE_KEYRING();
        const Keychain::ReadResult read = readItem(m_service, QStringLiteral("never-written"));
        QCOMPARE(read.status, Keychain::Status::notFound);
        QVERIFY(read.data.isEmpty());
    }

    void withoutAKeyringNothingIsStoredInTheClear()
    {
        if (pvx::test::keyringReachable())
            QSKIP("a keyring answers here; the program without a session bus covers this");
        const QByteArray secret("secret-device-7d1c0e");
        const Keychain::WriteResult written = writeItem(m_service, secret);
        QVERIFY(!written.ok());
        // notFound would tell the caller that the keyring had been asked, so a write that could
        // not reach one must report something else.
        QVERIFY(written.status != Keychain::Status::notFound);
        QVERIFY(!written.errorMessage.isEmpty());

        const Keychain::ReadResult read = readItem(m_service);
        QVERIFY(!read.ok());
        // A failure, not an answer: callers must not take it for "no such item".
        QVERIFY(read.status != Keychain::Status::notFound);

        // No plain-text fallback anywhere in the test's home (settings files included).
        QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // A file that cannot be opened fails the test, as its content would otherwise go
            // unsearched.
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(secret), qPrintable(file.fileName()));
        }
    }
};

PVX_GUILESS_TEST_MAIN(TestKeychain)

} // namespace tst_Keychain

#include "tst_Keychain.moc"

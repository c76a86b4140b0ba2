#pragma once

// Helpers for tests that use the real keyring (the private gnome-keyring that scripts/test starts).

#include "platform/Keychain.h"

#include <QCoreApplication>
#include <QString>

#include <QCoro/QCoroTask>

namespace pvx::test {

// A keychain service of the test's own, so test programs running side by side on one keyring never
// see each other's items.
inline QString uniqueKeychainService(const QString &testName)
{
    return QStringLiteral("ParlavoxIdentity.test.%1.%2").arg(testName).arg(QCoreApplication::applicationPid());
}

// Whether a keyring answers here: one write, read and removal of a probe item. `why` gets the
// keyring's message when it does not.
inline bool keyringReachable(QString *why = nullptr)
{
    const QString service = uniqueKeychainService(QStringLiteral("probe"));
    const auto written = QCoro::waitFor(Keychain::write(service, QStringLiteral("probe"), QByteArray("x")));
    if (!written.ok()) {
        if (why)
            *why = written.errorMessage;
        return false;
    }
    const auto read = QCoro::waitFor(Keychain::read(service, QStringLiteral("probe")));
    QCoro::waitFor(Keychain::remove(service, QStringLiteral("probe")));
    if (why && !read.ok())
        *why = read.errorMessage;
    return read.ok() && read.data == "x";
}

#define PVX_REQUIRE_KEYRING()                                                                                          \
    do {                                                                                                               \
        QString why;                                                                                                   \
        if (!pvx::test::keyringReachable(&why))                                                                        \
            QSKIP(qPrintable(QStringLiteral("no keyring reachable (run through scripts/test, which starts one): ")     \
                             + why));                                                                                  \
    } while (false)

}  // namespace pvx::test

// pvx_bench_consent
//
// Stores the onboarding's answers (personal use, terms accepted) in the keyring of the current
// D-Bus session, as the onboarding's last Continue does, so that the application started by
// bench/compare in its private session opens on the main content rather than on the onboarding.
// Only ever run against the throw-away keyring bench/compare starts.
#include "backend/ConsentManager.h"
#include "backend/UsageType.h"
#include "platform/Keychain.h"
#include "support/AwaitTask.h"

#include <QCoreApplication>

#include <cstdio>
#include <utility>

using namespace pvx;

namespace {

QCoro::Task<bool> storeAnswers()
{
    // The usage type first and the acceptance last, in the onboarding's order.
    const std::pair<QString, QString> answers[] = {
        {ConsentManager::keychainUsageTypeAccount, toRaw(UsageType::personal)},
        {ConsentManager::keychainTermsAcceptAccount, QStringLiteral("1")},
    };
    for (const auto &[account, value] : answers) {
        const Keychain::WriteResult written =
            co_await Keychain::write(ConsentManager::keychainService(), account, value.toUtf8());
        if (!written.ok()) {
            std::fprintf(stderr, "pvx_bench_consent: the keyring did not take %s: %s\n", qPrintable(account),
                         qPrintable(written.errorMessage));
            co_return false;
        }
    }
    co_return true;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return pvx::test::awaitTask(storeAnswers()) ? 0 : 1;
}

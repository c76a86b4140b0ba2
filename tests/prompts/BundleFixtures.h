#pragma once

// Bundles and log capture shared by the prompt tests (kept out of the Q_OBJECT test files).

#include "prompts/RemotePromptBundle.h"

#include <QString>
#include <QStringList>

namespace pvx::test {

// A bundle that passes validation without a single issue: version, ISO date, engine 1, a known
// output format, one criminal case prompt and a general section whose templates carry the
// document placeholder.
RemotePromptBundle cleanBundle(qint64 version = 1);
// The clean bundle with three warnings only (a date that is not ISO, an unknown output format and
// a key that names no case type): importable.
RemotePromptBundle bundleWithWarnings(qint64 version = 1);
// The warnings bundle with one error among them (an engine version the app does not speak).
RemotePromptBundle bundleWithError(qint64 version = 1);

// Collects the console lines of the prompt manager while it lives.
class PromptLog
{
public:
    PromptLog();
    ~PromptLog();
    PromptLog(const PromptLog &) = delete;
    PromptLog &operator=(const PromptLog &) = delete;

    QStringList lines() const;
    void clear();
    bool contains(const QString &line) const { return lines().contains(line); }
    // Lines that start with prefix.
    QStringList startingWith(const QString &prefix) const;
};

}  // namespace pvx::test

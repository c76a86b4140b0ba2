#pragma once

#include <QString>

#include <functional>

namespace pvx {

// The one naming of the copies a damaged original is kept under before anything is saved over it:
// "<first>", then "<first>-2", "<first>-3", ... Every damage gets a name of its own, so a later one
// never replaces an earlier copy.
//
// The first name of that sequence that `fits`: one that is free, or one that already holds this very
// original (a damage seen again at the next start is not kept twice). The caller's `fits` must hold
// for a free name, which ends the walk.
inline QString setAsideName(const QString &first, const std::function<bool(const QString &name)> &fits)
{
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? first : first + QStringLiteral("-%1").arg(n);
        if (fits(name))
            return name;
    }
}

}  // namespace pvx

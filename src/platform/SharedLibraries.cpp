/*
 * Opens shared libraries at run time, looks up functions in them, and works out where the
 * program's own modules lie. The constructors open libraries in the order given, and lookups
 * search the handles in that same order. One failure text is both the message and the
 * open-or-failed state, so the first failure stops opening and lookup alike.
 */
#include "platform/SharedLibraries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace pvx {

SharedLibraries::SharedLibraries(std::initializer_list<QString> names)
{
    for (const QString &name : names) {
        open(name);
        if (!isOpen())
            return;
    }
}

SharedLibraries::SharedLibraries(const std::vector<QString> &names)
{
    for (const QString &name : names) {
        open(name);
        if (!isOpen())
            return;
    }
}

void SharedLibraries::open(const QString &name)
{
    // Never closed: see the class comment.
    void *handle = dlopen(QFile::encodeName(name).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *error = dlerror();
        QString reason = error ? QString::fromLocal8Bit(error) : QStringLiteral("unknown error");
        // The loader's message usually begins with the name it was given: it is said once.
        const QString echoed = name + QStringLiteral(": ");
        // With the name "libx.so.1" and the reason "libx.so.1: not found", the text becomes
        // "Cannot load libx.so.1: not found".
        if (reason.startsWith(echoed))
            reason.remove(0, echoed.size());
        m_failure = QStringLiteral("Cannot load %1: %2").arg(name, reason);
        return;
    }
    m_handles.push_back(handle);
}

void *SharedLibraries::resolve(const char *symbol) const
{
    if (!isOpen())
        return nullptr;
    for (void *handle : m_handles) {
        if (void *address = dlsym(handle, symbol))
            return address;
    }
    return nullptr;
}

void SharedLibraries::noteMissing(const char *symbol)
{
    // An earlier failure is kept. Once a name is recorded here, isOpen() is false, so later
    // lookups give null even for symbols that exist.
    if (m_failure.isEmpty())
        m_failure = QStringLiteral("No function %1 in the loaded libraries").arg(QLatin1String(symbol));
}

QString platformModuleDirectory()
{
    const QString fromEnvironment = qEnvironmentVariable("PARLAVOX_MODULES_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
#ifdef PVX_MODULES_INSTALL_DIR
    // applicationDirPath() needs the application object, so without one the installed folder is
    // not tried.
    if (QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../") +
            QStringLiteral(PVX_MODULES_INSTALL_DIR);
        // The path still holds the "..", which cleanPath() folds: "/usr/bin/../lib/x" becomes
        // "/usr/lib/x".
        if (QFileInfo(installed).isDir())
            return QDir::cleanPath(installed);
    }
#endif
#ifdef PVX_BUILD_MODULES_DIR
    return QStringLiteral(PVX_BUILD_MODULES_DIR);
#else
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
#endif
}

QString platformModulePath(const QString &name)
{
    return platformModuleDirectory() + QStringLiteral("/libpvx_module_") + name + QStringLiteral(".so");
}

}  // namespace pvx

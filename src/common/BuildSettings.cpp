#include "common/BuildSettings.h"

#include <QtGlobal>

#ifndef PVX_CRASH_REPORTER_ADDRESS
#define PVX_CRASH_REPORTER_ADDRESS ""
#endif

namespace pvx {

namespace {

struct Entry
{
    BuildSettings::Key key;
    const char *name;
    const char *defaultValue;
};

constexpr Entry entries[] = {
    {BuildSettings::Key::backendRoot, "BACKEND_ROOT", "https://api.parlavox.hu"},
    {BuildSettings::Key::promptBundleHost, "PROMPT_BUNDLE_HOST", "https://raw.githubusercontent.com"},
    {BuildSettings::Key::promptBundleOwner, "PROMPT_BUNDLE_OWNER", "parlavox"},
    {BuildSettings::Key::legalRepositoryPrefix, "LEGAL_REPOSITORY_PREFIX", "https://njt.hu/jogszabaly/"},
    {BuildSettings::Key::crashReporterAddress, "CRASH_REPORTER_ADDRESS", PVX_CRASH_REPORTER_ADDRESS},
    {BuildSettings::Key::logSubsystem, "LOG_SUBSYSTEM", "hu.parlavox.app"},
    // The external download tools are looked for only here, never on the search path.
    {BuildSettings::Key::toolFolders, "TOOL_FOLDERS", "/usr/bin:/usr/local/bin:~/.local/bin"},
};

const Entry &entry(BuildSettings::Key key)
{
    for (const Entry &e : entries) {
        if (e.key == key)
            return e;
    }
    Q_UNREACHABLE();
}

}  // namespace

QString BuildSettings::environmentName(Key key)
{
    return QStringLiteral("PARLAVOX_") + QLatin1String(entry(key).name);
}

QString BuildSettings::defaultValue(Key key)
{
    return QString::fromUtf8(entry(key).defaultValue);
}

QString BuildSettings::value(Key key)
{
    const QByteArray name = environmentName(key).toLatin1();
    // An override that is set but empty counts: it is how a test switches the crash reporter off.
    if (qEnvironmentVariableIsSet(name.constData()))
        return qEnvironmentVariable(name.constData());
    return defaultValue(key);
}

QString BuildSettings::apiRoot()
{
    QString root = value(Key::backendRoot);
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root + QStringLiteral("/api");
}

}  // namespace pvx

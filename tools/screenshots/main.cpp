// Renders every window, sheet and card of the catalogue offscreen, in Hungarian and in English, as
// <name>-<language>.png into the folder given as the first argument. Not a test: a way to look at
// the whole interface at once.

#include "ScreenCatalogue.h"

#include "common/Animations.h"
#include "common/Icons.h"
#include "common/ui/DarkPalette.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <cstdio>

namespace {

// Redirects the home and XDG folders below root and the service addresses to port 9 of the local
// machine. It works through environment variables, so it has to run before QApplication is
// constructed, which picks its platform plugin from QT_QPA_PLATFORM.
void useScratchHome(const QString &root)
{
    // Nothing of the user's own settings is read or changed, and nothing reaches the network.
    for (const char *folder : {"config", "data", "cache", "runtime"})
        QDir(root).mkpath(QString::fromLatin1(folder));
    // The XDG specification wants the runtime folder accessible to its owner alone (mode 0700).
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", root.toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toUtf8());
    for (const char *name : {"PARLAVOX_BACKEND_ROOT", "PARLAVOX_PROMPT_BUNDLE_HOST"})
        qputenv(name, "http://127.0.0.1:9");
    qputenv("PARLAVOX_LEGAL_REPOSITORY_PREFIX", "http://127.0.0.1:9/jogszabaly/");
    qputenv("PARLAVOX_CRASH_REPORTER_ADDRESS", "");
    // A platform already set by the caller is kept, so the same run can be watched on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // Declared before the application object, so it is destroyed after it and the folder outlasts
    // everything that uses it.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    useScratchHome(scratch.path());

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parlavox"));
    QApplication::setOrganizationName(QStringLiteral("Parlavox"));
    pvx::DarkPalette::apply();
    pvx::Icons::installTheme();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/parlavox.svg")));
    pvx::Animations::setEnabled(false);
    QDir().mkpath(output);

    QTextStream out(stdout);
    int failures = 0;
    for (pvx::AppLanguage language : {pvx::AppLanguage::hu, pvx::AppLanguage::en}) {
        for (const pvx::Screen &screen : pvx::screenCatalogue()) {
            // A fresh context for each picture keeps one screen's in-memory changes out of the
            // next. It is declared before the shown widgets, so they are destroyed first, while
            // the objects they were made over still exist.
            pvx::ScreenContext context(language, scratch.path());
            pvx::ShownScreen shown = pvx::showScreen(screen, context);
            const QString file = QStringLiteral("%1/%2-%3.png").arg(output, screen.name, language.code());
            // A missing part yields a null pixmap, which is counted as a failure below.
            const QPixmap picture = shown.part ? shown.part->grab() : QPixmap();
            // One failed picture doesn't stop the run; the format follows from the .png suffix.
            if (picture.isNull() || !picture.save(file)) {
                out << "failed: " << file << Qt::endl;
                ++failures;
                continue;
            }
            out << file << Qt::endl;
        }
    }
    // A single failed picture is enough for exit code 1; code 2 is kept for a missing argument.
    return failures == 0 ? 0 : 1;
}

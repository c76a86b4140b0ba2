#include "app/AppServices.h"
#include "app/FontConfigWarmUp.h"
#include "app/SingleInstance.h"
#include "app/StartupTrace.h"
#include "app/ui/ParlavoxApp.h"
#include "common/Dialogs.h"
#include "common/Icons.h"
#include "common/Printing.h"
#include "common/ui/DarkPalette.h"
#include "common/ui/WheelFocusGuard.h"
#include "common/ui/WidgetDialogs.h"
#include "common/ui/WidgetPrinting.h"
#include "platform/AudioModule.h"
#include "platform/QtAudioPlayback.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include <cstdio>
#include <cstring>

namespace {

void describeApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Parlavox"));
    QCoreApplication::setOrganizationName(QStringLiteral("Parlavox"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PVX_VERSION));
}

// --help and --version are answered without a window system and without reaching a running
// instance; anything else on the command line is refused the same way. The program takes no files.
bool answersCommandLine(int argc, char *argv[])
{
    bool wantsAnswer = false;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        // Qt's own options (-platform, -style, ...) are left to QApplication.
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-v") == 0
            || std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "--help-all") == 0)
            wantsAnswer = true;
    }
    if (!wantsAnswer)
        return false;
    QCoreApplication core(argc, argv);
    describeApplication();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Parlavox: transcription, translation and reading aloud; answers to official documents."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(core);  // prints the answer and exits
    return true;
}

// The run with its window; everything of it is gone when this returns.
int run(int argc, char *argv[])
{
    // Before anything touches Qt Multimedia.
    pvx::QtAudioPlayback::preferFFmpegBackend();
    QApplication app(argc, argv);
    pvx::StartupTrace::mark("qapplication");
    // Started after the application object: started before it, the thread slowed the object's own
    // set-up by about what it saved.
    pvx::FontConfigWarmUp fontConfig;
    pvx::StartupTrace::watchFirstWindow();
    describeApplication();
    QApplication::setDesktopFileName(QStringLiteral("parlavox"));
    {
        // What is left after Qt's own options: the program takes no arguments.
        QCommandLineParser parser;
        parser.addHelpOption();
        parser.addVersionOption();
        parser.process(app);
        if (!parser.positionalArguments().isEmpty()) {
            std::fprintf(stderr, "parlavox: takes no arguments\n");
            return 2;
        }
    }

    // A second start only brings the running instance to the front.
    pvx::SingleInstance instance;
    if (!instance.claim())
        return 0;

    pvx::DarkPalette::apply();
    pvx::WheelFocusGuard::install();
    pvx::Icons::installTheme();
    // The icon built in: asking the icon theme for it reads the whole theme index at every start.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/parlavox.svg")));

    pvx::WidgetDialogs dialogs;
    pvx::Dialogs::setInstance(&dialogs);
    pvx::WidgetPrinting printing;
    pvx::Printing::setInstance(&printing);

    pvx::AppServices services;
    pvx::StartupTrace::mark("services");
    fontConfig.wait();
    pvx::ParlavoxApp parlavox(services);
    QObject::connect(&instance, &pvx::SingleInstance::reopenRequested, &parlavox, &pvx::ParlavoxApp::reopen);
    parlavox.launch();

    const int status = QApplication::exec();
    pvx::Printing::setInstance(nullptr);
    pvx::Dialogs::setInstance(nullptr);
    return status;
}

}  // namespace

int main(int argc, char *argv[])
{
    pvx::StartupTrace::mark("main-entered");
    if (answersCommandLine(argc, argv))
        return 0;
    // A run that played or recorded ends without the audio libraries' exit handlers (AudioModule.h).
    return pvx::AudioModule::endRun(run(argc, argv));
}

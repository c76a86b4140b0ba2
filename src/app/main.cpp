#include "app/SingleInstance.h"
#include "app/ui/ParlavoxApp.h"
#include "common/Dialogs.h"
#include "common/Icons.h"
#include "common/Printing.h"
#include "common/ui/DarkPalette.h"
#include "common/ui/WidgetDialogs.h"
#include "common/ui/WidgetPrinting.h"
#include "platform/QtAudioPlayback.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    // Before anything touches Qt Multimedia.
    pvx::QtAudioPlayback::preferFFmpegBackend();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parlavox"));
    QApplication::setOrganizationName(QStringLiteral("Parlavox"));
    QApplication::setApplicationVersion(QStringLiteral(PVX_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("parlavox"));

    // A second start only brings the running instance to the front.
    pvx::SingleInstance instance;
    if (!instance.claim())
        return 0;

    pvx::DarkPalette::apply();
    pvx::Icons::installTheme();
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("parlavox"), QIcon(QStringLiteral(":/parlavox.svg"))));

    pvx::WidgetDialogs dialogs;
    pvx::Dialogs::setInstance(&dialogs);
    pvx::WidgetPrinting printing;
    pvx::Printing::setInstance(&printing);

    pvx::ParlavoxApp parlavox;
    QObject::connect(&instance, &pvx::SingleInstance::reopenRequested, &parlavox, &pvx::ParlavoxApp::reopen);
    parlavox.launch();

    const int status = QApplication::exec();
    pvx::Printing::setInstance(nullptr);
    pvx::Dialogs::setInstance(nullptr);
    return status;
}

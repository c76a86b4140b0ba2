#include "backend/BackendSession.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

namespace pvx {

BackendSession::BackendSession()
{
    // Never deleted: it lives as long as the process. Parenting it to the application object would
    // delete it at exit while its HTTP thread may still hold replies queued for deletion, and would
    // leave this pointer dangling for anything that runs after that.
    m_urlSession = new QNetworkAccessManager();
    if (QCoreApplication *app = QCoreApplication::instance())
        m_urlSession->moveToThread(app->thread());
}

BackendSession &BackendSession::shared()
{
    // The function-local static is the once-only guard.
    static BackendSession *instance = new BackendSession();
    return *instance;
}

}  // namespace pvx

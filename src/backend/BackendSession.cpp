#include "backend/BackendSession.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

namespace pvx {

BackendSession::BackendSession()
{
    m_urlSession = new QNetworkAccessManager(QCoreApplication::instance());
}

BackendSession &BackendSession::shared()
{
    // The function-local static is the once-only guard; the manager is owned by the application
    // object so it goes before the event loop's infrastructure does.
    static BackendSession *instance = new BackendSession();
    return *instance;
}

}  // namespace pvx

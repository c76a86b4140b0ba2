#pragma once

class QNetworkAccessManager;

namespace pvx {

// Holds the one network access manager that every backend request shares (its connection pool and
// TLS sessions). Created on first use, lives until the program ends, belongs to the main thread.
class BackendSession
{
public:
    static BackendSession &shared();

    // The shared manager; only usable from the thread it belongs to (the main thread).
    QNetworkAccessManager *urlSession() const { return m_urlSession; }

private:
    BackendSession();

    QNetworkAccessManager *m_urlSession = nullptr;
};

}  // namespace pvx

#pragma once

#include "common/Error.h"

#include <QString>

namespace pvx {

// A failure of gunzipFile. The descriptions are Hungarian in every interface language.
class GzipError : public Error
{
public:
    enum class Case {
        dataCorrupted,  // payload: the zlib return code
        ioError,        // payload: a message
        initFailed,
    };

    static GzipError dataCorrupted(int zlibCode);
    static GzipError ioError(QString message);
    static GzipError initFailed();

    Case errorCase() const { return m_case; }
    // The zlib return code of dataCorrupted, else 0.
    int zlibCode() const { return m_zlibCode; }
    // The message of ioError, else empty.
    const QString &message() const { return m_message; }

    // "Tömörített fájl sérült (zlib kód: -3)", "I/O hiba: …", "zlib inicializálás sikertelen".
    QString description() const override;

private:
    GzipError(Case errorCase, int zlibCode, QString message);

    Case m_case;
    int m_zlibCode;
    QString m_message;
};

}  // namespace pvx

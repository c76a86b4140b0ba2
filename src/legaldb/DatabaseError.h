#pragma once

#include "common/Error.h"

#include <QString>

namespace pvx {

// A failure reported by SQLite: its primary result code and message, as the library words them
// ("SQLite error 1: no such table: paragraphs").
class DatabaseError : public Error
{
public:
    DatabaseError(int resultCode, QString message);

    // The result code as SQLite gave it (extended codes included).
    int resultCode() const { return m_resultCode; }
    const QString &message() const { return m_message; }

    QString description() const override;

private:
    int m_resultCode;
    QString m_message;
};

}  // namespace pvx

#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace pvx {

// Base of every error the application throws through its tasks. description() is the text a view
// shows; what() is the same text in UTF-8 for logs and test output.
class Error : public std::exception
{
public:
    ~Error() override = default;

    virtual QString description() const = 0;
    const char *what() const noexcept override;

private:
    mutable QByteArray m_what;
};

// The user-facing description of a caught error: description() for the application's own errors,
// what() for other standard exceptions, "Unknown error." for anything else or no error.
QString errorDescription(const std::exception_ptr &error);

}  // namespace pvx

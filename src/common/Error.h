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

}  // namespace pvx

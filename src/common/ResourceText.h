#pragma once

#include <QString>

namespace pvx {

// The UTF-8 text of a built-in resource file, without the file's final line feed (text files end
// with one, the texts they hold need not). Empty when the resource does not exist.
QString readResourceText(const QString &path);

}  // namespace pvx

#pragma once

#include <QString>

namespace pvx {

// The pictures attached to reminders: a mascot drawing written as PNG into a folder of the private
// work folder (0700, ours), never into the shared temp folder, so nobody else can plant a file or
// link under the name beforehand.

// "ParlavoxReminders" in the private work folder; empty when it cannot be made.
QString reminderImageFolder();

// The file name of a stage's picture: image name, "-", the deadline's identifier, "-", the hour,
// ".png".
QString reminderImageFileName(const QString &imageName, const QString &deadlineId, int hour);

// Whether a file name has the form above for one of the mascot drawings, so a name read back from
// a stored request can be used again.
bool isReminderImageFileName(const QString &fileName);

// Draws the named mascot as PNG into the folder under the file name, replacing a file of that
// name (the old one is renamed over, never written through). The written path, else empty.
QString writeReminderImage(const QString &imageName, const QString &fileName);

}  // namespace pvx

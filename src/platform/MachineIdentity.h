#pragma once

#include <QString>

#include <optional>

namespace pvx {

// A stable identifier of this machine for this application: the systemd machine id is never sent
// anywhere as it is. Instead it keys an HMAC-SHA-256 over an application-specific constant (the
// scheme of sd_id128_get_machine_app_specific), and the first 16 bytes become a version-4 UUID in
// upper-case 36-character form. The same machine always gives the same value; another
// application cannot link it to its own identifier, and it does not reveal the machine id.
class MachineIdentity
{
public:
    static inline const QString defaultMachineIdPath = QStringLiteral("/etc/machine-id");

    // Nothing when the file is missing, unreadable or does not hold a 32-digit hexadecimal id (a
    // freshly installed system may hold "uninitialized"). Reads a small file: fine on any thread.
    static std::optional<QString> hardwareUUID(const QString &machineIdPath = defaultMachineIdPath);

    // The derivation alone, for a machine id already read (32 hex digits, any case).
    static std::optional<QString> uuidFor(const QByteArray &machineIdHex);
};

}  // namespace pvx

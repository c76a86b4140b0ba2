#include "platform/MachineIdentity.h"

#include "common/Uuid.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QUuid>

namespace pvx {

namespace {

// Fixed for this application forever: changing it changes every installation's identifier.
constexpr char appSpecificId[] = "6b1f3c4e-2d8a-4f59-9a0e-7c5d2b8e1f43";

// /etc/machine-id is a single line of 32 hex digits; anything longer is not one.
constexpr qint64 maxIdentityBytes = 128;

bool isHexId(const QByteArray &text)
{
    if (text.size() != 32)
        return false;
    for (char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex)
            return false;
    }
    return true;
}

}  // namespace

std::optional<QString> MachineIdentity::uuidFor(const QByteArray &machineIdHex)
{
    const QByteArray trimmed = machineIdHex.trimmed();
    if (!isHexId(trimmed))
        return std::nullopt;
    const QByteArray key = QByteArray::fromHex(trimmed);
    // An all-zero id is what a broken image carries; it would give every such machine one identity.
    if (key.count('\0') == key.size())
        return std::nullopt;

    const QByteArray app = QUuid(QLatin1String(appSpecificId)).toRfc4122();
    QByteArray bytes = QMessageAuthenticationCode::hash(app, key, QCryptographicHash::Sha256).left(16);
    bytes[6] = char((uchar(bytes[6]) & 0x0F) | 0x40);  // version 4
    bytes[8] = char((uchar(bytes[8]) & 0x3F) | 0x80);  // RFC 4122 variant
    return uuidText(QUuid::fromRfc4122(bytes));
}

std::optional<QString> MachineIdentity::hardwareUUID(const QString &machineIdPath)
{
    QFile file(machineIdPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return uuidFor(file.read(maxIdentityBytes));
}

}  // namespace pvx

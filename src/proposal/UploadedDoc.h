#pragma once

#include "proposal/TenyallasResult.h"

#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace pvx {

// A further document of the facts feature, with its text and, once extracted, its facts.
struct UploadedDoc
{
    QUuid id = QUuid::createUuid();
    QString filename;
    QString text;
    QUrl fileURL;  // empty: none
    std::optional<TenyallasResult> tenyallas;
    bool isExtracting = false;

    // A new entry for an added file: new identity, the file's last path component as its name,
    // no facts yet.
    static UploadedDoc make(const QUrl &fileURL, const QString &text);

    bool operator==(const UploadedDoc &) const = default;
};

}  // namespace pvx

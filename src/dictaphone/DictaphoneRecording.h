#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QUuid>

namespace pvx {

// One finished recording of the dictaphone's list; DictaphoneRecordingStore keeps the list across
// runs.
struct DictaphoneRecording
{
    QUuid id;
    // Shown in the row; the default name until the user renames it.
    QString name;
    // The filtered file, or the unfiltered one when the filter pass failed.
    QUrl url;
    // When it was added to the list.
    QDateTime date;
    // Seconds: the file's own length, else the elapsed time counted while recording.
    double duration = 0;

    friend bool operator==(const DictaphoneRecording &, const DictaphoneRecording &) = default;
};

}  // namespace pvx

Q_DECLARE_METATYPE(pvx::DictaphoneRecording)

/*
 * Builds the entry for an added file; the member defaults supply its fresh id.
 */
#include "proposal/UploadedDoc.h"

namespace pvx {

UploadedDoc UploadedDoc::make(const QUrl &fileURL, const QString &text)
{
    UploadedDoc doc;
    doc.filename = fileURL.fileName();
    doc.text = text;
    doc.fileURL = fileURL;
    return doc;
}

}  // namespace pvx

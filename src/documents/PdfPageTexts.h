#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace pvx {

class PdfDocument;

// Receives one page's text layer: the page index and its text (nothing when the page could not be
// read). Called in page order, one page at a time, never twice at once.
using PageTextSink = std::function<void(int page, std::optional<QString> text)>;

// Hands the text layer of every page of `document` to `take`, in page order, as soon as the page
// and all pages before it have been read, so a caller builds its result while the rest is still
// being read instead of holding every page first. A long document is read by two threads at once:
// the calling thread with `document` (so this also works from a pool thread whose pool is busy)
// and a pool thread with a document of its own, opened from `filePath` only when it gets a page
// (one Poppler document is not to be shared between threads). A thread may run only a few pages
// ahead of the page handed over last, which bounds the text waiting in memory. An exception
// thrown by `take` ends the reading and is rethrown here once no thread reads any more.
void readPDFPageTexts(const QString &filePath, const PdfDocument &document, const PageTextSink &take);

}  // namespace pvx

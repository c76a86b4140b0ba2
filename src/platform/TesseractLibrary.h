#pragma once

// The Tesseract functions text recognition calls, through Tesseract's C interface and a table that
// is filled when the first recognition needs it. Linked directly, libtesseract, Leptonica and the
// image, archive and network libraries they bring would be loaded, relocated and initialised at
// every start of the program, whether or not it ever recognises a page; loaded here on first use,
// a run that never does pays nothing for them.
//
// Only TextRecognizer.cpp includes this header: from here on each Tesseract function name below
// stands for the table's entry, so the recognition code calls the C interface as it would
// otherwise. A function the code starts to use is added to the list (the build fails at the link
// until it is).

#include <QString>

#include <tesseract/capi.h>

// X(name) for every Tesseract function in use.
#define PVX_TESSERACT_FUNCTIONS(X)                                                                                     \
    X(TessBaseAPIClear)                                                                                                \
    X(TessBaseAPICreate)                                                                                               \
    X(TessBaseAPIDelete)                                                                                               \
    X(TessBaseAPIEnd)                                                                                                  \
    X(TessBaseAPIGetIterator)                                                                                          \
    X(TessBaseAPIInit2)                                                                                                \
    X(TessBaseAPIRecognize)                                                                                            \
    X(TessBaseAPISetImage)                                                                                             \
    X(TessBaseAPISetPageSegMode)                                                                                       \
    X(TessBaseAPISetSourceResolution)                                                                                  \
    X(TessDeleteText)                                                                                                  \
    X(TessResultIteratorDelete)                                                                                        \
    X(TessResultIteratorGetUTF8Text)                                                                                   \
    X(TessResultIteratorNext)

namespace pvx::ocr {

struct Functions
{
#define PVX_TESSERACT_MEMBER(name) decltype(&::name) name = nullptr;
    PVX_TESSERACT_FUNCTIONS(PVX_TESSERACT_MEMBER)
#undef PVX_TESSERACT_MEMBER
};

// Loads the library (once, from any thread). Empty when every function in the list was found;
// else the library or function that was not and why, the same on every later call.
//
// The library is the libtesseract the program was built against, named as the dynamic loader
// knows it so that one of another ABI is never taken, or the one PARLAVOX_TESSERACT_LIBRARY names
// (a file name looked up as the loader looks up linked libraries, or a path).
const QString &loadFailure();

// The table. Its entries are null until loadFailure() has come back empty.
const Functions &functions();

}  // namespace pvx::ocr

#ifndef PVX_TESSERACT_LOADER
#define TessBaseAPIClear (::pvx::ocr::functions().TessBaseAPIClear)
#define TessBaseAPICreate (::pvx::ocr::functions().TessBaseAPICreate)
#define TessBaseAPIDelete (::pvx::ocr::functions().TessBaseAPIDelete)
#define TessBaseAPIEnd (::pvx::ocr::functions().TessBaseAPIEnd)
#define TessBaseAPIGetIterator (::pvx::ocr::functions().TessBaseAPIGetIterator)
#define TessBaseAPIInit2 (::pvx::ocr::functions().TessBaseAPIInit2)
#define TessBaseAPIRecognize (::pvx::ocr::functions().TessBaseAPIRecognize)
#define TessBaseAPISetImage (::pvx::ocr::functions().TessBaseAPISetImage)
#define TessBaseAPISetPageSegMode (::pvx::ocr::functions().TessBaseAPISetPageSegMode)
#define TessBaseAPISetSourceResolution (::pvx::ocr::functions().TessBaseAPISetSourceResolution)
#define TessDeleteText (::pvx::ocr::functions().TessDeleteText)
#define TessResultIteratorDelete (::pvx::ocr::functions().TessResultIteratorDelete)
#define TessResultIteratorGetUTF8Text (::pvx::ocr::functions().TessResultIteratorGetUTF8Text)
#define TessResultIteratorNext (::pvx::ocr::functions().TessResultIteratorNext)
#endif

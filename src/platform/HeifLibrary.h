#pragma once

// The libheif functions the picture code calls, reached through a table that is filled when the
// first HEIF picture is looked at. Linked directly, libheif and its codec libraries (libde265,
// x265, dav1d, aom, ...) would be loaded and initialised at every start of the program, whether or
// not it ever reads such a picture.
//
// Only HeifImage.cpp includes this header, after <libheif/heif.h>: from there on each libheif
// function name below stands for the table's entry, so the picture code calls libheif as it would
// otherwise. A function the code starts to use is added to the list (the build fails at the link
// until it is).

#include <QString>

// X(name) for every libheif function in use.
#define PVX_HEIF_FUNCTIONS(X)                                                                                          \
    X(heif_check_filetype)                                                                                             \
    X(heif_context_alloc)                                                                                              \
    X(heif_context_free)                                                                                               \
    X(heif_context_get_primary_image_handle)                                                                           \
    X(heif_context_read_from_memory_without_copy)                                                                      \
    X(heif_decode_image)                                                                                               \
    X(heif_image_get_height)                                                                                           \
    X(heif_image_get_plane_readonly)                                                                                   \
    X(heif_image_get_width)                                                                                            \
    X(heif_image_handle_get_height)                                                                                    \
    X(heif_image_handle_get_width)                                                                                     \
    X(heif_image_handle_release)                                                                                       \
    X(heif_image_release)

namespace pvx::heif {

struct Functions
{
#define PVX_HEIF_MEMBER(name) decltype(&::name) name = nullptr;
    PVX_HEIF_FUNCTIONS(PVX_HEIF_MEMBER)
#undef PVX_HEIF_MEMBER
};

// Opens libheif and fills the table, once, from any thread. Empty when that went well; else the
// library or function that is missing and why, on this call and every later one.
const QString &libraryProblem();

// The table. Its entries are null unless libraryProblem() is empty: ask that first.
const Functions &functions();

}  // namespace pvx::heif

#ifndef PVX_HEIF_LOADER
#define heif_check_filetype (::pvx::heif::functions().heif_check_filetype)
#define heif_context_alloc (::pvx::heif::functions().heif_context_alloc)
#define heif_context_free (::pvx::heif::functions().heif_context_free)
#define heif_context_get_primary_image_handle (::pvx::heif::functions().heif_context_get_primary_image_handle)
#define heif_context_read_from_memory_without_copy                                                                    \
    (::pvx::heif::functions().heif_context_read_from_memory_without_copy)
#define heif_decode_image (::pvx::heif::functions().heif_decode_image)
#define heif_image_get_height (::pvx::heif::functions().heif_image_get_height)
#define heif_image_get_plane_readonly (::pvx::heif::functions().heif_image_get_plane_readonly)
#define heif_image_get_width (::pvx::heif::functions().heif_image_get_width)
#define heif_image_handle_get_height (::pvx::heif::functions().heif_image_handle_get_height)
#define heif_image_handle_get_width (::pvx::heif::functions().heif_image_handle_get_width)
#define heif_image_handle_release (::pvx::heif::functions().heif_image_handle_release)
#define heif_image_release (::pvx::heif::functions().heif_image_release)
#endif

#pragma once

// The libzip functions ZipPackage calls, reached through a table that is filled when the first
// package is opened, so that a run that never reads a DOCX or ODT file does not load libzip (and
// the compression and crypto libraries it brings) at start.
//
// Only ZipPackage.cpp includes this header, after every other: from here on each libzip function
// name below stands for the table's entry, so the package code calls libzip as it would otherwise.
// A function the code starts to use is added to the list (the build fails at the link until it
// is). Every path into libzip first asks available().

#include <zip.h>

// X(name) for every libzip function in use.
#define PVX_ZIP_FUNCTIONS(X)                                                                                           \
    X(zip_discard)                                                                                                     \
    X(zip_fclose)                                                                                                      \
    X(zip_fopen_index)                                                                                                 \
    X(zip_fread)                                                                                                       \
    X(zip_name_locate)                                                                                                 \
    X(zip_open)                                                                                                        \
    X(zip_stat_index)                                                                                                  \
    X(zip_stat_init)

namespace pvx::libzip {

struct Functions
{
#define PVX_ZIP_MEMBER(name) decltype(&::name) name = nullptr;
    PVX_ZIP_FUNCTIONS(PVX_ZIP_MEMBER)
#undef PVX_ZIP_MEMBER
};

// Loads libzip (once, from any thread) and says whether it and every function above were found;
// when not, false on this call and every later one, and the reason is logged once.
bool available();

// The table. Its entries are null unless available() said true.
const Functions &functions();

}  // namespace pvx::libzip

#ifndef PVX_ZIP_LOADER
#define zip_discard (::pvx::libzip::functions().zip_discard)
#define zip_fclose (::pvx::libzip::functions().zip_fclose)
#define zip_fopen_index (::pvx::libzip::functions().zip_fopen_index)
#define zip_fread (::pvx::libzip::functions().zip_fread)
#define zip_name_locate (::pvx::libzip::functions().zip_name_locate)
#define zip_open (::pvx::libzip::functions().zip_open)
#define zip_stat_index (::pvx::libzip::functions().zip_stat_index)
#define zip_stat_init (::pvx::libzip::functions().zip_stat_init)
#endif

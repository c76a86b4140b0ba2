#pragma once

// The SANE functions the scanner code calls, reached through a table that is filled when the
// scanners are first looked for. Linked directly, libsane and what it brings (libusb, the SNMP and
// Avahi clients of the network backends, ...) would be loaded and initialised at every start of
// the program, whether or not it ever scans.
//
// Only SaneScannerDevices.cpp includes this header, after <sane/sane.h>: from there on each SANE
// function name below stands for the table's entry, so the scanner code calls SANE as it would
// otherwise. A function the code starts to use is added to the list (the build fails at the link
// until it is).

#include <QString>

// X(name) for every SANE function in use.
#define PVX_SANE_FUNCTIONS(X)                                                                                          \
    X(sane_cancel)                                                                                                     \
    X(sane_close)                                                                                                      \
    X(sane_control_option)                                                                                             \
    X(sane_exit)                                                                                                       \
    X(sane_get_devices)                                                                                                \
    X(sane_get_option_descriptor)                                                                                      \
    X(sane_get_parameters)                                                                                             \
    X(sane_init)                                                                                                       \
    X(sane_open)                                                                                                       \
    X(sane_read)                                                                                                       \
    X(sane_start)                                                                                                      \
    X(sane_strstatus)

namespace pvx::sane {

struct Functions
{
#define PVX_SANE_MEMBER(name) decltype(&::name) name = nullptr;
    PVX_SANE_FUNCTIONS(PVX_SANE_MEMBER)
#undef PVX_SANE_MEMBER
};

// Opens libsane and fills the table, once, from any thread. Empty when that went well; else the
// library or function that is missing and why, on this call and every later one.
const QString &libraryProblem();

// The table. Its entries are null unless libraryProblem() is empty: ask that first.
const Functions &functions();

}  // namespace pvx::sane

#ifndef PVX_SANE_LOADER
#define sane_cancel (::pvx::sane::functions().sane_cancel)
#define sane_close (::pvx::sane::functions().sane_close)
#define sane_control_option (::pvx::sane::functions().sane_control_option)
#define sane_exit (::pvx::sane::functions().sane_exit)
#define sane_get_devices (::pvx::sane::functions().sane_get_devices)
#define sane_get_option_descriptor (::pvx::sane::functions().sane_get_option_descriptor)
#define sane_get_parameters (::pvx::sane::functions().sane_get_parameters)
#define sane_init (::pvx::sane::functions().sane_init)
#define sane_open (::pvx::sane::functions().sane_open)
#define sane_read (::pvx::sane::functions().sane_read)
#define sane_start (::pvx::sane::functions().sane_start)
#define sane_strstatus (::pvx::sane::functions().sane_strstatus)
#endif

/*
 * Declares a table of function pointers for libical and points the plain function names at it. One
 * list produces both the table's members here and the symbol lookups in the loader, while the
 * defines at the end are written out by hand beside it. Control runs from available(), which
 * triggers the load, to functions(), whose table the redirected names read at each use. The loader
 * defines PVX_ICAL_LOADER before including this header, which keeps the real names intact there.
 */
#pragma once

// The libical functions the calendar calls, reached through a table that is filled when the first
// event is written or read. Linked directly, libical (and the ICU libraries it brings) would be
// loaded, relocated and initialised at every start of the program, whether or not the run ever
// touches the calendar.
//
// Only CalendarStore.cpp includes this header, after every other: from here on each libical
// function name below stands for the table's entry, so the calendar code calls libical as it would
// otherwise. A function the code starts to use is added to the list (the build fails at the link
// until it is). Every path into libical first asks available().

#include <libical/ical.h>

// X(name) for every libical function in use.
#define PVX_ICAL_FUNCTIONS(X)                                                                                          \
    X(icalcomponent_add_component)                                                                                     \
    X(icalcomponent_add_property)                                                                                      \
    X(icalcomponent_as_ical_string_r)                                                                                  \
    X(icalcomponent_free)                                                                                              \
    X(icalcomponent_get_description)                                                                                   \
    X(icalcomponent_get_dtend)                                                                                         \
    X(icalcomponent_get_dtstart)                                                                                       \
    X(icalcomponent_get_first_component)                                                                               \
    X(icalcomponent_get_first_property)                                                                                \
    X(icalcomponent_get_next_component)                                                                                \
    X(icalcomponent_get_summary)                                                                                       \
    X(icalcomponent_get_uid)                                                                                           \
    X(icalcomponent_isa)                                                                                               \
    X(icalcomponent_new_valarm)                                                                                        \
    X(icalcomponent_new_vcalendar)                                                                                     \
    X(icalcomponent_new_vevent)                                                                                        \
    X(icalcomponent_remove_component)                                                                                  \
    X(icaldurationtype_as_int)                                                                                         \
    X(icalerror_set_errors_are_fatal)                                                                                  \
    X(icalmemory_free_buffer)                                                                                          \
    X(icalparser_parse_string)                                                                                         \
    X(icalproperty_get_trigger)                                                                                        \
    X(icalproperty_new_action)                                                                                         \
    X(icalproperty_new_description)                                                                                    \
    X(icalproperty_new_dtend)                                                                                          \
    X(icalproperty_new_dtstamp)                                                                                        \
    X(icalproperty_new_dtstart)                                                                                        \
    X(icalproperty_new_prodid)                                                                                         \
    X(icalproperty_new_summary)                                                                                        \
    X(icalproperty_new_trigger)                                                                                        \
    X(icalproperty_new_uid)                                                                                            \
    X(icalproperty_new_version)                                                                                        \
    X(icaltime_as_timet_with_zone)                                                                                     \
    X(icaltime_from_timet_with_zone)                                                                                   \
    X(icaltime_is_null_time)                                                                                           \
    X(icaltime_is_valid_time)                                                                                          \
    X(icaltimezone_get_utc_timezone)                                                                                   \
    X(icaltriggertype_from_int)

namespace pvx::libical {

// One pointer per list entry, null until resolved. A fresh table is therefore all null, and the
// loader puts one back when a lookup fails, so callers see a full table or an empty one. Members
// carry the exact symbol names, because the loader uses the same word for the member and for the
// string it looks up.
struct Functions
{
// decltype takes the type from libical's own declaration without evaluating anything, so the
// pointer has the exact signature and causes no link-time reference to the function. The leading
// :: picks the global function, not the member being declared.
#define PVX_ICAL_MEMBER(name) decltype(&::name) name = nullptr;
    PVX_ICAL_FUNCTIONS(PVX_ICAL_MEMBER)
#undef PVX_ICAL_MEMBER
};

// Loads libical (once, from any thread) and says whether it and every function above were found;
// when not, false on this call and every later one, and the reason is logged once.
bool available();

// The table. Its entries are null unless available() said true.
const Functions &functions();

}  // namespace pvx::libical

#ifndef PVX_ICAL_LOADER
// The defines have to follow the struct and the libical header, or the declarations there would be
// rewritten too. The name inside the replacement stays as it is, since a macro is not expanded
// again within its own expansion. A define whose name is not in the list fails to compile where it
// is used, as the table has no such member. Once added, a child belongs to its parent and is freed
// with it.
#define icalcomponent_add_component (::pvx::libical::functions().icalcomponent_add_component)
#define icalcomponent_add_property (::pvx::libical::functions().icalcomponent_add_property)
// The _r form returns a buffer the caller owns and has to release with icalmemory_free_buffer.
#define icalcomponent_as_ical_string_r (::pvx::libical::functions().icalcomponent_as_ical_string_r)
#define icalcomponent_free (::pvx::libical::functions().icalcomponent_free)
// The text belongs to the component, so it has to be copied before the component is freed; it is
// null when the property is absent. The summary and uid getters follow the same rule.
#define icalcomponent_get_description (::pvx::libical::functions().icalcomponent_get_description)
// For an event with a DURATION in place of DTEND, libical works the end out from the start: 10:00
// with PT1H gives 11:00.
#define icalcomponent_get_dtend (::pvx::libical::functions().icalcomponent_get_dtend)
#define icalcomponent_get_dtstart (::pvx::libical::functions().icalcomponent_get_dtstart)
// First and next share a position stored in the parent component, so a nested walk over the same
// parent would disturb the outer one.
#define icalcomponent_get_first_component (::pvx::libical::functions().icalcomponent_get_first_component)
#define icalcomponent_get_first_property (::pvx::libical::functions().icalcomponent_get_first_property)
#define icalcomponent_get_next_component (::pvx::libical::functions().icalcomponent_get_next_component)
#define icalcomponent_get_summary (::pvx::libical::functions().icalcomponent_get_summary)
#define icalcomponent_get_uid (::pvx::libical::functions().icalcomponent_get_uid)
#define icalcomponent_isa (::pvx::libical::functions().icalcomponent_isa)
#define icalcomponent_new_valarm (::pvx::libical::functions().icalcomponent_new_valarm)
#define icalcomponent_new_vcalendar (::pvx::libical::functions().icalcomponent_new_vcalendar)
#define icalcomponent_new_vevent (::pvx::libical::functions().icalcomponent_new_vevent)
// Detaches the child without freeing it: the caller owns it again and has to pass it to
// icalcomponent_free.
#define icalcomponent_remove_component (::pvx::libical::functions().icalcomponent_remove_component)
// The result is in signed seconds: -PT15M gives -900.
#define icaldurationtype_as_int (::pvx::libical::functions().icaldurationtype_as_int)
#define icalerror_set_errors_are_fatal (::pvx::libical::functions().icalerror_set_errors_are_fatal)
#define icalmemory_free_buffer (::pvx::libical::functions().icalmemory_free_buffer)
// Null when nothing could be parsed; otherwise the caller owns the whole tree. Text with several
// top-level components comes back under an XROOT component, so the result is not necessarily a
// VCALENDAR.
#define icalparser_parse_string (::pvx::libical::functions().icalparser_parse_string)
#define icalproperty_get_trigger (::pvx::libical::functions().icalproperty_get_trigger)
#define icalproperty_new_action (::pvx::libical::functions().icalproperty_new_action)
#define icalproperty_new_description (::pvx::libical::functions().icalproperty_new_description)
#define icalproperty_new_dtend (::pvx::libical::functions().icalproperty_new_dtend)
#define icalproperty_new_dtstamp (::pvx::libical::functions().icalproperty_new_dtstamp)
#define icalproperty_new_dtstart (::pvx::libical::functions().icalproperty_new_dtstart)
#define icalproperty_new_prodid (::pvx::libical::functions().icalproperty_new_prodid)
#define icalproperty_new_summary (::pvx::libical::functions().icalproperty_new_summary)
#define icalproperty_new_trigger (::pvx::libical::functions().icalproperty_new_trigger)
#define icalproperty_new_uid (::pvx::libical::functions().icalproperty_new_uid)
#define icalproperty_new_version (::pvx::libical::functions().icalproperty_new_version)
// Reads the time's fields as being in the given zone and returns seconds since the epoch:
// 1970-01-02 00:00:00 in UTC gives 86400. A null time gives 0, the same as the epoch itself, so
// icaltime_is_null_time has to tell the two apart.
#define icaltime_as_timet_with_zone (::pvx::libical::functions().icaltime_as_timet_with_zone)
#define icaltime_from_timet_with_zone (::pvx::libical::functions().icaltime_from_timet_with_zone)
#define icaltime_is_null_time (::pvx::libical::functions().icaltime_is_null_time)
#define icaltime_is_valid_time (::pvx::libical::functions().icaltime_is_valid_time)
// A built-in zone owned by libical, which the caller must not free.
#define icaltimezone_get_utc_timezone (::pvx::libical::functions().icaltimezone_get_utc_timezone)
// Builds a relative trigger from signed seconds, so -900 means fifteen minutes before the event.
#define icaltriggertype_from_int (::pvx::libical::functions().icaltriggertype_from_int)
#endif

/*
 * Formats a Qt moment through ICU, carrying the zone across by name, or by offset where ICU lacks
 * the name.
 */
#include "common/DateFormat.h"

#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace pvx {

QString formatDate(const QDateTime &moment, const QTimeZone &zone, const char *localeName, QStringView pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = localeName ? icu::Locale(localeName) : icu::Locale::getDefault();
    icu::SimpleDateFormat format(
        icu::UnicodeString(reinterpret_cast<const char16_t *>(pattern.utf16()), static_cast<int32_t>(pattern.size())),
        locale, status);
    if (U_FAILURE(status))
        return {};
    const QByteArray zoneId = zone.id();
    // ICU answers an unrecognised name with its "unknown" zone rather than null, which the
    // comparison below detects.
    std::unique_ptr<icu::TimeZone> icuZone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId.toStdString())));
    // Qt gives offsets in seconds and ICU wants milliseconds: UTC+2 is 7200, passed on as 7200000.
    if (*icuZone == icu::TimeZone::getUnknown()) {
        // A zone ICU does not know by name: keep its offset at this moment.
        icuZone = std::make_unique<icu::SimpleTimeZone>(zone.offsetFromUtc(moment) * 1000, icu::UnicodeString(u"Local"));
    }
    // The formatter takes ownership of the zone, hence release().
    format.adoptTimeZone(icuZone.release());
    icu::UnicodeString out;
    format.format(static_cast<UDate>(moment.toMSecsSinceEpoch()), out);
    return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}

}  // namespace pvx

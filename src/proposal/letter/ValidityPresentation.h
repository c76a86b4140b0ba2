#pragma once

#include "legaldb/LegalCodeValidity.h"
#include "localization/AppLanguage.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace pvx {

class Clock;

// How the validity report shows one checked act: the status symbol, its Hungarian label (the same
// in every interface language) with the label's colour and the row's tint, the time of the last
// check and the link to the act's page on the national legal repository.

struct ValidityStatusLook
{
    // The colours a row uses; the view maps them to its palette.
    enum class Tone { secondary, green, orange, red };

    QString symbol;
    QString label;
    Tone labelTone = Tone::secondary;
    std::optional<Tone> rowTint;  // none: the row has no background of its own
};

ValidityStatusLook validityStatusLook(LegalCodeValidity::ValidityStatus status);

// A stored check time as "MM.dd HH:mm" in the clock's time zone. Only a complete internet date
// and time with a time-zone designator ("2025-03-07T08:05:00Z", "...+01:00") is read as a time;
// anything else comes back unchanged.
QString formatLastChecked(const QString &lastChecked, const Clock &clock);

// The repository address of a row when it is a usable web address (http or https with a host);
// none otherwise, and then the row offers no link.
std::optional<QUrl> validityLinkURL(const std::optional<QString> &njtURL);

// The link button's help text, naming the repository's host in the interface language: Hungarian,
// German and Polish have their own forms, every other language the English one.
QString validityLinkHelp(const QString &host, AppLanguage language);

}  // namespace pvx

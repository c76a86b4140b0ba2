#pragma once

#include <QString>
#include <QUrl>

namespace pvx {

// The maker's values of the About card: who makes Parlavox and where to reach them. One built-in
// table; every text goes through the translation table under the context "pvx::MakerInfo" and shows
// as written while no translation ships.
struct MakerInfo
{
    QString developer;
    QUrl website;             // https
    QString websiteDisplay;   // the address as the row shows it
    QString contactEmail;     // the plain address; contactURL() makes the "mailto:" link
    QUrl privacyPolicy;       // https
    QString copyrightNotice;  // "© <year> <maker>", before the language's rights sentence

    // "mailto:" + the contact address.
    QUrl contactURL() const;

    // The built-in values, translated.
    static MakerInfo standard();
};

}  // namespace pvx

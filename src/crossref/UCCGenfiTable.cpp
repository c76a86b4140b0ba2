/*
 * Holds the fixed correspondence between UCC sections and Geneva articles in two forms: rows in
 * order, and a hash built from them for lookup by section. The rows are the single source, so an
 * edit there reaches both. Both are function-local statics, built on first use and kept until the
 * program exits, which is why callers may hold references or pointers into them. A lookup needs
 * the bare key, such as "3-104", without a section sign or title.
 */
#include "crossref/UCCGenfiTable.h"

namespace pvx {

// The order of the numbers within a row matters as well, since they are displayed as listed:
// "3-412" shows article 28 before 78. A section number may stand in one row only, because the map
// keeps a single list for each key.
const QList<std::pair<QString, QList<int>>> &uccGenfiRows()
{
    // One row per line, as the table is read.
    // clang-format off
    static const QList<std::pair<QString, QList<int>>> rows{
        {QStringLiteral("1-201"), {1, 2, 3}},
        {QStringLiteral("1-204"), {33, 34}},
        {QStringLiteral("1-308"), {26}},
        {QStringLiteral("3-104"), {1, 2}},
        {QStringLiteral("3-105"), {10}},
        {QStringLiteral("3-106"), {1, 26}},
        {QStringLiteral("3-107"), {41}},
        {QStringLiteral("3-108"), {33, 34, 35, 36, 37}},
        {QStringLiteral("3-109"), {11, 77}},
        {QStringLiteral("3-110"), {11}},
        {QStringLiteral("3-111"), {2, 4}},
        {QStringLiteral("3-112"), {5}},
        {QStringLiteral("3-113"), {2}},
        {QStringLiteral("3-114"), {6}},
        {QStringLiteral("3-115"), {10}},
        {QStringLiteral("3-116"), {47}},
        {QStringLiteral("3-118"), {70, 71}},
        {QStringLiteral("3-201"), {11}},
        {QStringLiteral("3-202"), {12}},
        {QStringLiteral("3-203"), {14}},
        {QStringLiteral("3-204"), {13}},
        {QStringLiteral("3-205"), {13, 14}},
        {QStringLiteral("3-206"), {12, 18, 19}},
        {QStringLiteral("3-207"), {11}},
        {QStringLiteral("3-301"), {16, 38}},
        {QStringLiteral("3-302"), {17}},
        {QStringLiteral("3-303"), {17}},
        {QStringLiteral("3-304"), {20}},
        {QStringLiteral("3-305"), {17}},
        {QStringLiteral("3-306"), {16}},
        {QStringLiteral("3-308"), {7}},
        {QStringLiteral("3-309"), {65, 66}},
        {QStringLiteral("3-310"), {63}},
        {QStringLiteral("3-311"), {38}},
        {QStringLiteral("3-401"), {7, 8}},
        {QStringLiteral("3-402"), {8}},
        {QStringLiteral("3-403"), {7, 8}},
        {QStringLiteral("3-405"), {17}},
        {QStringLiteral("3-406"), {7}},
        {QStringLiteral("3-407"), {69}},
        {QStringLiteral("3-408"), {28}},
        {QStringLiteral("3-409"), {25, 26, 27, 28, 29}},
        {QStringLiteral("3-410"), {26}},
        {QStringLiteral("3-412"), {28, 78}},
        {QStringLiteral("3-413"), {28}},
        {QStringLiteral("3-414"), {9, 43}},
        {QStringLiteral("3-415"), {15, 44}},
        {QStringLiteral("3-416"), {15}},
        {QStringLiteral("3-417"), {39, 40}},
        {QStringLiteral("3-418"), {40}},
        {QStringLiteral("3-419"), {32}},
        {QStringLiteral("3-501"), {38, 41, 42}},
        {QStringLiteral("3-502"), {43, 44}},
        {QStringLiteral("3-503"), {45, 46}},
        {QStringLiteral("3-504"), {53, 54}},
        {QStringLiteral("3-505"), {56}},
        {QStringLiteral("3-601"), {63}},
        {QStringLiteral("3-602"), {38, 39, 40}},
        {QStringLiteral("3-603"), {38}},
        {QStringLiteral("3-604"), {63}},
        {QStringLiteral("3-605"), {32}},
        {QStringLiteral("4-201"), {53, 58}},
        {QStringLiteral("4-204"), {56, 57}},
        {QStringLiteral("4-301"), {38, 53}},
        {QStringLiteral("4-302"), {38}},
        {QStringLiteral("4-401"), {40}},
        {QStringLiteral("4-403"), {38}},
        {QStringLiteral("9-330"), {19}},
    };
    // clang-format on
    return rows;
}

const UCCGenfiMap &uccGenfiTable()
{
    // The lambda fills a local map and returns it into the const static, so callers see the table
    // only when it is complete and cannot change it. C++ runs this initialisation once, even when
    // several threads make the first call together.
    static const UCCGenfiMap table = [] {
        UCCGenfiMap map;
        // insert replaces the value of a key that is already present, so with a repeated section
        // the later row would win here while both stayed in the row list. QHash keeps no order, so
        // code that needs the listed order must walk uccGenfiRows instead.
        for (const auto &[section, articles] : uccGenfiRows())
            map.insert(section, articles);
        return map;
    }();
    return table;
}

}  // namespace pvx

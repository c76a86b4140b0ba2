/*
 * Looks up which reply types to offer for a document. The case type picks a branch, which returns
 * a fixed list for the pro position and otherwise hands a small table to pick, where the document
 * kind selects the row. Whatever has no entry ends in defaultReplies, which keeps the result from
 * being empty. The order inside each list matters, because the analysis run preselects the first
 * entry.
 */
#include "proposal/ResponseSuggestions.h"

#include <initializer_list>

namespace pvx {

namespace {

using R = DocumentResponseType;
using K = DocumentIratType;

// A row of a branch's table. The initializer_list only refers to its elements, so a row must not
// be kept beyond the pick call whose argument it is built in.
struct ContraRow
{
    K kind;
    std::initializer_list<R> replies;
};

// The common fallback, used by pick for a kind without a row and by suggestedResponses for a case
// type without a table.
QList<R> defaultReplies()
{
    return {R::eszrevetel, R::kereset};
}

// Scans the rows in order and returns the first one with a matching kind, so a second row for the
// same kind would have no effect. The replies are copied into a QList, which outlives the table.
QList<R> pick(DocumentIratType kind, std::initializer_list<ContraRow> rows)
{
    for (const ContraRow &row : rows) {
        if (row.kind == kind)
            return QList<R>(row.replies);
    }
    return defaultReplies();
}

}  // namespace

QList<DocumentResponseType> suggestedResponses(DocumentIratType kind, LegalCaseType caseType,
                                               LegalPositionMode position)
{
    // Any position other than pro takes the table path.
    const bool pro = position == LegalPositionMode::pro;
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point out a new case type here. Without a branch, such a type would get the default replies.
    switch (caseType.value()) {
    case LegalCaseType::administrative:
        if (pro)
            return {R::kereset, R::panasz};
        // For example, hatarozat gives fellebbezes and then kereset, so fellebbezes is
        // preselected, while itelet has no row here and gives eszrevetel and kereset.
        return pick(kind,
                    {{K::hatarozat, {R::fellebbezes, R::kereset}},
                     {K::vegzes, {R::fellebbezes}},
                     {K::elrendeles, {R::azonnali_jogvedelem}},
                     {K::ertesites, {R::eszrevetel}},
                     {K::felszolitas, {R::eszrevetel, R::ellenkérelem}},
                     {K::felhivas, {R::eszrevetel}},
                     {K::figyelmezetes, {R::eszrevetel}}});
    case LegalCaseType::misdemeanor:
        if (pro)
            return {R::feljelentes, R::panasz};
        return pick(kind,
                    {{K::hatarozat, {R::fellebbezes}},
                     {K::felszolitas, {R::eszrevetel, R::fellebbezes}},
                     {K::figyelmezetes, {R::eszrevetel}}});
    case LegalCaseType::civilLitigation:
        if (pro)
            return {R::kereset, R::kartéritési_igény};
        return pick(kind,
                    {{K::vegzes, {R::fellebbezes}},
                     {K::itelet, {R::fellebbezes}},
                     {K::fizetesi_meghagyas, {R::ellentmonadas}},
                     {K::vegrehajtasi_lap, {R::vegrehajtasi_kifogás}},
                     {K::kereseti_level, {R::ellenkérelem, R::viszontkereset}}});
    case LegalCaseType::inheritance:
        if (pro)
            return {R::kereset, R::panasz};
        return pick(kind, {{K::hatarozat, {R::fellebbezes, R::kereset}}, {K::ertesites, {R::eszrevetel}}});
    case LegalCaseType::criminal:
        if (pro)
            return {R::feljelentes, R::panasz, R::kartéritési_igény};
        return pick(kind,
                    {{K::vegzes, {R::fellebbezes}},
                     {K::elrendeles, {R::azonnali_jogvedelem}},
                     {K::itelet, {R::fellebbezes}},
                     {K::vadirat, {R::vedoi_indítvány}},
                     {K::gyanusitotti_ert, {R::vedoi_indítvány, R::eszrevetel}}});
    case LegalCaseType::labor:
        if (pro)
            return {R::kereset, R::kartéritési_igény, R::panasz};
        return pick(kind,
                    {{K::hatarozat, {R::fellebbezes, R::kereset}},
                     {K::figyelmezetes, {R::eszrevetel}},
                     {K::itelet, {R::fellebbezes}},
                     {K::felmondas, {R::fellebbezes, R::kereset}}});
    case LegalCaseType::consumerProtection:
        if (pro)
            return {R::panasz, R::kereset, R::kartéritési_igény};
        return pick(kind,
                    {{K::hatarozat, {R::fellebbezes, R::kereset}},
                     {K::ertesites, {R::eszrevetel, R::panasz}},
                     {K::felszolitas, {R::eszrevetel, R::ellenkérelem}}});
    case LegalCaseType::dataProtection:
        if (pro)
            return {R::torlesi_kerelem, R::panasz, R::kartéritési_igény};
        return pick(kind,
                    {{K::hatarozat, {R::fellebbezes, R::panasz}}, {K::ertesites, {R::torlesi_kerelem, R::panasz}}});
    case LegalCaseType::realEstate:
        if (pro)
            return {R::kereset, R::kartéritési_igény};
        return pick(kind,
                    {{K::hatarozat, {R::fellebbezes, R::kereset}},
                     {K::felszolitas, {R::eszrevetel, R::kereset}},
                     {K::vegrehajtasi_lap, {R::vegrehajtasi_kifogás, R::felfuggesztes}}});
    // The same kind can lead to different replies per case type: vegrehajtasi_lap also offers
    // felfuggesztes here, but under civilLitigation only vegrehajtasi_kifogás.
    case LegalCaseType::enforcement:
        if (pro)
            return {R::kereset, R::kartéritési_igény};
        return pick(kind,
                    {{K::fizetesi_meghagyas, {R::ellentmonadas}},
                     {K::vegrehajtasi_lap, {R::vegrehajtasi_kifogás, R::felfuggesztes}},
                     {K::foglalasi_jkv, {R::vegrehajtasi_kifogás}}});
    case LegalCaseType::education:
        if (pro)
            return {R::panasz, R::feljelentes, R::kartéritési_igény};
        return pick(kind,
                    {{K::hatarozat, {R::fellebbezes, R::eszrevetel}},
                     {K::ertesites, {R::eszrevetel, R::panasz}},
                     {K::felszolitas, {R::eszrevetel}}});
    // These two have no table, so they get the default replies under either position and for every
    // kind.
    case LegalCaseType::commercial:
    case LegalCaseType::vaccination:
        break;
    }
    return defaultReplies();
}

// A linear scan; an empty list gives false.
bool containsResponseType(DocumentResponseType type, const QList<DocumentResponseType> &list)
{
    for (DocumentResponseType item : list) {
        if (item == type)
            return true;
    }
    return false;
}

}  // namespace pvx

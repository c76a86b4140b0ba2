/*
 * Keeps the fixed facts about each deadline category in one table: its stored text, its translated
 * label's key and its symbol name. The enum value is the row number, so every lookup by value is a
 * plain array access. Conversions to and from stored text go through the shared rawenum helpers,
 * which work on a second table derived from the first.
 */
#include "deadlines/DeadlineCategory.h"

#include "localization/UIStr.h"

#include <array>

namespace pvx {

namespace {

// One category's row. The label goes through UIStr and follows the language, while raw and symbol
// are the same in every language.
struct Row
{
    const char16_t *raw;  // stored texts, never edit them
    UIStr::LabelKey label;
    QStringView symbol;
};

// Declaration order.
constexpr std::array<Row, 28> rows{{
    {u"Tanulmány / vizsga", UIStr::LabelKey::deadlineCategoryStudyExam, u"graduationcap.fill"},
    {u"Beadandó / dolgozat", UIStr::LabelKey::deadlineCategoryAssignment, u"doc.text.fill"},
    {u"Ügyfélkonzultáció", UIStr::LabelKey::deadlineCategoryClientConsultation, u"person.2.fill"},
    {u"Ügyfél-visszahívás", UIStr::LabelKey::deadlineCategoryClientCallback, u"phone.arrow.up.right.fill"},
    {u"Ügyféltől várt irat", UIStr::LabelKey::deadlineCategoryDocumentFromClient, u"tray.and.arrow.down.fill"},
    {u"Iratbeszerzés", UIStr::LabelKey::deadlineCategoryDocumentProcurement, u"folder.badge.plus"},
    {u"Beadvány készítése", UIStr::LabelKey::deadlineCategoryDraftingSubmission, u"square.and.pencil"},
    {u"Beadvány beadási határidő", UIStr::LabelKey::deadlineCategorySubmissionDeadline, u"paperplane.fill"},
    {u"Hiánypótlás", UIStr::LabelKey::deadlineCategoryDeficiencyRemedy, u"exclamationmark.triangle.fill"},
    {u"Tárgyalás / meghallgatás", UIStr::LabelKey::deadlineCategoryHearing, u"mic.fill"},
    {u"Fellebbezés / jogorvoslat", UIStr::LabelKey::deadlineCategoryAppeal, u"arrow.uturn.left.circle.fill"},
    {u"Szerződés / okirat", UIStr::LabelKey::deadlineCategoryContract, u"doc.on.doc.fill"},
    {u"Bizonyítás / tanú / szakértő", UIStr::LabelKey::deadlineCategoryEvidence, u"person.fill.questionmark"},
    {u"Hatósági ügyintézés", UIStr::LabelKey::deadlineCategoryAdministrative, u"building.2.fill"},
    {u"Bírósági ügyintézés", UIStr::LabelKey::deadlineCategoryCourt, u"building.columns.fill"},
    {u"Közjegyzői ügy", UIStr::LabelKey::deadlineCategoryNotarial, u"seal.fill"},
    {u"Földhivatali ügy", UIStr::LabelKey::deadlineCategoryLandRegistry, u"map.fill"},
    {u"Cégbírósági ügy", UIStr::LabelKey::deadlineCategoryCompanyRegistry, u"briefcase.fill"},
    {u"Illeték / díj / költség", UIStr::LabelKey::deadlineCategoryFee, u"banknote.fill"},
    {u"Számlázás", UIStr::LabelKey::deadlineCategoryInvoicing, u"creditcard.fill"},
    {u"Kamarai / belső adminisztráció", UIStr::LabelKey::deadlineCategoryInternalAdmin, u"gearshape.fill"},
    {u"Jogszabálykutatás", UIStr::LabelKey::deadlineCategoryLegalResearch, u"magnifyingglass"},
    {u"Bírói gyakorlat / precedens", UIStr::LabelKey::deadlineCategoryCaseLaw, u"book.closed.fill"},
    {u"Aktaellenőrzés", UIStr::LabelKey::deadlineCategoryFileReview, u"checklist"},
    {u"Archiválás / lezárás", UIStr::LabelKey::deadlineCategoryArchiving, u"archivebox.fill"},
    {u"Sürgős intézkedés", UIStr::LabelKey::deadlineCategoryUrgentAction, u"bolt.fill"},
    {u"Nem rutin / egyedi feladat", UIStr::LabelKey::deadlineCategoryNonRoutine, u"star.fill"},
    {u"Ismétlődő napi rutin", UIStr::LabelKey::deadlineCategoryDailyRoutine, u"repeat"},
}};

// Derived from rows so that the stored texts are written down once. It is built on first use,
// where the length of each text is measured, and the views point at string literals, which live as
// long as the program.
const std::array<QStringView, 28> &rawTable()
{
    static const std::array<QStringView, 28> table = [] {
        std::array<QStringView, 28> raws;
        for (std::size_t i = 0; i < rows.size(); ++i)
            raws[i] = QStringView(rows[i].raw);
        return raws;
    }();
    return table;
}

// No range check: the value must be one of the 28 cases. Rows must also stay in the enum's order,
// because a row moved alone would give its neighbours the wrong text, label and symbol without any
// error.
const Row &rowOf(DeadlineCategory value)
{
    return rows[static_cast<std::size_t>(value)];
}

}  // namespace

// This is the text that a deadline's JSON carries under "category", so changing one in the table
// cuts off records already written with the old wording.
QString toRaw(DeadlineCategory value)
{
    return rawenum::toRaw(rawTable(), value);
}

template<>
std::optional<DeadlineCategory> fromRaw<DeadlineCategory>(QStringView raw)
{
    return rawenum::fromRaw<DeadlineCategory>(rawTable(), raw);
}

template<>
const QList<DeadlineCategory> &allCases<DeadlineCategory>()
{
    // Built once and returned by reference, so callers may hold on to it.
    static const QList<DeadlineCategory> cases = rawenum::allCases<DeadlineCategory>(rawTable());
    return cases;
}

size_t qHash(DeadlineCategory value, size_t seed)
{
    // The leading :: is needed to reach Qt's overload for int; plain qHash would stop at the
    // overloads inside pvx.
    return ::qHash(static_cast<int>(value), seed);
}

QString label(DeadlineCategory value, AppLanguage language)
{
    return UIStr::label(rowOf(value).label, language);
}

QString categorySymbolName(DeadlineCategory value)
{
    // Copies the view into a string that the caller owns.
    return rowOf(value).symbol.toString();
}

}  // namespace pvx

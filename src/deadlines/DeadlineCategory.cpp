#include "deadlines/DeadlineCategory.h"

#include "localization/UIStr.h"

#include <array>

namespace pvx {

namespace {

struct Row
{
    const char16_t *hu;  // also the raw value: stored texts, never edit them
    const char16_t *en;
    const char16_t *de;
    const char16_t *pl;
    QStringView symbol;
};

// Declaration order.
constexpr std::array<Row, 28> rows{{
    {u"Tanulmány / vizsga", u"Study / Exam", u"Studium / Prüfung", u"Nauka / Egzamin", u"graduationcap.fill"},
    {u"Beadandó / dolgozat", u"Assignment / Paper", u"Aufgabe / Arbeit", u"Zadanie / Praca", u"doc.text.fill"},
    {u"Ügyfélkonzultáció", u"Client Consultation", u"Mandantengespräch", u"Konsultacja z klientem", u"person.2.fill"},
    {u"Ügyfél-visszahívás", u"Client Callback", u"Mandantenrückruf", u"Oddzwonienie do klienta", u"phone.arrow.up.right.fill"},
    {u"Ügyféltől várt irat", u"Document from Client", u"Dokument vom Mandanten", u"Dokument od klienta", u"tray.and.arrow.down.fill"},
    {u"Iratbeszerzés", u"Document Procurement", u"Dokumentenbeschaffung", u"Pozyskiwanie dokumentów", u"folder.badge.plus"},
    {u"Beadvány készítése", u"Drafting Submission", u"Eingabe vorbereiten", u"Przygotowanie pisma", u"square.and.pencil"},
    {u"Beadvány beadási határidő", u"Submission Deadline", u"Einreichungsfrist", u"Termin złożenia pisma", u"paperplane.fill"},
    {u"Hiánypótlás", u"Deficiency Remedy", u"Mängelbehebung", u"Uzupełnienie braków", u"exclamationmark.triangle.fill"},
    {u"Tárgyalás / meghallgatás", u"Hearing / Trial", u"Verhandlung / Anhörung", u"Rozprawa / Przesłuchanie", u"mic.fill"},
    {u"Fellebbezés / jogorvoslat", u"Appeal / Legal Remedy", u"Berufung / Rechtsmittel", u"Apelacja / Środek prawny", u"arrow.uturn.left.circle.fill"},
    {u"Szerződés / okirat", u"Contract / Document", u"Vertrag / Urkunde", u"Umowa / Dokument", u"doc.on.doc.fill"},
    {u"Bizonyítás / tanú / szakértő", u"Evidence / Witness / Expert", u"Beweis / Zeuge / Gutachter", u"Dowód / Świadek / Biegły", u"person.fill.questionmark"},
    {u"Hatósági ügyintézés", u"Administrative Proceedings", u"Behördenverfahren", u"Postępowanie administracyjne", u"building.2.fill"},
    {u"Bírósági ügyintézés", u"Court Proceedings", u"Gerichtsverfahren", u"Postępowanie sądowe", u"building.columns.fill"},
    {u"Közjegyzői ügy", u"Notarial Matter", u"Notarielle Angelegenheit", u"Sprawa notarialna", u"seal.fill"},
    {u"Földhivatali ügy", u"Land Registry Matter", u"Grundbuchsache", u"Sprawa wieczystoksięgowa", u"map.fill"},
    {u"Cégbírósági ügy", u"Company Registry Matter", u"Handelsregistersache", u"Sprawa rejestrowa", u"briefcase.fill"},
    {u"Illeték / díj / költség", u"Fee / Duty / Cost", u"Gebühr / Steuer / Kosten", u"Opłata / Taksa / Koszt", u"banknote.fill"},
    {u"Számlázás", u"Invoicing", u"Rechnungsstellung", u"Fakturowanie", u"creditcard.fill"},
    {u"Kamarai / belső adminisztráció", u"Bar / Internal Admin", u"Kammer / Intern", u"Izba / Administracja", u"gearshape.fill"},
    {u"Jogszabálykutatás", u"Legal Research", u"Rechtsrecherche", u"Badania prawne", u"magnifyingglass"},
    {u"Bírói gyakorlat / precedens", u"Case Law / Precedent", u"Rechtsprechung / Präzedenz", u"Orzecznictwo / Precedens", u"book.closed.fill"},
    {u"Aktaellenőrzés", u"File Review", u"Aktenkontrolle", u"Kontrola akt", u"checklist"},
    {u"Archiválás / lezárás", u"Archiving / Closure", u"Archivierung / Abschluss", u"Archiwizacja / Zamknięcie", u"archivebox.fill"},
    {u"Sürgős intézkedés", u"Urgent Action", u"Dringende Maßnahme", u"Pilne działanie", u"bolt.fill"},
    {u"Nem rutin / egyedi feladat", u"Non-routine / Unique Task", u"Einmalige Aufgabe", u"Zadanie jednorazowe", u"star.fill"},
    {u"Ismétlődő napi rutin", u"Recurring Daily Routine", u"Tägl. Wiederholung", u"Codzienna rutyna", u"repeat"},
}};

const std::array<QStringView, 28> &rawTable()
{
    static const std::array<QStringView, 28> table = [] {
        std::array<QStringView, 28> raws;
        for (std::size_t i = 0; i < rows.size(); ++i)
            raws[i] = QStringView(rows[i].hu);
        return raws;
    }();
    return table;
}

const Row &rowOf(DeadlineCategory value)
{
    return rows[static_cast<std::size_t>(value)];
}

}  // namespace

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
    static const QList<DeadlineCategory> cases = rawenum::allCases<DeadlineCategory>(rawTable());
    return cases;
}

size_t qHash(DeadlineCategory value, size_t seed)
{
    return ::qHash(static_cast<int>(value), seed);
}

QString label(DeadlineCategory value, AppLanguage language)
{
    const Row &row = rowOf(value);
    // Russian has no labels of its own here: it reads the English one like every other language.
    return UIStr::pickText(language, row.hu, row.en, row.de, row.pl, row.en);
}

QString categorySymbolName(DeadlineCategory value)
{
    return rowOf(value).symbol.toString();
}

}  // namespace pvx

#include "proposal/analysis/FactsPrompts.h"

#include <QStringList>

namespace pvx::facts {

namespace {

QString lines(const QStringList &list)
{
    return list.join(QLatin1Char('\n'));
}

}  // namespace

QString cutNote()
{
    return QStringLiteral("\n\n[...A dokumentum itt csonkítva lett a kontextushatár miatt (a határ %1K karakter)...]")
        .arg(cutLimit / 1000);
}

QString mainDocumentSourceName()
{
    return QStringLiteral("Fő dokumentum");
}

QString extractionModel()
{
    return QStringLiteral("gpt-4o");
}

QString mergeModel()
{
    return QStringLiteral("gpt-4o-mini");
}

QString sourceNamePlaceholder()
{
    return QStringLiteral("{{SOURCE_NAME}}");
}

QString documentPlaceholder()
{
    return QStringLiteral("{{DOCUMENT}}");
}

QString extractionErrorPrefix()
{
    return QStringLiteral("Tényállás kinyerése sikertelen: ");
}

QString mergeErrorPrefix()
{
    return QStringLiteral("Összevonás sikertelen: ");
}

QString extractionPromptPartOne()
{
    return lines({
        "Elemezd az alábbi jogi dokumentumot és nyerd ki az összes ügyvéd számára releváns információt strukturált "
        "JSON formátumban.",
        "",
        "Először állapítsd meg, milyen iratról van szó (tárgyalási jegyzőkönyv, bírósági ítélet vagy végzés, hatósági "
        "határozat, szerződés, fellebbezés, vádirat vagy más irat). A kinyerés legyen teljes és pontos: ne foglald "
        "össze a részleteket, hanem vedd át a neveket, számokat, dátumokat és összegeket úgy, ahogy az iratban állnak. "
        "Nyerd ki:",
        "- az eljárás MINDEN résztvevőjét névvel és szereppel (bíró, ügyész, védő, tanú, szakértő, fél, terhelt); ha "
        "több vádlott vagy fél van (I. r., II. r., III. r. stb.), MINDEGYIKET külön, sorszámmal és névvel, soha ne "
        "vond össze őket gyűjtőnév alá (például \u201ea vádlottak\u201d vagy \u201eaz alperesek\u201d)",
        "- minden fél összes érvét, álláspontját, hivatkozását és konkrét bizonyítékát, részletesen",
        "- minden hivatkozott jogszabályt és bírósági döntést a pontos számával (például \u201eBtk. 178. § (1) "
        "bek.\u201d, \u201eBH 2019.123.\u201d)",
        "- a rendelkezésre álló és a hiányzó bizonyítékokat, mindegyiknél megjelölve, melyik személyre vonatkozik",
        "- a vitatott és a nem vitatott tényeket egymástól elkülönítve",
        "- az eljárás jelenlegi állását és a következő lépéseket vagy határidőket, személyenként, ahol eltérnek",
        "",
        "A JSON séma PONTOSAN ez legyen (ne adj hozzá más mezőt):",
        "{",
        "  \"felek\": \"az eljárás résztvevői névvel és szereppel; több vádlott vagy fél esetén mindegyik külön, "
        "sorszámmal és névvel (I. r. ..., II. r. ...), a képviselőikkel együtt\",",
        "  \"idozites\": \"a lényeges dátumok és események időrendben (cselekmény, feljelentés, határozat, tárgyalás, "
        "kézbesítés, határidők)\",",
        "  \"tenyallasPontok\": [\"csak olyan tény, amelyet minden fél elfogad vagy nem vitat\", \"...\"],",
        "  \"felperesiAllaspot\": [\"a felperes, a vád vagy a kérelmező egy-egy érve, állítása vagy hivatkozása\", "
        "\"...\"],",
        "  \"alperesiAllaspot\": [\"I. r. alperes/vádlott (név): az álláspontja\", \"II. r. alperes/vádlott (név): "
        "az álláspontja\", \"...\"],",
        "  \"bizonyitekok\": [\"✓ rendelkezésre álló bizonyíték (kire vonatkozik)\", \"✗ HIÁNYZÓ: a perben nem "
        "szereplő bizonyíték (kire vonatkozna)\"],",
        "  \"hivatkozott\": [\"konkrét jogszabályhely (például Ptk. 6:519. §) vagy határozatszám (például Kúria "
        "Pfv.21.123/2022.)\", \"...\"],",
        "  \"vitasKerdesek\": [\"a felek között vitatott tény vagy jogkérdés, a két álláspont rövid megjelölésével\", "
        "\"...\"],",
        "  \"eredmeny\": \"az eljárás jelenlegi állása, a következő lépés vagy határidő, személyenként, ha eltér "
        "(például ítélethirdetés, fellebbezési határidő, a következő tárgyalás napja)\",",
        "  \"jogalapok\": [\"az ügy anyagi és eljárásjogi jogalapja\", \"...\"],",
        "  \"kereselem\": \"mit kér a felperes, a vád vagy a beadványt benyújtó fél\",",
        "  \"forras\": \"",
    });
}

QString extractionPromptPartTwo()
{
    return lines({
        "\"",
        "}",
        "",
        "KÖTELEZŐ SZABÁLYOK:",
        "- Minden megnevezett felet és vádlottat KÜLÖN sorolj fel névvel és sorszámmal, a \"felek\" és az "
        "\"alperesiAllaspot\" mezőben is; soha ne vond össze őket.",
        "- A \"tenyallasPontok\" mezőbe csak olyan tény kerüljön, amelyet minden fél elfogad; a vitatott tények a "
        "\"vitasKerdesek\" mezőbe valók.",
        "- A \"felperesiAllaspot\" és az \"alperesiAllaspot\" minden érve, állítása és hivatkozása külön elem legyen; "
        "semmit ne vonj össze és semmit ne hagyj ki.",
        "- A \"bizonyitekok\" elemei \"✓\" előtaggal jelöljék a rendelkezésre álló, \"✗ HIÁNYZÓ:\" előtaggal a perből "
        "hiányzó bizonyítékot, mindegyiknél megnevezve, kire vonatkozik.",
        "- A \"hivatkozott\" mezőbe csak konkrét jogszabályhely (törvény, paragrafus, bekezdés) vagy bírósági "
        "határozatszám kerüljön, általános utalás nem.",
        "- Ha a dokumentum túl hosszú minden részlethez, először a megnevezett személyek teljes listája legyen meg, "
        "a részletek csak utána.",
        "- Csak a JSON-t add vissza, semmi más szöveget előtte vagy utána.",
        "",
        "DOKUMENTUM:",
        "",
    });
}

QString builtInExtractionPrompt(const QString &sourceName, const QString &document)
{
    return extractionPromptPartOne() + sourceName + extractionPromptPartTwo() + document;
}

QString builtInExtractionSystemPrompt()
{
    return QStringLiteral("Jogi dokumentum elemző asszisztens. Ügyvéd számára kinyered az összes releváns tényt, "
                          "érvet és hivatkozást. Csak JSON választ adsz.");
}

QString evidencePrompt()
{
    return lines({
        "Az alábbi jogi dokumentumból KIZÁRÓLAG a bizonyítékokat nyerd ki, JSON formátumban.",
        "",
        "KÖTELEZŐ SZABÁLYOK:",
        "- Minden tárgyi bizonyítéknál (kábítószer, pénz, eszköz, fegyver és hasonlók) add meg a PONTOS mennyiséget "
        "vagy összeget (gramm, darab, forint, euró), a lefoglalás helyét és idejét, és hogy kinél volt; az irat "
        "hivatkozási száma önmagában nem elég, és ha a forrás megadja a tényleges mennyiséget, mindig idézd.",
        "- Keresd végig az egész dokumentumot az olyan szavakra, mint \"gramm\", \"kg\", \"darab\", \"db\", "
        "\"tabletta\", \"Ft\", \"euró\", a \"lefoglal\", \"talált\", \"birtokában volt\" szavak közelében; egyetlen "
        "találatot se hagyj ki.",
        "- ✓ prefix a rendelkezésre álló bizonyítékhoz, ✗ HIÁNYZÓ: prefix a perben nem szereplőhöz.",
        "- Minden bizonyítékot sorolj fel, ne csak a tárgyiakat: tanúvallomás, telefonelemzés, bankszámla, "
        "lehallgatás és hasonlók; tárgyi bizonyítéknál a mennyiség kötelező.",
        "- Csak a JSON-t add vissza, semmi más szöveget előtte vagy utána.",
        "",
        "JSON séma PONTOSAN ez legyen:",
        "{",
        "  \"bizonyitekok\": [\"✓ leírás – pontos mennyiség/összeg – lefoglalás helye és ideje – érintett személy – "
        "forrás hivatkozás\", \"✗ HIÁNYZÓ: ...\", \"...\"]",
        "}",
        "",
        "DOKUMENTUM:",
        "",
    });
}

QString builtInEvidenceSystemPrompt()
{
    return QStringLiteral("Jogi dokumentum elemző asszisztens. Ügyvéd számára kinyered a bizonyítékokat, pontos "
                          "mennyiségekkel. Csak JSON választ adsz.");
}

QString mergeUserPromptHead()
{
    return lines({
        "Az alábbi több dokumentumból kinyert tényállásokat összesítsd egy egységes, koherens tényállássá.",
        "Szüntesd meg az ismétléseket, rendezd időrendbe az eseményeket, és fogalmazd meg jogi stílusban.",
        "Csak a kész összevont tényállást add vissza, JSON vagy formázás nélkül.",
        "",
        "DOKUMENTUMOK TÉNYÁLLÁSAI:",
        "",
    });
}

QString mergeSeparator()
{
    return QStringLiteral("\n\n---\n\n");
}

QString builtInMergeSystemPrompt()
{
    return QStringLiteral("Jogi tényállás összesítő asszisztens.");
}

QString fillTemplate(const QString &templateText, const QString &sourceName, const QString &document)
{
    QString filled = templateText;
    filled.replace(sourceNamePlaceholder(), sourceName);
    filled.replace(documentPlaceholder(), document);
    return filled;
}

}  // namespace pvx::facts

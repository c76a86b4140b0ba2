#include "proposal/analysis/CaseTypeLayer.h"

#include "common/Text.h"
#include "prompts/PromptManager.h"

#include <array>
#include <initializer_list>

namespace pvx {

namespace {

using Lines = std::initializer_list<const char *>;

// The nine shorter blocks share one shape: type, codes, focus, three search points, five
// structure items.
QStringList commonForm(const char *type, const char *codes, const char *focus, std::array<const char *, 3> points,
                       std::array<const char *, 5> structure)
{
    QStringList lines{
        QStringLiteral("ÜGYTÍPUS: ") + QString::fromUtf8(type),
        QStringLiteral("ÉRINTETT ADATBÁZIS KÓDOK: ") + QString::fromUtf8(codes),
        QStringLiteral("JOGSZABÁLYI FÓKUSZ: ") + QString::fromUtf8(focus),
        QStringLiteral("KERESÉSI STRATÉGIA:"),
    };
    for (const char *point : points)
        lines.append(QStringLiteral("- ") + QString::fromUtf8(point));
    lines.append(QStringLiteral("STRUKTÚRA:"));
    static constexpr std::array<const char *, 5> numerals{"I. ", "II. ", "III. ", "IV. ", "V. "};
    for (std::size_t i = 0; i < structure.size(); ++i)
        lines.append(QString::fromLatin1(numerals[i]) + QString::fromUtf8(structure[i]));
    return lines;
}

QStringList verbatim(Lines lines)
{
    QStringList result;
    for (const char *line : lines)
        result.append(QString::fromUtf8(line));
    return result;
}

QStringList blockLines(LegalCaseType type)
{
    switch (type.value()) {
    case LegalCaseType::administrative:
        return verbatim({
            "ÜGYTÍPUS: Közigazgatási ügy — határozat elleni irat (HATÓSÁGI ELJÁRÁS, nem peres szak)",
            "ÉRINTETT ADATBÁZIS KÓDOK: Ákr, Alaptörvény, EU-CHARTA, UDHR, NUREMBERG, Infotv",
            "JOGSZABÁLYI FÓKUSZ: Ákr., Alaptörvény, EU Alapjogi Charta, nemzetközi jog, Infotv.",
            "FONTOS: Ez hatósági eljárás — NEM peres szak. A Kp. (2017. évi I. törvény) NEM hivatkozható,",
            "mert az kizárólag a bírósági (peres) szakra vonatkozik; az iratban csak az Ákr. szabályai szerepeljenek.",
            "KERESÉSI STRATÉGIA:",
            "- Formai hibák: hatáskör, illetékesség, aláírás, hiányzó vagy elégtelen indokolás",
            "- Normahierarchia: rendelet → törvény → Alaptörvény → EU jog → nemzetközi jog",
            "- Eljárási jogok: meghallgatás, nyilatkozattétel, jogorvoslat (Ákr. 112-113. §)",
            "- Adatkezelés: az eljárásban kezelt személyes vagy egészségügyi adat hozzájárulás nélkül",
            "  csak közvetlen életveszély esetén kezelhető (Infotv. 5. § (1) b)); minden más esetben",
            "  az adatkezelés jogellenes, és önálló jogsértésként kell megjelölni.",
            "STRUKTÚRA:",
            "I. Formai kifogások (Ákr. 81. §, 82. §)",
            "II. Joghierarchia-alapú érvelés (nemzetközi → EU → Alaptörvény → törvény → rendelet)",
            "III. Anyagi jogi kifogások (Ákr. 2. §, 61. §, 62. §, 74. §)",
            "IV. Adatkezelési jogsértés (Infotv. 5. § (1) b), 3. § 3. pont — csak ha releváns)",
            "V. Törvényi vélelem visszafordítása",
            "VI. Kereskedelmi ajánlat visszautasítása (Ptk. 6:4. §)",
            "VII. Kérelmek (Ákr. 112. §, 113. § (1) a), Ptk. 6:4. §)",
        });
    case LegalCaseType::misdemeanor:
        return commonForm("Szabálysértési ügy", "SZABS-TV, Ákr, Kp, Alaptörvény",
                          "2012. évi II. törvény (Szabs. tv.), Ákr., Alaptörvény",
                          {"Tényállás hiánya vagy téves megállapítása", "Eljárási határidők, bizonyítékok, arányosság",
                           "Szabálysértési felelősség feltételei"},
                          {"A szabálysértési tényállás hiánya vagy téves megállapítása (Szabs. tv. 2. §)",
                           "Eljárási szabálysértések (Szabs. tv. 71-99. §)", "Bizonyítékok értékelésének hibái",
                           "Arányosság elvének megsértése (Alaptörvény I. cikk)",
                           "Jogorvoslati kérelem (Szabs. tv. 99. §, Kp.)"});
    case LegalCaseType::civilLitigation:
        return commonForm("Polgári per — szerződéses vita, kártérítés", "Ptk, Pp, FGY-TV, EU-CHARTA",
                          "Ptk., Pp., EU fogyasztóvédelmi irányelvek",
                          {"Szerződéses jogviszony, teljesítés, nemteljesítés", "Kártérítési felelősség, kár mértéke",
                           "Szerződés érvénytelensége, megtámadása"},
                          {"A szerződéses jogviszony és a jogsértés (Ptk. 6:63. §)",
                           "Felelősség jogalapja (Ptk. 6:519. §, 6:142. §)",
                           "Kár és összefüggés bizonyítása (Ptk. 6:522. §)", "Kártérítési igény részletezése",
                           "Kereseti kérelem (Pp. 170. §)"});
    case LegalCaseType::inheritance:
        return commonForm("Öröklési ügy", "Ptk, Pp", "Ptk. 7. könyv, Pp., illetéktörvény",
                          {"Végrendelet érvényessége, törvényes öröklés", "Kötelesrész, hagyatéki eljárás",
                           "Örökösi minőség, hagyaték összetétele"},
                          {"Az örökhagyó és az örökösök azonosítása",
                           "Végrendelet érvényessége vagy törvényes öröklés rendje (Ptk. 7:10. §)",
                           "Hagyaték összetétele és vitatott elemek", "Kötelesrész igény (Ptk. 7:75. §)",
                           "Kérelmek (hagyatéki eljárás, bírósági út)"});
    case LegalCaseType::criminal:
        return commonForm("Büntetőjogi ügy — feljelentés vagy panasz",
                          "Btk, Be, Alaptörvény, GYVT, EU-CHARTA, NUREMBERG",
                          "Btk., Be., Alaptörvény, gyermekvédelem ha érintett",
                          {"Bűncselekmény tényállása, elkövető felelőssége", "Sértetti jogok, bizonyítékok",
                           "Gyermek sértett esetén: kiskorú veszélyeztetése, szeméremsértés"},
                          {"A bűncselekmény tényállásának leírása (Btk. hivatkozással)", "Bizonyítékok felsorolása",
                           "Az elkövető azonosítása és felelőssége", "Sértetti jogok és igények (Be. 51. §)",
                           "Feljelentés/panasz kérelem (Be. 171. §)"});
    case LegalCaseType::labor:
        return commonForm(
            "Munkajogi ügy", "Mt, Pp, EU-CHARTA", "2012. évi I. törvény (Mt.), Pp., EU munkajogi irányelvek",
            {"Munkaviszony létesítése, megszüntetése, felmondás", "Munkáltatói kötelezettségszegés, munkavállaló jogai",
             "Bérkövetelés, elmaradt juttatások"},
            {"A munkajogviszony és a jogsértés (Mt. 42. §)", "Munkáltatói kötelezettségszegés (Mt. hivatkozással)",
             "Munkavállaló jogai és igényei (Mt. 82-86. §)", "Kár és elmaradt jövedelem számítása",
             "Kereseti kérelem (Mt. 285. §, Pp.)"});
    case LegalCaseType::consumerProtection:
        return commonForm("Fogyasztóvédelmi ügy", "FGY-TV, Ptk, EU-CHARTA",
                          "1997. évi CLV. törvény (Fgy. tv.), Ptk., EU irányelvek",
                          {"Fogyasztói jogviszony, szavatosság, jótállás", "Tisztességtelen kereskedelmi gyakorlat",
                           "Visszatérítési igény, kártérítés"},
                          {"A fogyasztói jogviszony és a jogsértés", "Szavatossági/jótállási igény (Ptk. 6:159. §)",
                           "Tisztességtelen kereskedelmi gyakorlat (Fgy. tv.)",
                           "EU fogyasztóvédelmi irányelvek megsértése", "Kérelmek (Fgy. tv. 17/A. §, NFH eljárás)"});
    case LegalCaseType::dataProtection:
        return commonForm("Adatvédelmi ügy (GDPR)", "Infotv, Ptk, EU-CHARTA, GDPR",
                          "GDPR, 2011. évi CXII. törvény (Infotv.), Alaptörvény VI. cikk",
                          {"Adatkezelési jogalap hiánya", "Érintetti jogok megsértése", "Adatvédelmi incidens, kár"},
                          {"Az adatkezelési jogsértés (GDPR 6. cikk)", "Érintetti jogok megsértése (GDPR 15-22. cikk)",
                           "Adatkezelő kötelezettségei (GDPR 24-32. cikk)",
                           "Kár és sérelemdíj igény (GDPR 82. cikk, Ptk. 2:52. §)",
                           "Kérelmek (NAIH eljárás, GDPR 77-79. cikk)"});
    case LegalCaseType::realEstate:
        return commonForm(
            "Ingatlan ügy", "Ptk, INYTV, INYTV-VHR", "Ptk., 1997. évi CXLI. törvény (Inytv.), földhivatali eljárás",
            {"Tulajdonjog, haszonélvezet, jelzálog", "Telekkönyvi bejegyzés, törlés", "Szomszédjog, közös tulajdon"},
            {"Az ingatlan és a jogviszony azonosítása", "Tulajdonjogi vagy szerződéses jogsértés (Ptk. 5. könyv)",
             "Telekkönyvi bejegyzés hibái (Inytv.)", "Szomszédjogi vagy közös tulajdoni kérdések (Ptk. 5:23. §)",
             "Kérelmek (földhivatali, bírósági)"});
    case LegalCaseType::enforcement:
        return commonForm("Végrehajtási ügy", "Vht, Pp, Ptk", "1994. évi LIII. törvény (Vht.), Pp., Ptk.",
                          {"Végrehajtási jogcím, végrehajthatóság", "Végrehajtási kifogás, felfüggesztés",
                           "Aránytalanság, jogszabálysértés"},
                          {"A végrehajtási jogcím azonosítása", "Végrehajtási kifogás jogalapja (Vht. 217. §)",
                           "Aránytalanság vagy jogszabálysértés", "Végrehajtás felfüggesztése (Vht. 48. §)",
                           "Kérelmek (végrehajtási kifogás, bírósági út)"});
    case LegalCaseType::education:
        return verbatim({
            "ÜGYTÍPUS: Köznevelési / oktatási ügy",
            "ÉRINTETT ADATBÁZIS KÓDOK: KOZNEV-TV, Koznev., GYVT, Gyvt., EMMI-20-2012, Btk., BTK",
            "",
            "ELEMZÉSI LOGIKA — az AI ezt a folyamatot kövesse:",
            "1. AZONOSÍTSD a konkrét jogsérelmet:",
            "- Mi történt pontosan, mikor, ki által és milyen intézkedéssel?",
            "- Jellemző sérelmek: fegyelmi büntetés, igazolatlan mulasztás, értékelés vitatása, kizárás, bántalmazás.",
            "",
            "2. AZONOSÍTSD az érintett feleket:",
            "- Kit ért a sérelem (a tanuló, a szülő vagy mindkettő)?",
            "- Kinek kell helyreállítania (az intézmény, a fenntartó vagy a hatóság)?",
            "",
            "3. ÉRTÉKELD melyik jogterületek relevánsak az adott ügyre:",
            "- Tanulói jogok sérelme (tájékoztatás, véleménynyilvánítás) → Nkt. 46. §",
            "- Fegyelmi eljárás szabálytalansága → Nkt. 58. §, 20/2012. (VIII. 31.) EMMI rendelet 53. §",
            "- Igazolatlan mulasztás, tankötelezettség → Nkt. 45. §, EMMI rendelet 51. §",
            "- Értékelés, minősítés vitatása → Nkt. 54. §",
            "- Sajátos nevelési igény, fejlesztés elmaradása → Nkt. 47. §",
            "- Szülői jogok és kötelességek → Nkt. 72. §",
            "- Gyermek veszélyeztetése (csak ha felmerül) → Gyvt. 17. §",
            "- Bántalmazás, zaklatás (csak bűncselekmény gyanújakor) → Btk. 164. §, Btk. 208. §",
            "- Személyes adatok kezelése (csak ha érintett) → Infotv. 5. §",
            "",
            "4. CSAK A RELEVÁNS jogterületeket szerepeltesd a levélben.",
            "- Ne használj előre gyártott sablonstruktúrát.",
            "- Az ügy maga határozza meg a levél felépítését.",
            "",
            "5. KÉRELMEK — csak azok szerepeljenek amelyek az adott ügyre vonatkoznak:",
            "- A sérelmes döntés vagy intézkedés felülvizsgálata, visszavonása",
            "- Jogorvoslati kérelem a fenntartóhoz (Nkt. 37. §)",
            "- Egyeztető eljárás kezdeményezése a fegyelmi ügyben",
            "- Iratbetekintés és írásbeli tájékoztatás",
            "- Jelzés a gyermekjóléti szolgálatnak (csak veszélyeztetés esetén)",
            "- Kártérítés vagy sérelemdíj (Ptk. 6:519. §, 2:52. §)",
            "",
            "STÍLUS: Határozott, konkrét, jogszabályi hivatkozásokkal alátámasztott.",
        });
    case LegalCaseType::commercial:
        return verbatim({
            "ÜGYTÍPUS: Kereskedelmi / szerződéses ügy — hitelezői pozíció, váltó, kompenzáció, értékpapírosítás",
            "ÉRINTETT ADATBÁZIS KÓDOK: PTK, TPT, SZAMV-TV, Pp, UCC-A1, UCC-A3, UCC-A8, UCC-A9",
            "JOGSZABÁLYI FÓKUSZ: Ptk. 6. könyv, Tpt., 2000. évi C. törvény, Pp. 204. §, UCC Art. 1, 3, 8, 9",
            "ALAPELVEK:",
            "- A saját váltó (promissory note) pénzügyi eszköz, nem kötelezettség (UCC 3-104, IAS 32.11)",
            "- A váltó kibocsátója a hitelező; a birtokosnak csak jogosultsági igénye van (UCC 3-301, 3-302)",
            "- A kereskedelmi ajánlat fenntartással való teljesítéssel visszautasítható (UCC 1-308, Ptk. 6:4. §)",
            "- Beszámítás és visszatartás (set-off, recoupment) a követelés ellen (Ptk. 6:49. §, UCC 3-305)",
            "- Az értékpapírosított követelés jogosultját igazolni kell (EU 2017/2402, Tpt. 1/A. §)",
            "- A válasz elmaradása az igény elismerésének tekintendő (Ptk. 6:4. §)",
            "KERESÉSI STRATÉGIA:",
            "- Váltó és pénzügyi eszközök: UCC 3-302, 3-305, 3-306, 3-501, 3-308, Ptk. 6:4. §",
            "- Szerződéses kötelezettségek: Ptk. 6:63–6:76. §",
            "- Beszámítás: Pp. 204. §, IAS 32.42",
            "- Értékpapírosítás: Tpt. 1/A. §, EU 2017/2402",
            "- Kártérítés és jogalap nélküli gazdagodás: Ptk. 6:519. §, 6:579. §",
            "STRUKTÚRA:",
            "I. A felek kereskedelmi jogi pozíciójának meghatározása (hitelező vs. adós; eszköz vs. kötelezettség)",
            "II. A szerződéses/kereskedelmi jogviszony azonosítása (Ptk. 6:63. §)",
            "III. Szerződési feltétel(ek) megsértése vagy az ajánlat/értékpapír érvénytelensége",
            "IV. Kompenzáció / ellenkövetetelés (Pp. 204. §, IAS 32.42, UCC 3-305)",
            "V. Fenntartással való teljesítés visszautasítása (Ptk. 6:4. §, UCC 1-308)",
            "VI. Kártalanítási/visszatérítési igény (Ptk. 6:519. §)",
            "VII. Kérelmek és határidők",
        });
    case LegalCaseType::vaccination:
        return verbatim({
            "ÜGYTÍPUS: Kötelező védőoltás — hatósági kényszerítés elleni bírósági keresetlevél",
            "ÉRINTETT ADATBÁZIS KÓDOK: Eütv, CLIV-1997, NM-18-1998, Ákr, Kp, Alaptörvény, EU-CHARTA, UDHR, "
            "NUREMBERG, Infotv, Gyvt, CLIV-1991",
            "",
            "STRUKTURÁLIS HIVATKOZÁSOK — minden oltási keresetlevélben kötelező elemek:",
            "",
            "BÍRÓSÁGI ELJÁRÁS (Kp.):",
            "- Kp. 4. § — a közigazgatási jogvita és a bírósági út",
            "- Kp. 17. § — a keresetindítási jogosultság",
            "- Kp. 37. § — a keresetlevél kötelező tartalma",
            "- Kp. 39. § — a keresetlevél benyújtása és határideje",
            "- Kp. 50. § — azonnali jogvédelem, a végrehajtás felfüggesztése",
            "- Kp. 92. § — a sérelmes határozat megsemmisítése",
            "",
            "HÁBORÚS JOG / KÜLÖNLEGES JOGREND:",
            "- Alaptörvény 52. cikk (1) — különleges jogrendben sem korlátozható az élethez és a méltósághoz való jog",
            "",
            "EGÉSZSÉGÜGYI TÖRVÉNYEK:",
            "- Eütv. 13. § — a tájékoztatáshoz való jog",
            "- Eütv. 15. § — az önrendelkezési jog és a beleegyezés",
            "- Eütv. 58. § — a kötelező védőoltások rendje",
            "- 18/1998. (VI. 3.) NM rendelet 5. § — az életkorhoz kötött kötelező védőoltások",
            "",
            "ALAPTÖRVÉNY CIKKEK:",
            "- Alaptörvény I. cikk (3) — alapjog csak szükséges és arányos mértékben korlátozható",
            "- Alaptörvény II. cikk — az emberi méltóság és az élethez való jog",
            "- Alaptörvény III. cikk (2) — beleegyezés nélküli orvosi kísérlet tilalma",
            "- Alaptörvény VI. cikk — a magánélet és a személyes adatok védelme",
            "- Alaptörvény XV. cikk (2) — a hátrányos megkülönböztetés tilalma",
            "- Alaptörvény XVI. cikk (2) — a szülők joga a gyermeküknek adandó nevelés megválasztására",
            "- Alaptörvény XX. cikk — a testi és lelki egészséghez való jog",
            "- Alaptörvény XXVIII. cikk (7) — a jogorvoslathoz való jog",
            "",
            "ADATVÉDELEM:",
            "- Infotv. 5. § (1) b) — egészségügyi adat hozzájárulás nélkül csak közvetlen életveszélyben kezelhető",
            "",
            "EU JOG:",
            "- EU Alapjogi Charta 1. cikk — az emberi méltóság sérthetetlensége",
            "- EU Alapjogi Charta 3. cikk — a testi épség, a szabad és tájékoztatáson alapuló beleegyezés",
            "- EU Alapjogi Charta 24. cikk — a gyermek jogai és mindenek felett álló érdeke",
            "- EU Alapjogi Charta 47. cikk — a hatékony jogorvoslathoz való jog",
            "",
            "NEMZETKÖZI JOG:",
            "- Emberi Jogok Egyetemes Nyilatkozata 3. cikk — az élethez és a személyi biztonsághoz való jog",
            "- Emberi Jogok Egyetemes Nyilatkozata 5. cikk — az embertelen bánásmód tilalma",
            "- Emberi Jogok Egyetemes Nyilatkozata 12. cikk — a magánélet védelme",
            "- Emberi Jogok Egyetemes Nyilatkozata 26. cikk (3) — a szülők elsőbbségi joga a nevelés megválasztására",
            "- 1947. évi XVIII. törvény — a párizsi békeszerződés, az emberi jogok biztosításának kötelezettsége",
            "- Nürnbergi Kódex 1. pont — az önkéntes beleegyezés feltétlenül szükséges",
            "",
            "POLGÁRI JOG:",
            "- Ptk. 2:42. § — a személyiségi jogok általános védelme",
            "- Ptk. 2:43. § — az élet, a testi épség és az egészség védelme",
            "- Ptk. 2:52. § — sérelemdíj a személyiségi jog megsértéséért",
            "- Ptk. 6:519. § — a kártérítési felelősség általános szabálya",
            "- Ákr. 2. § — a tisztességes eljárás és az arányosság alapelvei",
            "- Ákr. 81. § — a döntés kötelező tartalma és indokolása",
        });
    }
    return {};
}

}  // namespace

QString builtInPromptLayer(LegalCaseType type)
{
    return blockLines(type).join(QLatin1Char('\n'));
}

QString promptLayer(LegalCaseType type, const PromptManager &prompts)
{
    if (std::optional<QString> schema = prompts.caseSchema(type))
        return *schema;
    return builtInPromptLayer(type);
}

QStringList caseTypeDatabaseCodes(const QString &layer)
{
    QString codesLine;
    for (const QString &line : layer.split(QLatin1Char('\n'))) {
        if (line.contains(caseTypeCodesMarker)) {
            codesLine = line;
            break;
        }
    }
    codesLine.remove(caseTypeCodesMarker);
    codesLine = text::trimmed(codesLine);
    QStringList codes;
    if (codesLine.isEmpty())
        return codes;
    for (const QString &piece : codesLine.split(QLatin1Char(','))) {
        const QString code = text::trimmed(piece);
        if (!code.isEmpty())
            codes.append(code);
    }
    return codes;
}

}  // namespace pvx

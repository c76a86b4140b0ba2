/*
 * Supplies the fixed instruction texts that tell a language model how to build a letter.
 * letterTemplate picks one of seven layouts by language, by court filing or authority letter and,
 * for Hungarian court filings alone, by the representative variant; letterReasoningBlock returns a
 * separate text of preliminary instructions. Layouts that mention the reply type are functions
 * joining it into the text, the others are constants. Square brackets mark what the model has to
 * fill in, and lines starting with "# " are the section headings that the styled letter later
 * recognises. Nothing here reads or changes any state.
 */
#include "proposal/letter/LetterTemplates.h"

namespace pvx {

namespace {

// Asks the model to settle four questions silently before it writes: who the protected person is,
// what the defendant did, which provisions were breached and from whose side to argue. A bad and a
// good sample of the reasoning section follow. The text is Hungarian and has no slots for case
// data. Its wording tells the model to keep the answers out of the letter; no code in this file
// enforces that, so an edit must keep both the ban and the "---" separator it refers to.
const QString reasoningBlock = QStringLiteral(
    u"⚠️ BELSŐ GONDOLKODÁS — EZ A BLOKK SOHA NEM SZEREPELHET A KÉSZ LEVÉLBEN ⚠️\n"
    u"Válaszold meg magadban (NE ÍRD KI a kimenetbe):\n"
    u"1. Ki \"a Személy\" (a gondnokolt felperes, \"kk.\")? Keresd a \"kk.\" jelölést, az \"oltandó személy\" "
    u"kifejezést vagy a gyermek nevét a tárgyban vagy az indokolásban. Soha ne keverd össze a törvényes "
    u"képviselővel: a képviselő a levél írója és aláírója, a Személy az, akinek a jogát védjük.\n"
    u"2. Mit tett konkrétan az alperes? Csak azt, ami az iratban szó szerint szerepel: ügyiratszám, dátum, "
    u"mit rendelt el, milyen határidővel és milyen jogkövetkezmény terhével. Amit az irat nem mond ki, azt nem "
    u"tekinted megtörténtnek.\n"
    u"3. Mely megsértett jogszabályhelyek azonosíthatók az adatbázis listájából? Nevezz meg legalább "
    u"három konkrét szakaszt, és mindegyiknél gondold végig, melyik tényre vonatkozik és miért sérült.\n"
    u"4. Az indokolást a felperes oldaláról írod: az alperes jogsértését állítod, nem az alperes "
    u"elbeszélését másolod. Minden mondat alanya az alperes és annak mulasztása, nem a felperes "
    u"állítólagos kötelezettségszegése.\n"
    u"\n"
    u"⚠️ A KÉSZ LEVÉL AZ ALÁBBI \"---\" SZEPARÁTOR UTÁN KEZDŐDIK. SEMMI MÁS NEM SZEREPELHET ELŐTTE. "
    u"⚠️\n"
    u"\n"
    u"---\n"
    u"\n"
    u"FEW-SHOT MINTA — INDOKOLÁS HELYES ÉS HELYTELEN ÍRÁSA:\n"
    u"❌ ROSSZ — \"A Hatóság értesült arról, hogy a védőoltás elmaradt. Az ügyfél a felhívásra nem "
    u"válaszolt. A Hatóság ezért határozatot hozott.\"\n"
    u"✅ JÓ — \"Az alperes a felperest a tényállás tisztázása nélkül marasztalta el, ezzel megsértette az "
    u"Ákr. 82. § (1) bekezdését. Az alperes a döntését nem indokolta, ami sérti a tisztességes hatósági "
    u"eljáráshoz való jogot (Alaptörvény XXIV. Cikk (1)). Az alperes döntése ezért a Kp. 12. § (1) "
    u"bekezdése alapján bíróság előtt megtámadható.\"\n"
    u"\n");

// The complete filing, including court, parties, file number and value in dispute, because
// letterAttributedText prints a court filing as its body alone and adds no head. That function
// judges the finished body with isCourtFiling and does not see the flag used to pick this layout,
// so a change to the opening lines should be checked against that test. The text starts with a
// space and a dash, as the other layouts do, which lets it follow a title on the same line. It
// names several kinds of action at once and so needs no reply type.
const QString germanCourt = QStringLiteral(
    u" — DEUTSCHE KLAGESCHRIFT / GERICHTLICHER SCHRIFTSATZ\n"
    u"BEFOLGE DIESE VORLAGE EXAKT (ZPO / VwGO / GVG):\n\n"
    u"[NAME UND ANSCHRIFT DES GERICHTS]\n\n"
    u"Kläger/Antragsteller: [NAME], [ANSCHRIFT]\n"
    u"Beklagter/Antragsgegner: [NAME], [ANSCHRIFT]\n"
    u"Aktenzeichen: [AKTENZEICHEN, falls bekannt]\n"
    u"Streitwert: [BETRAG IN EUR, falls bestimmbar]\n\n"
    u"KLAGE / WIDERSPRUCH / BESCHWERDE\n"
    u"wegen: [GEGENSTAND IN EINER ZEILE]\n\n"
    u"# I. Anträge\n"
    u"1. Der Beklagte wird verurteilt, [KONKRETE HANDLUNG] zu [TUN/UNTERLASSEN].\n"
    u"2. Der Beklagte trägt die Kosten des Rechtsstreits.\n"
    u"3. Das Urteil ist vorläufig vollstreckbar.\n\n"
    u"# II. Sachverhalt\n"
    u"[TATSACHEN IN ZEITLICHER REIHENFOLGE — nur wörtlich aus der Quelle, jede mit ihrer Quelle]\n\n"
    u"# III. Rechtliche Begründung\n"
    u"[FACHGESETZ, dann GRUNDGESETZ, dann EU-GRUNDRECHTECHARTA — jede Norm mit Wortlaut und Subsumtion]\n\n"
    u"# IV. Begründung im Einzelnen\n"
    u"[ARGUMENTATION NUR AUS SICHT DES KLÄGERS — jede Behauptung mit Quelle]\n\n"
    u"# V. Beweismittel\n"
    u"[ANLAGEN UND ZEUGEN — jeweils mit dem, was sie beweisen]\n");

// Asks for the inner body only. The head parts the model is told not to repeat (sender, date,
// recipient, file number, subject, salutation) are those letterAttributedText writes itself, in
// the same order; if the model wrote them too, they would appear twice. Whoever changes that head
// should change this list with it. The reply type goes unaltered into the heading of section II,
// and an empty one leaves that heading ending after "Grundlage des ".
QString germanAuthority(const QString &response)
{
    return QStringLiteral(
               u" — DEUTSCHES BEHÖRDENSCHREIBEN / WIDERSPRUCH\n"
               u"BEFOLGE DIESE VORLAGE (BEHÖRDENSCHREIBEN — KEIN GERICHTSSCHRIFTSATZ):\n\n"
               u"⚠️ KOPFZEILE AUTOMATISCH — NICHT WIEDERHOLEN:\n"
               u"Briefkopf (Absender, Datum, Empfänger, Aktenzeichen, Betreff, Anrede)\n"
               u"wird AUTOMATISCH eingefügt — generiere NUR den inhaltlichen Briefkörper.\n\n"
               u"[EINLEITUNG: ein bis zwei Sätze — welche Entscheidung (Aktenzeichen, Datum) angegriffen wird]\n\n"
               u"# I. Sachverhalt\n"
               u"[TATSACHEN IN ZEITLICHER REIHENFOLGE — nur aus der Quelle]\n\n"
               u"# II. Rechtliche Begründung — Grundlage des ")
        + response
        + QStringLiteral(u"\n"
                         u"[VERORDNUNG — GESETZ — GRUNDGESETZ — EU-RECHT]\n"
                         u"[§ [X] Abs. [X] [Gesetz] ist verletzt, weil ...]\n\n"
                         u"# III. Pflichtverletzungen der Behörde / Gegenseite\n"
                         u"[KONKRETE PFLICHTVERLETZUNGEN — jede mit Quelle]\n\n"
                         u"# IV. Antrag\n"
                         u"Ich beantrage, den Bescheid vom [DATUM], Aktenzeichen [AKTENZEICHEN], aufzuheben.\n\n"
                         u"Fristsetzung (falls relevant):\n"
                         u"Ich bitte um Ihre Antwort bis zum [DATUM].\n");
}

// Like the German filing, this has five numbered sections and carries its own court and party
// lines. The order differs: the facts, the legal basis and the breaches are all parts of the
// reasoning, and the claims come before them.
const QString polishCourt = QStringLiteral(u" — POLSKIE PISMO PROCESOWE\n"
                                           u"ZASTOSUJ TEN SZABLON DOKŁADNIE (KPC / KPA / PPSA):\n\n"
                                           u"[NAZWA I ADRES SĄDU]\n\n"
                                           u"Powód/Wnioskodawca: [IMIĘ I NAZWISKO], [ADRES]\n"
                                           u"Pozwany/Organ: [NAZWA], [ADRES]\n"
                                           u"Wartość przedmiotu sporu: [KWOTA W ZŁ, jeśli dotyczy]\n\n"
                                           u"POZEW / ODWOŁANIE / APELACJA / SKARGA\n"
                                           u"o [PRZEDMIOT SPRAWY W JEDNYM ZDANIU]\n\n"
                                           u"# I. Żądania\n"
                                           u"1. Wnoszę o [KONKRETNE ŻĄDANIE].\n"
                                           u"2. Wnoszę o zasądzenie od pozwanego kosztów postępowania.\n\n"
                                           u"# II. Uzasadnienie — Stan faktyczny\n"
                                           u"[FAKTY CHRONOLOGICZNIE — tylko ze źródła, każdy ze źródłem]\n\n"
                                           u"# III. Uzasadnienie — Podstawa prawna\n"
                                           u"[ROZPORZĄDZENIE — USTAWA — KONSTYTUCJA — PRAWO UE]\n\n"
                                           u"# IV. Uzasadnienie — Naruszenia pozwanego/organu\n"
                                           u"[KONKRETNE NARUSZENIA — każde ze źródłem]\n\n"
                                           u"# V. Dowody\n"
                                           u"[DOKUMENTY I ŚWIADKOWIE — wraz z tym, co udowadniają]\n");

// Follows the German authority letter: four sections, the reply type in the heading of section II
// and a list of head parts that must not be repeated. The closing request differs, because the
// term of 14 days is fixed wording here, while the German text leaves a date to fill in. The model
// is therefore given the term and does not have to derive it from the case.
QString polishAuthority(const QString &response)
{
    return QStringLiteral(u" — POLSKIE PISMO URZĘDOWE\n"
                          u"ZASTOSUJ TEN SZABLON (PISMO DO ORGANU — NIE PISMO PROCESOWE):\n\n"
                          u"⚠️ NAGŁÓWEK AUTOMATYCZNY — NIE POWTARZAJ:\n"
                          u"Nagłówek (nadawca, data, adresat, numer sprawy, dotyczy, zwrot grzecznościowy)\n"
                          u"dodany AUTOMATYCZNIE — wygeneruj TYLKO treść merytoryczną.\n\n"
                          u"[WSTĘP: jedno lub dwa zdania — której decyzji (numer sprawy, data) dotyczy pismo]\n\n"
                          u"# I. Stan faktyczny\n"
                          u"[FAKTY CHRONOLOGICZNIE — tylko ze źródła]\n\n"
                          u"# II. Podstawa prawna — uzasadnienie ")
        + response
        + QStringLiteral(u"\n"
                         u"[ROZPORZĄDZENIE — USTAWA — KONSTYTUCJA — PRAWO UE]\n\n"
                         u"# III. Naruszenia organu / strony przeciwnej\n"
                         u"[KONKRETNE NARUSZENIA — każde ze źródłem]\n\n"
                         u"# IV. Żądanie / Wniosek\n"
                         u"Wnoszę o [KONKRETNE ŻĄDANIE].\n"
                         u"Oczekuję odpowiedzi w terminie 14 dni zgodnie z art. 35 KPA.\n");
}

// The variant for a plaintiff who acts through a legal representative, so the party lines keep the
// person and the signing representative apart. The reply type appears only in lower case, in two
// headings that continue after a dash: "Viszontkereset" gives "# Érdemi rész – viszontkereset."
// and the same ending in the heading on the asserted right. The full stop belongs to the text that
// follows, so the value should not bring its own.
QString hungarianCourtRepresentative(const QString &response)
{
    // QString::toLower ignores the system locale, so accented capitals convert alike on every
    // machine.
    const QString lower = response.toLower();
    // Pushes the two defendant lines to the right using spaces alone. Ordinary body lines are
    // written untrimmed by appendBodyLine, so such an indent survives into the styled letter.
    const QString indent(52, QLatin1Char(' '));
    return QStringLiteral(u" — BÍRÓSÁGI BEADVÁNY (KÖZIGAZGATÁSI/OLTÁSI)\n"
                          u"EZT A SABLONT KÖVESD (KERESET/BÍRÓSÁGI FORMA):\n\n"
                          u"[BÍRÓSÁG NEVE]\n\n")
        + indent + QStringLiteral(u"[ALPERES NEVE]\n") + indent + QStringLiteral(u"útján előterjesztve\n\n")
        + QStringLiteral(
               u"Tisztelt Bíróság!\n\n"
               u"_felperes adatai; kk. [FELPERES NEVE] persona ficta (a továbbiakban: a _Személy_), "
               u"c/o [KÉZBESÍTÉSI CÍM], az ügy tárgya: [ÜGY TÁRGYA]; a _Személy_ nevében eljáró és aláíró "
               u"törvényes képviselő: [TÖRVÉNYES KÉPVISELŐ NEVE],_\n"
               u"_alperes adatai; a [HIVATAL NEVE] jogi személy alperes [CÍM] (képviselte: [ÜGYINTÉZŐ]) ellen,_\n\n"
               u"[keresetét / ellentmondását / ellenkérelmét — a dokumentumtípus szerint]\n"
               u"terjeszti határidőn belül a T. Bíróság elé\n\n"
               u"# Érdemi rész – ")
        + lower
        + QStringLiteral(u".\n"
                         u"[A Kp. alapján kért jogvédelem, megsemmisítés vagy visszavonás]\n\n"
                         u"# Keresetet megalapozó ügyelőzmény.\n"
                         u"[AZ ÜGY ELŐZMÉNYEI — dátumokkal, ügyiratszámokkal]\n\n"
                         u"# Az érvényesíteni kívánt jog – ")
        + lower
        + QStringLiteral(
               u".\n"
               u"[JOGSZABÁLYI ELEMZÉS rétegenként: rendelet — törvény — Alaptörvény — uniós jog — nemzetközi jog]\n\n"
               u"# Keresetet megalapozó tények.\n"
               u"[SZÁMOZOTT TÉNYEK — mindegyik a forrásával]\n\n"
               u"# Indokolás\n"
               u"[AZ ALPERES JOGSÉRTÉSEI a felperes oldaláról]\n\n"
               u"# Zárórész.\n"
               u"[TÁRGY, HATÁSKÖR, ILLETÉKESSÉG]\n\n"
               u"# Egyéb nyilatkozatok, kérelmek\n"
               u"[KÉRELMEK; kereskedelmi visszautasítás, ha releváns]\n");
}

// Uses the same seven section headings in the same order as the representative variant, so the two
// should be changed together. The reply type appears in both forms: "Kereset" stays capitalised in
// "Tárgy: Kereset — " and becomes "kereset" in the two headings. The last section differs on
// purpose of content: here the commercial refusal and a witness section are forbidden, while the
// other variant permits the refusal where it is relevant.
QString hungarianCourtPlaintiff(const QString &response)
{
    const QString lower = response.toLower();
    return QStringLiteral(u" — BÍRÓSÁGI BEADVÁNY\n"
                          u"EZT A SABLONT KÖVESD (POLGÁRI / MUNKAJOGI / SZABÁLYSÉRTÉSI KERESET):\n\n"
                          u"[ILLETÉKES TÖRVÉNYSZÉK NEVE ÉS CÍME]\n\n"
                          u"FELPERES: [NÉV], [LAKCÍM]\n"
                          u"ALPERES: [NÉV], [SZÉKHELY]\n\n"
                          u"Tárgy: ")
        + response
        + QStringLiteral(u" — [ÜGY RÖVID TÁRGYA]\n\n"
                         u"Tisztelt Törvényszék!\n\n"
                         u"# Érdemi rész – ")
        + lower
        + QStringLiteral(u".\n"
                         u"[A kért semmisség megállapítása, kötelezés vagy jogvédelem, a jogalappal]\n\n"
                         u"# Keresetet megalapozó ügyelőzmény.\n"
                         u"[DÁTUMOK, FELEK, a jogviszony keletkezése, a jogsértés előzményei]\n\n"
                         u"# Az érvényesíteni kívánt jog – ")
        + lower
        + QStringLiteral(
               u".\n"
               u"[JOGSZABÁLYI ELEMZÉS: Mt., Ptk., Szabs.tv., majd Alaptörvény és uniós jog]\n\n"
               u"# Keresetet megalapozó tények.\n"
               u"[SZÁMOZOTT TÉNYEK — mindegyik a dokumentumbeli forrásával]\n\n"
               u"# Indokolás\n"
               u"[PONTRÓL PONTRA a felperes oldaláról]\n\n"
               u"# Zárórész.\n"
               u"[PERÉRTÉK, HATÁSKÖR, ILLETÉKESSÉG — pl. Mt. 285. §, Pp. 20. § (1)]\n\n"
               u"# Egyéb nyilatkozatok, kérelmek\n"
               u"[CSAK konkrét kérelmek a bírósághoz — kereskedelmi visszautasítás és Tanúk szekció TILOS]\n");
}

// A plain letter in four sections, with the reply type used twice in section II. "Fellebbezés"
// gives the heading "# II. Jogi érvelés — Fellebbezés jogalapja" and, one line below, "kéri a
// fellebbezés-t". The hyphen attaches the object ending without changing the word, so the code
// needs no rules for Hungarian endings. The commercial refusal at the end is conditional and takes
// the document number as a placeholder.
QString hungarianAuthority(const QString &response)
{
    const QString lower = response.toLower();
    return QStringLiteral(u" — HATÓSÁGI/KÖZIGAZGATÁSI IRAT\n"
                          u"EZT A SABLONT KÖVESD (EGYSZERŰ LEVÉL FORMA — NEM PERES BEADVÁNY):\n\n"
                          u"[HATÓSÁG NEVE]\n"
                          u"[HATÓSÁG POSTACÍME]\n\n"
                          u"Hivatkozási szám: [IRATSZÁM]\n"
                          u"Tárgy: [DOKUMENTUMTÍPUS] — [ÜGY TÁRGYA]\n\n"
                          u"Tisztelt Cím!\n\n"
                          u"[BEVEZETÉS: ki terjeszti elő, milyen ügyben, melyik határozat vagy végzés ellen]\n\n"
                          u"# I. Az ügy tárgya és előzménye\n"
                          u"[AZ ÜGY ELŐZMÉNYEI — csak a forrásból]\n\n"
                          u"# II. Jogi érvelés — ")
        + response + QStringLiteral(u" jogalapja\n[JOGSZABÁLYI ELEMZÉS: milyen jogszabályok alapján kéri a ") + lower
        + QStringLiteral(
               u"-t]\n"
               u"[rendelet — törvény — Alaptörvény — uniós jog]\n\n"
               u"# III. Az alperes mulasztásai / jogsértései\n"
               u"[KONKRÉT MULASZTÁSOK — mindegyik a forrásával]\n\n"
               u"# IV. Kérelem\n"
               u"[KONKRÉT KÉRELEM]\n\n"
               u"Kereskedelmi visszautasítás (ha releváns):\n"
               u"[A(z) [IRATSZÁM] számú iratban foglalt kereskedelmi ajánlatot az Ákr. 2. § (2) a) b) alapján "
               u"visszautasítom.]\n");
}

}  // namespace

// Takes no language, so the caller gets the Hungarian text for every letter. The returned QString
// shares its data with the constant, which makes the call cheap.
QString letterReasoningBlock()
{
    return reasoningBlock;
}

// responseRaw is inserted exactly as passed, apart from the lower-case copies, and is ignored by
// the German and Polish court layouts. representativeVariant counts only for a Hungarian court
// filing: Polish with both flags set still gives polishCourt, and Hungarian without courtFiling
// gives the authority letter whatever the variant says.
QString letterTemplate(LetterLanguage language, bool courtFiling, bool representativeVariant,
                       const QString &responseRaw)
{
    // Hungarian leaves the switch and is handled below, which also makes it the result for a value
    // without a case. A new language therefore needs its own case here, or its letters would
    // silently get Hungarian layouts.
    switch (language) {
    case LetterLanguage::german:
        return courtFiling ? germanCourt : germanAuthority(responseRaw);
    case LetterLanguage::polish:
        return courtFiling ? polishCourt : polishAuthority(responseRaw);
    case LetterLanguage::hungarian:
        break;
    }
    if (!courtFiling)
        return hungarianAuthority(responseRaw);
    return representativeVariant ? hungarianCourtRepresentative(responseRaw) : hungarianCourtPlaintiff(responseRaw);
}

}  // namespace pvx

/*
 * Checks the texts UIStr returns for each language against literal copies held here, so a wording
 * change in UIStr needs the same change in these tables. Most checks are data-driven: a slot named
 * with the suffix _data fills a table of rows, and Qt Test then runs the slot of the same name
 * without the suffix once per row. Rows carry either a pointer to the UIStr function under test or
 * the arguments for one fixed function. The other two checks have no table and compare UIStr's
 * answers with one another. Fallback to English is tested throughout, next to the languages that
 * have their own wording.
 */
#include "localization/UIStr.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_UIStrMessages {

using namespace pvx;

namespace {

using MessageFunction = QString (*)(AppLanguage);

// Hungarian, English, German, Polish, Russian.
using FiveTexts = std::array<QString, 5>;

// The whole first paragraph of the English personal terms, closing full stop included. That stop
// matters: termsTexts() takes it as a sign that a paragraph break must follow. The English, auto
// and French rows use it, and so does the Russian check.
const QString personalOpening =
    QString::fromUtf8("I use this application at my own responsibility, for informational purposes only.");
// Used only as a prefix of the English professional terms. Unlike the personal opening, its full
// stop triggers no check for a paragraph break.
const QString professionalOpening = QString::fromUtf8(
    "I use this application for professional or business purposes, processing data of clients or data subjects.");

}  // namespace

// Qt Test finds the private slots through the meta-object, so Q_OBJECT is required, and because
// the class is defined in a .cpp the moc output has to be included after it, at the end. The class
// has no fields: a test gets its input from the current table row alone, so no test depends on
// what another left behind.
class TestUIStrMessages : public QObject
{
    Q_OBJECT

private slots:
    // The pairing is by name alone. If one half of a pair is renamed, its test no longer gets its
    // rows, and QFETCH then finds no data to read.
    void messages_data();
    void messages();
    // Has no partner ending in _data, so it runs once, as does russianTermsAreNeverBlank().
    void sharedAndDifferingTexts();
    void documentImported_data();
    void documentImported();
    void countedNouns_data();
    void countedNouns();
    void scannerCharsImported_data();
    void scannerCharsImported();
    void stageName_data();
    void stageName();
    void termsTexts_data();
    void termsTexts();
    void russianTermsAreNeverBlank();
    void professionalTermsHaveHeadedSections_data();
    void professionalTermsHaveHeadedSections();
};

void TestUIStrMessages::messages_data()
{
    // Column names and types must match the QFETCH lines in messages() exactly, since they are
    // looked up by string and checked at run time, not by the compiler.
    QTest::addColumn<MessageFunction>("function");
    QTest::addColumn<FiveTexts>("texts");
    // The typed parameters do the work here: a braced list can initialise a FiveTexts parameter
    // but could not be streamed straight into a row. The order within the list is fixed by the
    // indexes in messages(). A list with fewer than five texts still compiles and leaves null
    // strings at the end, which then fail against any non-empty text.
    const auto row = [](const char *name, MessageFunction function, const FiveTexts &texts) {
        QTest::newRow(name) << function << texts;
    };
    // The literals are read as UTF-8 bytes, so the source has to stay saved in UTF-8 for the
    // accented and Cyrillic texts to compare equal.
    row("playFailed", &UIStr::playFailed,
        {QString::fromUtf8("Lejátszás sikertelen."), QString::fromUtf8("Play failed."),
         QString::fromUtf8("Wiedergabe fehlgeschlagen."), QString::fromUtf8("Odtwarzanie nie powiodło się."),
         QString::fromUtf8("Ошибка воспроизведения.")});
    // Hungarian and Russian repeat the texts of the row above while the other three differ.
    // sharedAndDifferingTexts() checks that relation separately, so changing one of the two
    // messages can break both tests.
    row("playbackFailed", &UIStr::playbackFailed,
        {QString::fromUtf8("Lejátszás sikertelen."), QString::fromUtf8("Playback failed."),
         QString::fromUtf8("Wiedergabefehler."), QString::fromUtf8("Błąd odtwarzania."),
         QString::fromUtf8("Ошибка воспроизведения.")});
    row("playbackFinished", &UIStr::playbackFinished,
        {QString::fromUtf8("Lejátszás kész."), QString::fromUtf8("Playback finished."),
         QString::fromUtf8("Wiedergabe abgeschlossen."), QString::fromUtf8("Odtwarzanie zakończone."),
         QString::fromUtf8("Воспроизведение завершено.")});
    // The closing "…" is the single character U+2026. Typing three full stops instead makes the
    // comparison fail, even though the two look alike on screen.
    row("downloadingYouTube", &UIStr::downloadingYouTube,
        {QString::fromUtf8("YouTube letöltés…"), QString::fromUtf8("Downloading from YouTube…"),
         QString::fromUtf8("YouTube-Download…"), QString::fromUtf8("Pobieranie z YouTube…"),
         QString::fromUtf8("Загрузка с YouTube…")});
    row("downloadingSocialMedia", &UIStr::downloadingSocialMedia,
        {QString::fromUtf8("Social media letöltés…"), QString::fromUtf8("Downloading from social media…"),
         QString::fromUtf8("Social-Media-Download…"), QString::fromUtf8("Pobieranie z mediów społecznościowych…"),
         QString::fromUtf8("Загрузка из соцсетей…")});
    row("extractingAudio", &UIStr::extractingAudio,
        {QString::fromUtf8("Audio kinyerése…"), QString::fromUtf8("Extracting audio…"),
         QString::fromUtf8("Audio wird extrahiert…"), QString::fromUtf8("Wyodrębnianie audio…"),
         QString::fromUtf8("Извлечение аудио…")});
    row("saveAudioTitle", &UIStr::saveAudioTitle,
        {QString::fromUtf8("Hangfájl mentése"), QString::fromUtf8("Save audio file"),
         QString::fromUtf8("Audiodatei speichern"), QString::fromUtf8("Zapisz plik audio"),
         QString::fromUtf8("Сохранить аудиофайл")});
    row("saveAudioMessage", &UIStr::saveAudioMessage,
        {QString::fromUtf8("Válaszd ki a letöltött hangfájl mentési helyét."),
         QString::fromUtf8("Choose where to save the downloaded audio file."),
         QString::fromUtf8("Speicherort für die heruntergeladene Audiodatei wählen."),
         QString::fromUtf8("Wybierz miejsce zapisu pobranego pliku audio."),
         QString::fromUtf8("Выберите место для сохранения загруженного аудиофайла.")});
    row("importingAudio", &UIStr::importingAudio,
        {QString::fromUtf8("Hang importálás…"), QString::fromUtf8("Importing audio…"),
         QString::fromUtf8("Audio importieren…"), QString::fromUtf8("Importowanie audio…"),
         QString::fromUtf8("Импорт аудио…")});
    row("importFailed", &UIStr::importFailed,
        {QString::fromUtf8("Importálás sikertelen."), QString::fromUtf8("Import failed."),
         QString::fromUtf8("Import fehlgeschlagen."), QString::fromUtf8("Import nie powiódł się."),
         QString::fromUtf8("Ошибка импорта.")});
    row("importingDocument", &UIStr::importingDocument,
        {QString::fromUtf8("Dokumentum importálás…"), QString::fromUtf8("Importing document…"),
         QString::fromUtf8("Dokument importieren…"), QString::fromUtf8("Importowanie dokumentu…"),
         QString::fromUtf8("Импорт документа…")});
    // A message of its own, without file name or count. documentImported() does not switch to it
    // for a count of 0; its "auto" row expects the ordinary sentence with "(0 chars)".
    row("documentImportedEmpty", &UIStr::documentImportedEmpty,
        {QString::fromUtf8("Dokumentum importálva, de szöveg üres."),
         QString::fromUtf8("Document imported, but text is empty."),
         QString::fromUtf8("Dokument importiert, aber Text ist leer."),
         QString::fromUtf8("Dokument zaimportowany, ale tekst jest pusty."),
         QString::fromUtf8("Документ импортирован, но текст пустой.")});
    row("documentImportFailed", &UIStr::documentImportFailed,
        {QString::fromUtf8("Dokumentum importálása sikertelen."), QString::fromUtf8("Document import failed."),
         QString::fromUtf8("Dokumentimport fehlgeschlagen."), QString::fromUtf8("Import dokumentu nie powiódł się."),
         QString::fromUtf8("Ошибка импорта документа.")});
    row("transcribePreparing", &UIStr::transcribePreparing,
        {QString::fromUtf8("Átírás: előkészítés…"), QString::fromUtf8("Transcribe: preparing…"),
         QString::fromUtf8("Transkription: Vorbereitung…"), QString::fromUtf8("Transkrypcja: przygotowanie…"),
         QString::fromUtf8("Транскрипция: подготовка…")});
    row("transcribeReadingDuration", &UIStr::transcribeReadingDuration,
        {QString::fromUtf8("Átírás: hangidőtartam mérése…"), QString::fromUtf8("Transcribe: reading audio duration…"),
         QString::fromUtf8("Transkription: Audiodauer lesen…"),
         QString::fromUtf8("Transkrypcja: odczyt długości audio…"),
         QString::fromUtf8("Транскрипция: длительность аудио…")});
    row("transcribeFailed", &UIStr::transcribeFailed,
        {QString::fromUtf8("Átírás sikertelen."), QString::fromUtf8("Transcribe failed."),
         QString::fromUtf8("Transkription fehlgeschlagen."), QString::fromUtf8("Transkrypcja nie powiodła się."),
         QString::fromUtf8("Ошибка транскрипции.")});
    row("translateFailed", &UIStr::translateFailed,
        {QString::fromUtf8("Fordítás sikertelen."), QString::fromUtf8("Translate failed."),
         QString::fromUtf8("Übersetzung fehlgeschlagen."), QString::fromUtf8("Tłumaczenie nie powiodło się."),
         QString::fromUtf8("Ошибка перевода.")});
    row("ttsBuildingCombined", &UIStr::ttsBuildingCombined,
        {QString::fromUtf8("TTS: összesített m4a építése…"), QString::fromUtf8("TTS: building combined m4a…"),
         QString::fromUtf8("TTS: Kombiniertes m4a erstellen…"), QString::fromUtf8("TTS: budowanie połączonego m4a…"),
         QString::fromUtf8("TTS: создание объединённого m4a…")});
    // The five texts are not word-for-word translations: Hungarian, English and German mention
    // importing as well as translating, Polish and Russian only translating. The comparison is
    // exact, so each wording is pinned as it stands.
    row("noBlocksAvailable", &UIStr::noBlocksAvailable,
        {QString::fromUtf8("Nincs elérhető blokk. Futtass fordítást / importálást."),
         QString::fromUtf8("No blocks available. Run translate / import first."),
         QString::fromUtf8("Keine Blöcke. Übersetzen / importieren."),
         QString::fromUtf8("Brak bloków. Uruchom tłumaczenie."), QString::fromUtf8("Нет блоков. Запустите перевод.")});
    row("selectedPartEmpty", &UIStr::selectedPartEmpty,
        {QString::fromUtf8("A kiválasztott rész üres."), QString::fromUtf8("Selected part is empty."),
         QString::fromUtf8("Ausgewählter Teil ist leer."), QString::fromUtf8("Wybrany fragment jest pusty."),
         QString::fromUtf8("Выбранный фрагмент пустой.")});
    row("noTTSFileToSave", &UIStr::noTTSFileToSave,
        {QString::fromUtf8("Nincs mentendő TTS fájl."), QString::fromUtf8("No TTS file to save."),
         QString::fromUtf8("Keine TTS-Datei zum Speichern."), QString::fromUtf8("Brak pliku TTS do zapisania."),
         QString::fromUtf8("Нет файла TTS для сохранения.")});
    // From here on the progress texts end in three separate full stops. An editor that replaces
    // them with "…" would break these rows.
    row("legalDBChecking", &UIStr::legalDBChecking,
        {QString::fromUtf8("Ellenőrzés folyamatban..."), QString::fromUtf8("Checking in progress..."),
         QString::fromUtf8("Prüfung läuft..."), QString::fromUtf8("Sprawdzanie w toku..."),
         QString::fromUtf8("Проверка...")});
    row("legalDBRestoreOriginal", &UIStr::legalDBRestoreOriginal,
        {QString::fromUtf8("Visszaállítás eredeti verzióra"), QString::fromUtf8("Restore original version"),
         QString::fromUtf8("Originalversion wiederherstellen"), QString::fromUtf8("Przywróć oryginalną wersję"),
         QString::fromUtf8("Восстановить исходную версию")});
    row("internationalLaw", &UIStr::internationalLaw,
        {QString::fromUtf8("Nemzetközi jog"), QString::fromUtf8("International law"),
         QString::fromUtf8("Internationales Recht"), QString::fromUtf8("Prawo międzynarodowe"),
         QString::fromUtf8("Международное право")});
    // The folder sign lies outside the 16-bit range and takes two QChar units in a QString.
    // Whole-string comparison is not affected, but code that indexes or cuts such a text by
    // position would be.
    row("legalDBAnalyzingInstalled", &UIStr::legalDBAnalyzingInstalled,
        {QString::fromUtf8("📂 Telepített adatbázis elemzése..."),
         QString::fromUtf8("📂 Analyzing installed database..."),
         QString::fromUtf8("📂 Installierte Datenbank analysieren..."), QString::fromUtf8("📂 Analizowanie bazy..."),
         QString::fromUtf8("📂 Анализ базы данных...")});
    row("legalDBQueryingServer", &UIStr::legalDBQueryingServer,
        {QString::fromUtf8("🔗 Szerver lekérdezése..."), QString::fromUtf8("🔗 Querying server..."),
         QString::fromUtf8("🔗 Server wird abgefragt..."), QString::fromUtf8("🔗 Zapytanie do serwera..."),
         QString::fromUtf8("🔗 Запрос к серверу...")});
    row("legalDBCheckingJurisdictions", &UIStr::legalDBCheckingJurisdictions,
        {QString::fromUtf8("🔍 Jogrendek ellenőrzése:"), QString::fromUtf8("🔍 Checking jurisdictions:"),
         QString::fromUtf8("🔍 Rechtsordnungen prüfen:"), QString::fromUtf8("🔍 Sprawdzanie jurysdykcji:"),
         QString::fromUtf8("🔍 Проверка юрисдикций:")});
    row("legalDBEmpty", &UIStr::legalDBEmpty,
        {QString::fromUtf8("(üres adatbázis)"), QString::fromUtf8("(empty database)"),
         QString::fromUtf8("(leere Datenbank)"), QString::fromUtf8("(pusta baza)"),
         QString::fromUtf8("(пустая база)")});
    row("legalDBInvalidServerURL", &UIStr::legalDBInvalidServerURL,
        {QString::fromUtf8("❌ Érvénytelen szerver URL"), QString::fromUtf8("❌ Invalid server URL"),
         QString::fromUtf8("❌ Ungültige Server-URL"), QString::fromUtf8("❌ Nieprawidłowy URL serwera"),
         QString::fromUtf8("❌ Неверный URL сервера")});
    row("legalDBInvalidServerResponse", &UIStr::legalDBInvalidServerResponse,
        {QString::fromUtf8("❌ Érvénytelen szerver válasz"), QString::fromUtf8("❌ Invalid server response"),
         QString::fromUtf8("❌ Ungültige Serverantwort"), QString::fromUtf8("❌ Nieprawidłowa odpowiedź serwera"),
         QString::fromUtf8("❌ Неверный ответ сервера")});
    row("connectionError", &UIStr::connectionError,
        {QString::fromUtf8("Kapcsolódási hiba. Ellenőrizd a hálózatot."),
         QString::fromUtf8("Connection error. Check your network."),
         QString::fromUtf8("Verbindungsfehler. Netzwerk prüfen."), QString::fromUtf8("Błąd połączenia. Sprawdź sieć."),
         QString::fromUtf8("Ошибка подключения. Проверьте сеть.")});
    row("legalDBStartingDownload", &UIStr::legalDBStartingDownload,
        {QString::fromUtf8("Letöltés indítása..."), QString::fromUtf8("Starting download..."),
         QString::fromUtf8("Download wird gestartet..."), QString::fromUtf8("Rozpoczynanie pobierania..."),
         QString::fromUtf8("Начало загрузки...")});
    row("legalDBRestored", &UIStr::legalDBRestored,
        {QString::fromUtf8("Visszaállítva az eredeti adatbázisra."),
         QString::fromUtf8("Restored to original database."), QString::fromUtf8("Auf Originaldatenbank zurückgesetzt."),
         QString::fromUtf8("Przywrócono do oryginalnej bazy."),
         QString::fromUtf8("Восстановlena исходная база данных.")});
    row("stopped", &UIStr::stopped,
        {QString::fromUtf8("Leállítva."), QString::fromUtf8("Stopped."), QString::fromUtf8("Gestoppt."),
         QString::fromUtf8("Zatrzymano."), QString::fromUtf8("Остановлено.")});
    row("transcriptionAlreadyRunning", &UIStr::transcriptionAlreadyRunning,
        {QString::fromUtf8("Az átírás már folyamatban van."), QString::fromUtf8("Transcription is already running."),
         QString::fromUtf8("Die Transkription läuft bereits."), QString::fromUtf8("Transkrypcja już trwa."),
         QString::fromUtf8("Транскрипция уже выполняется.")});
    row("translationAlreadyRunning", &UIStr::translationAlreadyRunning,
        {QString::fromUtf8("A fordítás már folyamatban van."), QString::fromUtf8("Translation is already running."),
         QString::fromUtf8("Die Übersetzung läuft bereits."), QString::fromUtf8("Tłumaczenie już trwa."),
         QString::fromUtf8("Перевод уже выполняется.")});
    row("ttsAlreadyRunning", &UIStr::ttsAlreadyRunning,
        {QString::fromUtf8("A felolvasás (TTS) már folyamatban van."), QString::fromUtf8("TTS is already running."),
         QString::fromUtf8("TTS läuft bereits."), QString::fromUtf8("TTS już trwa."),
         QString::fromUtf8("TTS уже выполняется.")});
}

// Calls the row's function ten times: five languages with their own text, then five that fall
// back. QCOMPARE leaves the slot at the first mismatch, so one failing language hides the results
// of those after it in the same row, while other rows still run.
void TestUIStrMessages::messages()
{
    QFETCH(MessageFunction, function);
    QFETCH(FiveTexts, texts);
    // The index is the position in the FiveTexts list: 0 Hungarian, 1 English, 2 German, 3 Polish,
    // 4 Russian. Reordering either side without the other would compare texts of different
    // languages.
    QCOMPARE(function(AppLanguage::hu), texts[0]);
    QCOMPARE(function(AppLanguage::en), texts[1]);
    QCOMPARE(function(AppLanguage::de), texts[2]);
    QCOMPARE(function(AppLanguage::pl), texts[3]);
    QCOMPARE(function(AppLanguage::ru), texts[4]);
    // Every other language reads English.
    for (AppLanguage other : {AppLanguage::auto_, AppLanguage::fr, AppLanguage::isl, AppLanguage::uk, AppLanguage::cy})
        QCOMPARE(function(other), texts[1]);
}

// Compares UIStr functions with each other instead of with literals, so these relations have to
// hold even after a wording change that updates the table in messages_data().
void TestUIStrMessages::sharedAndDifferingTexts()
{
    // Equality is intended in these two languages only; the loop below requires the two messages
    // to differ in English, German and Polish.
    QCOMPARE(UIStr::playFailed(AppLanguage::hu), UIStr::playbackFailed(AppLanguage::hu));
    QCOMPARE(UIStr::playFailed(AppLanguage::ru), UIStr::playbackFailed(AppLanguage::ru));
    for (AppLanguage language : {AppLanguage::en, AppLanguage::de, AppLanguage::pl})
        QVERIFY(UIStr::playFailed(language) != UIStr::playbackFailed(language));
    // The database updater's progress texts end in three full stops, the pipeline's in "…".
    QVERIFY(UIStr::legalDBChecking(AppLanguage::en).endsWith(QLatin1String("...")));
    // A second sample in another language and from another message, so the rule is not checked on
    // one English text alone.
    QVERIFY(UIStr::legalDBStartingDownload(AppLanguage::pl).endsWith(QLatin1String("...")));
    QVERIFY(UIStr::importingAudio(AppLanguage::en).endsWith(QChar(0x2026)));
    // Needed beside the check above, because a text ending in "…" could still contain three full
    // stops earlier on.
    QVERIFY(!UIStr::importingAudio(AppLanguage::en).contains(QLatin1String("...")));
}

using CountFunction = QString (*)(AppLanguage, qint64);

// A noun after a number takes the form the number asks for; Hungarian keeps the singular, Polish
// and Russian tell one, few (2-4, not 12-14) and many apart, and a noun without Russian forms
// follows the English rule there.
void TestUIStrMessages::countedNouns_data()
{
    // One table serves four UIStr functions, which is possible because they share the
    // CountFunction signature.
    QTest::addColumn<CountFunction>("function");
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("expected");
    // The parameters convert the plain arguments to the column types: the enumerator becomes an
    // AppLanguage and an int such as 3 becomes a qint64. Streaming them unconverted would not
    // match the declared columns and Qt Test would stop on the type mismatch.
    const auto row = [](const char *name, CountFunction function, AppLanguage::Value language, qint64 count,
                        const char *expected) {
        QTest::newRow(name) << function << AppLanguage(language) << count << QString::fromUtf8(expected);
    };
    row("paragraphs en 1", &UIStr::paragraphCountCaption, AppLanguage::en, 1, "Paragraph");
    row("paragraphs en 3", &UIStr::paragraphCountCaption, AppLanguage::en, 3, "Paragraphs");
    // Zero takes the plural in English; only a count of 1 gives the singular.
    row("paragraphs en 0", &UIStr::paragraphCountCaption, AppLanguage::en, 0, "Paragraphs");
    // The same word as for one would be expected here, since Hungarian does not mark the plural
    // after a number.
    row("paragraphs hu 3", &UIStr::paragraphCountCaption, AppLanguage::hu, 3, "Paragrafus");
    row("paragraphs de 2", &UIStr::paragraphCountCaption, AppLanguage::de, 2, "Paragraphen");
    row("paragraphs pl 1", &UIStr::paragraphCountCaption, AppLanguage::pl, 1, "Paragraf");
    row("paragraphs pl 3", &UIStr::paragraphCountCaption, AppLanguage::pl, 3, "Paragrafy");
    // 12 ends in 2 but belongs to the exception 12-14, so it takes the "many" form Paragrafów. The
    // next row is its counterpart: 22 also ends in 2, lies outside the exception and takes the
    // "few" form Paragrafy, like 3.
    row("paragraphs pl 12", &UIStr::paragraphCountCaption, AppLanguage::pl, 12, "Paragrafów");
    row("paragraphs pl 22", &UIStr::paragraphCountCaption, AppLanguage::pl, 22, "Paragrafy");
    // Russian goes by the last digit: 21 ends in 1 and takes the form for one. 11 also ends in 1
    // but is an exception and takes "many", as the next row shows, and 4 takes "few".
    row("paragraphs ru 21", &UIStr::paragraphCountCaption, AppLanguage::ru, 21, "Статья");
    row("paragraphs ru 11", &UIStr::paragraphCountCaption, AppLanguage::ru, 11, "Статей");
    row("paragraphs ru 4", &UIStr::paragraphCountCaption, AppLanguage::ru, 4, "Статьи");
    // With no language chosen, both the word and the plural rule are English.
    row("paragraphs auto 5", &UIStr::paragraphCountCaption, AppLanguage::auto_, 5, "Paragraphs");
    row("fields en 1", &UIStr::fieldCountUnit, AppLanguage::en, 1, "field");
    row("fields en 7", &UIStr::fieldCountUnit, AppLanguage::en, 7, "fields");
    row("fields hu 7", &UIStr::fieldCountUnit, AppLanguage::hu, 7, "mező");
    // 21 tells the two rules apart. The English rule gives "fields" because the count is not 1,
    // whereas the Russian rule would treat 21 like 1 and pick "field". The word falls back to
    // English, so the rule must fall back with it.
    row("fields ru 21", &UIStr::fieldCountUnit, AppLanguage::ru, 21, "fields");
    row("fields ru 1", &UIStr::fieldCountUnit, AppLanguage::ru, 1, "field");
    row("prompts en 1", &UIStr::promptCountUnit, AppLanguage::en, 1, "prompt");
    // 5 is outside 2-4, so Polish takes its "many" form.
    row("prompts pl 5", &UIStr::promptCountUnit, AppLanguage::pl, 5, "promptów");
    // characterCount() returns the number together with the noun, while the caption and unit
    // functions above return the word alone and leave the number to the caller.
    row("characters en 1", &UIStr::characterCount, AppLanguage::en, 1, "1 character");
    row("characters en 390", &UIStr::characterCount, AppLanguage::en, 390, "390 characters");
    row("characters hu 390", &UIStr::characterCount, AppLanguage::hu, 390, "390 karakter");
    // Here Russian has forms of its own, and 3 selects the "few" form, unlike the field rows,
    // which fall back to English.
    row("characters ru 3", &UIStr::characterCount, AppLanguage::ru, 3, "3 символа");
}

// Works for any function of the CountFunction type, so a new counted noun needs only rows in the
// table, not another test.
void TestUIStrMessages::countedNouns()
{
    QFETCH(CountFunction, function);
    QFETCH(AppLanguage, language);
    QFETCH(qint64, count);
    QFETCH(QString, expected);
    QCOMPARE(function(language, count), expected);
}

// Pins the full sentence, including how name and count are inserted. The values are streamed
// without a helper, so each needs the exact column type: hence AppLanguage(...) and qint64(...).
// Plain string literals are the exception, as Qt Test stores them as QString.
void TestUIStrMessages::documentImported_data()
{
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("expected");
    // The count is printed as bare digits: 1234 stays "1234", with no grouping separator.
    QTest::newRow("en") << AppLanguage(AppLanguage::en) << "a.pdf" << qint64(1234)
                        << "Document imported: a.pdf (1234 chars)";
    // Covers two cases in one row: the fallback to English and a count of 0, which still gives the
    // ordinary sentence.
    QTest::newRow("auto") << AppLanguage(AppLanguage::auto_) << "a.pdf" << qint64(0)
                          << "Document imported: a.pdf (0 chars)";
    QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QString::fromUtf8("határozat.docx") << qint64(56789)
                        << QString::fromUtf8("Dokumentum importálva: határozat.docx (56789 kar.)");
    QTest::newRow("de") << AppLanguage(AppLanguage::de) << "b.txt" << qint64(7)
                        << "Dokument importiert: b.txt (7 Zeichen)";
    QTest::newRow("pl") << AppLanguage(AppLanguage::pl) << "c.rtf" << qint64(12)
                        << QString::fromUtf8("Dokument zaimportowany: c.rtf (12 znaków)");
    // The unit is a fixed abbreviation and does not follow the number, unlike characterCount(),
    // which gives "3 символа" for the same count.
    QTest::newRow("ru") << AppLanguage(AppLanguage::ru) << QString::fromUtf8("дело.pdf") << qint64(3)
                        << QString::fromUtf8("Документ импортирован: дело.pdf (3 симв.)");
    // Placeholders inside the name are text, not format.
    QTest::newRow("percent in name") << AppLanguage(AppLanguage::en) << "50%d %@ %s%%.pdf" << qint64(9)
                                     << "Document imported: 50%d %@ %s%%.pdf (9 chars)";
    // 10000000000 does not fit in 32 bits, so this row fails if the count is narrowed to an int on
    // the way. The emoji in the name also checks that a character of two QChar units passes
    // through whole.
    QTest::newRow("emoji name") << AppLanguage(AppLanguage::en) << QString::fromUtf8("📄 ügy.pdf") << qint64(10000000000)
                                << QString::fromUtf8("Document imported: 📄 ügy.pdf (10000000000 chars)");
    // An empty name and a negative count are inserted as they are: two spaces remain between the
    // colon and the bracket, and -1 is neither clamped nor rejected.
    QTest::newRow("empty name") << AppLanguage(AppLanguage::en) << "" << qint64(-1) << "Document imported:  (-1 chars)";
}

void TestUIStrMessages::documentImported()
{
    QFETCH(AppLanguage, language);
    QFETCH(QString, fileName);
    QFETCH(qint64, count);
    QFETCH(QString, expected);
    QCOMPARE(UIStr::documentImported(language, fileName, count), expected);
}

// Same kind of sentence as in documentImported_data(), but count and name come in the opposite
// order, in the columns as well as in the UIStr call.
void TestUIStrMessages::scannerCharsImported_data()
{
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en") << AppLanguage(AppLanguage::en) << qint64(120) << "scan"
                        << "Scanner: 120 chars imported (scan).";
    QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << qint64(0) << "x"
                        << QString::fromUtf8("Szkenner: 0 kar. importálva (x).");
    QTest::newRow("de") << AppLanguage(AppLanguage::de) << qint64(5) << "Seite 1"
                        << "Scanner: 5 Zeichen importiert (Seite 1).";
    QTest::newRow("pl") << AppLanguage(AppLanguage::pl) << qint64(42) << "skan"
                        << QString::fromUtf8("Skaner: 42 znaków zaimportowanych (skan).");
    // The name "%d" has to come out literally, so the name must not be treated as a format string
    // here either.
    QTest::newRow("ru") << AppLanguage(AppLanguage::ru) << qint64(1000) << "%d"
                        << QString::fromUtf8("Сканер: 1000 симв. импортировано (%d).");
    // An empty name leaves the brackets in place as "()", and French falls back to the English
    // sentence.
    QTest::newRow("fr") << AppLanguage(AppLanguage::fr) << qint64(3) << ""
                        << "Scanner: 3 chars imported ().";
}

void TestUIStrMessages::scannerCharsImported()
{
    QFETCH(AppLanguage, language);
    QFETCH(qint64, count);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(UIStr::scannerCharsImported(language, count, name), expected);
}

void TestUIStrMessages::stageName_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("expected");
    // Builds the row tag from the stage and the language code, joined by a slash, so that one
    // stage can appear in several languages under distinct tags. The stage keys are plain ASCII,
    // so Latin-1 is enough for them; the expected texts need UTF-8.
    const auto row = [](const char *stage, AppLanguage language, const char *expected) {
        QTest::addRow("%s/%s", stage, qPrintable(language.code()))
            << QString::fromLatin1(stage) << language << QString::fromUtf8(expected);
    };
    row("idle", AppLanguage::hu, "Kész");
    row("idle", AppLanguage::en, "Idle");
    row("idle", AppLanguage::ru, "Ожидание");
    row("importingAudio", AppLanguage::de, "Audio importieren");
    // The stage name is a shortened form, not the text of the importingDocument message, which
    // spells the word out and ends in "…".
    row("importingDocument", AppLanguage::hu, "Dok. importálás");
    row("importingDocument", AppLanguage::pl, "Importowanie dok.");
    row("transcribing", AppLanguage::ru, "Транскрибирование");
    row("translating", AppLanguage::pl, "Tłumaczenie");
    row("dictating", AppLanguage::de, "Diktieren");
    row("tts", AppLanguage::en, "TTS");
    // Hungarian has a word of its own for this stage, while English and the French fallback keep
    // the abbreviation.
    row("tts", AppLanguage::hu, "Hangszintézis");
    row("tts", AppLanguage::fr, "TTS");
    row("translating", AppLanguage::auto_, "Translating");
    // Unknown stages come back as given, in any language.
    row("paused", AppLanguage::hu, "paused");
    row("paused", AppLanguage::ru, "paused");
    row("Idle", AppLanguage::en, "Idle");
    // The empty string counts as an unknown stage: empty in, empty out.
    row("", AppLanguage::de, "");
}

// stageName() takes the stage first and the language second, the reverse of the UIStr functions
// above that take further arguments.
void TestUIStrMessages::stageName()
{
    QFETCH(QString, stage);
    QFETCH(AppLanguage, language);
    QFETCH(QString, expected);
    QCOMPARE(UIStr::stageName(stage, language), expected);
}

// Holds only the beginnings of the long terms texts. Whether personalStart ends in a full stop
// decides how strictly termsTexts() checks it.
void TestUIStrMessages::termsTexts_data()
{
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("personalStart");
    QTest::addColumn<QString>("professionalStart");
    QTest::newRow("hu") << AppLanguage(AppLanguage::hu)
                        << QString::fromUtf8(
                               "Ezt az applikációt saját felelősségemre, kizárólag tájékoztatási célból használom.")
                        << QString::fromUtf8("Ezt az applikációt szakmai vagy üzleti célból, ügyfél vagy érintett "
                                             "fél adatainak feldolgozásával használom.");
    QTest::newRow("en") << AppLanguage(AppLanguage::en) << personalOpening << professionalOpening;
    // The German and Polish beginnings break off in mid-sentence, so they are matched as a mere
    // prefix with no paragraph break expected after them.
    QTest::newRow("de") << AppLanguage(AppLanguage::de) << QString::fromUtf8("Ich nutze diese Anwendung auf eigene")
                        << QString::fromUtf8("Ich nutze diese Anwendung für berufliche");
    QTest::newRow("pl") << AppLanguage(AppLanguage::pl) << QString::fromUtf8("Korzystam z tej aplikacji na własną")
                        << QString::fromUtf8("Korzystam z tej aplikacji w celach zawodowych");
    // Auto and French must show the English terms. Russian has no row, because
    // russianTermsAreNeverBlank() compares its complete texts with the English ones.
    QTest::newRow("auto") << AppLanguage(AppLanguage::auto_) << personalOpening << professionalOpening;
    QTest::newRow("fr") << AppLanguage(AppLanguage::fr) << personalOpening << professionalOpening;
}

// Checks the shape of the personal terms in detail, but of the professional terms only the
// beginning, one name and that they differ. Their inner structure is left to
// professionalTermsHaveHeadedSections().
void TestUIStrMessages::termsTexts()
{
    QFETCH(AppLanguage, language);
    QFETCH(QString, personalStart);
    QFETCH(QString, professionalStart);

    const QString personal = UIStr::termsTextPersonal(language);
    // A beginning that ends in a full stop is the entire first paragraph, so a blank line must
    // follow: personalOpening is looked for with "\n\n" appended. "Ich nutze diese Anwendung auf
    // eigene" has no stop and is looked for as it is. The parentheses are needed because + binds
    // tighter than the conditional operator.
    QVERIFY(personal.startsWith(personalStart + (personalStart.endsWith(u'.') ? "\n\n" : "")));
    const QStringList paragraphs = personal.split(QStringLiteral("\n\n"));
    // split() keeps empty parts, so a text with a trailing "\n\n" would yield a sixth, empty
    // element and fail here. The literal is cast so that both sides of QCOMPARE have the type
    // size() returns.
    QCOMPARE(paragraphs.size(), qsizetype(5));
    for (const QString &paragraph : paragraphs) {
        QVERIFY(!paragraph.isEmpty());
        // Rejects a lone line break inside a paragraph. It also catches three breaks in a row:
        // "a\n\n\nb" splits into "a" and "\nb", and the second part still holds one.
        QVERIFY(!paragraph.contains(u'\n'));
        // Equal to its trimmed self means no stray space at either end of the paragraph.
        QCOMPARE(paragraph.trimmed(), paragraph);
    }
    // The names have to appear unchanged in every language of the table; the search is
    // case-sensitive.
    QVERIFY(personal.contains(QLatin1String("Parlavox")));
    QVERIFY(personal.contains(QLatin1String("Anthropic")));
    QVERIFY(personal.contains(QLatin1String("OpenAI")));

    const QString professional = UIStr::termsTextProfessional(language);
    QVERIFY(professional.startsWith(professionalStart));
    QVERIFY(professional.contains(QLatin1String("Parlavox")));
    // Guards against both functions returning the same text, which the prefix check alone would
    // report less clearly.
    QVERIFY(professional != personal);
}

void TestUIStrMessages::russianTermsAreNeverBlank()
{
    // Russian has no terms of its own; it reads English rather than accepting an empty box.
    QCOMPARE(UIStr::termsTextPersonal(AppLanguage::ru), UIStr::termsTextPersonal(AppLanguage::en));
    QCOMPARE(UIStr::termsTextProfessional(AppLanguage::ru), UIStr::termsTextProfessional(AppLanguage::en));
    // The two comparisons above would also pass if Russian and English were both empty. Requiring
    // the known opening rules that out.
    QVERIFY(UIStr::termsTextPersonal(AppLanguage::ru).startsWith(personalOpening));
    // Each of the four own texts is really its own.
    QSet<QString> distinct;
    // A set drops duplicates, so four languages with two texts each must leave 8 entries. If, say,
    // the Polish personal terms fell back to English, only 7 would remain.
    for (AppLanguage language : {AppLanguage::hu, AppLanguage::en, AppLanguage::de, AppLanguage::pl}) {
        distinct.insert(UIStr::termsTextPersonal(language));
        distinct.insert(UIStr::termsTextProfessional(language));
    }
    QCOMPARE(distinct.size(), qsizetype(8));
}

// Lists the four section headings of each language in the order in which they must appear in the
// text, closing colon included.
void TestUIStrMessages::professionalTermsHaveHeadedSections_data()
{
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QStringList>("headings");
    // Headings with characters beyond ASCII, such as the long dash here, go through fromUtf8; pure
    // ASCII ones are left to QString's own conversion.
    QTest::newRow("en") << AppLanguage(AppLanguage::en)
                        << QStringList{QString::fromUtf8("GDPR obligations — duty to inform:"),
                                       "Confidentiality:", "Data protection guarantee:", "Disclaimer of liability:"};
    QTest::newRow("hu") << AppLanguage(AppLanguage::hu)
                        << QStringList{QString::fromUtf8("GDPR-kötelezettségek — tájékoztatási kötelezettség:"),
                                       QString::fromUtf8("Titoktartás:"), QString::fromUtf8("Adatvédelmi garancia:"),
                                       QString::fromUtf8("Felelősség-kizárás:")};
    QTest::newRow("de") << AppLanguage(AppLanguage::de)
                        << QStringList{QString::fromUtf8("DSGVO-Pflichten — Informationspflicht:"),
                                       "Schweigepflicht:", "Datenschutzgarantie:", "Haftungsausschluss:"};
    QTest::newRow("pl") << AppLanguage(AppLanguage::pl)
                        << QStringList{QString::fromUtf8("Obowiązki wynikające z RODO — obowiązek informacyjny:"),
                                       "Tajemnica zawodowa:", "Gwarancja ochrony danych:",
                                       QString::fromUtf8("Wyłączenie odpowiedzialności:")};
}

// Expects one opening paragraph followed by four sections, each made of a heading line and a
// single body line.
void TestUIStrMessages::professionalTermsHaveHeadedSections()
{
    QFETCH(AppLanguage, language);
    QFETCH(QStringList, headings);
    const QStringList paragraphs = UIStr::termsTextProfessional(language).split(QStringLiteral("\n\n"));
    // Must come before the indexing below: on a mismatch QCOMPARE leaves the slot, so
    // paragraphs[0] to paragraphs[4] are known to exist afterwards.
    QCOMPARE(paragraphs.size(), qsizetype(5));
    QVERIFY(!paragraphs[0].contains(u'\n'));
    // Section i sits one place further on, because paragraphs[0] is the opening: headings[0]
    // belongs to paragraphs[1], and the last pass, i = 3, reads paragraphs[4]. The bound 4 also
    // relies on every row giving four headings.
    for (int i = 0; i < 4; ++i) {
        const QStringList lines = paragraphs[i + 1].split(u'\n');
        // Exactly two lines, so a body broken over several lines fails. The check also makes
        // lines[1] valid to read below.
        QCOMPARE(lines.size(), qsizetype(2));
        QCOMPARE(lines[0], headings[i]);
        QVERIFY(!lines[1].isEmpty());
        // The body must carry no space at either end, the same rule termsTexts() applies to the
        // personal paragraphs.
        QCOMPARE(lines[1].trimmed(), lines[1]);
    }
}

// Stands inside the namespace, where the test class can be named without qualification.
PVX_GUILESS_TEST_MAIN(TestUIStrMessages)

} // namespace tst_UIStrMessages

#include "tst_UIStrMessages.moc"

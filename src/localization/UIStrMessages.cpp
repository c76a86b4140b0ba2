/*
 * Builds the status, progress and error messages whose wording depends on the language passed in,
 * with no state kept between calls, so they can be called in any order. Each message hands its
 * five literals to pick in the fixed order Hungarian, English, German, Polish, Russian. Messages
 * with figures then pass the chosen format through withNumbers, which fills placeholders by
 * position. A message that needs a noun to agree with a number goes through counted, which settles
 * the form for each language before pick chooses among them. Texts that carry a file name or other
 * outside text insert it without scanning it for placeholders.
 */
#include "localization/UIStr.h"

#include "localization/UIStrData.h"

#include <initializer_list>

namespace pvx::UIStr {

using detail::pick;

namespace {

// Fills the "%d" placeholders of format with numbers, in order, and turns "%%" into "%".
QString withNumbers(const QString &format, std::initializer_list<qint64> numbers)
{
    // The output is built apart from the format, so digits already inserted are never read again
    // as part of a placeholder.
    QString result;
    // The reserve only saves reallocations; a longer result still grows as needed.
    result.reserve(format.size() + 16);
    // Each "%d" takes the number under next and moves it on, so the order of the list has to
    // follow the order of the placeholders in the text. With {3, 8, 37}, "%d/%d (%d%%)" becomes
    // "3/8 (37%)".
    auto next = numbers.begin();
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A '%' that ends the format has no character after it to test; it skips this block and is
        // copied as it stands.
        if (format[i] == u'%' && i + 1 < format.size()) {
            const QChar kind = format[i + 1];
            // "%%" is tested without touching next, so an escaped percent sign uses up no number.
            if (kind == u'%') {
                result += u'%';
                // Steps over the second character of the pair; the loop's own increment steps over
                // the first. Without it the second '%' would be read again and could start a
                // placeholder with the character after it.
                ++i;
                continue;
            }
            // Once the numbers run out, a further "%d" is left in the text as written instead of
            // reading past the end of the list. Numbers left over after the last placeholder are
            // ignored.
            if (kind == u'd' && next != numbers.end()) {
                result += QString::number(*next++);
                ++i;
                continue;
            }
        }
        // Reached by ordinary characters and by a '%' that starts no known pair, so "%@" or "%1"
        // passes through unchanged.
        result += format[i];
    }
    return result;
}

// The forms of a noun after a number, per language: Hungarian one form; English and German one
// and other; Polish and Russian one, few and many.
struct CountedNoun
{
    // The initializers in the callers below are positional and all fields have the same type, so
    // changing the order of the fields would still compile and show the wrong forms.
    const char16_t *hu;
    const char16_t *enOne;
    // Used for every count but 1 and -1, zero included: "fields" goes with 0 as well as with 2.
    const char16_t *enOther;
    const char16_t *deOne;
    const char16_t *deOther;
    // Polish keeps this form for the number one alone: 21 takes plMany, while Russian goes back to
    // ruOne there.
    const char16_t *plOne;
    // Goes with numbers that isFew accepts, such as 2, 4 and 23.
    const char16_t *plFew;
    // Goes with the rest, such as 0, 5, 12 and 21.
    const char16_t *plMany;
    // Give all three Russian forms or none. Only this one is tested for nullptr, so a noun with
    // ruOne set and another form left null would pass a null text to pick.
    const char16_t *ruOne;
    const char16_t *ruFew;
    const char16_t *ruMany;
};

// Tells whether a number takes the "few" form, a rule that Polish and Russian share here. The last
// digit must be 2, 3 or 4, except where the last two digits are 12, 13 or 14. So 3, 22 and 104 are
// few, while 5, 12 and 112 are not.
bool isFew(qint64 count)
{
    // The remainder of a negative number is negative in C++, so without the absolute value -3
    // would fail the range test below.
    const qint64 n = count < 0 ? -count : count;
    // For 22 the last digit is 2 and 22 lies above 14, so it is few; for 112 the last digit is
    // also 2, but the last two digits make 12, which the second test shuts out.
    return n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14);
}

// Returns only the noun in the form that fits count, not the number itself; a caller that wants
// both has to add the number. The forms for the languages are worked out first and pick then takes
// one of them, so the plural rules stay here and pick needs no count.
QString counted(AppLanguage language, qint64 count, const CountedNoun &noun)
{
    // The form follows the size of the number, so -1 reads like 1 and -3 like 3.
    const qint64 n = count < 0 ? -count : count;
    // Settles the singular for English, German and Polish. Russian has its own test below, because
    // 21 and 101 also take its singular.
    const bool one = n == 1;
    // Worked out before the Russian form, which falls back on it when the noun has no Russian
    // forms.
    const char16_t *en = one ? noun.enOne : noun.enOther;
    // A noun without Russian forms reads in English there, by the English rule.
    const char16_t *ru = !noun.ruOne                           ? en
                         : (n % 10 == 1 && n % 100 != 11) ? noun.ruOne
                         : isFew(n)                         ? noun.ruFew
                                                            : noun.ruMany;
    // Polish tests one before isFew, and whatever is left is many: 1 gives plOne, 24 gives plFew,
    // 21 gives plMany. For the same 21 the Russian value is ruOne, since its last digit is 1 and
    // it does not end in 11.
    return pick(language, noun.hu, en, one ? noun.deOne : noun.deOther,
                one ? noun.plOne : isFew(n) ? noun.plFew : noun.plMany, ru);
}

}  // namespace

QString keyringUnavailable(AppLanguage language)
{
    // Neighbouring literals join into one argument with nothing between them, so a piece that
    // continues on the next line ends in its own space. Only the commas part the languages; losing
    // one would merge two texts and leave pick an argument short.
    return pick(language,
                u"Nem fut jelszókulcstartó ezen az asztalon (például GNOME Keyring vagy KWallet), ezért a "
                u"döntésed nem olvasható be és nem menthető el. Indítsd el a kulcstartót, és próbáld újra.",
                u"No password keyring is running on this desktop (such as GNOME Keyring or KWallet), so your "
                u"choice can be neither read nor saved. Start the keyring and try again.",
                u"Auf diesem Desktop läuft kein Passwort-Schlüsselbund (etwa GNOME Keyring oder KWallet), daher "
                u"kann deine Wahl weder gelesen noch gespeichert werden. Starte den Schlüsselbund und versuche es "
                u"erneut.",
                u"Na tym pulpicie nie działa pęk kluczy haseł (np. GNOME Keyring lub KWallet), więc wybór nie "
                u"może zostać odczytany ani zapisany. Uruchom pęk kluczy i spróbuj ponownie.",
                u"На этом рабочем столе не запущено хранилище паролей (например, GNOME Keyring или KWallet), "
                u"поэтому выбор нельзя ни прочитать, ни сохранить. Запустите хранилище и повторите попытку.");
}

// The one text names both a refusal and a cancelled request, so it can be shown without knowing
// which of the two happened.
QString keyringDenied(AppLanguage language)
{
    return pick(language,
                u"A kulcstartó elutasította a kérést, vagy megszakítottad. Próbáld újra, és engedélyezd.",
                u"The keyring refused the request, or it was cancelled. Try again and allow it.",
                u"Der Schlüsselbund hat die Anfrage abgelehnt, oder sie wurde abgebrochen. Versuche es erneut und "
                u"erlaube sie.",
                u"Pęk kluczy odrzucił żądanie lub zostało ono anulowane. Spróbuj ponownie i zezwól.",
                u"Хранилище паролей отклонило запрос, или он был отменён. Повторите попытку и разрешите доступ.");
}

// Worded for reading and for saving alike, and it offers a locked keyring only as a possibility,
// since the function is given no details of the failure.
QString keyringFailed(AppLanguage language)
{
    return pick(language, u"A kulcstartó nem tudta menteni vagy olvasni a döntésed (lehet, hogy zárolva van).",
                u"The keyring could not save or read your choice (it may be locked).",
                u"Der Schlüsselbund konnte deine Wahl nicht speichern oder lesen (er ist vielleicht gesperrt).",
                u"Pęk kluczy nie mógł zapisać ani odczytać wyboru (może być zablokowany).",
                u"Хранилище паролей не смогло сохранить или прочитать выбор (возможно, оно заблокировано).");
}

// Shares its Hungarian and Russian texts with playbackFailed but differs from it in English,
// German and Polish, so replacing one function with the other changes what those users read.
QString playFailed(AppLanguage language)
{
    return pick(language, u"Lejátszás sikertelen.", u"Play failed.", u"Wiedergabe fehlgeschlagen.",
                u"Odtwarzanie nie powiodło się.", u"Ошибка воспроизведения.");
}

QString playbackFailed(AppLanguage language)
{
    return pick(language, u"Lejátszás sikertelen.", u"Playback failed.", u"Wiedergabefehler.", u"Błąd odtwarzania.",
                u"Ошибка воспроизведения.");
}

QString playbackFinished(AppLanguage language)
{
    return pick(language, u"Lejátszás kész.", u"Playback finished.", u"Wiedergabe abgeschlossen.",
                u"Odtwarzanie zakończone.", u"Воспроизведение завершено.");
}

QString downloadingYouTube(AppLanguage language)
{
    return pick(language, u"YouTube letöltés…", u"Downloading from YouTube…", u"YouTube-Download…",
                u"Pobieranie z YouTube…", u"Загрузка с YouTube…");
}

QString downloadingSocialMedia(AppLanguage language)
{
    return pick(language, u"Social media letöltés…", u"Downloading from social media…", u"Social-Media-Download…",
                u"Pobieranie z mediów społecznościowych…", u"Загрузка из соцсетей…");
}

QString extractingAudio(AppLanguage language)
{
    return pick(language, u"Audio kinyerése…", u"Extracting audio…", u"Audio wird extrahiert…", u"Wyodrębnianie audio…",
                u"Извлечение аудио…");
}

QString saveAudioTitle(AppLanguage language)
{
    return pick(language, u"Hangfájl mentése", u"Save audio file", u"Audiodatei speichern", u"Zapisz plik audio",
                u"Сохранить аудиофайл");
}

QString saveAudioMessage(AppLanguage language)
{
    return pick(
        language, u"Válaszd ki a letöltött hangfájl mentési helyét.",
        u"Choose where to save the downloaded audio file.", u"Speicherort für die heruntergeladene Audiodatei wählen.",
        u"Wybierz miejsce zapisu pobranego pliku audio.", u"Выберите место для сохранения загруженного аудиофайла.");
}

QString importingAudio(AppLanguage language)
{
    return pick(language, u"Hang importálás…", u"Importing audio…", u"Audio importieren…", u"Importowanie audio…",
                u"Импорт аудио…");
}

QString importFailed(AppLanguage language)
{
    return pick(language, u"Importálás sikertelen.", u"Import failed.", u"Import fehlgeschlagen.",
                u"Import nie powiódł się.", u"Ошибка импорта.");
}

QString importingDocument(AppLanguage language)
{
    return pick(language, u"Dokumentum importálás…", u"Importing document…", u"Dokument importieren…",
                u"Importowanie dokumentu…", u"Импорт документа…");
}

// Reports an import that worked but brought in no text, which keeps it apart from
// documentImportFailed.
QString documentImportedEmpty(AppLanguage language)
{
    return pick(language, u"Dokumentum importálva, de szöveg üres.", u"Document imported, but text is empty.",
                u"Dokument importiert, aber Text ist leer.", u"Dokument zaimportowany, ale tekst jest pusty.",
                u"Документ импортирован, но текст пустой.");
}

QString documentImportFailed(AppLanguage language)
{
    return pick(language, u"Dokumentum importálása sikertelen.", u"Document import failed.",
                u"Dokumentimport fehlgeschlagen.", u"Import dokumentu nie powiódł się.", u"Ошибка импорта документа.");
}

QString transcribePreparing(AppLanguage language)
{
    return pick(language, u"Átírás: előkészítés…", u"Transcribe: preparing…", u"Transkription: Vorbereitung…",
                u"Transkrypcja: przygotowanie…", u"Транскрипция: подготовка…");
}

QString transcribeReadingDuration(AppLanguage language)
{
    return pick(language, u"Átírás: hangidőtartam mérése…", u"Transcribe: reading audio duration…",
                u"Transkription: Audiodauer lesen…", u"Transkrypcja: odczyt długości audio…",
                u"Транскрипция: длительность аудио…");
}

QString transcribeFailed(AppLanguage language)
{
    return pick(language, u"Átírás sikertelen.", u"Transcribe failed.", u"Transkription fehlgeschlagen.",
                u"Transkrypcja nie powiodła się.", u"Ошибка транскрипции.");
}

QString translateFailed(AppLanguage language)
{
    return pick(language, u"Fordítás sikertelen.", u"Translate failed.", u"Übersetzung fehlgeschlagen.",
                u"Tłumaczenie nie powiodło się.", u"Ошибка перевода.");
}

QString ttsBuildingCombined(AppLanguage language)
{
    return pick(language, u"TTS: összesített m4a építése…", u"TTS: building combined m4a…",
                u"TTS: Kombiniertes m4a erstellen…", u"TTS: budowanie połączonego m4a…",
                u"TTS: создание объединённого m4a…");
}

QString noBlocksAvailable(AppLanguage language)
{
    return pick(language, u"Nincs elérhető blokk. Futtass fordítást / importálást.",
                u"No blocks available. Run translate / import first.", u"Keine Blöcke. Übersetzen / importieren.",
                u"Brak bloków. Uruchom tłumaczenie.", u"Нет блоков. Запустите перевод.");
}

QString selectedPartEmpty(AppLanguage language)
{
    return pick(language, u"A kiválasztott rész üres.", u"Selected part is empty.", u"Ausgewählter Teil ist leer.",
                u"Wybrany fragment jest pusty.", u"Выбранный фрагмент пустой.");
}

QString noTTSFileToSave(AppLanguage language)
{
    return pick(language, u"Nincs mentendő TTS fájl.", u"No TTS file to save.", u"Keine TTS-Datei zum Speichern.",
                u"Brak pliku TTS do zapisania.", u"Нет файла TTS для сохранения.");
}

// The dots here are three full stops, while messages such as translateStarting use the single
// ellipsis character; a search or comparison of texts has to allow for both.
QString legalDBChecking(AppLanguage language)
{
    return pick(language, u"Ellenőrzés folyamatban...", u"Checking in progress...", u"Prüfung läuft...",
                u"Sprawdzanie w toku...", u"Проверка...");
}

QString legalDBRestoreOriginal(AppLanguage language)
{
    return pick(language, u"Visszaállítás eredeti verzióra", u"Restore original version",
                u"Originalversion wiederherstellen", u"Przywróć oryginalną wersję", u"Восстановить исходную версию");
}

QString internationalLaw(AppLanguage language)
{
    return pick(language, u"Nemzetközi jog", u"International law", u"Internationales Recht", u"Prawo międzynarodowe",
                u"Международное право");
}

// The leading sign is part of the text in each language and takes two UTF-16 units, so code that
// measures or cuts the string by QChar must not split it.
QString legalDBAnalyzingInstalled(AppLanguage language)
{
    return pick(language, u"📂 Telepített adatbázis elemzése...", u"📂 Analyzing installed database...",
                u"📂 Installierte Datenbank analysieren...", u"📂 Analizowanie bazy...", u"📂 Анализ базы данных...");
}

QString legalDBQueryingServer(AppLanguage language)
{
    return pick(language, u"🔗 Szerver lekérdezése...", u"🔗 Querying server...", u"🔗 Server wird abgefragt...",
                u"🔗 Zapytanie do serwera...", u"🔗 Запрос к серверу...");
}

// Each text ends in a colon and takes no argument, so whatever is to follow it has to be added by
// the caller.
QString legalDBCheckingJurisdictions(AppLanguage language)
{
    return pick(language, u"🔍 Jogrendek ellenőrzése:", u"🔍 Checking jurisdictions:", u"🔍 Rechtsordnungen prüfen:",
                u"🔍 Sprawdzanie jurysdykcji:", u"🔍 Проверка юрисдикций:");
}

QString legalDBEmpty(AppLanguage language)
{
    return pick(language, u"(üres adatbázis)", u"(empty database)", u"(leere Datenbank)", u"(pusta baza)",
                u"(пустая база)");
}

QString legalDBInvalidServerURL(AppLanguage language)
{
    return pick(language, u"❌ Érvénytelen szerver URL", u"❌ Invalid server URL", u"❌ Ungültige Server-URL",
                u"❌ Nieprawidłowy URL serwera", u"❌ Неверный URL сервера");
}

QString legalDBInvalidServerResponse(AppLanguage language)
{
    return pick(language, u"❌ Érvénytelen szerver válasz", u"❌ Invalid server response", u"❌ Ungültige Serverantwort",
                u"❌ Nieprawidłowa odpowiedź serwera", u"❌ Неверный ответ сервера");
}

QString connectionError(AppLanguage language)
{
    return pick(language, u"Kapcsolódási hiba. Ellenőrizd a hálózatot.", u"Connection error. Check your network.",
                u"Verbindungsfehler. Netzwerk prüfen.", u"Błąd połączenia. Sprawdź sieć.",
                u"Ошибка подключения. Проверьте сеть.");
}

QString legalDBStartingDownload(AppLanguage language)
{
    return pick(language, u"Letöltés indítása...", u"Starting download...", u"Download wird gestartet...",
                u"Rozpoczynanie pobierania...", u"Начало загрузки...");
}

// The Russian text carries Latin letters ("lena") as released; kept as it is.
QString legalDBRestored(AppLanguage language)
{
    return pick(language, u"Visszaállítva az eredeti adatbázisra.", u"Restored to original database.",
                u"Auf Originaldatenbank zurückgesetzt.", u"Przywrócono do oryginalnej bazy.",
                u"Восстановlena исходная база данных.");
}

QString stopped(AppLanguage language)
{
    return pick(language, u"Leállítva.", u"Stopped.", u"Gestoppt.", u"Zatrzymano.", u"Остановлено.");
}

QString transcriptionAlreadyRunning(AppLanguage language)
{
    return pick(language, u"Az átírás már folyamatban van.", u"Transcription is already running.",
                u"Die Transkription läuft bereits.", u"Transkrypcja już trwa.", u"Транскрипция уже выполняется.");
}

QString translationAlreadyRunning(AppLanguage language)
{
    return pick(language, u"A fordítás már folyamatban van.", u"Translation is already running.",
                u"Die Übersetzung läuft bereits.", u"Tłumaczenie już trwa.", u"Перевод уже выполняется.");
}

QString ttsAlreadyRunning(AppLanguage language)
{
    return pick(language, u"A felolvasás (TTS) már folyamatban van.", u"TTS is already running.", u"TTS läuft bereits.",
                u"TTS już trwa.", u"TTS уже выполняется.");
}

// The noun keeps one fixed wording for any number, as in "block(s)", so the text goes through
// withNumbers alone and not through counted. With 4 blocks the English reads "Translate: 4
// block(s) — starting…".
QString translateStarting(AppLanguage language, qint64 blocks)
{
    return withNumbers(pick(language, u"Fordítás: %d blokk — indítás…", u"Translate: %d block(s) — starting…",
                            u"Übersetzen: %d Block(-öcke) — Start…", u"Tłumaczenie: %d blok(-ów) — start…",
                            u"Перевод: %d блоков — запуск…"),
                       {blocks});
}

// All five texts must name the current block, the total and the percentage in this order, because
// withNumbers cannot tell the numbers apart; a translation that needs another order cannot be
// written with "%d". The percentage is printed as given, neither worked out from the blocks nor
// limited to 100. For 3, 8 and 37 the English reads "Translating… block 3/8 in progress (37%)".
QString translateBlockInProgress(AppLanguage language, qint64 block, qint64 blocks, qint64 percent)
{
    return withNumbers(pick(language, u"Fordítás… %d/%d blokk (%d%%)", u"Translating… block %d/%d in progress (%d%%)",
                            u"Übersetzen… %d/%d Block (%d%%)", u"Tłumaczenie… %d/%d blok (%d%%)",
                            u"Перевод… %d/%d блок (%d%%)"),
                       {block, blocks, percent});
}

// Takes the same three numbers in the same order as translateBlockInProgress, so a caller can
// switch from one to the other with the same arguments.
QString translateBlockDone(AppLanguage language, qint64 block, qint64 blocks, qint64 percent)
{
    return withNumbers(pick(language, u"Fordítás… %d/%d blokk kész (%d%%)", u"Translating… block %d/%d done (%d%%)",
                            u"Übersetzen… %d/%d Block fertig (%d%%)", u"Tłumaczenie… %d/%d blok gotowy (%d%%)",
                            u"Перевод… %d/%d готово (%d%%)"),
                       {block, blocks, percent});
}

QString translateDone(AppLanguage language, qint64 blocks)
{
    return withNumbers(pick(language, u"Fordítás kész — %d blokk.", u"Translate done — %d block(s) completed.",
                            u"Übersetzung fertig — %d Block(-öcke).", u"Tłumaczenie gotowe — %d blok(-ów).",
                            u"Перевод готов — %d блоков."),
                       {blocks});
}

// The "~" before the second number marks the chunk count as an estimate; transcribeSplitDone later
// states a count without it.
QString transcribeDurationKnown(AppLanguage language, qint64 minutes, qint64 expectedChunks)
{
    return withNumbers(pick(language, u"Átírás: %d perc — ~%d részre osztva…",
                            u"Transcribe: audio %d min — splitting into ~%d chunk(s)…",
                            u"Transkription: %d Min. — ~%d Teil(e)…", u"Transkrypcja: %d min — ~%d część(-ci)…",
                            u"Транскрипция: %d мин — ~%d частей…"),
                       {minutes, expectedChunks});
}

// Shows progress against the expected number of chunks. The two numbers are not compared, so a
// done value above the estimate is printed as it is, for example "6/5".
QString transcribeSplitProgress(AppLanguage language, qint64 done, qint64 expectedChunks)
{
    return withNumbers(pick(language, u"Szétszabdalás… %d/%d rész kész", u"Splitting audio… %d/%d chunk(s) ready",
                            u"Aufteilen… %d/%d Teil(e) fertig", u"Dzielenie… %d/%d części gotowe",
                            u"Разделение… %d/%d частей готово"),
                       {done, expectedChunks});
}

// Takes the number of chunks without an estimate sign, unlike the two splitting messages before
// it.
QString transcribeSplitDone(AppLanguage language, qint64 chunks)
{
    return withNumbers(pick(language, u"Átírás: %d rész — indítás…", u"Transcribe: %d chunk(s) ready — starting…",
                            u"Transkription: %d Teil(e) — Start…", u"Transkrypcja: %d część(-ci) — start…",
                            u"Транскрипция: %d частей — запуск…"),
                       {chunks});
}

// The "%%" in each format is what leaves a single percent sign behind the third number; a lone '%'
// followed by ')' would also be copied, but one followed by 'd' would be taken for a placeholder.
QString transcribeChunkInProgress(AppLanguage language, qint64 chunk, qint64 chunks, qint64 percent)
{
    return withNumbers(pick(language, u"Átírás… %d/%d rész (%d%%)", u"Transcribing… chunk %d/%d in progress (%d%%)",
                            u"Transkribieren… %d/%d Teil (%d%%)", u"Transkrybowanie… %d/%d część (%d%%)",
                            u"Транскрибирование… %d/%d часть (%d%%)"),
                       {chunk, chunks, percent});
}

// For chunk 2 of 5 at 40 the English reads "Transcribing… chunk 2/5 done (40%)". The chunk number
// is printed as passed, so counting from one is up to the caller.
QString transcribeChunkDone(AppLanguage language, qint64 chunk, qint64 chunks, qint64 percent)
{
    return withNumbers(pick(language, u"Átírás… %d/%d rész kész (%d%%)", u"Transcribing… chunk %d/%d done (%d%%)",
                            u"Transkribieren… %d/%d Teil fertig (%d%%)", u"Transkrybowanie… %d/%d część gotowe (%d%%)",
                            u"Транскрибирование… %d/%d готово (%d%%)"),
                       {chunk, chunks, percent});
}

// The chunk count comes first and the character count second in all five texts; both are plain
// numbers, so swapped arguments would compile and give a believable but false message.
QString transcribeDone(AppLanguage language, qint64 chunks, qint64 characters)
{
    return withNumbers(pick(language, u"Átírás kész — %d rész, %d kar.", u"Transcribe done — %d chunk(s), %d chars.",
                            u"Transkription fertig — %d Teil(e), %d Zeichen.",
                            u"Transkrypcja gotowa — %d część(-ci), %d znaków.",
                            u"Транскрипция готова — %d частей, %d симв."),
                       {chunks, characters});
}

QString ttsStarting(AppLanguage language, qint64 parts)
{
    return withNumbers(pick(language, u"TTS: %d rész — indítás…", u"TTS: %d part(s) — starting…",
                            u"TTS: %d Teil(e) — Start…", u"TTS: %d część(-ci) — start…", u"TTS: %d частей — запуск…"),
                       {parts});
}

// Follows the same pattern as the translation and transcription progress messages: current item,
// total, percentage.
QString ttsPartInProgress(AppLanguage language, qint64 part, qint64 parts, qint64 percent)
{
    return withNumbers(pick(language, u"TTS… %d/%d rész (%d%%)", u"TTS… part %d/%d in progress (%d%%)",
                            u"TTS… %d/%d Teil (%d%%)", u"TTS… %d/%d część (%d%%)", u"TTS… %d/%d часть (%d%%)"),
                       {part, parts, percent});
}

// Has no percentage, so the list holds two numbers and the texts have two placeholders. A third
// placeholder added to one text would show up there as a literal "%d".
QString ttsPartConverting(AppLanguage language, qint64 part, qint64 parts)
{
    return withNumbers(pick(language, u"TTS… %d/%d rész m4a konverzió…", u"TTS… part %d/%d converting to m4a…",
                            u"TTS… %d/%d Teil m4a-Konvertierung…", u"TTS… %d/%d część konwersja m4a…",
                            u"TTS… %d/%d конвертация m4a…"),
                       {part, parts});
}

QString ttsPartDone(AppLanguage language, qint64 part, qint64 parts, qint64 percent)
{
    return withNumbers(pick(language, u"TTS… %d/%d rész kész (%d%%)", u"TTS… part %d/%d done (%d%%)",
                            u"TTS… %d/%d Teil fertig (%d%%)", u"TTS… %d/%d część gotowe (%d%%)",
                            u"TTS… %d/%d готово (%d%%)"),
                       {part, parts, percent});
}

// The combined file is named in the fixed part of the text, beside the number, so parts is printed
// without it being added in.
QString ttsDone(AppLanguage language, qint64 parts)
{
    return withNumbers(
        pick(language, u"TTS kész — %d rész + összesített m4a.", u"TTS done — %d part(s) + combined m4a ready.",
             u"TTS fertig — %d Teil(e) + kombiniertes m4a.", u"TTS gotowe — %d część(-ci) + połączone m4a.",
             u"TTS готово — %d частей + объединённый m4a."),
        {parts});
}

QString ttsFailed(AppLanguage language)
{
    return pick(language, u"TTS sikertelen.", u"TTS failed.", u"TTS fehlgeschlagen.", u"TTS nie powiodło się.",
                u"Ошибка TTS.");
}

// Inserts a file name and a number by the kind of placeholder, not by position, so a translation
// may put "%@" and "%d" in either order. withNumbers does not serve here because it knows only
// numbers. For "100%d.txt" and 42 the English reads "Document imported: 100%d.txt (42 chars)": the
// "%d" inside the name survives.
QString documentImported(AppLanguage language, const QString &fileName, qint64 characterCount)
{
    const QString format = pick(language, u"Dokumentum importálva: %@ (%d kar.)", u"Document imported: %@ (%d chars)",
                                u"Dokument importiert: %@ (%d Zeichen)", u"Dokument zaimportowany: %@ (%d znaków)",
                                u"Документ импортирован: %@ (%d симв.)");
    // One pass over the format, so the inserted name is never scanned for placeholders again.
    QString result;
    // A qint64 prints in at most 20 characters, sign included, so with one name and one number the
    // result fits without growing.
    result.reserve(format.size() + fileName.size() + 20);
    for (qsizetype i = 0; i < format.size(); ++i) {
        // As in withNumbers, a '%' at the very end has no partner and is copied. "%%" has no
        // special meaning in this loop and would stay doubled, so a percent sign in these texts is
        // written once.
        if (format[i] == u'%' && i + 1 < format.size()) {
            const QChar next = format[i + 1];
            // The name goes into the result, not into format, and the loop reads only format.
            if (next == u'@') {
                result += fileName;
                // Skips the '@', which would otherwise be copied after the name.
                ++i;
                continue;
            }
            if (next == u'd') {
                result += QString::number(characterCount);
                ++i;
                continue;
            }
        }
        result += format[i];
    }
    return result;
}

// Joins fixed pieces around the number and the name instead of filling a format, so a '%' in the
// name needs no care. For 120 and "page1" the English reads "Scanner: 120 chars imported
// (page1).".
QString scannerCharsImported(AppLanguage language, qint64 characterCount, const QString &name)
{
    // The space at the end belongs to the text, since nothing is added between this piece and the
    // number.
    const QString prefix = pick(language, u"Szkenner: ", u"Scanner: ", u"Scanner: ", u"Skaner: ", u"Сканер: ");
    // Starts with the space after the number and ends with the opening bracket that the last piece
    // closes, so each translation has to keep both.
    const QString middle = pick(language, u" kar. importálva (", u" chars imported (", u" Zeichen importiert (",
                                u" znaków zaimportowanych (", u" симв. импортировано (");
    // The closing bracket and full stop are the same for every language and are therefore not
    // passed through pick.
    return prefix + QString::number(characterCount) + middle + name + QStringLiteral(").");
}

// Returns the caption without the number. In Russian 1 and 21 give "Статья", 3 gives "Статьи" and
// 5 or 11 gives "Статей"; in Polish 21 gives "Paragrafów".
QString paragraphCountCaption(AppLanguage language, qint64 count)
{
    return counted(language, count,
                   {u"Paragrafus", u"Paragraph", u"Paragraphs", u"Paragraph", u"Paragraphen", u"Paragraf", u"Paragrafy",
                    u"Paragrafów", u"Статья", u"Статьи", u"Статей"});
}

// Returns the unit without the number. The three null Russian forms make Russian use the English
// word by the English rule, so 21 gives "fields" there and not a singular. In Polish 1, 3 and 5
// give "pole", "pola" and "pól".
QString fieldCountUnit(AppLanguage language, qint64 count)
{
    return counted(language, count,
                   {u"mező", u"field", u"fields", u"Feld", u"Felder", u"pole", u"pola", u"pól", nullptr, nullptr,
                    nullptr});
}

// Returns the unit without the number, with the same Russian fallback as fieldCountUnit: 1 gives
// "prompt" and 2 gives "prompts". Hungarian has the one form for any number.
QString promptCountUnit(AppLanguage language, qint64 count)
{
    return counted(language, count,
                   {u"prompt", u"prompt", u"prompts", u"Prompt", u"Prompts", u"prompt", u"prompty", u"promptów",
                    nullptr, nullptr, nullptr});
}

// Unlike the other users of counted, this one puts the number in front of the noun. The number
// keeps its sign while the form follows its size, so -1 gives "-1 character" in English; 0 gives
// "0 characters".
QString characterCount(AppLanguage language, qint64 count)
{
    // The digits come from QString::number, which groups no thousands in any language: 12000 is
    // printed as "12000".
    return QString::number(count) + QLatin1Char(' ')
           + counted(language, count,
                     {u"karakter", u"character", u"characters", u"Zeichen", u"Zeichen", u"znak", u"znaki", u"znaków",
                      u"символ", u"символа", u"символов"});
}

}  // namespace pvx::UIStr

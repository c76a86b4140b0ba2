// The label texts. Data only: every key in declaration order with its Hungarian, English,
// German, Polish and Russian text; nullptr where a label has no text in that language (those
// show the English text).

#include "localization/UIStrData.h"

namespace pvx::UIStr::detail {

const std::array<LabelRow, labelKeyCount> labelRows = {{
    /* pipelineTitle */ {{u"FOLYAMAT", u"PIPELINE", u"PIPELINE", u"RUROCIĄG", u"КОНВЕЙЕР"}},
    /* transcribeTitle */ {{u"ÁTÍRÁS", u"TRANSCRIBE", u"TRANSKRIPTION", u"TRANSKRYPCJA", u"ТРАНСКРИПЦИЯ"}},
    /* translateTitle */ {{u"FORDÍTÁS", u"TRANSLATE", u"ÜBERSETZUNG", u"TŁUMACZENIE", u"ПЕРЕВОД"}},
    /* workingTextTitle */ {{u"MUNKASZÖVEG", u"WORKING TEXT", u"ARBEITSTEXT", u"TEKST ROBOCZY", u"РАБОЧИЙ ТЕКСТ"}},
    /* ttsTitle */ {{u"HANGSZINTÉZIS", u"TEXT TO SPEECH", u"SPRACHSYNTHESE", u"SYNTEZA MOWY", u"СИНТЕЗ РЕЧИ"}},
    /* playerTitle */ {{u"LEJÁTSZÓ", u"PLAYER", u"PLAYER", u"ODTWARZACZ", u"ПЛЕЕР"}},
    /* proposalTitle */
    {{u"JOGI ASSZISZTENS", u"LEGAL ASSISTANT", u"RECHTSASSISTENT", u"ASYSTENT PRAWNY", u"ПРАВОВОЙ АССИСТЕНТ"}},
    /* autoPipeline */ {{u"Auto folyamat", u"Auto pipeline", u"Auto-Pipeline", u"Auto rurociąg", u"Авто конвейер"}},
    /* legalMode */
    {{u"Jogi dok. mód", u"Legal document mode", u"Rechtsdokument-Modus", u"Tryb dokumentu prawnego",
      u"Режим юр. документа"}},
    /* stageLabel */ {{u"Fázis:", u"Stage:", u"Phase:", u"Etap:", u"Этап:"}},
    /* stopAll */ {{u"Mindent leállít", u"Stop all", u"Alles stoppen", u"Zatrzymaj wszystko", u"Остановить всё"}},
    /* clearError */ {{u"Hiba törlése", u"Clear error", u"Fehler löschen", u"Wyczyść błąd", u"Очистить ошибку"}},
    /* importAudio */ {{u"Hang importálás", u"Import audio", u"Audio importieren", u"Importuj audio", u"Импорт аудио"}},
    /* transcribeBtn */ {{u"Átírás", u"Transcribe", u"Transkribieren", u"Transkrybuj", u"Транскрибировать"}},
    /* cancelBtn */ {{u"Mégse", u"Cancel", u"Abbrechen", u"Anuluj", u"Отмена"}},
    /* languageLabel */ {{u"Nyelv", u"Language", u"Sprache", u"Język", u"Язык"}},
    /* fromLabel */ {{u"Forrás", u"From", u"Von", u"Od", u"От"}},
    /* toLabel */ {{u"Cél", u"To", u"Nach", u"Do", u"В"}},
    /* modeLabel */ {{u"Mód", u"Mode", u"Modus", u"Tryb", u"Режим"}},
    /* translateBtn */ {{u"Fordítás", u"Translate", u"Übersetzen", u"Przetłumacz", u"Перевести"}},
    /* saveBtn */ {{u"Mentés", u"Save", u"Speichern", u"Zapisz", u"Сохранить"}},
    /* saveOriginal */
    {{u"Eredeti mentése", u"Save original", u"Original speichern", u"Zapisz oryginał", u"Сохранить оригинал"}},
    /* saveTranslated */
    {{u"Fordítás mentése", u"Save translation", u"Übersetzung speichern", u"Zapisz tłumaczenie", u"Сохранить перевод"}},
    /* uiLanguageLabel */ {{u"Felület nyelve:", u"UI Language:", u"UI-Sprache:", u"Język UI:", u"Язык интерфейса:"}},
    /* voiceLabel */ {{u"Hang", u"Voice", u"Stimme", u"Głos", u"Голос"}},
    /* scopeLabel */ {{u"Terjedelem", u"Scope", u"Umfang", u"Zakres", u"Объём"}},
    /* textLabel */ {{u"Szöveg", u"Text", u"Text", u"Tekst", u"Текст"}},
    /* speakBtn */ {{u"Felolvasás", u"Speak", u"Vorlesen", u"Odczytaj", u"Озвучить"}},
    /* saveCombined */
    {{u"Összesített mentése", u"Save combined", u"Kombiniert speichern", u"Zapisz pełny", u"Сохр. всё"}},
    /* saveParts */ {{u"Részek mentése", u"Save parts", u"Teile speichern", u"Zapisz części", u"Сохр. части"}},
    /* playBtn */ {{u"Lejátszás", u"Play", u"Abspielen", u"Odtwórz", u"Воспроизвести"}},
    /* loadAudio */ {{u"Audio betöltése", u"Load audio", u"Audio laden", u"Załaduj audio", u"Загрузить аудио"}},
    /* partLabel */ {{u"Rész:", u"Part:", u"Teil:", u"Część:", u"Часть:"}},
    /* working */ {{u"Folyamatban…", u"Working…", u"In Bearbeitung…", u"Przetwarzanie…", u"Обработка…"}},
    /* idleStatus */ {{u"Kész", u"Idle", u"Bereit", u"Bezczynny", u"Ожидание"}},
    /* prevBtn */ {{u"Előző", u"Prev", u"Zurück", u"Poprzedni", u"Пред."}},
    /* pauseBtn */ {{u"Szünet", u"Pause", u"Pause", u"Pauza", u"Пауза"}},
    /* nextBtn */ {{u"Következő", u"Next", u"Weiter", u"Następny", u"След."}},
    /* stopBtn */ {{u"Stop", u"Stop", u"Stopp", u"Stop", u"Стоп"}},
    /* analyzeDoc */
    {{u"Dokumentum elemzése", u"Analyze document", u"Dokument analysieren", u"Analizuj dokument", u"Анализ документа"}},
    /* analyzingDoc */ {{u"Elemzés folyamatban…", u"Analyzing…", u"Analyse läuft…", u"Analiza…", u"Анализ…"}},
    /* generateLetter */
    {{u"Válaszlevél generálása", u"Generate letter", u"Brief erstellen", u"Generuj list", u"Создать письмо"}},
    /* generatingLetter */ {{u"Levél generálása…", u"Generating…", u"Erstelle Brief…", u"Generowanie…", u"Создание…"}},
    /* printBtn */ {{u"Nyomtatás", u"Print", u"Drucken", u"Drukuj", u"Печать"}},
    /* responseLetter */ {{u"valaszlevel", u"response_letter", u"antwortschreiben", u"pismo_odpowiedzi", u"otvet"}},
    /* uploadDoc */
    {{u"Dokumentum feltöltése", u"Upload document", u"Dok. hochladen", u"Prześlij dokument", u"Загрузить документ"}},
    /* caseTypeLabel */ {{u"Ügy típusa", u"Case type", u"Falltyp", u"Typ sprawy", u"Тип дела"}},
    /* searchJurisdictions */
    {{u"Keresés ezekben a jogrendekben:", u"Search jurisdictions:", u"Rechtsordnungen:", u"Porządki prawne:",
      u"Юрисдикции:"}},
    /* responseTypeLabel */ {{u"Válasz típusa", u"Response type", u"Antworttyp", u"Typ odpowiedzi", u"Тип ответа"}},
    /* senderLabel */ {{u"Feladó", u"Sender", u"Absender", u"Nadawca", u"Отправитель"}},
    /* recipientLabel */ {{u"Címzett", u"Recipient", u"Empfänger", u"Odbiorca", u"Получатель"}},
    /* letterBodyLabel */ {{u"Levél törzse", u"Letter body", u"Brieftext", u"Treść listu", u"Текст письма"}},
    /* referencedLaws */
    {{u"Hivatkozott jogszabályok:", u"Referenced laws:", u"Ref. Gesetze:", u"Przywołane przepisy:",
      u"Ссылки на законы:"}},
    /* noResults */ {{u"nincs találat", u"no results", u"keine Ergebnisse", u"brak wyników", u"нет результатов"}},
    /* noParasFound */
    {{u"Nem találtunk megfelelő paragrafust a kiválasztott jogrendekben.", u"No matching paragraphs found.",
      u"Keine passenden Paragraphen.", u"Nie znaleziono paragrafów.", u"Статей не найдено."}},
    /* tabDocument */ {{u"Dokumentum", u"Document", u"Dokument", u"Dokument", u"Документ"}},
    /* tabParagraphs */ {{u"Paragrafusok", u"Paragraphs", u"Paragraphen", u"Paragrafy", u"Параграфы"}},
    /* tabLetter */ {{u"Válaszlevél", u"Reply letter", u"Antwortbrief", u"List odpowiedzi", u"Ответное письмо"}},
    /* detectedDocLabel */
    {{u"Felismert dokumentum:", u"Detected document:", u"Erkanntes Dokument:", u"Wykryty dokument:",
      u"Обнаруженный документ:"}},
    /* suggestedResponse */
    {{u"Javasolt válasz:", u"Suggested response:", u"Vorgeschlagene Antwort:", u"Sugerowana odpowiedź:",
      u"Предложенный ответ:"}},
    /* acceptBtn */ {{u"Elfogadom", u"Accept", u"Akzeptieren", u"Akceptuję", u"Принять"}},
    /* modifyBtn */ {{u"Módosítom", u"Modify", u"Ändern", u"Modyfikuję", u"Изменить"}},
    /* clickToReplace */
    {{u"Kattints a csere feltöltéséhez", u"Click to replace file", u"Klicken zum Ersetzen", u"Kliknij, aby zastąpić",
      u"Нажмите для замены"}},
    /* uploadPdfLabel */ {{u"PDF feltöltése", u"Upload PDF", u"PDF hochladen", u"Prześlij PDF", u"Загрузить PDF"}},
    /* uploadDocHint */
    {{u"Bírság, határozat, szerződés, felszólítás…", u"Fine, decision, contract, notice…",
      u"Bußgeld, Bescheid, Vertrag, Mahnung…", u"Grzywna, decyzja, umowa, wezwanie…",
      u"Штраф, решение, договор, уведомление…"}},
    /* pasteDocHint */
    {{u"Vagy illessze be ide a dokumentum szövegét…", u"Or paste the document text here…",
      u"Oder fügen Sie hier den Dokumenttext ein…", u"Lub wklej tutaj tekst dokumentu…",
      u"Или вставьте текст документа здесь…"}},
    /* positionSectionLabel */
    {{u"Mit keressen a kiválasztott jogrendekben?", u"What to search in selected jurisdictions?",
      u"Was in den Rechtsordnungen suchen?", u"Co szukać w wybranych porządkach prawnych?",
      u"Что искать в выбранных юрисдикциях?"}},
    /* caseHistoryLabel */
    {{u"Előzmény / korábbi levelezés", u"Background / previous correspondence", u"Vorgeschichte / Korrespondenz",
      u"Historia / wcześniejsza korespondencja", u"Предыстория / переписка"}},
    /* caseHistoryPlaceholder */
    {{u"Pl.: 2025-12-16-án joghatóság igazolását kértem, válasz azóta sem érkezett.",
      u"E.g.: On 2025-12-16 I requested jurisdiction confirmation, no reply received.",
      u"Z.B.: Am 2025-12-16 bat ich um Zuständigkeitsbestätigung, keine Antwort.",
      u"Np.: 16.12.2025 złożyłem wniosek, brak odpowiedzi.",
      u"Напр.: 16.12.2025 запросил подтверждение юрисдикции, ответа нет."}},
    /* analyzeFirstTitle */
    {{u"Előbb elemezd a dokumentumot", u"Analyze document first", u"Zuerst Dokument analysieren",
      u"Najpierw analizuj dokument", u"Сначала проанализируйте документ"}},
    /* analyzeFirstSubtitle */
    {{u"A Dokumentum fülön töltsd fel és elemezd", u"Upload and analyze on the Document tab",
      u"Auf der Dokument-Registerkarte hochladen", u"Prześlij i przeanalizuj na karcie Dokument",
      u"Загрузите и анализируйте на вкладке Документ"}},
    /* paraCountLabel */ {{u"Paragrafus", u"Paragraph", u"Paragraph", u"Paragraf", u"Статья"}},
    /* selectedCountLabel */ {{u"Kijelölt", u"Selected", u"Ausgewählt", u"Wybrany", u"Выбрано"}},
    /* extraRefs */
    {{u"Extra hivatkozások (opcionális)", u"Extra references (optional)", u"Zusätzliche Referenzen (optional)",
      u"Dodatkowe referencje (opcjonalnie)", u"Дополнительные ссылки (необязательно)"}},
    /* letterJurisdiction */
    {{u"Válaszlevél jogrendje", u"Letter jurisdiction", u"Brief-Rechtsordnung", u"Jurysdykcja listu",
      u"Юрисдикция письма"}},
    /* supportingMatches */
    {{u"Támogató megfelelők:", u"Supporting matches:", u"Unterstützende Treffer:", u"Pasujące przepisy:",
      u"Поддерживающие совпадения:"}},
    /* contradictingMatches */
    {{u"Ellentmondó megfelelők:", u"Contradicting matches:", u"Widersprechende Treffer:", u"Sprzeczne przepisy:",
      u"Противоречащие совпадения:"}},
    /* uccCrossRefTitle */
    {{u"UCC ↔ Magyar jog", u"UCC ↔ Hungarian law", u"UCC ↔ Ungarisches Recht", u"UCC ↔ Prawo węgierskie",
      u"UCC ↔ Венгерское право"}},
    /* uccCrossRefBtn */ {{u"Megnyitás", u"Open", u"Öffnen", u"Otwórz", u"Открыть"}},
    /* importTextTitle */
    {{u"Szöveg importálása", u"Import text", u"Text importieren", u"Importuj tekst", u"Импорт текста"}},
    /* importDocBtn */
    {{u"Dokumentum importálása", u"Import Document", u"Dokument importieren", u"Importuj dokument",
      u"Импортировать документ"}},
    /* deleteBtn */ {{u"Törlés", u"Delete", u"Löschen", u"Usuń", u"Удалить"}},
    /* closeBtn */ {{u"Bezárás", u"Close", u"Schließen", u"Zamknij", u"Закрыть"}},
    /* orSeparator */ {{u"vagy", u"or", u"oder", u"lub", u"или"}},
    /* dropHint */
    {{u"Húzd ide a PDF-et", u"Drop PDF here", u"PDF hier ablegen", u"Upuść PDF tutaj", u"Перетащите PDF сюда"}},
    /* ocrInProgress */
    {{u"OCR folyamatban…", u"OCR in progress…", u"OCR läuft…", u"OCR w toku…", u"OCR выполняется…"}},
    /* ocrShort */ {{u"OCR", u"OCR", u"OCR", u"OCR", u"OCR"}},
    /* noJurisdiction */
    {{u"Nincs kiválasztott jogrend", u"No jurisdiction selected", u"Keine Rechtsordnung gewählt", u"Brak jurysdykcji",
      u"Юрисдикция не выбрана"}},
    /* aiMotorLabel */ {{u"AI motor", u"AI engine", u"KI-Engine", u"Silnik AI", u"AI-движок"}},
    /* courtFilings */
    {{u"Bírósági beadványok", u"Court filings", u"Gerichtliche Eingaben", u"Pisma sądowe", u"Судебные документы"}},
    /* administrativeFilings */
    {{u"Hatósági / közigazgatási", u"Administrative / regulatory", u"Behördlich / verwaltungsrechtlich",
      u"Administracyjne / regulacyjne", u"Административные"}},
    /* validityRefWarning */
    {{u"⚠️ Érvényesség-ellenőrzés", u"⚠️ Validity check", u"⚠️ Gültigkeitsprüfung",
      u"⚠️ Sprawdzenie ważności", u"⚠️ Проверка действительности"}},
    /* letterAiDisclaimer */
    {{u"Ez a levél AI által generált javaslat. Az általános jóhiszeműség elvét követve készült (Ptk. 1:3. §). "
      u"Szakemberrel való egyeztetés javasolt.",
      u"This letter is an AI-generated proposal, prepared in good faith (Ptk. 1:3. §). Consultation with a legal "
      u"professional is recommended.",
      u"Dieses Schreiben ist ein KI-generierter Vorschlag, erstellt nach Treu und Glauben (Ptk. 1:3. §). Beratung "
      u"durch einen Fachmann empfohlen.",
      u"Ten list jest propozycją wygenerowaną przez AI, sporządzoną w dobrej wierze (Ptk. 1:3. §). Zalecana "
      u"konsultacja z prawnikiem.",
      u"Это письмо является предложением, сгенерированным ИИ, составленным добросовестно (Ptk. 1:3. §). Рекомендуется "
      u"консультация специалиста."}},
    /* validitySheetTitle */
    {{u"Érvényesség-ellenőrzés", u"Validity Check", u"Gültigkeitsprüfung", u"Sprawdzenie ważności",
      u"Проверка действительности"}},
    /* validitySheetHint */
    {{u"Kattints a hivatkozásra az ellenőrzéshez", u"Click a link to verify", u"Link anklicken zur Prüfung",
      u"Kliknij link, aby zweryfikować", u"Нажмите ссылку для проверки"}},
    /* validityChecking */
    {{u"Érvényesség ellenőrzése…", u"Checking validity…", u"Gültigkeit wird geprüft…", u"Sprawdzanie ważności…",
      u"Проверка действительности…"}},
    /* validityDisclaimer */
    {{u"Az érvényesség-ellenőrzés csak tájékoztató jellegű.", u"Validity check is informational only.",
      u"Die Gültigkeitsprüfung ist nur informativ.", u"Sprawdzenie ważności ma charakter informacyjny.",
      u"Проверка действительности носит информационный характер."}},
    /* noRefsFound */
    {{u"Nem találtunk hivatkozást.", u"No references found.", u"Keine Verweise gefunden.", u"Nie znaleziono odniesień.",
      u"Ссылки не найдены."}},
    /* internationalLawLabel */
    {{u"🌐 Nemzetközi jogi alap", u"🌐 International legal basis", u"🌐 Internationale Rechtsgrundlage",
      u"🌐 Podstawa prawa międzynarodowego", u"🌐 Международная правовая основа"}},
    /* tenyallasTitle */
    {{u"Tényállás-rekonstrukció", u"Fact Reconstruction", u"Sachverhaltsrekonstruktion",
      u"Rekonstrukcja stanu faktycznego", u"Реконструкция фактов"}},
    /* tenyallasBtn */
    {{u"Tényállás kinyerése", u"Extract facts", u"Fakten extrahieren", u"Wyodrębnij fakty", u"Извлечь факты"}},
    /* tenyallasRunning */
    {{u"Tényállás kinyerése…", u"Extracting facts…", u"Fakten werden extrahiert…", u"Wyodrębnianie faktów…",
      u"Извлечение фактов…"}},
    /* tenyallasMergeBtn */ {{u"Összevon", u"Merge", u"Zusammenführen", u"Scal", u"Объединить"}},
    /* tenyallasMerging */
    {{u"Összevonás folyamatban…", u"Merging…", u"Zusammenführen…", u"Scalanie…", u"Объединение…"}},
    /* tenyallasEditBtn */ {{u"Szerkesztés", u"Edit", u"Bearbeiten", u"Edytuj", u"Редактировать"}},
    /* tenyallasEditDone */ {{u"Kész", u"Done", u"Fertig", u"Gotowe", u"Готово"}},
    /* addDocBtn */
    {{u"+ Dokumentum hozzáadása", u"+ Add Document", u"+ Dokument hinzufügen", u"+ Dodaj dokument",
      u"+ Добавить документ"}},
    /* mergedTenyallasLabel */
    {{u"Összevont tényállás", u"Merged facts", u"Zusammengeführter Sachverhalt", u"Scalony stan faktyczny",
      u"Объединённые факты"}},
    /* tenyallasInLetter */
    {{u"Tényállás a levélben", u"Facts in letter", u"Sachverhalt im Brief", u"Fakty w liście", u"Факты в письме"}},
    /* dictaphoneTitle */ {{u"DIKTAFON", u"DICTAPHONE", u"DIKTIERGERÄT", u"DYKTAFON", u"ДИКТОФОН"}},
    /* recordBtn */ {{u"Felvétel", u"Record", u"Aufnehmen", u"Nagrywaj", u"Запись"}},
    /* stopRecordBtn */ {{u"Leállítás", u"Stop", u"Stopp", u"Stop", u"Стоп"}},
    /* pauseRecordBtn */ {{u"Szünet", u"Pause rec", u"Aufnahme pausieren", u"Pauza nagryw.", u"Пауза записи"}},
    /* resumeRecordBtn */ {{u"Folytatás", u"Resume", u"Fortsetzen", u"Wznów", u"Продолжить"}},
    /* sendToTranscribeBtn */
    {{u"Küldés átírásra", u"Send to Transcribe", u"An Transkription", u"Wyślij do transkrypcji", u"В транскрипцию"}},
    /* dictaphoneRecordingsLabel */ {{u"Felvételek", u"Recordings", u"Aufnahmen", u"Nagrania", u"Записи"}},
    /* renameRecordingBtn */ {{u"Átnevezés", u"Rename", u"Umbenennen", u"Zmień nazwę", u"Переименовать"}},
    /* shareRecordingBtn */ {{u"Megosztás", u"Share", u"Teilen", u"Udostępnij", u"Поделиться"}},
    /* pipelineStepsHeader */ {{u"Lépések", u"Steps", u"Schritte", u"Kroki", u"Шаги"}},
    /* pipelineLegalHeader */
    {{u"Jogi asszisztens", u"Legal assistant", u"Rechtsassistent", u"Asystent prawny", u"Правовой ассистент"}},
    /* pipelineFlowTitle */
    {{u"Folyamat áttekintése", u"Pipeline flow", u"Pipeline-Ablauf", u"Przebieg rurociągu", u"Схема конвейера"}},
    /* pipelineTranscribeToLegal */
    {{u"Átírt szöveg → Jogi asszisztens", u"Transcript → Legal assistant", u"Transkript → Rechtsassistent",
      u"Transkrypcja → Asystent prawny", u"Транскрипция → Правовой ассистент"}},
    /* pipelineWorkingToLegal */
    {{u"Munkaszöveg → Jogi asszisztens", u"Working text → Legal assistant", u"Arbeitstext → Rechtsassistent",
      u"Tekst roboczy → Asystent prawny", u"Рабочий текст → Правовой ассистент"}},
    /* pipelineLegalNote */
    {{u"Csak egy forrás aktív egyszerre. A szöveg automatikusan átkerül pipeline befejezésekor.",
      u"Only one source active at a time. Text is sent automatically when pipeline finishes.",
      u"Nur eine Quelle aktiv. Text wird automatisch gesendet.",
      u"Tylko jedno źródło aktywne. Tekst wysyłany automatycznie.",
      u"Только один источник. Текст отправляется автоматически."}},
    /* doneBtn */ {{u"Kész", u"Done", u"Fertig", u"Gotowe", u"Готово"}},
    /* selectedType */
    {{u"Kiválasztott típus", u"Selected type", u"Ausgewählter Typ", u"Wybrany typ", u"Выбранный тип"}},
    /* micCalibration */
    {{u"MIKROFON KALIBRÁLÁS", u"MIC CALIBRATION", u"MIK-KALIBRIERUNG", u"KALIBRACJA MIKROFONU",
      u"КАЛИБРОВКА МИКРОФОНА"}},
    /* refreshList */
    {{u"↺  Lista frissítése", u"↺  Refresh list", u"↺  Liste aktualisieren", u"↺  Odśwież listę",
      u"↺  Обновить список"}},
    /* sensitivity */ {{u"Érzékenység", u"Sensitivity", u"Empfindlichkeit", u"Czułość", u"Чувствительность"}},
    /* startTest */ {{u"● Teszt indítása", u"● Start test", u"● Test starten", u"● Uruchom test", u"● Начать тест"}},
    /* stopTest */ {{u"Leállítás", u"Stop", u"Stopp", u"Stop", u"Стоп"}},
    /* systemDefault */
    {{u"Rendszer alapértelmezett", u"System default", u"Systemstandard", u"Domyślne systemu", u"Системное устройство"}},
    /* peakReset */ {{u"Peak reset", u"Peak reset", u"Peak zurücksetzen", u"Resetuj szczyt", u"Сброс пика"}},
    /* editBtn */ {{u"Szerkesztés", u"Edit", u"Bearbeiten", u"Edytuj", u"Редактировать"}},
    /* saveSchemaBtn */ {{u"Mentés", u"Save", u"Speichern", u"Zapisz", u"Сохранить"}},
    /* loadSchemaBtn */ {{u"Séma betöltése", u"Load schema", u"Schema laden", u"Wczytaj schemat", u"Загрузить схему"}},
    /* savedSchemas */
    {{u"Mentett sémák", u"Saved schemas", u"Gespeicherte Schemata", u"Zapisane schematy", u"Сохранённые схемы"}},
    /* noSavedSchemas */
    {{u"Még nincs mentett séma.", u"No saved schemas.", u"Keine gespeicherten Schemata.", u"Brak zapisanych schematów.",
      u"Нет сохранённых схем."}},
    /* caseContextTitle */ {{u"Szempontok", u"Case notes", u"Fallhinweise", u"Uwagi", u"Заметки"}},
    /* caseContextHint */
    {{u"Írj bármit az ügyről", u"Write anything about the case", u"Schreib etwas über den Fall",
      u"Napisz cokolwiek o sprawie", u"Напишите о деле"}},
    /* caseContextBody */
    {{u"A rendszer csak a releváns szempontokat veszi figyelembe — határidők, körülmények, korábbi eljárások, "
      u"speciális tények.",
      u"The system only uses relevant details — deadlines, circumstances, prior proceedings, special facts.",
      u"Das System berücksichtigt nur relevante Details — Fristen, Umstände, Vorverfahren.",
      u"System uwzględnia tylko istotne szczegóły — terminy, okoliczności, wcześniejsze postępowania.",
      u"Система учитывает только релевантные детали — сроки, обстоятельства, предыдущие разбирательства."}},
    /* caseContextPlaceholder */
    {{u"Pl.: korábban már volt egy sikertelen fellebbezés, a hatóság nem küldött értesítést, határidő 5 napon belül "
      u"lejár…",
      u"E.g.: a previous appeal failed, the authority sent no notice, deadline in 5 days…",
      u"Z.B.: ein früherer Einspruch scheiterte, keine Benachrichtigung der Behörde, Frist in 5 Tagen…",
      u"Np.: wcześniejsze odwołanie nie powiodło się, organ nie wysłał powiadomienia, termin za 5 dni…",
      u"Напр.: предыдущая апелляция не удалась, орган не направил уведомление, срок через 5 дней…"}},
    /* optionalLabel */ {{u"opcionális", u"optional", u"optional", u"opcjonalnie", u"необязательно"}},
    /* clearBtn */ {{u"Törlés", u"Clear", u"Löschen", u"Usuń", u"Очистить"}},
    /* spellcheckBtn */ {{u"Helyesírás", u"Spellcheck", u"Rechtschreibung", u"Pisownia", u"Орфография"}},
    /* spellcheckRunning */ {{u"Ellenőrzés…", u"Checking…", u"Prüfung…", u"Sprawdzanie…", u"Проверка…"}},
    /* wtSaveBtn */ {{u"Mentés", u"Save", u"Speichern", u"Zapisz", u"Сохр."}},
    /* wtImportBtn */ {{u"Import", u"Import", u"Import", u"Import", u"Импорт"}},
    /* wtCopyBtn */ {{u"Másolás", u"Copy", u"Kopieren", u"Kopiuj", u"Копир."}},
    /* wtEditBtn */ {{u"Szerk.", u"Edit", u"Bearb.", u"Edytuj", u"Ред."}},
    /* wtSpellBtn */ {{u"Helyes.", u"Spell", u"Orthogr.", u"Pisow.", u"Правоп."}},
    /* schemaNamePrompt */ {{u"Séma neve", u"Schema name", u"Schema-Name", u"Nazwa schematu", u"Название схемы"}},
    /* schemaNamePlaceholder */
    {{u"pl. Közigazgatási alap", u"e.g. Administrative basic", u"z.B. Verwaltungsgrundlage",
      u"np. Podstawa administracyjna", u"напр. Административная база"}},
    /* pipelineStepsLabel */
    {{u"Folyamat lépések", u"Pipeline steps", u"Pipeline-Schritte", u"Kroki rurociągu", u"Шаги конвейера"}},
    /* pipelineSettingsTitle */
    {{u"Folyamat beállítása", u"Pipeline settings", u"Pipeline-Einstellungen", u"Ustawienia rurociągu",
      u"Настройки конвейера"}},
    /* pipelineSendToLegalLabel */
    {{u"Küldés Legal Assistant-nek", u"Send to Legal Assistant", u"An Rechtsassistent senden",
      u"Wyślij do asystenta prawnego", u"Отправить в правовой асс."}},
    /* pipelineSendTranscribed */
    {{u"Átírt szöveg → Legal", u"Transcribed → Legal", u"Transkript → Recht", u"Transkrypcja → Prawny",
      u"Транскрипция → Правовой"}},
    /* pipelineSendWorking */
    {{u"Munkaszöveg → Legal", u"Working text → Legal", u"Arbeitstext → Recht", u"Tekst roboczy → Prawny",
      u"Рабочий текст → Правовой"}},
    /* menuBarIdle */
    {{u"Nincs futó folyamat", u"Nothing running", u"Keine aktiven Prozesse", u"Brak aktywnych procesów",
      u"Нет активных процессов"}},
    /* menuBarWaiting */
    {{u"Várakozás új feladatra…", u"Waiting for a new task…", u"Warten auf eine neue Aufgabe…",
      u"Oczekiwanie na nowe zadanie…", u"Ожидание новой задачи…"}},
    /* menuBarOpen */
    {{u"Megnyitás", u"Open", u"Öffnen", u"Otwórz", u"Открыть"}},
    /* menuBarQuit */ {{u"Kilépés", u"Quit", u"Beenden", u"Zakończ", u"Выйти"}},
    /* mediaImportTitle */ {{u"MÉDIA IMPORT", u"MEDIA IMPORT", u"MEDIEN IMPORT", u"IMPORT MEDIÓW", u"МЕДИА ИМПОРТ"}},
    /* importVideoBtn */
    {{u"Videofájl importálása", u"Import video file", u"Videodatei importieren", u"Importuj plik wideo",
      u"Импортировать видео"}},
    /* mediaURLPlaceholder */
    {{u"Illeszd be az URL-t (mp4, mp3…)", u"Paste URL (mp4, mp3…)", u"URL einfügen (mp4, mp3…)",
      u"Wklej URL (mp4, mp3…)", u"Вставьте URL (mp4, mp3…)"}},
    /* mediaURLDownloadBtn */ {{u"Letöltés", u"Download", u"Herunterladen", u"Pobierz", u"Скачать"}},
    /* scannerTitle */ {{u"SZKENNER", u"SCANNER", u"SCANNER", u"SKANER", u"СКАНЕР"}},
    /* scanBtn */
    {{u"Kép importálása (OCR)", u"Import Image (OCR)", u"Bild importieren (OCR)", u"Importuj obraz (OCR)",
      u"Импорт изображения (OCR)"}},
    /* scanOCRRunning */
    {{u"OCR folyamatban…", u"OCR in progress…", u"OCR läuft…", u"OCR w toku…", u"OCR выполняется…"}},
    /* scanPageLabel */ {{u"oldal", u"page", u"Seite", u"strona", u"страница"}},
    /* scanFromScanner */
    {{u"Szkennelés", u"Scan from Device", u"Vom Gerät scannen", u"Skanuj z urządzenia", u"Сканировать с устройства"}},
    /* scanNoDevice */
    {{u"Nem található szkenner", u"No scanner found", u"Kein Scanner gefunden", u"Nie znaleziono skanera",
      u"Сканер не найден"}},
    /* scanRunning */ {{u"Szkennelés folyamatban…", u"Scanning…", u"Scannen…", u"Skanowanie…", u"Сканирование…"}},
    /* scanMergeTitle */
    {{u"Mit csináljunk a 'plikkel?", u"What to do with the pages?", u"Was mit den Seiten?", u"Co zrobić ze stronami?",
      u"Что делать со страницами?"}},
    /* scanMergeBtn */ {{u"Összefűzés", u"Merge", u"Zusammenführen", u"Scal", u"Объединить"}},
    /* scanSeparateBtn */ {{u"Oldalanként", u"Separate", u"Einzeln", u"Osobno", u"Раздельно"}},
    /* scanSendPageBtn */ {{u"Küldés", u"Send", u"Senden", u"Wyślij", u"Отправить"}},
    /* scanDestTitle */
    {{u"Hová küldjük a szöveget?", u"Where to send the text?", u"Wohin soll der Text?", u"Gdzie wysłać tekst?",
      u"Куда отправить текст?"}},
    /* scanToWorking */ {{u"Munkaszövegbe", u"Working Text", u"Arbeitstext", u"Tekst roboczy", u"Рабочий текст"}},
    /* scanToTranslate */ {{u"Fordításba", u"Translate", u"Übersetzen", u"Tłumaczenie", u"Перевод"}},
    /* scanToProposal */
    {{u"Jogi Asszisztensbe", u"Legal Assistant", u"Rechtsassistent", u"Asystent prawny", u"Правовой ассистент"}},
    /* scanPreviewTitle */ {{u"Előnézet", u"Preview", u"Vorschau", u"Podgląd", u"Предпросмотр"}},
    /* scanProcessBtn */ {{u"Feldolgozás", u"Process", u"Verarbeiten", u"Przetwórz", u"Обработать"}},
    /* scanRescanBtn */ {{u"Újraszkennelés", u"Rescan", u"Erneut scannen", u"Skanuj ponownie", u"Пересканировать"}},
    /* schemaSectionLabel */ {{u"Séma", u"Schema", u"Schema", u"Schemat", u"Схема"}},
    /* loadSchemaActionBtn */ {{u"Betölt", u"Load", u"Laden", u"Załaduj", u"Загрузить"}},
    /* pipelineAutoTriggersSection */
    {{u"Automatizált indítók", u"Auto-triggers", u"Automatische Auslöser", u"Automatyczne wyzwalacze",
      u"Авто-триггеры"}},
    /* pipelineMediaImportTriggerLabel */
    {{u"Média import → Átírás", u"Media import → Transcribe", u"Medienimport → Transkription",
      u"Import mediów → Transkrybuj", u"Медиа импорт → Транскрипция"}},
    /* pipelineScannerTriggerLabel */
    {{u"Szkenner → Fordítás", u"Scanner → Translate", u"Scanner → Übersetzen", u"Skaner → Tłumaczenie",
      u"Сканер → Перевод"}},
    /* arrangeCardsTitle */ {{u"Kártyák rendezése", u"Arrange Cards", u"Karten anordnen", u"Ułóż karty", nullptr}},
    /* arrangeCardsBtn */ {{u"Kártyák", u"Cards", u"Karten", u"Karty", nullptr}},
    /* resetDefaultBtn */ {{u"Alapértelmezett", u"Default", u"Standard", u"Domyślne", nullptr}},
    /* copyFullTenyallas */ {{u"Tényállás Mentése", u"Save Facts", u"Fakten speichern", u"Zapisz fakty", nullptr}},
    /* modifiedBadge */ {{u"módosított", u"modified", u"geändert", u"zmieniono", nullptr}},
    /* biometricLockTitle */
    {{u"Parlavox zárolva", u"Parlavox Locked", u"Parlavox gesperrt", u"Parlavox zablokowany", nullptr}},
    /* biometricLockSubtitle */
    {{u"Azonosítsd magad a folytatáshoz.", u"Authenticate to continue.", u"Authentifiziere dich um fortzufahren.",
      u"Uwierzytelnij się, aby kontynuować.", nullptr}},
    /* biometricUnlockBtn */ {{u"Feloldás", u"Unlock", u"Entsperren", u"Odblokuj", nullptr}},
    /* biometricSettingLabel */
    {{u"Biometrikus zárolás", u"Biometric Lock", u"Biometrische Sperre", u"Blokada biometryczna", nullptr}},
    /* biometricReasonText */
    {{u"Azonosítsd magad a Parlavox megnyitásához.", u"Authenticate to open Parlavox.",
      u"Identifiziere dich für Parlavox.", u"Uwierzytelnij się, aby otworzyć Parlavox.", nullptr}},
    /* biometricTouchIDPrompt */
    {{u"Helyezd az ujjad az érzékelőre.", u"Place your finger on the sensor.", u"Finger auf den Sensor legen.",
      u"Przyłóż palec do czytnika.", nullptr}},
    /* securitySectionLabel */ {{u"Biztonság", u"Security", u"Sicherheit", u"Bezpieczeństwo", nullptr}},
    /* usageTypeTitle */
    {{u"Hogyan használod az appot?", u"How will you use the app?", u"Wie wirst du die App nutzen?",
      u"Jak będziesz używać aplikacji?", nullptr}},
    /* usageTypeSubtitle */
    {{u"A feltételek a felhasználás módjától függenek.", u"The terms depend on your usage type.",
      u"Die Bedingungen hängen von deiner Nutzungsart ab.", u"Warunki zależą od sposobu użytkowania.", nullptr}},
    /* personalUseBtn */ {{u"Magánszemélyként", u"Personal use", u"Privatperson", u"Jako osoba prywatna", nullptr}},
    /* personalUseDesc */
    {{u"Saját ügyeim intézéséhez, okmányaim olvasásához.", u"For my own affairs, reading my documents.",
      u"Für meine eigenen Angelegenheiten.", u"Do własnych spraw i dokumentów.", nullptr}},
    /* professionalUseBtn */
    {{u"Szakmailag / Üzletileg", u"Professional / Business", u"Beruflich / Geschäftlich", u"Zawodowo / Biznesowo",
      nullptr}},
    /* professionalUseDesc */
    {{u"Ügyvéd, jogtanácsos, ügyintéző, vállalkozás.", u"Lawyer, legal advisor, authority, business.",
      u"Anwalt, Rechtsberater, Behörde, Unternehmen.", u"Adwokat, radca prawny, urząd, firma.", nullptr}},
    /* termsTitle */
    {{u"Felhasználási feltételek", u"Terms of Use", u"Nutzungsbedingungen", u"Warunki użytkowania", nullptr}},
    /* iReadAndAccept */
    {{u"Elolvastam és elfogadom a feltételeket.", u"I have read and accept the terms.",
      u"Ich habe die Bedingungen gelesen und akzeptiert.", u"Przeczytałem/am i akceptuję warunki.", nullptr}},
    /* continueBtn */ {{u"Folytatás", u"Continue", u"Weiter", u"Kontynuuj", nullptr}},
    /* termsPersonalTitle */
    {{u"Saját felelősségre való használat", u"Use at your own responsibility", u"Nutzung auf eigene Verantwortung",
      u"Korzystanie na własną odpowiedzialność", nullptr}},
    /* termsProfessionalTitle */
    {{u"Szakmai titoktartás és GDPR", u"Professional confidentiality & GDPR", u"Berufsgeheimnis & DSGVO",
      u"Tajemnica zawodowa i RODO", nullptr}},
}};

}  // namespace pvx::UIStr::detail

// The label texts. Data only: every key in declaration order with its Hungarian, English,
// German, Polish and Russian text; nullptr where a label has no text in that language (those
// show the English text).

#include "localization/UIStrData.h"

namespace pvx::UIStr::detail {

// Rows are matched to keys by position alone; the names in the comments are not checked, so two
// swapped rows compile and show each other's texts. Too many rows fail to compile, while a missing
// one shifts every later row up and leaves the last empty. The declaration in the included header
// gives this constant external linkage; without it, constexpr would keep it private to this
// source. Where a row repeats its Hungarian text in the English slot, as menuFile does, German,
// Polish and Russian show that Hungarian text. Placeholders such as "%1" are stored unfilled.
constexpr std::array<LabelRow, labelKeyCount> labelRows = {{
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
    // Texts of the logic targets
    /* deadlineCategoryStudyExam */
    {{u"Tanulmány / vizsga", u"Study / Exam", u"Studium / Prüfung", u"Nauka / Egzamin", nullptr}},
    /* deadlineCategoryAssignment */
    {{u"Beadandó / dolgozat", u"Assignment / Paper", u"Aufgabe / Arbeit", u"Zadanie / Praca", nullptr}},
    /* deadlineCategoryClientConsultation */
    {{u"Ügyfélkonzultáció", u"Client Consultation", u"Mandantengespräch", u"Konsultacja z klientem", nullptr}},
    /* deadlineCategoryClientCallback */
    {{u"Ügyfél-visszahívás", u"Client Callback", u"Mandantenrückruf", u"Oddzwonienie do klienta", nullptr}},
    /* deadlineCategoryDocumentFromClient */
    {{u"Ügyféltől várt irat", u"Document from Client", u"Dokument vom Mandanten", u"Dokument od klienta", nullptr}},
    /* deadlineCategoryDocumentProcurement */
    {{u"Iratbeszerzés", u"Document Procurement", u"Dokumentenbeschaffung", u"Pozyskiwanie dokumentów", nullptr}},
    /* deadlineCategoryDraftingSubmission */
    {{u"Beadvány készítése", u"Drafting Submission", u"Eingabe vorbereiten", u"Przygotowanie pisma", nullptr}},
    /* deadlineCategorySubmissionDeadline */
    {{u"Beadvány beadási határidő", u"Submission Deadline", u"Einreichungsfrist", u"Termin złożenia pisma", nullptr}},
    /* deadlineCategoryDeficiencyRemedy */
    {{u"Hiánypótlás", u"Deficiency Remedy", u"Mängelbehebung", u"Uzupełnienie braków", nullptr}},
    /* deadlineCategoryHearing */
    {{u"Tárgyalás / meghallgatás", u"Hearing / Trial", u"Verhandlung / Anhörung", u"Rozprawa / Przesłuchanie",
      nullptr}},
    /* deadlineCategoryAppeal */
    {{u"Fellebbezés / jogorvoslat", u"Appeal / Legal Remedy", u"Berufung / Rechtsmittel", u"Apelacja / Środek prawny",
      nullptr}},
    /* deadlineCategoryContract */
    {{u"Szerződés / okirat", u"Contract / Document", u"Vertrag / Urkunde", u"Umowa / Dokument", nullptr}},
    /* deadlineCategoryEvidence */
    {{u"Bizonyítás / tanú / szakértő", u"Evidence / Witness / Expert", u"Beweis / Zeuge / Gutachter",
      u"Dowód / Świadek / Biegły", nullptr}},
    /* deadlineCategoryAdministrative */
    {{u"Hatósági ügyintézés", u"Administrative Proceedings", u"Behördenverfahren", u"Postępowanie administracyjne",
      nullptr}},
    /* deadlineCategoryCourt */
    {{u"Bírósági ügyintézés", u"Court Proceedings", u"Gerichtsverfahren", u"Postępowanie sądowe", nullptr}},
    /* deadlineCategoryNotarial */
    {{u"Közjegyzői ügy", u"Notarial Matter", u"Notarielle Angelegenheit", u"Sprawa notarialna", nullptr}},
    /* deadlineCategoryLandRegistry */
    {{u"Földhivatali ügy", u"Land Registry Matter", u"Grundbuchsache", u"Sprawa wieczystoksięgowa", nullptr}},
    /* deadlineCategoryCompanyRegistry */
    {{u"Cégbírósági ügy", u"Company Registry Matter", u"Handelsregistersache", u"Sprawa rejestrowa", nullptr}},
    /* deadlineCategoryFee */
    {{u"Illeték / díj / költség", u"Fee / Duty / Cost", u"Gebühr / Steuer / Kosten", u"Opłata / Taksa / Koszt",
      nullptr}},
    /* deadlineCategoryInvoicing */ {{u"Számlázás", u"Invoicing", u"Rechnungsstellung", u"Fakturowanie", nullptr}},
    /* deadlineCategoryInternalAdmin */
    {{u"Kamarai / belső adminisztráció", u"Bar / Internal Admin", u"Kammer / Intern", u"Izba / Administracja",
      nullptr}},
    /* deadlineCategoryLegalResearch */
    {{u"Jogszabálykutatás", u"Legal Research", u"Rechtsrecherche", u"Badania prawne", nullptr}},
    /* deadlineCategoryCaseLaw */
    {{u"Bírói gyakorlat / precedens", u"Case Law / Precedent", u"Rechtsprechung / Präzedenz",
      u"Orzecznictwo / Precedens", nullptr}},
    /* deadlineCategoryFileReview */ {{u"Aktaellenőrzés", u"File Review", u"Aktenkontrolle", u"Kontrola akt", nullptr}},
    /* deadlineCategoryArchiving */
    {{u"Archiválás / lezárás", u"Archiving / Closure", u"Archivierung / Abschluss", u"Archiwizacja / Zamknięcie",
      nullptr}},
    /* deadlineCategoryUrgentAction */
    {{u"Sürgős intézkedés", u"Urgent Action", u"Dringende Maßnahme", u"Pilne działanie", nullptr}},
    /* deadlineCategoryNonRoutine */
    {{u"Nem rutin / egyedi feladat", u"Non-routine / Unique Task", u"Einmalige Aufgabe", u"Zadanie jednorazowe",
      nullptr}},
    /* deadlineCategoryDailyRoutine */
    {{u"Ismétlődő napi rutin", u"Recurring Daily Routine", u"Tägl. Wiederholung", u"Codzienna rutyna", nullptr}},
    /* deadlineRecurrenceNone */
    {{u"Nem ismétlődik", u"Does not repeat", u"Wiederholt sich nicht", u"Nie powtarza się", nullptr}},
    /* deadlineRecurrenceWeekly */ {{u"Heti", u"Weekly", u"Wöchentlich", u"Co tydzień", nullptr}},
    /* deadlineRecurrenceMonthly */ {{u"Havi", u"Monthly", u"Monatlich", u"Co miesiąc", nullptr}},
    /* deadlineRecurrenceYearly */ {{u"Éves", u"Yearly", u"Jährlich", u"Co rok", nullptr}},
    /* deadlineStatusOpen */ {{u"Nyitott", u"Open", u"Offen", u"Otwarte", nullptr}},
    /* deadlineStatusAwaitingClient */
    {{u"Ügyfél jóváhagyására vár", u"Awaiting Client Approval", u"Wartet auf Mandant", u"Oczekuje na klienta",
      nullptr}},
    /* deadlineStatusSubmitted */ {{u"Beküldve", u"Submitted", u"Eingereicht", u"Złożone", nullptr}},
    /* deadlineStatusClosed */ {{u"Lezárva", u"Closed", u"Geschlossen", u"Zamknięte", nullptr}},
    /* deadlineExpiredBadge */ {{u"Lejárt", u"Expired", u"Abgelaufen", u"Wygasł", nullptr}},
    /* deadlineTodayBadge */ {{u"MA", u"TODAY", u"HEUTE", u"DZIŚ", nullptr}},
    /* noActiveDeadlines */
    {{u"Nincs aktív határidő.", u"No active deadlines.", u"Keine aktiven Fristen.", u"Brak aktywnych terminów.",
      nullptr}},
    /* legalDBActivityTitle */
    {{u"Jogi adatbázis", u"Legal database", u"Rechtsdatenbank", u"Baza prawna", u"Правовая база"}},
    /* legalDBUpToDateMark */ {{u"✓ naprakész", u"✓ up to date", u"✓ aktuell", u"✓ aktualna", u"✓ актуально"}},
    /* legalDBVerifiedMark */ {{u"✓ ellenőrizve", u"✓ verified", u"✓ geprüft", u"✓ sprawdzona", u"✓ проверено"}},
    /* legalDBMoreParagraphs */
    {{u"▲ +%d § elérhető", u"▲ +%d § available", u"▲ +%d § verfügbar", u"▲ +%d § dostępne", u"▲ +%d § доступно"}},
    /* legalDBConnectionFailure */
    {{u"❌ Kapcsolódási hiba: %@", u"❌ Connection error: %@", u"❌ Verbindungsfehler: %@", u"❌ Błąd połączenia: %@",
      u"❌ Ошибка подключения: %@"}},
    /* legalDBServerStatusError */
    {{u"Szerver hiba (HTTP %d)", u"Server error (HTTP %d)", u"Serverfehler (HTTP %d)", u"Błąd serwera (HTTP %d)",
      u"Ошибка сервера (HTTP %d)"}},
    /* legalDBStatusUpToDate */
    {{u"✅ Az adatbázis naprakész (v%@).", u"✅ Database is up to date (v%@).", u"✅ Datenbank ist aktuell (v%@).",
      u"✅ Baza danych jest aktualna (v%@).", u"✅ База данных актуальна (v%@)."}},
    /* legalDBLogUpToDate */
    {{u"✅ Minden naprakész (v%@)", u"✅ Everything up to date (v%@)", u"✅ Alles aktuell (v%@)",
      u"✅ Wszystko aktualne (v%@)", u"✅ Всё актуально (v%@)"}},
    /* legalDBStatusUpdateAvailable */
    {{u"🆕 Frissítés elérhető: v%@", u"🆕 Update available: v%@", u"🆕 Update verfügbar: v%@",
      u"🆕 Aktualizacja dostępna: v%@", u"🆕 Доступно обновление: v%@"}},
    /* legalDBLogUpdateAvailable */
    {{u"✅ Új verzió elérhető: v%@", u"✅ New version available: v%@", u"✅ Neue Version verfügbar: v%@",
      u"✅ Nowa wersja dostępna: v%@", u"✅ Новая версия доступна: v%@"}},
    /* legalDBFileMissing */
    {{u"⚠️ Adatbázisfájl hiányzik — újratöltés szükséges",
      u"⚠️ Adatbázisfájl hiányzik — újratöltés szükséges", nullptr, nullptr, nullptr}},
    /* legalDBDownloadProgress */
    {{u"Letöltés: %d / %d MB", u"Downloading: %d / %d MB", u"Herunterladen: %d / %d MB", u"Pobieranie: %d / %d MB",
      u"Загрузка: %d / %d MB"}},
    /* legalDBFailure */ {{u"Hiba: %@", u"Error: %@", u"Fehler: %@", u"Błąd: %@", u"Ошибка: %@"}},
    /* legalDBUnpacking */
    {{u"Kitömörítés folyamatban…", u"Decompressing…", u"Dekomprimierung…", u"Dekompresja…", nullptr}},
    /* legalDBUnpackingFailed */
    {{u"Kitömörítés sikertelen: %@", u"Decompression failed: %@", u"Dekomprimierung fehlgeschlagen: %@",
      u"Dekompresja nie powiodła się: %@", nullptr}},
    /* legalDBInstalled */
    {{u"Frissítés kész! ✓  (v%@)", u"Update complete! ✓  (v%@)", u"Update abgeschlossen! ✓  (v%@)",
      u"Aktualizacja gotowa! ✓  (v%@)", u"Обновление завершено! ✓  (v%@)"}},
    /* legalDBNotificationTitle */
    {{u"Jogi adatbázis frissítve ✓", u"Legal database updated ✓", u"Rechtsdatenbank aktualisiert ✓",
      u"Baza prawna zaktualizowana ✓", nullptr}},
    /* legalDBNotificationBody */
    {{u"v%@ sikeresen telepítve.", u"v%@ installed successfully.", u"v%@ erfolgreich installiert.",
      u"v%@ zainstalowano pomyślnie.", nullptr}},
    /* playerTrackNone */ {{u"Sáv: —", u"Track: —", u"Spur: —", u"Ścieżka: —", u"Дорожка: —"}},
    /* playerTrackPosition */ {{u"Sáv: %1/%2", u"Track: %1/%2", u"Spur: %1/%2", u"Ścieżka: %1/%2", u"Дорожка: %1/%2"}},
    /* mediaSavedFile */ {{u"Mentve: %1", u"Saved: %1", u"Gespeichert: %1", u"Zapisano: %1", u"Сохранено: %1"}},
    /* textToolCopy */ {{u"Másolás", u"Copy", u"Kopieren", u"Kopiuj", nullptr}},
    /* textToolPaste */ {{u"Beillesztés", u"Paste", u"Einfügen", u"Wklej", nullptr}},
    /* textToolCut */
    {{u"Vágás (másolás + törlés)", u"Cut (copy + delete)", u"Ausschneiden (kopieren + löschen)",
      u"Wytnij (kopiuj + usuń)", nullptr}},
    /* textToolUppercase */ {{u"NAGYBETŰS", u"UPPERCASE", u"GROSSBUCHSTABEN", u"WIELKIE LITERY", nullptr}},
    /* textToolLowercase */ {{u"kisbetűs", u"lowercase", u"kleinbuchstaben", u"małe litery", nullptr}},
    /* textToolSentenceCase */
    {{u"Mondatkezdő nagybetű", u"Sentence case", u"Satzanfang großschreiben", u"Pierwsza litera zdania", nullptr}},
    /* textToolRemoveEmptyLines */
    {{u"Üres sorok eltávolítása", u"Remove empty lines", u"Leerzeilen entfernen", u"Usuń puste wiersze", nullptr}},
    /* textToolRemoveExtraSpaces */
    {{u"Extra szóközök törlése", u"Remove extra spaces", u"Leerzeichen entfernen", u"Usuń dodatkowe spacje", nullptr}},
    /* textToolJoinLines */
    {{u"Sorok összefűzése (egy bekezdés)", u"Join lines (one paragraph)", u"Zeilen verbinden (ein Absatz)",
      u"Połącz wiersze (jeden akapit)", nullptr}},
    /* textToolSortLines */
    {{u"Sorok rendezése (A–Z)", u"Sort lines (A–Z)", u"Zeilen sortieren (A–Z)", u"Sortuj wiersze (A–Z)", nullptr}},
    /* textToolClearAll */ {{u"Összes törlése", u"Clear all", u"Alles löschen", u"Usuń wszystko", nullptr}},
    /* paragraphSourceLine */ {{u"Forrás (%1)", u"Source (%1)", u"Quelle (%1)", u"Źródło (%1)", nullptr}},
    /* paragraphResultsSource */
    {{u"Találatok forrása: helyi jogi adatbázis (%1)", u"Results source: local legal database (%1)",
      u"Ergebnisquelle: lokale Rechtsdatenbank (%1)", u"Źródło wyników: lokalna baza prawa (%1)",
      u"Источник: локальная правовая база (%1)"}},
    /* extraReferencePlaceholder */
    {{u"pl. Alaptörvény II. cikk, GDPR 17. cikk…", u"e.g. Art. II Basic Law, GDPR Art. 17…",
      u"z.B. Art. II GG, DSGVO Art. 17…", u"np. Art. II Konstytucji, RODO Art. 17…", nullptr}},
    /* tenyallasExportTitle */
    {{u"Rekonstruált tényállás", u"Reconstructed facts", u"Rekonstruierter Sachverhalt",
      u"Zrekonstruowany stan faktyczny", nullptr}},
    /* tenyallasSaveFailed */
    {{u"A tényállás mentése nem sikerült.", u"The facts could not be saved.",
      u"Der Sachverhalt konnte nicht gespeichert werden.", u"Nie udało się zapisać faktów.",
      u"Не удалось сохранить факты."}},
    /* tenyallasOverflow */ {{u"… +%1 további", u"… +%1 more", u"… +%1 weitere", u"… +%1 więcej", nullptr}},
    /* letterSaveFailedTitle */
    {{u"A mentés nem sikerült", u"Saving failed", u"Speichern fehlgeschlagen", u"Zapis nie powiódł się",
      u"Не удалось сохранить"}},
    /* letterSaveFailedText */
    {{u"A levél nem került mentésre ide: %1", u"The letter was not saved to %1",
      u"Der Brief wurde nicht gespeichert: %1", u"List nie został zapisany: %1", u"Письмо не сохранено: %1"}},
    /* mediaDownloading */ {{u"Letöltés…", u"Downloading…", u"Herunterladen…", u"Pobieranie…", u"Загрузка…"}},
    /* mediaDownloadFailed */
    {{u"Letöltés sikertelen: %1", u"Download failed: %1", u"Download fehlgeschlagen: %1",
      u"Pobieranie nie powiodło się: %1", u"Ошибка загрузки: %1"}},
    /* playerPlaying */ {{u"Lejátszás.", u"Playing.", u"Wiedergabe.", u"Odtwarzanie.", u"Воспроизведение."}},
    /* playerPaused */ {{u"Szüneteltetve.", u"Paused.", u"Pausiert.", u"Wstrzymano.", u"Приостановлено."}},
    /* playerPlayingTitle */
    {{u"Lejátszás: %1", u"Playing: %1", u"Wiedergabe: %1", u"Odtwarzanie: %1", u"Воспроизведение: %1"}},
    /* audioImported */
    {{u"Hang importálva: %1", u"Audio imported: %1", u"Audio importiert: %1", u"Audio zaimportowane: %1",
      u"Аудио импортировано: %1"}},
    /* aboutTitle */ {{u"NÉVJEGY", u"ABOUT", u"ÜBER", u"O APLIKACJI", nullptr}},
    /* aboutVersionLabel */ {{u"Verzió", u"Version", u"Version", u"Wersja", nullptr}},
    /* aboutLegalDatabaseLabel */ {{u"Jogi adatbázis", u"Legal database", u"Rechtsdatenbank", u"Baza prawna", nullptr}},
    /* aboutOriginBuiltIn */ {{u"beépített", u"built-in", u"integriert", u"wbudowana", nullptr}},
    /* aboutOriginDownloaded */ {{u"letöltött", u"downloaded", u"heruntergeladen", u"pobrana", nullptr}},
    /* aboutDeveloperLabel */ {{u"Fejlesztő", u"Developer", u"Entwickler", u"Deweloper", nullptr}},
    /* aboutWebsiteLabel */ {{u"Weboldal", u"Website", u"Website", u"Strona", nullptr}},
    /* aboutContactLabel */ {{u"Kapcsolat", u"Contact", u"Kontakt", u"Kontakt", nullptr}},
    /* aboutPrivacyLabel */
    {{u"Adatvédelmi nyilatkozat", u"Privacy Policy", u"Datenschutz", u"Polityka prywatności", nullptr}},
    /* aboutRightsReserved */
    {{u"Minden jog fenntartva.", u"All rights reserved.", u"Alle Rechte vorbehalten.", u"Wszelkie prawa zastrzeżone.",
      nullptr}},
    /* onboardingStoreFailed */
    {{u"A válaszaidat nem sikerült elmenteni.", u"Your answers were not stored.",
      u"Deine Antworten wurden nicht gespeichert.", u"Twoje odpowiedzi nie zostały zapisane.", nullptr}},
    /* onboardingReadFailed */
    {{u"A korábbi válaszaidat nem sikerült beolvasni.", u"Your earlier answers could not be read.",
      u"Deine früheren Antworten konnten nicht gelesen werden.", u"Nie udało się odczytać wcześniejszych odpowiedzi.",
      nullptr}},
    /* onboardingRetry */ {{u"Újra", u"Retry", u"Erneut versuchen", u"Ponów", nullptr}},
    /* onboardingRunOnly */
    {{u"Folytatás csak erre a futásra", u"Continue for this run only", u"Nur für diese Sitzung fortfahren",
      u"Kontynuuj tylko w tej sesji", nullptr}},
    /* onboardingStoring */ {{u"Mentés…", u"Storing…", u"Speichern…", u"Zapisywanie…", nullptr}},
    /* onboardingBack */ {{u"Vissza", u"Back", u"Zurück", u"Wstecz", nullptr}},
    /* activityTranscribing */ {{u"Átírás folyamatban…", u"Átírás folyamatban…", nullptr, nullptr, nullptr}},
    /* activityTranslating */ {{u"Fordítás folyamatban…", u"Fordítás folyamatban…", nullptr, nullptr, nullptr}},
    /* activityRecording */ {{u"Felvétel folyamatban…", u"Felvétel folyamatban…", nullptr, nullptr, nullptr}},
    /* activityImporting */ {{u"Importálás folyamatban…", u"Importálás folyamatban…", nullptr, nullptr, nullptr}},
    /* activityRunning */ {{u"Folyamat aktív…", u"Folyamat aktív…", nullptr, nullptr, nullptr}},
    /* cardPipeline */ {{u"Pipeline", u"Pipeline", u"Pipeline", u"Pipeline", nullptr}},
    /* cardMediaImport */ {{u"Média import", u"Media Import", u"Medien-Import", u"Import mediów", nullptr}},
    /* cardMediokonverzio */
    {{u"Médiakonverzió", u"Media Conversion", u"Medienkonvertierung", u"Konwersja mediów", nullptr}},
    /* cardPlayer */ {{u"Lejátszó", u"Media Player", u"Media Player", u"Odtwarzacz", nullptr}},
    /* cardDictaphone */ {{u"Diktafon", u"Dictaphone", u"Diktafon", u"Dyktafon", nullptr}},
    /* cardProposal */ {{u"Jogi asszisztens", u"Legal Assistant", u"Rechtsassistent", u"Asystent prawny", nullptr}},
    /* cardCorpusIuris */ {{u"Zirudi Razoz", u"Zirudi Razoz", u"Zirudi Razoz", u"Zirudi Razoz", nullptr}},
    /* cardScanner */ {{u"Szkenner", u"Scanner", u"Scanner", u"Skaner", nullptr}},
    /* cardDeadlines */ {{u"Határidők", u"Deadlines", u"Fristen", u"Terminy", nullptr}},
    /* menuAppearance */ {{u"Megjelenés", u"Megjelenés", nullptr, nullptr, nullptr}},
    /* menuAppearanceDark */ {{u"Sötét", u"Sötét", nullptr, nullptr, nullptr}},
    /* menuAppearanceAutomatic */ {{u"Automatikus", u"Automatikus", nullptr, nullptr, nullptr}},
    /* menuAppearanceLight */ {{u"Világos", u"Világos", nullptr, nullptr, nullptr}},
    /* menuUILanguage */ {{u"Felület nyelve", u"Felület nyelve", nullptr, nullptr, nullptr}},
    /* menuFile */ {{u"Fájl", u"Fájl", nullptr, nullptr, nullptr}},
    /* menuImportAudio */ {{u"Hang importálása…", u"Hang importálása…", nullptr, nullptr, nullptr}},
    /* menuImportDoc */ {{u"Dokumentum importálása…", u"Dokumentum importálása…", nullptr, nullptr, nullptr}},
    /* menuExportWorking */ {{u"Munkaszöveg exportálása…", u"Munkaszöveg exportálása…", nullptr, nullptr, nullptr}},
    /* menuExportTranslated */ {{u"Fordítás exportálása…", u"Fordítás exportálása…", nullptr, nullptr, nullptr}},
    /* menuQuit */ {{u"Kilépés", u"Kilépés", nullptr, nullptr, nullptr}},
    /* menuProcess */ {{u"Folyamat", u"Folyamat", nullptr, nullptr, nullptr}},
    /* menuTranscribe */ {{u"Átírás", u"Átírás", nullptr, nullptr, nullptr}},
    /* menuTranslate */ {{u"Fordítás", u"Fordítás", nullptr, nullptr, nullptr}},
    /* menuTTS */ {{u"Hangszintézis", u"Hangszintézis", nullptr, nullptr, nullptr}},
    /* menuStopAll */ {{u"Mindent leállít", u"Mindent leállít", nullptr, nullptr, nullptr}},
    /* menuLegal */ {{u"Jogi asszisztens", u"Jogi asszisztens", nullptr, nullptr, nullptr}},
    /* menuLegalOpen */ {{u"Megnyitás", u"Megnyitás", nullptr, nullptr, nullptr}},
    /* menuTranscribeToLegal */ {{u"Átírt szöveg → Legal", u"Átírt szöveg → Legal", nullptr, nullptr, nullptr}},
    /* menuWorkingToLegal */ {{u"Munkaszöveg → Legal", u"Munkaszöveg → Legal", nullptr, nullptr, nullptr}},
    /* menuUCC */ {{u"UCC kereszthivatkozás", u"UCC kereszthivatkozás", nullptr, nullptr, nullptr}},
    /* menuView */ {{u"Nézet", u"Nézet", nullptr, nullptr, nullptr}},
    /* audioFileFilter */
    {{u"Hang (*.m4a *.mp3 *.wav *.mp4)", u"Hang (*.m4a *.mp3 *.wav *.mp4)", nullptr, nullptr, nullptr}},
    /* documentFileFilter */
    {{u"Dokumentum (*.txt *.pdf *.docx)", u"Dokumentum (*.txt *.pdf *.docx)", nullptr, nullptr, nullptr}},
    /* validityNotChecked */ {{u"Nem ellenőrzött", u"Nem ellenőrzött", nullptr, nullptr, nullptr}},
    /* validityInForce */ {{u"Hatályos", u"Hatályos", nullptr, nullptr, nullptr}},
    /* validityAmended */ {{u"Módosult – ellenőrizd!", u"Módosult – ellenőrizd!", nullptr, nullptr, nullptr}},
    /* validityRepealed */ {{u"Hatályon kívül!", u"Hatályon kívül!", nullptr, nullptr, nullptr}},
    /* validityNotInDatabase */ {{u"Nincs az adatbázisban", u"Nincs az adatbázisban", nullptr, nullptr, nullptr}},
    /* validityManualCheck */ {{u"Manuális ellenőrzés", u"Manuális ellenőrzés", nullptr, nullptr, nullptr}},
    /* validityCheckFailed */ {{u"Ellenőrzés sikertelen", u"Ellenőrzés sikertelen", nullptr, nullptr, nullptr}},
    /* validityOpenOnHost */ {{u"Megnyitás %1-n", u"Open on %1", u"Auf %1 öffnen", u"Otwórz na %1", nullptr}},
    /* intakeDocxFailed */ {{u"DOCX betöltés sikertelen.", u"DOCX betöltés sikertelen.", nullptr, nullptr, nullptr}},
    /* intakeDocxEmpty */
    {{u"A DOCX fájl üres vagy nem olvasható.", u"A DOCX fájl üres vagy nem olvasható.", nullptr, nullptr, nullptr}},
    /* intakeCopyFailed */
    {{u"A fájl másolása sikertelen.", u"A fájl másolása sikertelen.", nullptr, nullptr, nullptr}},
    /* intakeNoPageRecognised */
    {{u"Egyik oldal szövegét sem sikerült felismerni.", u"Egyik oldal szövegét sem sikerült felismerni.", nullptr,
      nullptr, nullptr}},
    /* intakePagesMissing */
    {{u"Nem sikerült felismerni a következő oldalak szövegét: %1.",
      u"Nem sikerült felismerni a következő oldalak szövegét: %1.", nullptr, nullptr, nullptr}},
    /* intakeFileUnreadable */ {{u"A fájl nem olvasható: %1", u"A fájl nem olvasható: %1", nullptr, nullptr, nullptr}},
    /* intakeCaseHistoryUnreadable */
    {{u"Az előzmények fájlja nem olvasható.", u"Az előzmények fájlja nem olvasható.", nullptr, nullptr, nullptr}},
    /* intakeDocumentWithoutText */
    {{u"A dokumentumból nem sikerült szöveget kinyerni: %1", u"A dokumentumból nem sikerült szöveget kinyerni: %1",
      nullptr, nullptr, nullptr}},
    /* intakePictureUnreadable */
    {{u"A kép formátuma nem olvasható, a szövegét nem lehetett felismerni: %1",
      u"A kép formátuma nem olvasható, a szövegét nem lehetett felismerni: %1", nullptr, nullptr, nullptr}},
    /* intakeNotTextDocument */
    {{u"A fájl nem szöveges dokumentum, szöveget nem tartalmaz: %1",
      u"A fájl nem szöveges dokumentum, szöveget nem tartalmaz: %1", nullptr, nullptr, nullptr}},
    /* tenyallasClaimantCount */ {{u" felp. érv", u" felp. érv", nullptr, nullptr, nullptr}},
    /* tenyallasDefendantCount */ {{u" alp. érv", u" alp. érv", nullptr, nullptr, nullptr}},
    /* tenyallasReferenceCount */ {{u" hiv.", u" hiv.", nullptr, nullptr, nullptr}},
    /* tenyallasUndisputedFacts */ {{u"Vitathatatlan tények", u"Vitathatatlan tények", nullptr, nullptr, nullptr}},
    /* tenyallasClaimantPositions */ {{u"Felperesi álláspontok", u"Felperesi álláspontok", nullptr, nullptr, nullptr}},
    /* tenyallasDefendantPositions */ {{u"Alperesi álláspontok", u"Alperesi álláspontok", nullptr, nullptr, nullptr}},
    /* tenyallasEvidence */ {{u"Bizonyítékok", u"Bizonyítékok", nullptr, nullptr, nullptr}},
    /* tenyallasReferences */
    {{u"Hivatkozott jogszabályok / ítéletek", u"Hivatkozott jogszabályok / ítéletek", nullptr, nullptr, nullptr}},
    /* tenyallasDisputedQuestions */ {{u"Vitás kérdések", u"Vitás kérdések", nullptr, nullptr, nullptr}},
    /* tenyallasRequestLine */ {{u"Kérelem: ", u"Kérelem: ", nullptr, nullptr, nullptr}},
    /* tenyallasOutcomeLine */ {{u"Eredmény: ", u"Eredmény: ", nullptr, nullptr, nullptr}},
    /* tenyallasFilterAll */
    {{u"PDF, képek, szöveg (*.pdf *.png *.jpg *.jpeg *.tif *.tiff *.bmp *.gif *.webp *.heic *.txt *.text *.md *.rtf "
      u"*.csv)",
      u"PDF, képek, szöveg (*.pdf *.png *.jpg *.jpeg *.tif *.tiff *.bmp *.gif *.webp *.heic *.txt *.text *.md *.rtf "
      u"*.csv)",
      nullptr, nullptr, nullptr}},
    /* tenyallasFilterImages */
    {{u"Képek (*.png *.jpg *.jpeg *.tif *.tiff *.bmp *.gif *.webp *.heic)",
      u"Képek (*.png *.jpg *.jpeg *.tif *.tiff *.bmp *.gif *.webp *.heic)", nullptr, nullptr, nullptr}},
    /* tenyallasFilterText */
    {{u"Szöveg (*.txt *.text *.md *.rtf *.csv)", u"Szöveg (*.txt *.text *.md *.rtf *.csv)", nullptr, nullptr, nullptr}},
    /* fileOpenFailed */ {{u"Nem sikerült megnyitni: ", u"Nem sikerült megnyitni: ", nullptr, nullptr, nullptr}},
    /* fileCreateFailed */ {{u"Nem sikerült létrehozni: ", u"Nem sikerült létrehozni: ", nullptr, nullptr, nullptr}},
    /* fileWriteFailed */ {{u"Nem sikerült írni: ", u"Nem sikerült írni: ", nullptr, nullptr, nullptr}},
    /* fileReadFailed */ {{u"Nem sikerült olvasni: ", u"Nem sikerült olvasni: ", nullptr, nullptr, nullptr}},
    /* fileRenameFailed */ {{u"Nem sikerült átnevezni: ", u"Nem sikerült átnevezni: ", nullptr, nullptr, nullptr}},
    /* gzipCorrupt */
    {{u"Tömörített fájl sérült (zlib kód: %1)", u"Tömörített fájl sérült (zlib kód: %1)", nullptr, nullptr, nullptr}},
    /* gzipInitFailed */
    {{u"zlib inicializálás sikertelen", u"zlib inicializálás sikertelen", nullptr, nullptr, nullptr}},
    /* ytDlpMissing */
    {{u"A yt-dlp nincs telepítve.\nTelepítsd: sudo apt install yt-dlp",
      u"A yt-dlp nincs telepítve.\nTelepítsd: sudo apt install yt-dlp", nullptr, nullptr, nullptr}},
    /* ffmpegMissing */
    {{u"Az ffmpeg nincs telepítve.\nTelepítsd: sudo apt install ffmpeg",
      u"Az ffmpeg nincs telepítve.\nTelepítsd: sudo apt install ffmpeg", nullptr, nullptr, nullptr}},
    /* invalidYouTubeURL */ {{u"Érvénytelen YouTube URL.", u"Érvénytelen YouTube URL.", nullptr, nullptr, nullptr}},
    /* ytDlpNoAudioFile */
    {{u"A yt-dlp nem hozott létre hangfájlt.", u"A yt-dlp nem hozott létre hangfájlt.", nullptr, nullptr, nullptr}},
    /* extractingAudioStatus */ {{u"Audio kinyerése…", u"Audio kinyerése…", nullptr, nullptr, nullptr}},
    /* promptScreenPreviewTitle */
    {{u"Prompt import előnézet", u"Prompt import preview", u"Prompt-Import Vorschau", u"Podgląd importu promptu",
      nullptr}},
    /* promptScreenBadgeErrors */ {{u"⚠ Hibák", u"⚠ Errors", u"⚠ Fehler", u"⚠ Błędy", nullptr}},
    /* promptScreenBadgeValidated */ {{u"✓ Validált", u"✓ Validated", u"✓ Validiert", u"✓ Zwalidowany", nullptr}},
    /* promptScreenValidationTitle */ {{u"Validáció", u"Validation", u"Validierung", u"Walidacja", nullptr}},
    /* promptScreenInfoTitle */
    {{u"Csomag információk", u"Bundle info", u"Paket-Info", u"Informacje o pakiecie", nullptr}},
    /* promptScreenCaptionVersion */ {{u"Verzió", u"Version", u"Version", u"Wersja", nullptr}},
    /* promptScreenCaptionActiveVersion */
    {{u"Jelenleg aktív", u"Currently active", u"Aktuell aktiv", u"Aktualnie aktywny", nullptr}},
    /* promptScreenBuiltInVersion */ {{u"Beépített", u"Built-in", u"Integriert", u"Wbudowany", nullptr}},
    /* promptScreenCaptionDate */ {{u"Készült", u"Updated", u"Aktualisiert", u"Zaktualizowano", nullptr}},
    /* promptScreenCaptionEngineVersion */
    {{u"Motor-verzió", u"Engine version", u"Motor-Version", u"Wersja silnika", nullptr}},
    /* promptScreenCaptionOutputFormat */
    {{u"Output formátum", u"Output format", u"Ausgabeformat", u"Format wyjściowy", nullptr}},
    /* promptScreenCaptionReleaseName */
    {{u"Kiadás neve", u"Release name", u"Release-Name", u"Nazwa wydania", nullptr}},
    /* promptScreenNotSpecified */ {{u"nincs megadva", u"not specified", u"nicht angegeben", u"nie podano", nullptr}},
    /* promptScreenSummaryTitle */
    {{u"Változások összefoglalója", u"Changes summary", u"Änderungsübersicht", u"Podsumowanie zmian", nullptr}},
    /* promptScreenRejectButton */ {{u"Elutasítás", u"Reject", u"Ablehnen", u"Odrzuć", nullptr}},
    /* promptScreenInvalidNotice */
    {{u"Érvénytelen — nem importálható", u"Invalid — cannot import", u"Ungültig — Import nicht möglich",
      u"Nieprawidłowy — nie można importować", nullptr}},
    /* promptScreenImportButton */
    {{u"Import és alkalmazás", u"Import & apply", u"Importieren & anwenden", u"Importuj i zastosuj", nullptr}},
    /* promptScreenImportButtonBlocked */
    {{u"Hibák javítása szükséges", u"Fix errors first", u"Fehler beheben", u"Napraw błędy", nullptr}},
    /* promptScreenChipNewModule */ {{u"Új modul", u"New module", u"Neues Modul", u"Nowy moduł", nullptr}},
    /* promptScreenChipUpdatedModule */
    {{u"Frissített modul", u"Updated module", u"Aktualisiertes Modul", u"Zaktualizowany moduł", nullptr}},
    /* promptScreenChipGlobalPrompt */
    {{u"Globális prompt", u"Global prompt", u"Globaler Prompt", u"Prompt globalny", nullptr}},
    /* promptScreenModuleListTitle */
    {{u"Modul-specifikus promptok", u"Module-specific prompts", u"Modulspez. Prompts", u"Prompty modułów", nullptr}},
    /* promptScreenNewBadge */ {{u"ÚJ", u"NEW", u"NEU", u"NOWY", nullptr}},
    /* promptScreenChangedBadge */ {{u"MÓDOSULT", u"CHANGED", u"GEÄNDERT", u"ZMIENIONY", nullptr}},
    /* promptScreenCharactersUnit */ {{u"karakter", u"chars", u"Zeichen", u"znaków", nullptr}},
    /* promptScreenPanelTitle */ {{u"AI Promptok", u"AI Prompts", u"KI-Prompts", u"Prompty AI", nullptr}},
    /* promptScreenHistoryHeading */
    {{u"Verzióhistória:", u"Version history:", u"Versionsverlauf:", u"Historia wersji:", nullptr}},
    /* promptScreenRestoreButton */ {{u"Visszaállít", u"Restore", u"Wiederherstellen", u"Przywróć", nullptr}},
    /* promptScreenCheckButton */ {{u"Frissítés", u"Update", u"Aktualisieren", u"Aktualizuj", nullptr}},
    /* promptScreenCheckButtonFetching */ {{u"Frissítés…", u"Updating…", u"Aktualisiere…", u"Aktualizuję…", nullptr}},
    /* promptScreenResumeButton */
    {{u"Auto-frissítés visszaállítása", u"Resume auto-update", u"Auto-Update fortsetzen", u"Wznów auto-aktualizację",
      nullptr}},
    /* promptScreenRestoreRefused */
    {{u"Nem állítható vissza, hibás csomag: %1", u"Cannot restore, the bundle has errors: %1",
      u"Nicht wiederherstellbar, das Paket hat Fehler: %1", u"Nie można przywrócić, pakiet zawiera błędy: %1",
      nullptr}},
    /* promptFieldSchema */ {{u"Schema", u"Schema", nullptr, nullptr, nullptr}},
    /* promptFieldLetterHU */ {{u"Levél (HU)", u"Levél (HU)", nullptr, nullptr, nullptr}},
    /* promptFieldLetterDE */ {{u"Levél (DE)", u"Levél (DE)", nullptr, nullptr, nullptr}},
    /* promptFieldLetterPL */ {{u"Levél (PL)", u"Levél (PL)", nullptr, nullptr, nullptr}},
    /* promptFieldTenyallas */ {{u"Tényállás", u"Tényállás", nullptr, nullptr, nullptr}},
    /* promptGlobalOcr */ {{u"OCR", u"OCR", u"OCR", u"OCR", nullptr}},
    /* promptGlobalClassification */
    {{u"Osztályozás", u"Classification", u"Klassifizierung", u"Klasyfikacja", nullptr}},
    /* promptGlobalMetadata */ {{u"Metaadat", u"Metadata", u"Metadaten", u"Metadane", nullptr}},
    /* promptGlobalMergeTenyallas */
    {{u"Tényállás összesítés", u"Facts merge", u"Sachverh.-Zusammenf.", u"Scalanie faktów", nullptr}},
    /* promptGlobalParagraphEval */
    {{u"Bekezdés kiértékelés", u"Paragraph eval", u"Absatz-Auswertung", u"Ocena akapitu", nullptr}},
    /* promptGlobalRefValidation */
    {{u"Hivatkozás validálás", u"Ref. validation", u"Ref.-Validierung", u"Walidacja odnośn.", nullptr}},
    /* promptGlobalSpellcheck */ {{u"Helyesírás", u"Spellcheck", u"Rechtschreibung", u"Pisownia", nullptr}},
    /* promptGlobalCorpusIuris */ {{u"Zirudi Razoz", u"Zirudi Razoz", u"Zirudi Razoz", u"Zirudi Razoz", nullptr}},
    /* promptGlobalDeadline */ {{u"Határidő", u"Deadline", u"Frist", u"Termin", nullptr}},
    /* promptModuleAdministrative */ {{u"Közigazgatási ügy", u"Közigazgatási ügy", nullptr, nullptr, nullptr}},
    /* promptModuleMisdemeanor */ {{u"Szabálysértési ügy", u"Szabálysértési ügy", nullptr, nullptr, nullptr}},
    /* promptModuleCivilLitigation */ {{u"Polgári peres ügy", u"Polgári peres ügy", nullptr, nullptr, nullptr}},
    /* promptModuleInheritance */ {{u"Öröklési ügy", u"Öröklési ügy", nullptr, nullptr, nullptr}},
    /* promptModuleCriminal */ {{u"Büntetőjogi ügy", u"Büntetőjogi ügy", nullptr, nullptr, nullptr}},
    /* promptModuleLabor */ {{u"Munkajogi ügy", u"Munkajogi ügy", nullptr, nullptr, nullptr}},
    /* promptModuleConsumerProtection */
    {{u"Fogyasztóvédelmi ügy", u"Fogyasztóvédelmi ügy", nullptr, nullptr, nullptr}},
    /* promptModuleDataProtection */
    {{u"Adatvédelmi ügy (GDPR)", u"Adatvédelmi ügy (GDPR)", nullptr, nullptr, nullptr}},
    /* promptModuleRealEstate */ {{u"Ingatlan ügy", u"Ingatlan ügy", nullptr, nullptr, nullptr}},
    /* promptModuleEnforcement */ {{u"Végrehajtási ügy", u"Végrehajtási ügy", nullptr, nullptr, nullptr}},
    /* promptModuleEducation */
    {{u"Köznevelési / oktatási ügy", u"Köznevelési / oktatási ügy", nullptr, nullptr, nullptr}},
    /* promptModuleCommercial */
    {{u"Kereskedelem / szerződés", u"Kereskedelem / szerződés", nullptr, nullptr, nullptr}},
    /* promptModuleVaccination */ {{u"Kötelező oltás", u"Kötelező oltás", nullptr, nullptr, nullptr}},
    /* builtInPrompts */
    {{u"Beépített promptok", u"Built-in prompts", u"Integrierte Prompts", u"Wbudowane prompty", nullptr}},
    /* promptCheckBundleVersion */
    {{u"A bundleVersion értéke érvénytelen (%1). Legalább 1 szükséges.",
      u"A bundleVersion értéke érvénytelen (%1). Legalább 1 szükséges.", nullptr, nullptr, nullptr}},
    /* promptCheckUpdatedAtMissing */
    {{u"A `updatedAt` mező hiányzik vagy üres.", u"A `updatedAt` mező hiányzik vagy üres.", nullptr, nullptr, nullptr}},
    /* promptCheckUpdatedAtInvalid */
    {{u"A `updatedAt` nem érvényes ISO-8601 dátum (%1).", u"A `updatedAt` nem érvényes ISO-8601 dátum (%1).", nullptr,
      nullptr, nullptr}},
    /* promptCheckEngineVersion */
    {{u"Inkompatibilis motor-verzió: a JSON %1-es, az app %2-es promptmotort vár.",
      u"Inkompatibilis motor-verzió: a JSON %1-es, az app %2-es promptmotort vár.", nullptr, nullptr, nullptr}},
    /* promptCheckOutputFormat */
    {{u"Ismeretlen outputFormat: \"%1\". Elfogadott: json, markdown, text, mixed.",
      u"Ismeretlen outputFormat: \"%1\". Elfogadott: json, markdown, text, mixed.", nullptr, nullptr, nullptr}},
    /* promptCheckPromptsEmpty */
    {{u"A `prompts` szótár üres — nincs ügytípus-specifikus prompt.",
      u"A `prompts` szótár üres — nincs ügytípus-specifikus prompt.", nullptr, nullptr, nullptr}},
    /* promptCheckUnknownKeys */
    {{u"Ismeretlen ügytípus-kulcsok: %1. Az app figyelmen kívül hagyja ezeket.",
      u"Ismeretlen ügytípus-kulcsok: %1. Az app figyelmen kívül hagyja ezeket.", nullptr, nullptr, nullptr}},
    /* promptCheckEmptyText */
    {{u"Üres szöveg: %1. Üres promptot az app figyelmen kívül hagy.",
      u"Üres szöveg: %1. Üres promptot az app figyelmen kívül hagy.", nullptr, nullptr, nullptr}},
    /* promptCheckGlobalMissing */
    {{u"Hiányzik a `global` szekció — az általános promptok (OCR, osztályozás, stb.) maradnak a beépítetteken.",
      u"Hiányzik a `global` szekció — az általános promptok (OCR, osztályozás, stb.) maradnak a beépítetteken.",
      nullptr, nullptr, nullptr}},
    /* promptCheckGlobalEmpty */
    {{u"Üres globális prompt: %1.", u"Üres globális prompt: %1.", nullptr, nullptr, nullptr}},
    /* promptCheckTenyallasPlaceholder */
    {{u"A tenyallasUserTemplate nem tartalmazza a {{DOCUMENT}} helykitöltőt — a dokumentum szövege nem kerülne be a "
      u"promptba.",
      u"A tenyallasUserTemplate nem tartalmazza a {{DOCUMENT}} helykitöltőt — a dokumentum szövege nem kerülne be a "
      u"promptba.",
      nullptr, nullptr, nullptr}},
    /* promptCheckBizonyitekokPlaceholder */
    {{u"A bizonyitekokUserTemplate nem tartalmazza a {{DOCUMENT}} helykitöltőt — a dokumentum szövege nem kerülne be a "
      u"promptba.",
      u"A bizonyitekokUserTemplate nem tartalmazza a {{DOCUMENT}} helykitöltőt — a dokumentum szövege nem kerülne be a "
      u"promptba.",
      nullptr, nullptr, nullptr}},
    /* noImportedAudio */ {{u"Nincs importált hangfájl.", u"Nincs importált hangfájl.", nullptr, nullptr, nullptr}},
    /* analysisSearchProgress */
    {{u"Keresés: %1/%2 paragrafus – %3…", u"Keresés: %1/%2 paragrafus – %3…", nullptr, nullptr, nullptr}},
    /* analysisResuming */
    {{u"Folytatás: %1/%2 bekezdés kész…", u"Folytatás: %1/%2 bekezdés kész…", nullptr, nullptr, nullptr}},
    /* analysisIdentifyingType */
    {{u"Dokumentum típus azonosítása…", u"Dokumentum típus azonosítása…", nullptr, nullptr, nullptr}},
    /* analysisExtractingData */
    {{u"Dokumentum adatok kinyerése…", u"Dokumentum adatok kinyerése…", nullptr, nullptr, nullptr}},
    /* analysisExtractingReferences */
    {{u"Paragrafus hivatkozások kinyerése…", u"Paragrafus hivatkozások kinyerése…", nullptr, nullptr, nullptr}},
    /* analysisContentSearch */
    {{u"Nincs explicit hivatkozás — tartalmi keresés…", u"Nincs explicit hivatkozás — tartalmi keresés…", nullptr,
      nullptr, nullptr}},
    /* analysisNoText */ {{u"Nincs dokumentum szöveg.", u"Nincs dokumentum szöveg.", nullptr, nullptr, nullptr}},
    /* analysisNoJurisdiction */
    {{u"Válassz legalább egy jogrendet.", u"Válassz legalább egy jogrendet.", nullptr, nullptr, nullptr}},
    /* analysisNoParagraphs */
    {{u"Nem találhatók releváns jogszabályok. Válassz más ügytípust vagy jogrendet.",
      u"Nem találhatók releváns jogszabályok. Válassz más ügytípust vagy jogrendet.", nullptr, nullptr, nullptr}},
    /* analysisErrorPrefix */ {{u"Elemzési hiba: ", u"Elemzési hiba: ", nullptr, nullptr, nullptr}},
    /* analysisFinished */ {{u"Elemzés kész!", u"Elemzés kész!", nullptr, nullptr, nullptr}},
    /* factsEmptyReply */ {{u"üres válasz érkezett.", u"üres válasz érkezett.", nullptr, nullptr, nullptr}},
    /* factsCutOffReply */
    {{u"a válasz nem teljes JSON (a válaszhossz-korlátnál megszakadhatott).",
      u"a válasz nem teljes JSON (a válaszhossz-korlátnál megszakadhatott).", nullptr, nullptr, nullptr}},
    /* letterErrorPrefix */ {{u"Levél generálási hiba: ", u"Levél generálási hiba: ", nullptr, nullptr, nullptr}},
    /* letterEmptyReply */ {{u"Üres válasz érkezett.", u"Üres válasz érkezett.", nullptr, nullptr, nullptr}},
    /* letterJobTitle */ {{u"Válaszlevél", u"Response Letter", u"Antwortschreiben", u"Pismo odpowiedzi", nullptr}},
    /* extraReferenceUnreadableReply */
    {{u"Nem sikerült értelmezni a választ", u"Nem sikerült értelmezni a választ", nullptr, nullptr, nullptr}},
    /* extraReferenceFailurePrefix */ {{u"Ellenőrzési hiba: ", u"Ellenőrzési hiba: ", nullptr, nullptr, nullptr}},
    /* extraReferenceRelevant */
    {{u"✅ Releváns — beépítve a levélbe", u"✅ Releváns — beépítve a levélbe", nullptr, nullptr, nullptr}},
    /* extraReferenceNotRelevant */ {{u"⚠️ Nem releváns: ", u"⚠️ Nem releváns: ", nullptr, nullptr, nullptr}},
    /* readerReadyStatus */ {{u"Kész.", u"Kész.", nullptr, nullptr, nullptr}},
    /* playerOpenPanelTitle */
    {{u"Hangfájlok betöltése a lejátszóba", u"Hangfájlok betöltése a lejátszóba", nullptr, nullptr, nullptr}},
    /* backendInvalidReply */
    {{u"Érvénytelen szerver válasz", u"Érvénytelen szerver válasz", nullptr, nullptr, nullptr}},
    /* backendUnknownError */ {{u"Ismeretlen hiba", u"Ismeretlen hiba", nullptr, nullptr, nullptr}},
    /* backendRedirectRefused */
    {{u"a szerver más címre irányította a kérést; az átirányítást a Parlavox elutasította",
      u"a szerver más címre irányította a kérést; az átirányítást a Parlavox elutasította", nullptr, nullptr, nullptr}},
    /* reminderMonthTitle */
    {{u"Egy hónapos emlékeztető", u"One-month reminder", u"Ein-Monats-Erinnerung", u"Przypomnienie miesięczne",
      nullptr}},
    /* reminderWeekTitle */
    {{u"Elindultál már?", u"Have you started yet?", u"Schon begonnen?", u"Czy już zacząłeś?", nullptr}},
    /* reminderThreeDaysTitle */
    {{u"Ideje elindulni…", u"Time to get moving…", u"Zeit loszulegen…", u"Czas działać…", nullptr}},
    /* reminderTomorrowTitle */
    {{u"Holnap lejár!", u"Expires tomorrow!", u"Morgen läuft ab!", u"Wygasa jutro!", nullptr}},
    /* reminderDueMorningTitle */
    {{u"MA VAN a határidő! 🔥", u"DEADLINE TODAY! 🔥", u"FRIST HEUTE! 🔥", u"TERMIN DZIŚ! 🔥", nullptr}},
    /* reminderDueEveningTitle */
    {{u"Még nem késő! 🔥", u"Not too late yet! 🔥", u"Noch nicht zu spät! 🔥", u"Jeszcze nie za późno! 🔥", nullptr}},
    /* reminderMonthBody */
    {{u"30 nap múlva — %@", u"30 days left — %@", u"Noch 30 Tage — %@", u"Za 30 dni — %@", nullptr}},
    /* reminderWeekBody */
    {{u"Még 7 nap — %@", u"7 days left — %@", u"Noch 7 Tage — %@", u"Jeszcze 7 dni — %@", nullptr}},
    /* reminderThreeDaysBody */
    {{u"3 nap maradt — %@", u"3 days left — %@", u"Noch 3 Tage — %@", u"Jeszcze 3 dni — %@", nullptr}},
    /* reminderTomorrowBody */
    {{u"Holnap határidő — %@", u"Due tomorrow — %@", u"Morgen fällig — %@", u"Jutro termin — %@", nullptr}},
    /* reminderDueMorningBody */
    {{u"%@ — ma jár le!", u"%@ — due today!", u"%@ — heute fällig!", u"%@ — termin dziś!", nullptr}},
    /* reminderDueEveningBody */
    {{u"%@ — intézkedtél?", u"%@ — did you act?", u"%@ — erledigt?", u"%@ — czy działałeś?", nullptr}},
    /* reminderActionComplete */ {{u"✓ Teljesítve", u"✓ Mark done", u"✓ Erledigt", u"✓ Ukończono", nullptr}},
    /* reminderActionSnoozeOneDay */
    {{u"⏰ Halaszt 1 nappal", u"⏰ Snooze 1 day", u"⏰ 1 Tag verschieben", u"⏰ Odłóż o 1 dzień", nullptr}},
    /* reminderActionSnoozeThreeDays */
    {{u"⏰ Halaszt 3 nappal", u"⏰ Snooze 3 days", u"⏰ 3 Tage verschieben", u"⏰ Odłóż o 3 dni", nullptr}},
    /* calendarNotesCaseType */ {{u"Ügytípus: ", u"Ügytípus: ", nullptr, nullptr, nullptr}},
    /* calendarNotesClient */ {{u"Ügyfél: ", u"Ügyfél: ", nullptr, nullptr, nullptr}},
    /* calendarNotesCaseID */ {{u"Ügyirat: ", u"Ügyirat: ", nullptr, nullptr, nullptr}},
    /* calendarNotesNotes */ {{u"Megjegyzés: ", u"Megjegyzés: ", nullptr, nullptr, nullptr}},
    /* scannerNoneSelected */
    {{u"Nincs kiválasztott szkenner.", u"No scanner selected.", u"Kein Scanner ausgewählt.", u"Nie wybrano skanera.",
      nullptr}},
    /* scannerPageTooLarge */
    {{u"A beolvasott oldal túl nagy.", u"The scanned page is too large.", u"Die gescannte Seite ist zu groß.",
      u"Zeskanowana strona jest za duża.", nullptr}},
    /* scannerNoPageImage */
    {{u"A beolvasott oldalból nem készíthető kép.", u"The scanned page cannot be made into an image.",
      u"Aus der gescannten Seite lässt sich kein Bild erstellen.", u"Ze zeskanowanej strony nie można utworzyć obrazu.",
      nullptr}},
    // The dictaphone
    /* dictaphoneMicrophoneDenied */
    {{u"Mikrofon hozzáférés megtagadva. Engedélyezd a Rendszerbeállítások → Adatvédelem → Mikrofon menüben.",
      u"Mikrofon hozzáférés megtagadva. Engedélyezd a Rendszerbeállítások → Adatvédelem → Mikrofon menüben.", nullptr,
      nullptr, nullptr}},
    /* dictaphoneRecordingFailedPrefix */ {{u"Felvétel hiba: ", u"Felvétel hiba: ", nullptr, nullptr, nullptr}},
    /* dictaphonePlaybackFailedPrefix */ {{u"Lejátszás hiba: ", u"Lejátszás hiba: ", nullptr, nullptr, nullptr}},
    /* dictaphoneRecordingEmpty */
    {{u"a felvétel nem tartalmaz hangot", u"the recording holds no sound", u"die Aufnahme enthält keinen Ton",
      u"nagranie nie zawiera dźwięku", u"запись не содержит звука"}},
    /* dictaphoneRecordingNotCompleted */
    {{u"a hangfájl nem zárható le", u"the sound file could not be completed",
      u"die Audiodatei konnte nicht abgeschlossen werden", u"nie można zamknąć pliku dźwiękowego",
      u"не удалось завершить звуковой файл"}},
    /* dictaphoneFolderNotWritable */
    {{u"a mappa nem írható: %1", u"the folder cannot be written: %1",
      u"in den Ordner kann nicht geschrieben werden: %1", u"nie można zapisywać w folderze: %1",
      u"нет записи в папку: %1"}},
    /* dictaphoneDefaultNamePrefix */ {{u"Rec ", u"Rec ", nullptr, nullptr, nullptr}},
    // Cross-reference window: header, mode tabs, source, text and target panes (Russian reads English)
    /* crossRefHeaderTitle */
    {{u"Zirudi Razoz · UCC ↔ Magyar jog", u"Zirudi Razoz · UCC ↔ Hungarian Law",
      u"Zirudi Razoz · UCC ↔ Ungarisches Recht", u"Zirudi Razoz · UCC ↔ Prawo Węgierskie", nullptr}},
    /* crossRefSubtitleUccToHU */
    {{u"Válassz UCC szekciót — találatok a magyar jogban", u"Select UCC section — results in Hungarian law",
      u"UCC-Abschnitt wählen — Ergebnisse im ungarischen Recht", u"Wybierz sekcję UCC — wyniki w prawie węgierskim",
      nullptr}},
    /* crossRefSubtitleUccToGenf */
    {{u"Válassz UCC szekciót — Genfi Egyezmény szerint", u"Select UCC section — Geneva Convention mapping",
      u"UCC-Abschnitt wählen — Genfer Übereinkommen", u"Wybierz sekcję UCC — Konwencja Genewska", nullptr}},
    /* crossRefSubtitleHuToUCC */
    {{u"Keress magyar jogi kifejezésre — találatok az UCC-ben", u"Search Hungarian legal terms — results in UCC",
      u"Ungarischen Rechtsbegriff suchen — Ergebnisse im UCC", u"Szukaj węgierskich terminów — wyniki w UCC", nullptr}},
    /* crossRefSubtitleGlossary */
    {{u"Latin jogi szótár — 1040 fogalom, HU · EN · DE · PL", u"Latin legal dictionary — 1040 terms, HU · EN · DE · PL",
      u"Lateinisches Rechtswörterbuch — 1040 Begriffe, HU · EN · DE · PL",
      u"Słownik prawniczy łaciny — 1040 haseł, HU · EN · DE · PL", nullptr}},
    /* crossRefTabUccToHU */
    {{u"UCC → Magyar", u"UCC → Hungarian", u"UCC → Ungarisch", u"UCC → Węgierski", nullptr}},
    /* crossRefTabUccToGenf */
    {{u"UCC → Genfi", u"UCC → Geneva", u"UCC → Genf", u"UCC → Genewa", nullptr}},
    /* crossRefTabHuToUCC */
    {{u"Magyar → UCC", u"Hungarian → UCC", u"Ungarisch → UCC", u"Węgierski → UCC", nullptr}},
    /* crossRefTabGlossary */
    {{u"Zirudi Razoz", u"Zirudi Razoz", u"Zirudi Razoz", u"Zirudi Razoz", nullptr}},
    /* crossRefArticleCaption */
    {{u"UCC Article", u"UCC Article", nullptr, nullptr, nullptr}},
    /* crossRefPickerPlaceholder */
    {{u"Válassz…", u"Select…", u"Wählen…", u"Wybierz…", nullptr}},
    /* crossRefSectionsCaption */
    {{u"Szekciók", u"Sections", u"Abschnitte", u"Sekcje", nullptr}},
    /* crossRefNoSections */
    {{u"Válassz Article-t.", u"Select an article.", u"Artikel wählen.", u"Wybierz artykuł.", nullptr}},
    /* crossRefSearchCaption */
    {{u"Keresés a magyar jogban", u"Search Hungarian law", u"Ungarisches Recht durchsuchen",
      u"Przeszukaj prawo węgierskie", nullptr}},
    /* crossRefSearchPlaceholder */
    {{u"pl. fizetési kötelezettség…", u"e.g. payment obligation…", u"z.B. Zahlungsverpflichtung…",
      u"np. zobowiązanie płatnicze…", nullptr}},
    /* crossRefNoResults */
    {{u"Nincs találat", u"No results", u"Keine Ergebnisse", u"Brak wyników", nullptr}},
    /* crossRefSearchPrompt */
    {{u"Írj be egy kifejezést és nyomj Enter-t", u"Enter a term and press Enter", u"Begriff eingeben und Enter drücken",
      u"Wpisz termin i naciśnij Enter", nullptr}},
    /* crossRefTextLabelHungarian */
    {{u"Magyar szöveg", u"Hungarian text", u"Ungarischer Text", u"Tekst węgierski", nullptr}},
    /* crossRefTextLabelUCC */
    {{u"UCC szöveg (angol)", u"UCC text (English)", u"UCC Text (Englisch)", u"Tekst UCC (angielski)", nullptr}},
    /* crossRefTextPromptHit */
    {{u"Válassz találatot a bal panelen", u"Select a result on the left", u"Ergebnis links auswählen",
      u"Wybierz wynik po lewej", nullptr}},
    /* crossRefTextPromptSection */
    {{u"Válassz szekciót a bal panelen", u"Select a section on the left", u"Abschnitt links auswählen",
      u"Wybierz sekcję po lewej", nullptr}},
    /* crossRefGenevaLineLabel */
    {{u"Genfi megfelelők", u"Geneva equivalents", u"Genfer Entsprechungen", u"Odpowiedniki genewskie", nullptr}},
    /* crossRefNoGenevaMapping */
    {{u"Nincs közvetlen Genfi egyezmény megfelelő ehhez a szekcióhoz.",
      u"No direct Geneva Convention equivalent for this section.",
      u"Kein direktes Genfer Äquivalent für diesen Abschnitt.",
      u"Brak bezpośredniego odpowiednika w Konwencji Genewskiej.", nullptr}},
    /* crossRefTargetTitleUCC */
    {{u"UCC — találatok", u"UCC — results", u"UCC — Ergebnisse", u"UCC — wyniki", nullptr}},
    /* crossRefTargetTitleGeneva */
    {{u"Genfi Egyezmény — 1965. évi 1. tvr.", u"Geneva Convention — 1965 Act", u"Genfer Übereinkommen — 1965",
      u"Konwencja Genewska — 1965", nullptr}},
    /* crossRefTargetTitleHungarian */
    {{u"Magyar jog — találatok", u"Hungarian law — results", u"Ungarisches Recht — Ergebnisse",
      u"Prawo węgierskie — wyniki", nullptr}},
    /* crossRefTargetCount */
    {{u"%d találat", u"%d results", u"%d Ergebnisse", u"%d wyniki", nullptr}},
    /* crossRefTargetLoading */
    {{u"Keresés…", u"Searching…", u"Suche…", u"Szukanie…", nullptr}},
    /* crossRefTargetEmptyHit */
    {{u"Válassz magyar találatot", u"Select a Hungarian result", u"Wähle ein ungarisches Ergebnis",
      u"Wybierz wynik węgierski", nullptr}},
    /* crossRefTargetEmptySection */
    {{u"Válassz UCC szekciót", u"Select a UCC section", u"Wähle einen UCC-Abschnitt", u"Wybierz sekcję UCC", nullptr}},
    /* crossRefTargetNoGeneva */
    {{u"Ehhez a szekcióhoz nincs közvetlen Genfi megfelelő.", u"No direct Geneva equivalent for this section.",
      u"Kein direktes Genfer Äquivalent für diesen Abschnitt.", u"Brak bezpośredniego odpowiednika genewskiego.",
      nullptr}},
    /* crossRefGenevaNote */
    {{u"Az UCC 3. Article és a Genfi Egyezmény közötti megfelelések közvetett jogelvi alapon nyugszanak.",
      u"Correspondences between UCC Article 3 and the Geneva Convention are based on indirect legal principles.",
      u"Entsprechungen zwischen UCC Art. 3 und der Genfer Konvention beruhen auf indirekten Rechtsprinzipien.",
      u"Odpowiedniości między Art. 3 UCC a Konwencją Genewską opierają się na pośrednich zasadach prawnych.", nullptr}},
    /* crossRefSearchedTerms */
    {{u"Keresett kifejezések: %1", u"Searched for: %1", u"Gesuchte Begriffe: %1", u"Szukane wyrażenia: %1", nullptr}},
    // Deadline sheets and the deadline month calendar
    /* deadlineSheetAddTitle */ {{u"Új határidő", u"New Deadline", u"Neue Frist", u"Nowy termin", nullptr}},
    /* deadlineSheetAddCancel */ {{u"Mégse", u"Cancel", u"Abbrechen", u"Anuluj", nullptr}},
    /* deadlineSheetCategoryLabel */ {{u"Főkategória", u"Category", u"Kategorie", u"Kategoria", nullptr}},
    /* deadlineSheetCaseTypeLabel */
    {{u"Ügytípus (opcionális)", u"Case Type (optional)", u"Falltyp (optional)", u"Typ sprawy (opcjon.)", nullptr}},
    /* deadlineSheetPriorityLabel */ {{u"Prioritás", u"Priority", u"Priorität", u"Priorytet", nullptr}},
    /* deadlineSheetStatusLabel */ {{u"Állapot", u"Status", u"Status", u"Status", nullptr}},
    /* deadlineSheetNameLabel */ {{u"Megnevezés", u"Name", u"Bezeichnung", u"Nazwa", nullptr}},
    /* deadlineSheetAddNamePlaceholder */
    {{u"pl. Fellebbezés benyújtása...", u"e.g. Filing appeal, Hearing...", u"z.B. Berufung einreichen...",
      u"np. Złożenie apelacji...", nullptr}},
    /* deadlineSheetClientLabel */
    {{u"Ügyfél neve (opcionális)", u"Client Name (optional)", u"Mandantenname (optional)", u"Klient (opcjonalnie)",
      nullptr}},
    /* deadlineSheetAddClientPlaceholder */
    {{u"pl. Kovács Anna", u"e.g. Kovács Anna", u"z.B. Kovács Anna", u"np. Kovács Anna", nullptr}},
    /* deadlineSheetCaseIDLabel */
    {{u"Ügyirat azonosító (opcionális)", u"Case ID (optional)", u"Aktenzeichen (optional)", u"Nr sprawy (opcjon.)",
      nullptr}},
    /* deadlineSheetCaseIDPlaceholder */ {{u"pl. B.123/2026/5", u"pl. B.123/2026/5", nullptr, nullptr, nullptr}},
    /* deadlineSheetDueDateLabel */ {{u"Határidő", u"Deadline", u"Frist", u"Termin", nullptr}},
    /* deadlineSheetRecurrenceLabel */ {{u"Ismétlődés", u"Ismétlődés", nullptr, nullptr, nullptr}},
    /* deadlineSheetNotesLabel */
    {{u"Megjegyzés (opcionális)", u"Notes (optional)", u"Hinweise (optional)", u"Uwagi (opcjon.)", nullptr}},
    /* deadlineSheetAddNotesPlaceholder */
    {{u"Bíróság, kapcsolattartó, egyéb...", u"Court, contact, other...", u"Gericht, Kontakt, Sonstiges...",
      u"Sąd, kontakt, inne...", nullptr}},
    /* deadlineSheetCaseTypeUnset */ {{u"Nincs megadva", u"Not specified", u"Nicht angegeben", u"Nie podano", nullptr}},
    /* deadlineSheetCaseTypeUnsetEntry */
    {{u"— Nincs megadva", u"— Not specified", u"— Nicht angegeben", u"— Nie podano", nullptr}},
    /* deadlineSheetPriorityLow */ {{u"Ráér", u"Can Wait", u"Hat Zeit", u"Może poczekać", nullptr}},
    /* deadlineSheetPriorityMedium */
    {{u"Foglalkozni kell", u"Needs Attention", u"Beachten", u"Wymaga uwagi", nullptr}},
    /* deadlineSheetPriorityHigh */ {{u"Sürgős", u"Urgent", u"Dringend", u"Pilne", nullptr}},
    /* deadlineSheetPreviewCaption */ {{u"Előnézet", u"Preview", u"Vorschau", u"Podgląd", nullptr}},
    /* deadlineSheetAddPreviewName */ {{u"Új határidő", u"New deadline", u"Neue Frist", u"Nowy termin", nullptr}},
    /* deadlineSheetAddSave */
    {{u"Mentés + Emlékeztető", u"Save + Reminder", u"Speichern + Erinnerung", u"Zapisz + Przypomnienie", nullptr}},
    /* deadlineSheetSeparator */ {{u"·", u"·", nullptr, nullptr, nullptr}},
    /* deadlineSheetDueToday */ {{u"Ma!", u"Today!", u"Heute!", u"Dziś!", nullptr}},
    /* deadlineSheetDueInDays */ {{u"%1 nap múlva", u"in %1 days", u"in %1 Tagen", u"za %1 dni", nullptr}},
    /* deadlineSheetEditTitle */ {{u"Szerkesztés", u"Edit", u"Bearbeiten", u"Edytuj", nullptr}},
    /* deadlineSheetEditCancel */ {{u"Mégse", u"Mégse", nullptr, nullptr, nullptr}},
    /* deadlineSheetEditNamePlaceholder */
    {{u"Határidő neve...", u"Deadline name...", u"Fristname...", u"Nazwa terminu...", nullptr}},
    /* deadlineSheetEditClientPlaceholder */ {{u"pl. Kovács Anna", u"pl. Kovács Anna", nullptr, nullptr, nullptr}},
    /* deadlineSheetEditNotesPlaceholder */
    {{u"Bíróság, kapcsolattartó, egyéb...", u"Bíróság, kapcsolattartó, egyéb...", nullptr, nullptr, nullptr}},
    /* deadlineSheetEditCaseTypeUnsetEntry */ {{u"— Nincs megadva", u"— Nincs megadva", nullptr, nullptr, nullptr}},
    /* deadlineSheetEditPreviewName */ {{u"Határidő neve", u"Deadline name", u"Fristname", u"Nazwa terminu", nullptr}},
    /* deadlineSheetEditSave */ {{u"Mentés", u"Save", u"Speichern", u"Zapisz", nullptr}},
    /* deadlineCalendarEmptyMonth */
    {{u"Ebben a hónapban nincs határidő", u"No deadlines this month", u"Keine Fristen diesen Monat",
      u"Brak terminów w tym miesiącu", nullptr}},
    /* deadlineCalendarAddForDay */
    {{u"Új határidő erre a napra", u"New deadline for this day", u"Neue Frist für diesen Tag",
      u"Nowy termin na ten dzień", nullptr}},
    /* deadlineCalendarMonday */ {{u"H", u"H", nullptr, nullptr, nullptr}},
    /* deadlineCalendarTuesday */ {{u"K", u"K", nullptr, nullptr, nullptr}},
    /* deadlineCalendarWednesday */ {{u"Sze", u"Sze", nullptr, nullptr, nullptr}},
    /* deadlineCalendarThursday */ {{u"Cs", u"Cs", nullptr, nullptr, nullptr}},
    /* deadlineCalendarFriday */ {{u"P", u"P", nullptr, nullptr, nullptr}},
    /* deadlineCalendarSaturday */ {{u"Szo", u"Szo", nullptr, nullptr, nullptr}},
    /* deadlineCalendarSunday */ {{u"V", u"V", nullptr, nullptr, nullptr}},
    // The scanner card and its destination sheet: the inline texts have no Russian of their own.
    /* scanCardSubtitle */
    {{u"OCR szövegfelismerés", u"OCR text recognition", u"OCR-Texterkennung", u"Rozpoznawanie tekstu OCR", nullptr}},
    /* scanDropHint */
    {{u"Engedd el a képet az OCR-hez", u"Drop image for OCR", u"Bild für OCR ablegen", u"Upuść obraz do OCR", nullptr}},
    /* scanNoScannerAlertTitle */
    {{u"Nincs szkenner", u"No scanner found", u"Kein Scanner gefunden", u"Nie znaleziono skanera", nullptr}},
    /* scanNoScannerAlertMessage */
    {{u"Nem található csatlakoztatott szkenner.\nSzeretnéd, hogy az app megkeressen egyet a hálózaton "
      u"(Bonjour/AirScan)?",
      u"No connected scanner found.\nWould you like the app to search for one on the network (Bonjour/AirScan)?",
      u"Kein angeschlossener Scanner gefunden.\nSoll die App im Netzwerk suchen (Bonjour/AirScan)?",
      u"Nie znaleziono podłączonego skanera.\nCzy app ma przeszukać sieć (Bonjour/AirScan)?", nullptr}},
    /* scanNoScannerSearchBtn */
    {{u"Keresés a hálózaton", u"Search network", u"Netzwerk durchsuchen", u"Szukaj w sieci", nullptr}},
    /* scanNoScannerCancelBtn */ {{u"Mégse", u"Cancel", u"Abbrechen", u"Anuluj", nullptr}},
    /* scanCharsSuffix */ {{u" kar.", u" kar.", nullptr, nullptr, nullptr}},
    /* scanUnnamedDevice */ {{u"Scanner", u"Scanner", nullptr, nullptr, nullptr}},
    /* scanDestPDF */ {{u"PDF", u"PDF", nullptr, nullptr, nullptr}},
    /* scanDestDOCX */ {{u"DOCX", u"DOCX", nullptr, nullptr, nullptr}},
    /* scanSaveFailedPrefix */ {{u"Mentés sikertelen: ", u"Mentés sikertelen: ", nullptr, nullptr, nullptr}},
    /* scanOpenPanelFilter */ {{u"Képek", u"Images", u"Bilder", u"Obrazy", u"Изображения"}},
    /* scanNoTextRecognised */
    {{u"Nem sikerült szöveget felismerni.", u"No text was recognised.", u"Es wurde kein Text erkannt.",
      u"Nie rozpoznano żadnego tekstu.", nullptr}},
    // The done row's confirmation; %1 is the destination's row title in the sheet.
    /* scanHandedTo */
    {{u"Elküldve: %1", u"Sent to: %1", u"Gesendet an: %1", u"Wysłano do: %1", u"Отправлено: %1"}},
    /* scannerUnavailable */
    {{u"A szkenner nem érhető el.", u"The scanner is not available.", u"Der Scanner ist nicht verfügbar.",
      u"Skaner jest niedostępny.", nullptr}},
    // Texts of the widget folders' screens
    /* mediaImportDropHint */
    {{u"Engedd el az audio/videó fájlt", u"Drop audio/video file", u"Audio-/Videodatei ablegen",
      u"Upuść plik audio/wideo", nullptr}},
    /* mediaImportVideoLinkHint */
    {{u"YouTube: letöltés yt-dlp-vel folyamatban…", u"YouTube: downloading with yt-dlp…",
      u"YouTube: Download mit yt-dlp läuft…", u"YouTube: pobieranie przez yt-dlp…", nullptr}},
    /* playerDropHint */
    {{u"Engedd el az audio fájlt", u"Drop audio file", u"Audiodatei ablegen", u"Upuść plik audio", nullptr}},
    /* playerImportBtn */ {{nullptr, u"Import", nullptr, nullptr, nullptr}},
    /* playerTrackListHeading */ {{u"Sávlista", u"Sávlista", nullptr, nullptr, nullptr}},
    /* frameDeadlinesTitle */ {{u"⏰ Határidők", u"⏰ Deadlines", u"⏰ Fristen", u"⏰ Terminy", nullptr}},
    /* framePipelineSubtitle */
    {{u"Auto-pipeline, nyelv, sémák", u"Auto-pipeline, language, schemas", u"Auto-Pipeline, Sprache, Schemata",
      u"Auto-pipeline, język, schematy", nullptr}},
    /* frameMediaImportSubtitle */
    {{u"Fájl, URL, YouTube, drag & drop", u"File, URL, YouTube, drag & drop", u"Datei, URL, YouTube, Drag & Drop",
      u"Plik, URL, YouTube, przeciągnij", nullptr}},
    /* framePlayerSubtitle */
    {{u"TTS lejátszó, sorrend, tekerés", u"TTS player, queue, seek", u"TTS-Player, Warteschlange, Suche",
      u"Odtwarzacz TTS, kolejka, przewijanie", nullptr}},
    /* frameProposalSubtitle */
    {{u"AI jogi asszisztens", u"AI legal assistant", u"KI-Rechtsassistent", u"Asystent prawny AI", nullptr}},
    /* frameCorpusIurisSubtitle */
    {{u"UCC ↔ Magyar ↔ Genfi jogrendszer", u"UCC ↔ Hungarian ↔ Geneva law", u"UCC ↔ Ungarisches ↔ Genfer Recht",
      u"UCC ↔ Węgierski ↔ Prawo Genewskie", nullptr}},
    /* frameDeadlinesSubtitle */
    {{u"Naptár, értesítések, üzleti nap", u"Calendar, notifications, business day",
      u"Kalender, Benachrichtigungen, Werktag", u"Kalendarz, powiadomienia, dzień roboczy", nullptr}},
    /* settingsButtonTooltip */ {{u"Beállítások", u"Beállítások", nullptr, nullptr, nullptr}},
    /* corpusIurisModeHeading */ {{u"Keresési mód választása", u"Select search mode", nullptr, nullptr, nullptr}},
    /* corpusIurisUccToGenfTile */ {{u"UCC → Genfi", u"UCC → Genfi", nullptr, nullptr, nullptr}},
    /* pipelineLegalDatabaseHeader */ {{u"Jogi adatbázis", u"Jogi adatbázis", nullptr, nullptr, nullptr}},
    /* translationModeGeneral */ {{nullptr, u"General", nullptr, nullptr, nullptr}},
    /* translationModeLegal */ {{nullptr, u"Legal", nullptr, nullptr, nullptr}},
    /* mediaConversionTitle */
    {{u"🎬 Médiakonverzió", u"🎬 Media Conversion", u"🎬 Medienkonvertierung", u"🎬 Konwersja mediów", nullptr}},
    /* mediaConversionSubtitle */
    {{u"Hang → szöveg, fordítás, TTS", u"Sound to text, translate, and TTS", u"Ton zu Text, übersetzen, TTS",
      u"Dźwięk na tekst, tłumacz, TTS", nullptr}},
    /* mediaConversionSpeakBtn */
    {{u"Felolvasás indítása", u"Start speaking", u"Vorlesen starten", u"Rozpocznij czytanie", nullptr}},
    /* mediaConversionSourceHeading */ {{u"Forrás szöveg", u"Source text", u"Quelltext", u"Tekst źródłowy", nullptr}},
    /* mediaConversionSourcePicker */ {{u"Forrás", u"Source", u"Quelle", u"Źródło", nullptr}},
    /* ttsSourceTranscribed */ {{u"📝 Átírt", u"📝 Transcribed", u"📝 Transkribiert", u"📝 Transkrybowany", nullptr}},
    /* ttsSourceTranslated */ {{u"📖 Fordított", u"📖 Translated", u"📖 Übersetzt", u"📖 Przetłumaczony", nullptr}},
    /* ttsSourceInput */ {{u"📋 Bevitt", u"📋 Input", u"📋 Eingabe", u"📋 Wprowadzony", nullptr}},
    /* ttsSourceWorking */ {{u"💼 Munkaszöveg", u"💼 Working", u"💼 Arbeitstext", u"💼 Roboczy", nullptr}},
    /* mediaConversionScopeHeading */
    {{u"Feldolgozandó szöveg", u"Scope", u"Verarbeitungsbereich", u"Zakres przetwarzania", nullptr}},
    /* mediaConversionScopePicker */ {{u"Hatókör", u"Scope", u"Bereich", u"Zakres", nullptr}},
    /* ttsScopeAll */ {{u"📄 Teljes szöveg", u"📄 Full text", u"📄 Gesamter Text", u"📄 Cały tekst", nullptr}},
    /* ttsScopeOneBlock */ {{u"🔢 Egy blokk", u"🔢 One block", u"🔢 Ein Block", u"🔢 Jeden blok", nullptr}},
    /* settingsSheetTitle */ {{nullptr, u"S E T T I N G S", nullptr, nullptr, nullptr}},
    /* settingsAppearanceTitle */ {{u"🎨 MEGJELENÉS", u"🎨 MEGJELENÉS", nullptr, nullptr, nullptr}},
    /* settingsAppearanceDark */ {{u"Sötét", u"Sötét", nullptr, nullptr, nullptr}},
    /* settingsAppearanceAutomatic */ {{u"Automatikus", u"Automatikus", nullptr, nullptr, nullptr}},
    /* settingsAppearanceLight */ {{u"Világos", u"Világos", nullptr, nullptr, nullptr}},
    /* settingsActivityTitle */ {{u"FOLYAMAT", u"FOLYAMAT", nullptr, nullptr, nullptr}},
    /* settingsStopActivityBtn */ {{u"Leállítás", u"Leállítás", nullptr, nullptr, nullptr}},
    /* settingsNoActiveActivity */ {{u"Nincs aktív folyamat", u"Nincs aktív folyamat", nullptr, nullptr, nullptr}},
    /* settingsPromptsTitle */ {{u"AI PROMPTOK", u"AI PROMPTOK", nullptr, nullptr, nullptr}},
    /* tenyallasRecognitionProgress */
    {{u"Dokumentum szövegének felismerése… (%1/%2 oldal kész)",
      u"Recognising the document's text… (%1 of %2 pages done)",
      u"Text des Dokuments wird erkannt … (%1 von %2 Seiten fertig)",
      u"Rozpoznawanie tekstu dokumentu… (gotowe strony: %1 z %2)",
      u"Распознавание текста документа… (готово страниц: %1 из %2)"}},
    /* detectedDocumentTitle */
    {{u"Felismert irat: %1", u"Detected document: %1", u"Erkanntes Dokument: %1", u"Wykryty dokument: %1",
      u"Обнаруженный документ: %1"}},
    /* selectedTypePrefix */ {{u"Kiválasztott típus: ", u"Kiválasztott típus: ", nullptr, nullptr, nullptr}},
    /* interruptedAnalysisTitle */
    {{u"Félbehagyott elemzés: %1/%2 bek.", u"Interrupted analysis: %1/%2 par.", u"Unterbrochene Analyse: %1/%2 Abs.",
      u"Przerwana analiza: %1/%2 par.", nullptr}},
    /* clickToContinue */
    {{u"Kattints a folytatáshoz", u"Click to continue", u"Klicken zum Fortfahren", u"Kliknij, aby kontynuować",
      nullptr}},
    /* jurisdictionChipUSA */ {{u"🇺🇸 USA", u"🇺🇸 USA", nullptr, nullptr, nullptr}},
    /* jurisdictionChipHungary */ {{u"🇭🇺 Magyarország", u"🇭🇺 Magyarország", nullptr, nullptr, nullptr}},
    /* jurisdictionChipGermany */ {{u"🇩🇪 Németország", u"🇩🇪 Németország", nullptr, nullptr, nullptr}},
    /* jurisdictionChipUK */ {{u"🇬🇧 Egyesült Királyság", u"🇬🇧 Egyesült Királyság", nullptr, nullptr, nullptr}},
    /* jurisdictionChipPoland */ {{u"🇵🇱 Lengyelország", u"🇵🇱 Lengyelország", nullptr, nullptr, nullptr}},
    /* jurisdictionChipRussia */ {{u"🇷🇺 Oroszország", u"🇷🇺 Oroszország", nullptr, nullptr, nullptr}},
    /* jurisdictionChipInternational */ {{u"🌐 Nemzetközi jog", u"🌐 Nemzetközi jog", nullptr, nullptr, nullptr}},
    /* jurisdictionChipUCC */ {{u"📜 UCC", u"📜 UCC", nullptr, nullptr, nullptr}},
    /* positionProLabel */
    {{u"⚔️ Pro – Támogató megfelelők", u"⚔️ Pro – Támogató megfelelők", nullptr, nullptr, nullptr}},
    /* positionContraLabel */
    {{u"🛡️ Kontra – Ellentmondó megfelelők", u"🛡️ Kontra – Ellentmondó megfelelők", nullptr, nullptr,
      nullptr}},
    /* caseHistoryEmptyMark */ {{u"⚠️ üres", u"⚠️ üres", nullptr, nullptr, nullptr}},
    /* caseHistoryCharacters */ {{u"%1 kar", u"%1 kar", nullptr, nullptr, nullptr}},
    /* responseChooserBackBtn */ {{u"Vissza", u"Vissza", nullptr, nullptr, nullptr}},
    /* letterEmptyTitle */
    {{u"A válaszlevél itt fog megjelenni", u"The reply letter will appear here", u"Der Antwortbrief erscheint hier",
      u"List odpowiedzi pojawi się tutaj", nullptr}},
    /* letterEmptySubtitle */
    {{u"A Paragrafusok fülön generáld a levelet", u"Generate the letter in the Paragraphs tab",
      u"Erstelle den Brief im Absätze-Tab", u"Wygeneruj list w zakładce Akapity", nullptr}},
    /* letterSenderNameCaption */ {{u"Név", u"Név", nullptr, nullptr, nullptr}},
    /* letterSenderAddressCaption */ {{u"Cím", u"Cím", nullptr, nullptr, nullptr}},
    /* letterSenderContactCaption */ {{u"Elérhetőség", u"Elérhetőség", nullptr, nullptr, nullptr}},
    /* letterRecipientNameCaption */ {{u"Szervezet / Személy", u"Szervezet / Személy", nullptr, nullptr, nullptr}},
    /* letterRecipientAddressCaption */ {{u"Postacím", u"Postacím", nullptr, nullptr, nullptr}},
    /* letterSenderNamePlaceholder */ {{u"Teljes neve", u"Teljes neve", nullptr, nullptr, nullptr}},
    /* letterSenderAddressPlaceholder */ {{u"Lakcím / székhely", u"Lakcím / székhely", nullptr, nullptr, nullptr}},
    /* letterSenderContactPlaceholder */ {{u"Email / telefon", u"Email / telefon", nullptr, nullptr, nullptr}},
    /* letterRecipientNamePlaceholder */
    {{u"pl. Budapest Rendőrkapitányság", u"pl. Budapest Rendőrkapitányság", nullptr, nullptr, nullptr}},
    /* letterRecipientAddressPlaceholder */ {{u"Postacím", u"Postacím", nullptr, nullptr, nullptr}},
    /* letterReferencePlaceholder */
    {{u"Iktatószám / hivatkozás", u"Iktatószám / hivatkozás", nullptr, nullptr, nullptr}},
    /* letterSubjectPlaceholder */ {{u"Levél tárgya", u"Levél tárgya", nullptr, nullptr, nullptr}},
    /* letterSignaturePlaceholder */ {{u"Aláírás", u"Aláírás", nullptr, nullptr, nullptr}},
    /* letterValidityBtn */ {{u"Hatályosság", u"Hatályosság", nullptr, nullptr, nullptr}},
    /* legalDBCurrentVersion */
    {{u"Jelenlegi verzió", u"Current version", u"Aktuelle Version", u"Aktualna wersja", u"Текущая версия"}},
    /* legalDBCheckResult */
    {{u"Ellenőrzés eredménye", u"Check result", u"Prüfergebnis", u"Wynik sprawdzania", u"Результат проверки"}},
    /* legalDBCheckBtn */ {{u"Frissítés", u"Update", u"Aktualisieren", u"Aktualizuj", nullptr}},
    /* legalDBDownloadBtn */ {{u"Letöltés", u"Download", u"Herunterladen", u"Pobierz", u"Скачать"}},
    /* menuBarNowBadge */ {{nullptr, u"NOW", nullptr, nullptr, nullptr}},
    /* crossRefWindowTitle */ {{u"UCC ↔ Magyar jog", u"UCC ↔ Magyar jog", nullptr, nullptr, nullptr}},
    // Zirudi Razoz glossary browser and entry detail
    /* glossaryTitle */ {{u"Zirudi Razoz", u"Zirudi Razoz", u"Zirudi Razoz", u"Zirudi Razoz", nullptr}},
    /* glossarySubtitleBrowse */ {{u"Latin jogi szótár", u"Latin legal dictionary", u"Lat. Rechtswörterbuch", u"Słownik łac. prawny", nullptr}},
    /* glossarySubtitleAnalysis */ {{u"AI elemzés", u"AI analysis", u"KI-Analyse", u"Analiza AI", nullptr}},
    /* glossaryPillBrowse */ {{u"Böngészés", u"Browse", u"Durchsuchen", u"Przeglądaj", nullptr}},
    /* glossaryPillAnalysis */ {{u"AI Elemzés", u"AI Analysis", u"KI-Analyse", u"Analiza AI", nullptr}},
    /* glossarySearchPlaceholder */ {{u"Keresés latin fogalomban…", u"Search Latin terms…", u"Lateinischen Begriff suchen…", u"Szukaj terminu łacińskiego…", nullptr}},
    /* glossaryAllShort */ {{u"Összes", u"All", u"Alle", u"Wszystkie", nullptr}},
    /* glossaryAllCategories */ {{u"Összes kategória", u"All categories", u"Alle Kategorien", u"Wszystkie kategorie", nullptr}},
    /* glossaryNoResults */ {{u"Nincs találat", u"No results", u"Keine Ergebnisse", u"Brak wyników", nullptr}},
    /* glossaryEntryCount */ {{u"%1 db", u"%1 db", u"%1 db", u"%1 db", nullptr}},
    /* glossaryTranslationsHeading */ {{u"Fordítások", u"Translations", u"Übersetzungen", u"Tłumaczenia", nullptr}},
    /* glossaryDescriptionHeading */ {{u"Leírás", u"Description", u"Beschreibung", u"Opis", nullptr}},
    /* glossaryRelatedTermsHeading */ {{u"Kapcsolódó fogalmak", u"Kapcsolódó fogalmak", u"Kapcsolódó fogalmak", u"Kapcsolódó fogalmak", nullptr}},
    /* glossaryEmptyHint */ {{u"Válassz egy fogalmat a bal listából", u"Select a term from the left list", u"Begriff aus der linken Liste wählen", u"Wybierz termin z lewej listy", nullptr}},
    /* glossaryEmptyCount */ {{u"%1 bejegyzés betöltve", u"%1 entries loaded", u"%1 Einträge geladen", u"%1 wpisów załadowanych", nullptr}},
    /* glossaryCopy */ {{u"Másolás", u"Copy", u"Kopieren", u"Kopiuj", nullptr}},
    /* glossaryCopied */ {{u"Másolva!", u"Copied!", u"Kopiert!", u"Skopiowano!", nullptr}},
    /* glossaryCopyTooltip */ {{u"Fogalom + fordítás + leírás vágólapra", u"Term + translation + description to clipboard", u"Begriff + Übersetzung + Beschreibung in die Zwischenablage", u"Termin + tłumaczenie + opis do schowka", nullptr}},
    /* glossaryCategoryLatinMaxim */ {{u"Latin Maximák", u"Latin Maxims", u"Lat. Maximen", u"Łac. Maksymy", nullptr}},
    /* glossaryCategoryRomanLaw */ {{u"Római Jog", u"Roman Law", u"Römisches Recht", u"Prawo Rzymskie", nullptr}},
    /* glossaryCategoryProcedural */ {{u"Eljárásjog", u"Procedural Law", u"Verfahrensrecht", u"Prawo Procesowe", nullptr}},
    /* glossaryCategoryCivilLaw */ {{u"Polgári Jog", u"Civil Law", u"Zivilrecht", u"Prawo Cywilne", nullptr}},
    /* glossaryCategoryCriminalLaw */ {{u"Büntetőjog", u"Criminal Law", u"Strafrecht", u"Prawo Karne", nullptr}},
    /* glossaryCategoryConstitutional */ {{u"Alkotmányjog", u"Constitutional", u"Verfassungsrecht", u"Prawo Konstyt.", nullptr}},
    /* glossaryCategoryCommercial */ {{u"Kereskedelmi", u"Commercial", u"Handelsrecht", u"Prawo Handlowe", nullptr}},
    /* glossaryCategoryEuIntl */ {{u"EU / Nemz. Jog", u"EU / Int'l Law", u"EU / Int. Recht", u"EU / Prawo Międzyn.", nullptr}},
    /* glossaryCategoryCommonLaw */ {{u"Common Law", u"Common Law", u"Common Law", u"Common Law", nullptr}},
    /* glossaryCategoryLegalPhrase */ {{u"Jogi Frázis", u"Legal Phrase", u"Rechtsphrase", u"Fraza Prawna", nullptr}},
    /* glossaryCategoryDocPhrase */ {{u"Dok. Formula", u"Doc. Formula", u"Dok. Formel", u"Formuła Dok.", nullptr}},
    /* glossaryAbbreviationLatinMaxim */ {{u"MAXIM", u"MAXIM", u"MAXIM", u"MAXIM", nullptr}},
    /* glossaryAbbreviationRomanLaw */ {{u"ROMÁN", u"ROMAN", u"RÖMISC.", u"RZYM.", nullptr}},
    /* glossaryAbbreviationProcedural */ {{u"ELJÁRÁS", u"PROCED.", u"VERF.", u"PROC.", nullptr}},
    /* glossaryAbbreviationCivilLaw */ {{u"POLGÁRI", u"CIVIL", u"ZIVIL", u"CYWIL.", nullptr}},
    /* glossaryAbbreviationCriminalLaw */ {{u"BÜNTETŐ", u"CRIM.", u"STRAF.", u"KAR.", nullptr}},
    /* glossaryAbbreviationConstitutional */ {{u"ALKOTM.", u"CONST.", u"VERF.", u"KONST.", nullptr}},
    /* glossaryAbbreviationCommercial */ {{u"KERESK.", u"COMM.", u"HANDEL.", u"HANDL.", nullptr}},
    /* glossaryAbbreviationEuIntl */ {{u"EU/INT", u"EU/INT", u"EU/INT", u"EU/INT", nullptr}},
    /* glossaryAbbreviationCommonLaw */ {{u"COMMON", u"COMMON", u"COMMON", u"COMMON", nullptr}},
    /* glossaryAbbreviationLegalPhrase */ {{u"FRÁZIS", u"PHRASE", u"PHRASE", u"FRAZA", nullptr}},
    /* glossaryAbbreviationDocPhrase */ {{u"DOK.", u"DOC.", u"DOK.", u"DOK.", nullptr}},
    // Deadlines screen: counters, danger zone, deadline cards and detected-deadline banners
    /* deadlinesCopyAll */ {{u"Összes másolása", u"Copy all", u"Alle kopieren", u"Kopiuj wszystko", nullptr}},
    /* deadlinesCopied */ {{u"Másolva!", u"Copied!", u"Kopiert!", u"Skopiowano!", nullptr}},
    /* deadlinesAdd */ {{u"Új határidő", u"New deadline", u"Neue Frist", u"Nowy termin", nullptr}},
    /* deadlinesActive */ {{u"Aktív", u"Active", u"Aktiv", u"Aktywne", nullptr}},
    /* deadlinesUrgent */ {{u"Sürgős", u"Urgent", u"Dringend", u"Pilne", nullptr}},
    /* deadlinesOverdue */ {{u"Lejárt", u"Expired", u"Abgelaufen", u"Wygasłe", nullptr}},
    /* deadlinesDone */ {{u"Kész", u"Done", u"Fertig", u"Gotowe", nullptr}},
    /* deadlinesCompletedSection */ {{u"Teljesítve", u"Completed", u"Erledigt", u"Ukończone", nullptr}},
    /* deadlinesListTab */ {{u"Lista", u"List", u"Liste", u"Lista", nullptr}},
    /* deadlinesCalendarTab */ {{u"Naptár", u"Calendar", u"Kalender", u"Kalendarz", nullptr}},
    /* deadlinesDangerTitle */ {{u"VESZÉLYZÓNA", u"DANGER ZONE", u"GEFAHRENZONE", u"STREFA ZAGROŻENIA", nullptr}},
    /* deadlinesDangerLine */
    {{u"— %1 határidő 48 órán belül", u"— %1 deadline within 48h", u"— %1 Frist in 48h", u"— %1 termin w 48h",
      nullptr}},
    /* deadlinesEmptyTitle */ {{u"Nincs határidő", u"No deadlines", u"Keine Fristen", u"Brak terminów", nullptr}},
    /* deadlinesEmptyHint */
    {{u"Kattints ＋ -ra egy új hozzáadásához,\nvagy importálj dokumentumot.",
      u"Click ＋ to add a new one,\nor import a document.",
      u"Klicke ＋ um eine neue hinzuzufügen,\noder importiere ein Dokument.",
      u"Kliknij ＋, aby dodać nowy,\nlub zaimportuj dokument.", nullptr}},
    /* deadlineCardToday */ {{u"MA", u"MA", nullptr, nullptr, nullptr}},
    /* deadlineCardDayUnit */ {{u"nap", u"day", u"Tag", u"dzień", nullptr}},
    /* deadlineCardEdit */ {{u"Szerkesztés", u"Edit", u"Bearbeiten", u"Edytuj", nullptr}},
    /* deadlineCardCopy */ {{u"Másolás vágólapra", u"Copy to clipboard", u"In Zwischenablage", u"Kopiuj", nullptr}},
    /* deadlineCardComplete */ {{u"Teljesítve", u"Complete", u"Erledigt", u"Ukończono", nullptr}},
    /* deadlineCardSnooze */ {{u"Halasztás", u"Snooze", u"Verschieben", u"Odłóż", nullptr}},
    /* deadlineCardPlusOneDay */ {{u"+ 1 nap", u"+ 1 day", u"+ 1 Tag", u"+ 1 dzień", nullptr}},
    /* deadlineCardPlusThreeDays */ {{u"+ 3 nap", u"+ 3 days", u"+ 3 Tage", u"+ 3 dni", nullptr}},
    /* deadlineCardPlusOneWeek */ {{u"+ 1 hét", u"+ 1 week", u"+ 1 Woche", u"+ 1 tydzień", nullptr}},
    /* deadlineCardPlusOneMonth */ {{u"+ 1 hónap", u"+ 1 month", u"+ 1 Monat", u"+ 1 miesiąc", nullptr}},
    /* deadlineCardDelete */ {{u"Törlés", u"Delete", u"Löschen", u"Usuń", nullptr}},
    /* deadlineCardCancel */ {{u"Mégse", u"Cancel", u"Abbrechen", u"Anuluj", nullptr}},
    /* deadlineCardDeleteQuestion */
    {{u"Biztosan törlöd?", u"Delete this deadline?", u"Diese Frist löschen?", u"Usunąć ten termin?", nullptr}},
    /* deadlineBannerTitle */ {{u"HATÁRIDŐ ÉSZLELVE", u"HATÁRIDŐ ÉSZLELVE", nullptr, nullptr, nullptr}},
    /* deadlineBannerNameAndDate */ {{u"%1 — %2", u"%1 — %2", nullptr, nullptr, nullptr}},
    /* deadlineBannerSkip */ {{u"Kihagyom", u"Kihagyom", nullptr, nullptr, nullptr}},
    /* deadlineBannerAdd */ {{u"Hozzáadom", u"Add it", u"Hinzufügen", u"Dodaj", nullptr}},
    /* deadlineBannerMultiTitle */
    {{u"%1 HATÁRIDŐ ÉSZLELVE", u"%1 DEADLINES DETECTED", u"%1 FRISTEN ERKANNT", u"%1 TERMINÓW WYKRYTO", nullptr}},
    /* deadlineBannerMultiSubtitle */
    {{u"Az AI %1 határidőt azonosított a dokumentumban", u"AI identified %1 deadlines in the document",
      u"KI hat %1 Fristen im Dokument erkannt", u"AI zidentyfikowało %1 terminów w dokumencie", nullptr}},
    /* deadlineBannerAddAll */ {{u"Mindet hozzáadom", u"Add all", u"Alle hinzufügen", u"Dodaj wszystkie", nullptr}},
    /* deadlineBannerMultiSkip */ {{u"Kihagyom", u"Skip", u"Überspringen", u"Pomiń", nullptr}},
    // The dictaphone card's subtitle: no Russian of its own.
    /* dictaphoneCardSubtitle */
    {{u"Hangfelvétel → szöveges átírás", u"Voice recording → transcription", u"Sprachaufnahme → Transkription",
      u"Nagranie głosowe → transkrypcja", nullptr}},
    // Latin term finder (the not-found notice is a Hungarian key shown as it is in every language)
    /* latinInputHeading */ {{u"Jogi szöveg", u"Legal text", u"Rechtstext", u"Tekst prawny", nullptr}},
    /* latinInputPlaceholder */ {{u"Illeszd be a jogi paragrafust…", u"Paste legal paragraph…", u"Rechtsparagraphen einfügen…", u"Wklej paragraf prawny…", nullptr}},
    /* latinCharacterCount */ {{u"%1 kar.", u"%1 ch.", u"%1 Z.", u"%1 zn.", nullptr}},
    /* latinClear */ {{u"Törlés", u"Clear", u"Löschen", u"Usuń", nullptr}},
    /* latinAnalyze */ {{u"Latin kifejezések", u"Latin terms", u"Lat. Begriffe", u"Terminy łac.", nullptr}},
    /* latinAnalyzing */ {{u"Elemzés…", u"Analyzing…", u"Analysiere…", u"Analizowanie…", nullptr}},
    /* latinResultCount */ {{u"%1 kifejezés", u"%1 terms", u"%1 Begriffe", u"%1 terminów", nullptr}},
    /* latinNotFound */ {{u"Az AI javaslatai nem találhatók az adatbázisban", u"Az AI javaslatai nem találhatók az adatbázisban", u"Az AI javaslatai nem találhatók az adatbázisban", u"Az AI javaslatai nem találhatók az adatbázisban", nullptr}},
    /* dictaphoneShareFailedPrefix */ {{u"Megosztás hiba: ", u"Megosztás hiba: ", nullptr, nullptr, nullptr}},
    /* dictaphoneNoMicrophone */
    {{u"nem található mikrofon. Csatlakoztass egyet, majd frissítsd a listát.",
      u"no microphone found. Connect one, then refresh the list.",
      u"kein Mikrofon gefunden. Schließe eines an und aktualisiere dann die Liste.",
      u"nie znaleziono mikrofonu. Podłącz go, a następnie odśwież listę.",
      u"микрофон не найден. Подключите его и обновите список."}},
    /* dictaphoneNoSoundServer */
    {{u"a hangszerver (PulseAudio vagy PipeWire) nem fut. Indítsd el, majd frissítsd a listát.",
      u"the sound server (PulseAudio or PipeWire) is not running. Start it, then refresh the list.",
      u"der Soundserver (PulseAudio oder PipeWire) läuft nicht. Starte ihn und aktualisiere dann die Liste.",
      u"serwer dźwięku (PulseAudio lub PipeWire) nie działa. Uruchom go, a następnie odśwież listę.",
      u"звуковой сервер (PulseAudio или PipeWire) не запущен. Запустите его и обновите список."}},
    /* dictaphoneInputDoesNotOpen */
    {{u"a bemenet nem nyitható meg: %1", u"the input cannot be opened: %1", u"der Eingang lässt sich nicht öffnen: %1",
      u"nie można otworzyć wejścia: %1", u"не удаётся открыть вход: %1"}},
    /* dictaphoneInputNoFormat */
    {{u"a bemenet nem ad használható hangformátumot: %1", u"the input offers no usable sound format: %1",
      u"der Eingang bietet kein verwendbares Tonformat: %1", u"wejście nie oferuje użytecznego formatu dźwięku: %1",
      u"вход не даёт пригодного формата звука: %1"}},
    /* dictaphoneRecordingFileMissing */
    {{u"a felvétel fájlja nem található: %1", u"the recording's file is missing: %1",
      u"die Datei der Aufnahme fehlt: %1", u"brak pliku nagrania: %1", u"файл записи не найден: %1"}},
    /* dictaphoneInterruptedNotSaved */
    {{u"egy megszakadt felvétel nem volt menthető: %1", u"an interrupted recording could not be saved: %1",
      u"eine unterbrochene Aufnahme konnte nicht gesichert werden: %1",
      u"nie udało się zachować przerwanego nagrania: %1", u"не удалось сохранить прерванную запись: %1"}},
    /* dictaphoneNoAudioArrives */
    {{u"két másodperce nem érkezik hang a bemenetről (%1), ezért a felvétel leállt. Ha a hangszervert újraindították, frissítsd a listát, majd indítsd újra a felvételt.",
      u"no sound has arrived from the input (%1) for two seconds, so the recording was stopped. If the sound server was restarted, refresh the list, then record again.",
      u"seit zwei Sekunden kommt kein Ton vom Eingang (%1), daher wurde die Aufnahme beendet. Wurde der Soundserver neu gestartet, aktualisiere die Liste und nimm erneut auf.",
      u"od dwóch sekund z wejścia (%1) nie dociera dźwięk, więc nagrywanie zatrzymano. Jeśli serwer dźwięku uruchomiono ponownie, odśwież listę i nagraj jeszcze raz.",
      u"уже две секунды со входа (%1) не поступает звук, поэтому запись остановлена. Если звуковой сервер перезапускали, обновите список и начните запись снова."}},
    /* dictaphoneListNotSaved */
    {{u"a felvételek listája nem menthető (%1): %2", u"the list of recordings could not be saved (%1): %2",
      u"die Liste der Aufnahmen konnte nicht gespeichert werden (%1): %2",
      u"nie można zapisać listy nagrań (%1): %2", u"не удалось сохранить список записей (%1): %2"}},
    /* dictaphoneFileNotCreated */
    {{u"a hangfájl nem hozható létre: %1", u"the sound file could not be created: %1",
      u"die Audiodatei konnte nicht angelegt werden: %1", u"nie można utworzyć pliku dźwiękowego: %1",
      u"не удалось создать звуковой файл: %1"}},
    /* playbackFailureResource */
    {{u"a fájl nem nyitható meg vagy nem olvasható", u"the file cannot be opened or read",
      u"die Datei lässt sich nicht öffnen oder lesen", u"nie można otworzyć ani odczytać pliku",
      u"файл не удаётся открыть или прочитать"}},
    /* playbackFailureFormat */
    {{u"a fájl formátuma nem játszható le", u"the file's format cannot be played",
      u"das Format der Datei lässt sich nicht abspielen", u"nie można odtworzyć formatu pliku",
      u"формат файла не поддерживается для воспроизведения"}},
    /* playbackFailureNetwork */
    {{u"a hálózati forrás nem érhető el", u"the network source cannot be reached",
      u"die Netzwerkquelle ist nicht erreichbar", u"źródło sieciowe jest niedostępne", u"сетевой источник недоступен"}},
    /* playbackFailureAccessDenied */
    {{u"nincs jogosultság a fájl olvasásához", u"there is no permission to read the file",
      u"keine Berechtigung, die Datei zu lesen", u"brak uprawnień do odczytu pliku", u"нет прав на чтение файла"}},
    /* playbackFailureModuleMissing */
    {{u"a hanglejátszó modul nem tölthető be", u"the audio playback module could not be loaded",
      u"das Modul für die Tonwiedergabe konnte nicht geladen werden", u"nie można załadować modułu odtwarzania dźwięku",
      u"не удалось загрузить модуль воспроизведения звука"}},
    /* playbackFailureOther */
    {{u"a fájl nem játszható le", u"the file cannot be played", u"die Datei lässt sich nicht abspielen",
      u"nie można odtworzyć pliku", u"файл не удаётся воспроизвести"}},
}};

// Every key has an English text, so a row left out above would leave the last row empty.
static_assert(labelRows.back().texts[english] != nullptr, "one row per key of UIStrKeys.inc");

}  // namespace pvx::UIStr::detail

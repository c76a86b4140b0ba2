#include "legaldb/LegalDBUpdateTexts.h"

#include "localization/UIStr.h"

namespace pvx {

namespace {

using UIStr::pickText;

// For the texts without a Russian one: Russian takes the English text.
QString pickWithoutRussian(AppLanguage language, const char16_t *hu, const char16_t *en, const char16_t *de,
                           const char16_t *pl)
{
    return pickText(language, hu, en, de, pl, en);
}

}  // namespace

QString LegalDBUpdateTexts::activityTitle(AppLanguage language)
{
    return pickText(language, u"Jogi adatbázis", u"Legal database", u"Rechtsdatenbank", u"Baza prawna",
                    u"Правовая база");
}

QString LegalDBUpdateTexts::format(const QString &pattern, const QStringList &values)
{
    QString result;
    result.reserve(pattern.size() + 16);
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') && i + 1 < pattern.size()
            && (pattern.at(i + 1) == QLatin1Char('@') || pattern.at(i + 1) == QLatin1Char('d'))
            && next < values.size()) {
            result += values.at(next++);
            ++i;
            continue;
        }
        result += c;
    }
    return result;
}

QString LegalDBUpdateTexts::upToDateMark(AppLanguage language)
{
    return pickText(language, u"✓ naprakész", u"✓ up to date", u"✓ aktuell", u"✓ aktualna", u"✓ актуально");
}

QString LegalDBUpdateTexts::verifiedMark(AppLanguage language)
{
    return pickText(language, u"✓ ellenőrizve", u"✓ verified", u"✓ geprüft", u"✓ sprawdzona", u"✓ проверено");
}

QString LegalDBUpdateTexts::moreParagraphs(AppLanguage language, qint64 difference)
{
    return format(pickText(language, u"▲ +%d § elérhető", u"▲ +%d § available", u"▲ +%d § verfügbar",
                           u"▲ +%d § dostępne", u"▲ +%d § доступно"),
                  {QString::number(difference)});
}

QString LegalDBUpdateTexts::connectionFailure(AppLanguage language, const QString &description)
{
    return format(pickText(language, u"❌ Kapcsolódási hiba: %@", u"❌ Connection error: %@", u"❌ Verbindungsfehler: %@",
                           u"❌ Błąd połączenia: %@", u"❌ Ошибка подключения: %@"),
                  {description});
}

QString LegalDBUpdateTexts::downloadStatusFailure(AppLanguage language, int status)
{
    return format(pickText(language, u"Szerver hiba (HTTP %d)", u"Server error (HTTP %d)", u"Serverfehler (HTTP %d)",
                           u"Błąd serwera (HTTP %d)", u"Ошибка сервера (HTTP %d)"),
                  {QString::number(status)});
}

QString LegalDBUpdateTexts::serverFailure(AppLanguage language, int status)
{
    return QStringLiteral("❌ ") + downloadStatusFailure(language, status);
}

QString LegalDBUpdateTexts::statusUpToDate(AppLanguage language, const QString &version)
{
    return format(pickText(language, u"✅ Az adatbázis naprakész (v%@).", u"✅ Database is up to date (v%@).",
                           u"✅ Datenbank ist aktuell (v%@).", u"✅ Baza danych jest aktualna (v%@).",
                           u"✅ База данных актуальна (v%@)."),
                  {version});
}

QString LegalDBUpdateTexts::logUpToDate(AppLanguage language, const QString &version)
{
    return format(pickText(language, u"✅ Minden naprakész (v%@)", u"✅ Everything up to date (v%@)",
                           u"✅ Alles aktuell (v%@)", u"✅ Wszystko aktualne (v%@)", u"✅ Всё актуально (v%@)"),
                  {version});
}

QString LegalDBUpdateTexts::statusUpdateAvailable(AppLanguage language, const QString &version)
{
    return format(pickText(language, u"🆕 Frissítés elérhető: v%@", u"🆕 Update available: v%@",
                           u"🆕 Update verfügbar: v%@", u"🆕 Aktualizacja dostępna: v%@", u"🆕 Доступно обновление: v%@"),
                  {version});
}

QString LegalDBUpdateTexts::logUpdateAvailable(AppLanguage language, const QString &version)
{
    return format(pickText(language, u"✅ Új verzió elérhető: v%@", u"✅ New version available: v%@",
                           u"✅ Neue Version verfügbar: v%@", u"✅ Nowa wersja dostępna: v%@",
                           u"✅ Новая версия доступна: v%@"),
                  {version});
}

QString LegalDBUpdateTexts::databaseFileMissing()
{
    return QStringLiteral("⚠️ Adatbázisfájl hiányzik — újratöltés szükséges");
}

QString LegalDBUpdateTexts::separator()
{
    return QString(29, QChar(0x2500));
}

QString LegalDBUpdateTexts::progress(AppLanguage language, qint64 writtenMegabytes, qint64 totalMegabytes)
{
    return format(pickText(language, u"Letöltés: %d / %d MB", u"Downloading: %d / %d MB", u"Herunterladen: %d / %d MB",
                           u"Pobieranie: %d / %d MB", u"Загрузка: %d / %d MB"),
                  {QString::number(writtenMegabytes), QString::number(totalMegabytes)});
}

QString LegalDBUpdateTexts::failure(AppLanguage language, const QString &description)
{
    return format(pickText(language, u"Hiba: %@", u"Error: %@", u"Fehler: %@", u"Błąd: %@", u"Ошибка: %@"),
                  {description});
}

QString LegalDBUpdateTexts::unpacking(AppLanguage language)
{
    return pickWithoutRussian(language, u"Kitömörítés folyamatban…", u"Decompressing…", u"Dekomprimierung…",
                              u"Dekompresja…");
}

QString LegalDBUpdateTexts::unpackingFailed(AppLanguage language, const QString &description)
{
    return format(pickWithoutRussian(language, u"Kitömörítés sikertelen: %@", u"Decompression failed: %@",
                                     u"Dekomprimierung fehlgeschlagen: %@", u"Dekompresja nie powiodła się: %@"),
                  {description});
}

QString LegalDBUpdateTexts::installed(AppLanguage language, const QString &version)
{
    return format(pickText(language, u"Frissítés kész! ✓  (v%@)", u"Update complete! ✓  (v%@)",
                           u"Update abgeschlossen! ✓  (v%@)", u"Aktualizacja gotowa! ✓  (v%@)",
                           u"Обновление завершено! ✓  (v%@)"),
                  {version});
}

QString LegalDBUpdateTexts::notificationTitle(AppLanguage language)
{
    return pickWithoutRussian(language, u"Jogi adatbázis frissítve ✓", u"Legal database updated ✓",
                              u"Rechtsdatenbank aktualisiert ✓", u"Baza prawna zaktualizowana ✓");
}

QString LegalDBUpdateTexts::notificationBody(AppLanguage language, const QString &version)
{
    return format(pickWithoutRussian(language, u"v%@ sikeresen telepítve.", u"v%@ installed successfully.",
                                     u"v%@ erfolgreich installiert.", u"v%@ zainstalowano pomyślnie."),
                  {version});
}

}  // namespace pvx

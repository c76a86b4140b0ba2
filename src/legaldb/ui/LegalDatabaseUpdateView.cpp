#include "legaldb/ui/LegalDatabaseUpdateView.h"

#include "common/UserDefaults.h"
#include "legaldb/LegalDatabaseUpdater.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pvx {

namespace {

const QString uiLanguageKey = QStringLiteral("kw_uiLanguage");

QString installedText(AppLanguage language, const QString &version)
{
    if (version.isEmpty()) {
        switch (language.value()) {
        case AppLanguage::hu:
            return QStringLiteral("Nincs telepített adatbázis-verzió.");
        case AppLanguage::de:
            return QStringLiteral("Keine installierte Datenbankversion.");
        case AppLanguage::pl:
            return QStringLiteral("Brak zainstalowanej wersji bazy.");
        default:
            return QStringLiteral("No installed database version.");
        }
    }
    switch (language.value()) {
    case AppLanguage::hu:
        return QStringLiteral("Telepített verzió: ") + version;
    case AppLanguage::de:
        return QStringLiteral("Installierte Version: ") + version;
    case AppLanguage::pl:
        return QStringLiteral("Zainstalowana wersja: ") + version;
    default:
        return QStringLiteral("Installed version: ") + version;
    }
}

}  // namespace

LegalDatabaseUpdateView::LegalDatabaseUpdateView(QWidget *parent)
    : LegalDatabaseUpdateView(LegalDatabaseUpdater::shared(), parent)
{}

LegalDatabaseUpdateView::LegalDatabaseUpdateView(LegalDatabaseUpdater &updater, QWidget *parent)
    : QWidget(parent), m_updater(updater)
{
    setObjectName(QStringLiteral("legalDatabaseUpdateView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("legalDBVersionLabel"));
    m_version->setWordWrap(true);
    layout->addWidget(m_version);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("legalDBStatusLabel"));
    m_status->setWordWrap(true);
    m_status->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_status);

    connect(&m_updater, &LegalDatabaseUpdater::localVersionChanged, this, &LegalDatabaseUpdateView::refresh);
    connect(&m_updater, &LegalDatabaseUpdater::statusMessageChanged, this, &LegalDatabaseUpdateView::refresh);
    connect(&UserDefaults::shared(), &UserDefaults::changed, this, [this](const QString &key) {
        if (key == uiLanguageKey)
            refresh();
    });
    refresh();
}

AppLanguage LegalDatabaseUpdateView::language() const
{
    return AppLanguage::fromCode(UserDefaults::shared().string(uiLanguageKey, QStringLiteral("hu")))
        .value_or(AppLanguage::hu);
}

QString LegalDatabaseUpdateView::versionText() const
{
    return m_version->text();
}

QString LegalDatabaseUpdateView::statusText() const
{
    return m_status->text();
}

void LegalDatabaseUpdateView::refresh()
{
    m_version->setText(installedText(language(), m_updater.localVersion()));
    m_status->setText(m_updater.statusMessage());
    m_status->setVisible(!m_updater.statusMessage().isEmpty());
}

}  // namespace pvx

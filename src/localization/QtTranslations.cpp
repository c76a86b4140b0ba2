#include "localization/QtTranslations.h"

#include "localization/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcQtTranslations, "pvx.localization.qt")

namespace pvx {

QtTranslations::QtTranslations(InterfaceLanguage &language, QString folder, QObject *parent)
    : QObject(parent),
      m_folder(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder))
{
    apply(language.language());
    connect(&language, &InterfaceLanguage::languageChanged, this, &QtTranslations::apply);
}

QtTranslations::~QtTranslations()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QString QtTranslations::catalogueName(AppLanguage language)
{
    // The languages with texts of their own; every other one shows the English texts.
    const bool ownTexts = language == AppLanguage::hu || language == AppLanguage::de || language == AppLanguage::pl
        || language == AppLanguage::ru;
    return ownTexts ? QStringLiteral("qt_") + language.code() : QString();
}

void QtTranslations::apply(AppLanguage language)
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const QString name = catalogueName(language);
    if (name.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, m_folder)) {
        qCInfo(lcQtTranslations).noquote() << "no catalogue" << name << "in" << m_folder << "- Qt's texts stay English";
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
}

}  // namespace pvx

#include "moc_QtTranslations.cpp"

#include "localization/QtTranslations.h"

#include "common/InterfaceLocale.h"
#include "localization/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcQtTranslations, "pvx.localization.qt")

namespace pvx {

namespace {

// Qt's catalogue with one mend: Qt 6 asks for the file panel's type names ("Folder", "Drive") in a
// context its catalogues do not carry yet; they hold the same texts under the file dialog's and the
// file system model's contexts, so the panel would show "Folder" in every language.
class QtCatalogue : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override
    {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (!text.isEmpty() || qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return text;
        for (const char *older : {"QFileDialog", "QFileSystemModel"}) {
            text = QTranslator::translate(older, sourceText, nullptr, n);
            if (!text.isEmpty())
                return text;
        }
        return text;
    }
};

}  // namespace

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
    // What Qt formats by itself follows the language whose texts it shows: English where Qt's own
    // English is meant.
    setInterfaceLocale(name.isEmpty() ? QLocale(QLocale::English, QLocale::UnitedKingdom) : QLocale(language.code()));
    if (name.isEmpty())
        return;
    auto translator = std::make_unique<QtCatalogue>();
    if (!translator->load(name, m_folder)) {
        qCInfo(lcQtTranslations).noquote() << "no catalogue" << name << "in" << m_folder << "- Qt's texts stay English";
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
}

}  // namespace pvx

#include "moc_QtTranslations.cpp"

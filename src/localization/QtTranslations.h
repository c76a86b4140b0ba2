#pragma once

#include "localization/AppLanguage.h"

#include <QObject>
#include <QString>

#include <memory>

class QTranslator;

namespace pvx {

class InterfaceLanguage;

// Qt's own texts (the buttons of message boxes, file dialogs, the standard context menus) in the
// interface language: Qt's catalogue of that language (Debian's qt6-translations-l10n, "qt_<code>",
// which holds qtbase and qtmultimedia) is installed into the application while the language is
// chosen, and replaced when it changes. English, and every language whose texts here are the
// English ones, use Qt's built-in English. A missing catalogue leaves Qt's texts English. Main
// thread only; the application object must exist.
class QtTranslations : public QObject
{
    Q_OBJECT

public:
    // Catalogues are looked for in `folder`; empty: Qt's own translations folder.
    explicit QtTranslations(InterfaceLanguage &language, QString folder = {}, QObject *parent = nullptr);
    ~QtTranslations() override;

    // The catalogue's name for the language ("qt_hu"); empty where Qt's English is meant.
    static QString catalogueName(AppLanguage language);
    // Whether a catalogue of the current language is installed.
    bool isInstalled() const { return m_translator != nullptr; }

private:
    void apply(AppLanguage language);

    QString m_folder;
    std::unique_ptr<QTranslator> m_translator;
};

}  // namespace pvx

#include "common/UserDefaults.h"
#include "localization/InterfaceLanguage.h"
#include "localization/QtTranslations.h"
#include "support/TestMain.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_QtTranslations {

using namespace pvx;

// Qt's own texts follow the interface language through Qt's catalogues of Debian's
// qt6-translations-l10n.
class tst_QtTranslations : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static QString cancelText()
    {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text();
    }

private Q_SLOTS:
    void qtTextsFollowTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("lookIn");
        // The file panel's type column for a folder.
        QTest::addColumn<QString>("folder");
        QTest::newRow("Hungarian") << "hu" << true << QStringLiteral("Mégse") << QStringLiteral("Keresés itt:")
                                   << QStringLiteral("Mappa");
        QTest::newRow("English") << "en" << false << QStringLiteral("Cancel") << QStringLiteral("Look in:")
                                 << QStringLiteral("Folder");
        QTest::newRow("German") << "de" << true << QStringLiteral("Abbrechen") << QStringLiteral("Suchen in:")
                                << QStringLiteral("Verzeichnis");
        // The interface shows English texts in French, and so does Qt.
        QTest::newRow("French") << "fr" << false << QStringLiteral("Cancel") << QStringLiteral("Look in:")
                                << QStringLiteral("Folder");
    }

    void qtTextsFollowTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, installed);
        UserDefaults defaults(m_dir.filePath(QStringLiteral("defaults.conf")));
        InterfaceLanguage interfaceLanguage(defaults);
        interfaceLanguage.setLanguage(*AppLanguage::fromCode(language));
        {
            const QtTranslations translations(interfaceLanguage);
            QCOMPARE(translations.isInstalled(), installed);
            QTEST(cancelText(), "cancel");
            QTEST(QCoreApplication::translate("QFileDialog", "Look in:"), "lookIn");
            QTEST(QAbstractFileIconProvider().type(QFileInfo(m_dir.path())), "folder");
        }
        // Gone with the object.
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    }

    // A change of the interface language swaps the catalogue at once.
    void aChangeOfLanguageSwapsTheCatalogue()
    {
        UserDefaults defaults(m_dir.filePath(QStringLiteral("change.conf")));
        InterfaceLanguage interfaceLanguage(defaults);
        interfaceLanguage.setLanguage(AppLanguage::hu);
        const QtTranslations translations(interfaceLanguage);
        QCOMPARE(cancelText(), QStringLiteral("Mégse"));
        interfaceLanguage.setLanguage(AppLanguage::pl);
        QCOMPARE(cancelText(), QStringLiteral("Anuluj"));
        interfaceLanguage.setLanguage(AppLanguage::en);
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));
        QVERIFY(!translations.isInstalled());
    }

    // Without the catalogues Qt's texts stay English.
    void missingCataloguesLeaveEnglish()
    {
        UserDefaults defaults(m_dir.filePath(QStringLiteral("missing.conf")));
        InterfaceLanguage interfaceLanguage(defaults);
        interfaceLanguage.setLanguage(AppLanguage::hu);
        const QtTranslations translations(interfaceLanguage, m_dir.filePath(QStringLiteral("no-such-folder")));
        QVERIFY(!translations.isInstalled());
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    }
};

PVX_WIDGETS_TEST_MAIN(tst_QtTranslations)

} // namespace tst_QtTranslations

#include "tst_QtTranslations.moc"

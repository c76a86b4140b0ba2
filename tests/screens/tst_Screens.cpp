#include "ScreenCatalogue.h"

#include "common/Icons.h"
#include "common/ui/DarkPalette.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_Screens {

using pvx::AppLanguage;

class TestScreens : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_scratch;

    static bool isInteractive(const QWidget *widget)
    {
        if (qobject_cast<const QScrollBar *>(widget))
            return false;  // a scroll area's own bars
        return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
            || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractItemView *>(widget)
            || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QTextEdit *>(widget)
            || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSlider *>(widget);
    }

    // Qt's own file panel names its widgets as Qt builds it (its button box's buttons not at all);
    // the naming rule is for ours.
    static bool insideQtFilePanel(const QWidget *widget)
    {
        for (const QWidget *w = widget; w; w = w->parentWidget()) {
            if (qobject_cast<const QFileDialog *>(w))
                return true;
        }
        return false;
    }

    static QString path(const QWidget *widget)
    {
        QStringList parts;
        for (const QWidget *w = widget; w; w = w->parentWidget())
            parts.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                    : w->objectName());
        return parts.join(QLatin1Char('/'));
    }

private Q_SLOTS:
    void initTestCase()
    {
        pvx::DarkPalette::apply();
        pvx::Icons::installTheme();
        QVERIFY(!pvx::screenCatalogue().isEmpty());
    }

    void everyScreen_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<AppLanguage>("language");
        for (AppLanguage language : {AppLanguage(AppLanguage::hu), AppLanguage(AppLanguage::en)}) {
            for (int i = 0; i < pvx::screenCatalogue().size(); ++i) {
                const QString tag = pvx::screenCatalogue()[i].name + QLatin1Char('-') + language.code();
                QTest::newRow(qPrintable(tag)) << i << language;
            }
        }
    }

    // Every screen renders at its size, every interactive widget in it has a name, and no label on
    // it is cut: a one-line label is at least as wide as its text needs.
    void everyScreen()
    {
        QFETCH(int, index);
        QFETCH(AppLanguage, language);
        const pvx::Screen &screen = pvx::screenCatalogue()[index];
        pvx::ScreenContext context(language, m_scratch.path());
        pvx::ShownScreen shown = pvx::showScreen(screen, context);
        QVERIFY(shown.part);
        QVERIFY(shown.part->isVisible());
        const QPixmap picture = shown.part->grab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() > 100 && picture.height() > 30);

        QStringList unnamed;
        QStringList cut;
        const QList<QWidget *> widgets = shown.top->findChildren<QWidget *>();
        for (QWidget *widget : widgets) {
            if (!widget->isVisibleTo(shown.top.get()))
                continue;
            if (isInteractive(widget) && widget->objectName().isEmpty() && !insideQtFilePanel(widget))
                unnamed << path(widget);
            if (auto *label = qobject_cast<QLabel *>(widget)) {
                if (!label->wordWrap() && !label->text().isEmpty() && label->pixmap().isNull()
                    && label->minimumSizeHint().width() > label->width())
                    cut << path(widget) + QStringLiteral(": ") + label->text();
            }
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }
};

PVX_WIDGETS_TEST_MAIN(TestScreens)

} // namespace tst_Screens

#include "tst_Screens.moc"

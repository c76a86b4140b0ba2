/*
 * Opens real message boxes and Qt's file panel, then checks what the user would see and what a key
 * press does. message() returns the answer, so it blocks while its box is open; the box tests
 * therefore hand answerWithEnter() a callback that runs during that wait, copies out what it needs
 * and lets Enter close the box. They share deleteQuestion() as their request and vary its default
 * button and button texts. Interface locale and application style outlive a single test, so the
 * tests that change them also set them back.
 */
#include "common/InterfaceLocale.h"
#include "common/ui/WidgetDialogs.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTreeView>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>
#include <QtTest>

#include <functional>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_WidgetDialogs {

using pvx::Dialogs;
using pvx::WidgetDialogs;

namespace {

// Runs `look` on the message box once it is open, then presses Enter in it.
Dialogs::Button answerWithEnter(const Dialogs::MessageRequest &request, const std::function<void(QMessageBox &)> &look)
{
    // The timer has to be set before message() is called: that call does not return until the box
    // is answered, and the callback runs from the event loop it keeps going meanwhile.
    QTimer::singleShot(0, [look] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        look(*box);
        // The key goes to the box and not to one of its buttons, so QDialog's own handling of
        // Enter clicks the default button.
        QTest::keyClick(box, Qt::Key_Return);
    });
    WidgetDialogs dialogs;
    return dialogs.message(request);
}

// Leaves defaultButton unset; each test names the one it needs.
Dialogs::MessageRequest deleteQuestion()
{
    Dialogs::MessageRequest request;
    request.icon = Dialogs::Icon::warning;
    request.title = QString::fromUtf8("Biztosan törlöd?");
    request.text = request.title;
    // The tags look like markup on purpose: a label left to guess its format would show bold text
    // instead of the tags.
    request.informativeText = QStringLiteral("<b>Fellebbezés</b> beadása");
    request.buttons = {Dialogs::Button::yes, Dialogs::Button::cancel};
    request.buttonTexts = {{Dialogs::Button::yes, QString::fromUtf8("Törlés")},
                           {Dialogs::Button::cancel, QString::fromUtf8("Mégse")}};
    return request;
}

// A style whose dialog buttons carry the platform's symbols (a check mark on Yes), as desktop
// themes give them.
class ButtonSymbolsStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // Answers one hint itself and passes the rest to the wrapped style, which keeps its look
    // otherwise.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

class TestWidgetDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt's file panel writes a file's date in the interface language's locale, not the system's.
    void panelDatesFollowTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Hungarian") << QStringLiteral("hu");
        QTest::newRow("German") << QStringLiteral("de");
    }

    void panelDatesFollowTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("végzés.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QDateTime modified(QDate(2026, 3, 14), QTime(16, 5));
        // setFileTime() needs an open file, so the time is set before close().
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        file.close();

        const QLocale locale(language);
        pvx::setInterfaceLocale(locale);
        Dialogs::OpenRequest request;
        request.directory = folder.path();
        // The panel is never shown; its list is found by the object name Qt gives the view inside
        // its own, non-native dialog.
        const std::unique_ptr<QFileDialog> panel = WidgetDialogs::makeOpenPanel(request);
        auto *details = panel->findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(details);
        QAbstractItemModel *files = details->model();
        // QFileSystemModel reads the folder in the background, so the row for the one file turns
        // up after a while and must be waited for.
        QTRY_COMPARE(files->rowCount(details->rootIndex()), 1);
        // Column 3 is the modification date, after name, size and type.
        const QModelIndex date = files->index(0, 3, details->rootIndex());
        QCOMPARE(files->data(date).toString(), locale.toString(modified, QLocale::ShortFormat));
        pvx::setInterfaceLocale(QLocale::system());
    }

    // Enter presses the button the question names as its default: the safe one.
    void enterPressesTheNamedDefault_data()
    {
        QTest::addColumn<std::optional<Dialogs::Button>>("named");
        QTest::addColumn<Dialogs::Button>("answer");
        QTest::newRow("cancel named") << std::optional(Dialogs::Button::cancel) << Dialogs::Button::cancel;
        // Naming Yes shows that Enter follows the request and does not simply land on Cancel every
        // time.
        QTest::newRow("yes named") << std::optional(Dialogs::Button::yes) << Dialogs::Button::yes;
    }

    void enterPressesTheNamedDefault()
    {
        QFETCH(std::optional<Dialogs::Button>, named);
        QFETCH(Dialogs::Button, answer);
        Dialogs::MessageRequest request = deleteQuestion();
        request.defaultButton = named;
        QCOMPARE(answerWithEnter(request, [](QMessageBox &) {}), answer);
    }

    // The whole title fits beside the window manager's buttons, and the texts are shown as typed.
    void titleWholeAndTextsPlain()
    {
        Dialogs::MessageRequest request = deleteQuestion();
        request.defaultButton = Dialogs::Button::cancel;
        int width = 0;
        QString informative;
        Qt::TextFormat format = Qt::AutoText;
        answerWithEnter(request, [&](QMessageBox &box) {
            width = box.width();
            auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
            // A failed check leaves only this callback, so Enter is still pressed and the box
            // still closes.
            QVERIFY(label);
            informative = label->text();
            format = label->textFormat();
            QCOMPARE(box.defaultButton()->text(), QString::fromUtf8("Mégse"));
        });
        QFont bold = QApplication::font();
        bold.setBold(true);
        // If the title takes 180 pixels in bold, the box must be at least 300 wide.
        QVERIFY(width >= QFontMetrics(bold).horizontalAdvance(request.title) + 120);
        QCOMPARE(informative, request.informativeText);
        // text() returns the same string whether or not the tags are rendered, so the format has
        // to be compared as well.
        QCOMPARE(format, Qt::PlainText);
    }

    // Buttons that name their act carry no yes/no symbol; the others keep the platform's.
    void namedButtonsWithoutSymbols()
    {
        const QString previous = QApplication::style()->name();
        // The base style is created anew by name because setStyle() deletes the style it replaces;
        // the proxy owns its base, and the application owns the proxy.
        QApplication::setStyle(new ButtonSymbolsStyle(QStyleFactory::create(previous)));
        Dialogs::MessageRequest request = deleteQuestion();
        // Without a text of its own, Cancel becomes the button that should keep its symbol, beside
        // the named Yes.
        request.buttonTexts.remove(Dialogs::Button::cancel);
        request.defaultButton = Dialogs::Button::cancel;
        bool named = false;
        bool other = false;
        answerWithEnter(request, [&](QMessageBox &box) {
            named = box.button(QMessageBox::Yes)->icon().isNull();
            other = !box.button(QMessageBox::Cancel)->icon().isNull();
        });
        // The style goes back before the checks, since a failing QVERIFY returns at once.
        QApplication::setStyle(previous);
        QVERIFY(named);
        QVERIFY(other);
    }
};

PVX_WIDGETS_TEST_MAIN(TestWidgetDialogs)

} // namespace tst_WidgetDialogs

#include "tst_WidgetDialogs.moc"

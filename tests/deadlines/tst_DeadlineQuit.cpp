#include "DeadlineBook.h"

#include "deadlines/DeadlineForm.h"
#include "deadlines/DeadlineQuitCheck.h"
#include "deadlines/DeadlineTexts.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DeadlineQuit {

using namespace pvx;
using pvx::test::budapestTime;
using pvx::test::DeadlineBook;
using pvx::test::DeadlineBookOptions;
using pvx::test::ScriptedDialogs;

namespace {

const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));

// The settings file refuses every write, as on a full file system.
void breakWrites(UserDefaults &defaults)
{
    defaults.setWriter([](const QString &, const QByteArray &, QString *error) {
        if (error)
            *error = noSpace;
        return false;
    });
}

// Adds a deadline the way the add sheet does, waiting for its save; the new one.
std::optional<Deadline> addThroughForm(DeadlineBook &book, const QString &name, const QDateTime &due)
{
    const QList<Deadline> before = book.manager->deadlines();
    const auto form = DeadlineForm::adding(*book.manager, book.clock, due);
    form->setName(name);
    QSignalSpy finished(form.get(), &DeadlineForm::finished);
    form->save();
    if (!finished.wait())
        return std::nullopt;
    for (const Deadline &d : book.manager->deadlines()) {
        if (std::none_of(before.cbegin(), before.cend(), [&d](const Deadline &old) { return old.id == d.id; }))
            return d;
    }
    return std::nullopt;
}

// The pending reminders of a deadline as when and what they show.
QStringList remindersOf(const DeadlineBook &book, const QUuid &id)
{
    QStringList out;
    for (const NotificationScheduler::Request &request : book.scheduler->pending()) {
        if (request.userInfo.value(QStringLiteral("deadlineId")).toString() == uuidText(id))
            out << request.identifier + QLatin1Char(' ') + request.date.toString(Qt::ISODate) + QLatin1Char(' ')
                    + request.time.toString(Qt::ISODate) + QLatin1Char(' ') + request.body;
    }
    out.sort();
    return out;
}

QStringList names(const DeadlineList &list)
{
    QStringList out;
    for (const Deadline &d : list)
        out << d.name;
    return out;
}

}  // namespace

class TestDeadlineQuit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A deadline added while the settings file refuses writes (the red line and its retry show),
    // then a quit: once the fault is mended the quit writes it without asking; while it lasts the
    // user is asked, in the interface language, with staying as the default. Staying keeps the
    // deadline, its event and reminders for a later retry; quitting without it leaves neither the
    // deadline nor its event or reminders, and no later write brings it back.
    void pendingAddAtQuit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("mended");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("quits");
        QTest::addColumn<bool>("stored");
        const QString hu = QStringLiteral("hu");
        QTest::newRow("mended before the quit") << hu << true << int(Dialogs::Button::cancel) << true << true;
        QTest::newRow("still failing, stay") << hu << false << int(Dialogs::Button::cancel) << false << true;
        QTest::newRow("still failing, quit without saving")
            << hu << false << int(Dialogs::Button::yes) << true << false;
        QTest::newRow("still failing, quit without saving, English")
            << QStringLiteral("en") << false << int(Dialogs::Button::yes) << true << false;
    }

    void pendingAddAtQuit()
    {
        QFETCH(QString, language);
        QFETCH(bool, mended);
        QFETCH(int, answer);
        QFETCH(bool, quits);
        QFETCH(bool, stored);
        DeadlineBookOptions options;
        options.language = language;
        DeadlineBook book(options);
        Deadline earlier = DeadlineBook::sample(QStringLiteral("Korábbi"), budapestTime(2026, 8, 3, 9, 0));
        book.arm(earlier);
        book.store({earlier});
        QTRY_VERIFY(book.manager->notificationAuthorized());

        breakWrites(book.defaults);
        const std::optional<Deadline> added =
            addThroughForm(book, QStringLiteral("Fellebbezés"), budapestTime(2026, 7, 20, 14, 0));
        QVERIFY(added);
        QVERIFY(book.manager->hasUnsavedChanges());
        QCOMPARE(book.manager->saveError(), noSpace);
        QVERIFY(added->calendarEventId && book.calendar->event(*added->calendarEventId));
        QCOMPARE(added->notificationIds.size(), 6);
        QCOMPARE(book.pendingOf(added->id).size(), 6);
        const QStringList earlierReminders = remindersOf(book, earlier.id);

        if (mended)
            book.defaults.setWriter({});
        ScriptedDialogs dialogs;
        dialogs.messageAnswers.enqueue(Dialogs::Button(answer));
        QCOMPARE(deadlineBookAllowsQuit(*book.manager, AppLanguage::fromCodeOrHungarian(language)), quits);

        if (mended) {
            QVERIFY(dialogs.messageRequests.isEmpty());
        } else {
            QCOMPARE(dialogs.messageRequests.size(), 1);
            const Dialogs::MessageRequest &asked = dialogs.messageRequests.constFirst();
            const UnsavedBookQuestion question =
                unsavedBookQuestion(noSpace, AppLanguage::fromCodeOrHungarian(language));
            QCOMPARE(asked.title, question.title);
            QCOMPARE(asked.text, question.text);
            QVERIFY(asked.text.contains(noSpace));
            QVERIFY(asked.defaultButton == Dialogs::Button::cancel);
            QCOMPARE(asked.buttonTexts.value(Dialogs::Button::cancel), question.stay);
            QCOMPARE(asked.buttonTexts.value(Dialogs::Button::yes), question.quit);
            QCOMPARE(asked.title, language == QStringLiteral("hu") ? QStringLiteral("A határidők nincsenek elmentve")
                                                                 : QStringLiteral("The deadlines are not saved"));
        }

        if (!quits) {
            // Staying: nothing is given up, and the retry writes it once the fault is gone.
            QVERIFY(book.manager->hasUnsavedChanges());
            QCOMPARE(names(book.manager->deadlines()), QStringList({"Fellebbezés", "Korábbi"}));
            QVERIFY(book.calendar->event(*added->calendarEventId));
            QCOMPARE(book.pendingOf(added->id).size(), 6);
            book.defaults.setWriter({});
            QVERIFY(book.manager->saveDeadlines());
        }
        // Any later write of the settings file (the fault gone) writes what the book holds now.
        book.defaults.setWriter({});
        QVERIFY(book.defaults.setValue(QStringLiteral("cc_mac_deadlines"), true));

        const QStringList expected = stored ? QStringList({"Fellebbezés", "Korábbi"}) : QStringList{"Korábbi"};
        QCOMPARE(names(book.manager->deadlines()), expected);
        QCOMPARE(names(book.reloaded()), expected);
        QCOMPARE(bool(book.calendar->event(*added->calendarEventId)), stored);
        QCOMPARE(book.pendingOf(added->id).size(), stored ? 6 : 0);
        // The stored deadline keeps its event and reminders whatever the answer.
        QVERIFY(book.calendar->event(*earlier.calendarEventId));
        QCOMPARE(remindersOf(book, earlier.id), earlierReminders);
        QVERIFY(!book.manager->hasUnsavedChanges());
    }

    // Quitting without saving gives up every change since the file last took the book: an added
    // next occurrence, a postponement, a completion and a deletion. The book is as the file holds it,
    // the events made meanwhile are gone, and each stored open deadline has again the reminders of
    // its stored due moment that are still ahead.
    void quitWithoutSavingTakesBackEveryChange()
    {
        DeadlineBook book;
        QTRY_VERIFY(book.manager->notificationAuthorized());
        Deadline moved = DeadlineBook::sample(QStringLiteral("Halasztott"), budapestTime(2026, 7, 10, 9, 0));
        Deadline done = DeadlineBook::sample(QStringLiteral("Teljesített"), budapestTime(2026, 7, 11, 9, 0));
        Deadline gone = DeadlineBook::sample(QStringLiteral("Törölt"), budapestTime(2026, 7, 12, 9, 0));
        for (Deadline *d : {&moved, &done, &gone})
            book.arm(*d);
        book.store({moved, done, gone});
        const DeadlineList storedBook = book.manager->deadlines();
        QMap<QUuid, QStringList> reminders;
        for (const Deadline &d : storedBook)
            reminders.insert(d.id, remindersOf(book, d.id));
        const QStringList eventsBefore = book.calendar->identifiers();

        breakWrites(book.defaults);
        book.manager->postponeDeadline(moved, 3);
        // A monthly deadline: its completion adds the next occurrence with an event and reminders.
        book.manager->completeDeadline(done);
        QTRY_COMPARE(book.manager->deadlines().size(), 4);
        book.manager->deleteDeadline(gone);
        QVERIFY(book.manager->hasUnsavedChanges());
        QVERIFY(book.calendar->identifiers() != eventsBefore);

        ScriptedDialogs dialogs;
        dialogs.messageAnswers.enqueue(Dialogs::Button::yes);
        QVERIFY(deadlineBookAllowsQuit(*book.manager, AppLanguage::hu));

        QCOMPARE(book.manager->deadlines(), storedBook);
        book.defaults.setWriter({});
        QCOMPARE(book.reloaded(), storedBook);
        for (const Deadline &d : storedBook)
            QCOMPARE(remindersOf(book, d.id), reminders.value(d.id));
        // No event is left that the stored book does not name; the completed one's stays (a
        // completion keeps the event), those an unsaved postponement or deletion removed stay gone.
        const QStringList events = book.calendar->identifiers();
        for (const QString &event : events)
            QVERIFY2(eventsBefore.contains(event), qPrintable(event));
        QVERIFY(events.contains(*done.calendarEventId));
        qsizetype storedReminders = 0;
        for (const QStringList &list : std::as_const(reminders))
            storedReminders += list.size();
        QVERIFY(storedReminders >= 15);
        QCOMPARE(book.scheduler->pending().size(), storedReminders);
    }

    // Nothing unsaved: the quit neither writes nor asks.
    void cleanBookQuitsAtOnce()
    {
        DeadlineBook book;
        book.store({DeadlineBook::sample(QStringLiteral("Kész"), budapestTime(2026, 7, 1, 9, 0))});
        breakWrites(book.defaults);
        ScriptedDialogs dialogs;
        QVERIFY(deadlineBookAllowsQuit(*book.manager, AppLanguage::hu));
        QVERIFY(dialogs.messageRequests.isEmpty());
        QVERIFY(!book.manager->hasUnsavedChanges());
    }
};

PVX_GUI_TEST_MAIN(TestDeadlineQuit)

}  // namespace tst_DeadlineQuit

#include "tst_DeadlineQuit.moc"

#include "platform/NotificationScheduler.h"
#include "support/FixedClock.h"
#include "support/RecordingNotifications.h"
#include "support/StoreFaults.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_NotificationScheduler {

using namespace pvx;
using Request = NotificationScheduler::Request;

namespace {

// The zone of the tests' wall times. The June dates fall in summer time, two hours ahead of UTC.
const QTimeZone budapest("Europe/Budapest");

// Gives a wall time in Budapest. Callers convert it with toUTC() before setting the clock: 10 June
// 2026, 09:00 becomes 07:00 UTC.
QDateTime local(int y, int m, int d, int h, int min, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), budapest);
}

// Builds a request due on the full hour. Title and body are derived from the identifier, so a
// posted notification can be traced back to its request. Fields not set here keep the defaults of
// Request.
Request request(const QString &identifier, const QDate &date, int hour, const QString &deadlineId = QString())
{
    Request r;
    r.identifier = identifier;
    r.title = QStringLiteral("Title ") + identifier;
    r.body = QStringLiteral("Body ") + identifier;
    r.categoryIdentifier = QStringLiteral("DEADLINE_REMINDER");
    // Without a deadline the key is left out altogether instead of being stored empty. That makes
    // the request one of no deadline, which is never grouped with others when missed reminders are
    // sorted out.
    if (!deadlineId.isEmpty())
        r.userInfo.insert(QStringLiteral("deadlineId"), deadlineId);
    r.date = date;
    r.time = QTime(hour, 0);
    return r;
}

// Only the button titles vary, so a test can register the same category twice and see which titles
// are used. The category identifier has to be the one request() sets, or the reminders would find
// no buttons.
QList<NotificationScheduler::Category> categories(const QString &done, const QString &snooze)
{
    return {{QStringLiteral("DEADLINE_REMINDER"),
             {{QStringLiteral("DEADLINE_COMPLETE"), done}, {QStringLiteral("DEADLINE_SNOOZE_1"), snooze}}}};
}

// Owner, group and others bits of the file's mode.
int unixMode(const QString &path)
{
    // The mask drops the file type bits. A file that cannot be examined gives -1, which equals no
    // mode, so a comparison with 0600 fails when the file is missing.
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// A missing file and an empty one both give an empty array. Callers compare with content that is
// not empty, so a missing file still fails the test.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A pending file holding the request (its JSON text) followed by whatever `after` is.
QByteArray pendingFile(const QByteArray &entry, const QByteArray &after = {})
{
    return QByteArray("{\"version\":1,\"requests\":[") + entry + "]}" + after;
}

// The title goes in as raw bytes without JSON escaping, which lets a test plant a byte that is not
// valid UTF-8. The moment, 20 June at 08:00, is ten days after the clock set by init, so such an
// entry stays pending when it is loaded.
QByteArray entryText(const QString &identifier, const QByteArray &title = "t")
{
    return "{\"identifier\":\"" + identifier.toUtf8() + "\",\"title\":\"" + title
        + "\",\"body\":\"b\",\"sound\":true,\"category\":\"DEADLINE_REMINDER\",\"userInfo\":{\"deadlineId\":\"A\"},"
          "\"date\":\"2026-06-20\",\"time\":\"08:00:00\",\"deliverable\":true}";
}

// Keeps the order of posting and any repeats: a reminder shown twice appears twice.
QStringList postedIdentifiers(const test::RecordingNotifications &notifications)
{
    QStringList out;
    for (const Notifications::Notification &n : notifications.posted)
        out << n.identifier;
    return out;
}

}  // namespace

// Each test function, and each of its data rows, runs after a fresh init.
class TestNotificationScheduler : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Made anew by init. A scheduler reads the time through it, so it must outlive every scheduler
    // built on it.
    std::unique_ptr<test::FixedClock> m_clock;
    // One recorder serves the whole class and outlives each scheduler, so after a restart it still
    // holds what the earlier run posted, and its switches stay as they were last set.
    test::RecordingNotifications m_notifications;

    // Lies in the test's own folder, so copies the scheduler sets aside beside it can be found by
    // listing that folder.
    QString file() const { return m_dir->filePath(QStringLiteral("PendingNotifications.json")); }

    // The identifiers the file holds, as the next start reads them.
    QStringList storedIdentifiers() const
    {
        // Parses the file directly instead of asking the scheduler, which shows what really
        // reached the disk. A missing or unparsable file gives an empty list, the same as a file
        // with no requests.
        QFile stored(file());
        if (!stored.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        const QJsonArray requests =
            QJsonDocument::fromJson(stored.readAll()).object().value(QStringLiteral("requests")).toArray();
        for (const QJsonValue &entry : requests)
            out << entry.toObject().value(QStringLiteral("identifier")).toString();
        return out;
    }

    // A scheduler as the application makes it at start, with the start-up look at missed requests
    // already run.
    std::unique_ptr<NotificationScheduler> start()
    {
        // The constructor delivers nothing itself; the look at missed requests runs from the event
        // loop. Two rounds are run so that work set off by the first can finish too. Categories
        // set after this call come too late for reminders shown here.
        auto scheduler = std::make_unique<NotificationScheduler>(m_notifications, *m_clock, file());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return scheduler;
    }

private Q_SLOTS:
    // Runs before every test function and data row. Replacing the folder object also deletes the
    // previous folder with its files.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Every test begins at 08:00 in Budapest, which is 06:00 UTC. Instant and zone are given
        // separately so that a test can change the zone alone.
        m_clock = std::make_unique<test::FixedClock>(local(2026, 6, 10, 8, 0).toUTC(), budapest);
        // The recorder is shared between tests, so old postings are cleared, the service takes
        // requests and answers at once again, and answers still held from an earlier scheduler are
        // dropped.
        m_notifications.posted.clear();
        m_notifications.taking = true;
        m_notifications.holding = false;
        m_notifications.unanswered.clear();
    }

    // The expected path is built from the same system lookup, so the test holds wherever the
    // environment places its data folder. The generic location contains no application name, which
    // is why the folder is spelled out.
    void defaultFileIsInApplicationSupport()
    {
        QCOMPARE(NotificationScheduler::defaultFilePath(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                     + QStringLiteral("/Parlavox/PendingNotifications.json"));
    }

    // Walks one reminder due at 09:00 through 08:00, 08:59:30, 09:00 and 10:00. The buttons are
    // looked up at delivery and not stored with the request, so the titles registered last are the
    // ones shown.
    void shownAtItsMomentWithTheLatestButtons()
    {
        auto scheduler = start();
        QSignalSpy delivered(scheduler.get(), &NotificationScheduler::delivered);
        scheduler->setCategories(categories(QStringLiteral("✓ Teljesítve"), QStringLiteral("⏰ Halaszt 1 nappal")));
        Request r = request(QStringLiteral("A-0-9"), QDate(2026, 6, 10), 9, QStringLiteral("A"));
        // Turned off so that the check below proves the request's own choice reaches the service.
        r.defaultSound = false;
        scheduler->add(r);
        // An hour ahead: the timer still looks again within a minute.
        QCOMPARE(scheduler->nextCheckMs(), std::optional<qint64>(NotificationScheduler::maxWaitMs));

        // Thirty seconds remain, less than the longest wait, so the next check is exactly 30000 ms
        // away. The wait is the smaller of the time left and maxWaitMs.
        m_clock->set(local(2026, 6, 10, 8, 59, 30).toUTC());
        scheduler->deliverDue();
        QVERIFY(m_notifications.posted.isEmpty());
        QCOMPARE(scheduler->nextCheckMs(), std::optional<qint64>(30000));

        // Registered again in another language before the moment: the buttons are the new ones.
        scheduler->setCategories(categories(QStringLiteral("✓ Mark done"), QStringLiteral("⏰ Snooze 1 day")));
        // Exactly the moment, with no second past it: a request counts as due when the clock
        // equals its time.
        m_clock->set(local(2026, 6, 10, 9, 0).toUTC());
        scheduler->deliverDue();
        QCOMPARE(postedIdentifiers(m_notifications), QStringList{QStringLiteral("A-0-9")});
        const Notifications::Notification shown = m_notifications.posted.first();
        QCOMPARE(shown.title, QStringLiteral("Title A-0-9"));
        QCOMPARE(shown.body, QStringLiteral("Body A-0-9"));
        QCOMPARE(shown.defaultSound, false);
        QCOMPARE(shown.actions.size(), 2);
        QCOMPARE(shown.actions.at(0).identifier, QStringLiteral("DEADLINE_COMPLETE"));
        QCOMPARE(shown.actions.at(0).title, QStringLiteral("✓ Mark done"));
        QCOMPARE(shown.actions.at(1).title, QStringLiteral("⏰ Snooze 1 day"));
        QCOMPARE(delivered.count(), 1);
        QVERIFY(scheduler->pending().isEmpty());
        // An empty value means there is nothing to wait for, unlike zero, which would mean to look
        // at once.
        QVERIFY(!scheduler->nextCheckMs());

        // Shown once only.
        m_clock->advance(3600);
        scheduler->deliverDue();
        QCOMPARE(m_notifications.posted.size(), 1);
    }

    // The moment is a local wall time: it follows the zone the system has when it comes.
    void wallTimeFollowsTheZone()
    {
        auto scheduler = start();
        scheduler->add(request(QStringLiteral("A-0-9"), QDate(2026, 6, 10), 9));
        // This is 07:30 UTC. In Budapest the reminder would be half an hour overdue, but the zone
        // change below makes it 08:30, so it must not be shown yet.
        m_clock->set(local(2026, 6, 10, 9, 30).toUTC());
        m_clock->setTimeZone(QTimeZone("Europe/London"));  // 08:30 there
        scheduler->deliverDue();
        QVERIFY(m_notifications.posted.isEmpty());
        QCOMPARE(scheduler->nextCheckMs(), std::optional<qint64>(NotificationScheduler::maxWaitMs));
        // Now 08:00 UTC, which is 09:00 in London: the wall time of the request has come in the
        // new zone.
        m_clock->advance(30 * 60);
        scheduler->deliverDue();
        QCOMPARE(postedIdentifiers(m_notifications), QStringList{QStringLiteral("A-0-9")});
    }

    // A request whose moment is already over when it is added is kept but marked as not
    // deliverable. The mark has to survive in the file, or the next start would take the request
    // for a missed one and show it.
    void passedWhenAddedStaysPendingUnshown()
    {
        auto scheduler = start();
        // Due at 07:00 while the clock stands at 08:00 on the same day.
        scheduler->add(request(QStringLiteral("A-1-9"), QDate(2026, 6, 10), 7, QStringLiteral("A")));
        QCOMPARE(scheduler->pendingIdentifiers(), QStringList{QStringLiteral("A-1-9")});
        QVERIFY(!scheduler->pending().first().deliverable);
        QVERIFY(!scheduler->nextCheckMs());
        scheduler->deliverDue();
        scheduler.reset();
        // A day later and after a restart it is still neither shown nor dropped; only remove takes
        // it out.
        m_clock->advance(24 * 3600);
        scheduler = start();
        QVERIFY(m_notifications.posted.isEmpty());
        QCOMPARE(scheduler->pendingIdentifiers(), QStringList{QStringLiteral("A-1-9")});
        // An identifier that is not pending is passed over and does not stop the others from being
        // removed.
        scheduler->remove({QStringLiteral("A-1-9"), QStringLiteral("unknown")});
        QVERIFY(scheduler->pending().isEmpty());
    }

    // The replacement takes the place of the old request in the list. A-0-8 stays first although
    // its new date, 12 June, is later than that of A-0-18 on 11 June, so the list is not sorted by
    // moment.
    void sameIdentifierReplaces()
    {
        auto scheduler = start();
        scheduler->add(request(QStringLiteral("A-0-8"), QDate(2026, 6, 11), 8, QStringLiteral("A")));
        scheduler->add(request(QStringLiteral("A-0-18"), QDate(2026, 6, 11), 18, QStringLiteral("A")));
        Request again = request(QStringLiteral("A-0-8"), QDate(2026, 6, 12), 8, QStringLiteral("A"));
        again.title = QStringLiteral("second");
        scheduler->add(again);
        QCOMPARE(scheduler->pendingIdentifiers(), (QStringList{QStringLiteral("A-0-8"), QStringLiteral("A-0-18")}));
        QCOMPARE(scheduler->pending().first().title, QStringLiteral("second"));
        QCOMPARE(scheduler->pending().first().date, QDate(2026, 6, 12));
    }

    // Compares whole requests before and after, so a field that is not written to the file or not
    // read back shows up here. The list includes a request already past when added, whose mark
    // must be kept too.
    void keptAcrossARestart()
    {
        auto scheduler = start();
        Request withEverything = request(QStringLiteral("A-30-9"), QDate(2026, 7, 1), 9, QStringLiteral("A"));
        // Quotes and a line break need escaping in JSON, the dash and accents need UTF-8, and the
        // percent signs would suffer if the text ever passed through a formatting call.
        withEverything.body = QStringLiteral("30 nap múlva — 100% \"Kft\" %@\n2. sor");
        // No file exists at this path. Loading keeps the path as it is; whether the picture is
        // there matters only at delivery.
        withEverything.attachment =
            NotificationScheduler::Attachment{QStringLiteral("monkey_chill"), m_dir->filePath(QStringLiteral("a.png"))};
        scheduler->add(withEverything);
        scheduler->add(request(QStringLiteral("B-0-18"), QDate(2026, 6, 20), 18, QStringLiteral("B")));
        scheduler->add(request(QStringLiteral("past"), QDate(2026, 6, 1), 9));
        const QList<Request> before = scheduler->pending();
        scheduler.reset();

        // Reminder texts are private, so only the owner may read or write the file.
        QCOMPARE(unixMode(file()), 0600);
        scheduler = start();
        QCOMPARE(scheduler->pending(), before);
        QVERIFY(m_notifications.posted.isEmpty());
        QCOMPARE(scheduler->nextCheckMs(), std::optional<qint64>(NotificationScheduler::maxWaitMs));
    }

    // While the program was closed several reminders of one deadline fell due: only the latest is
    // shown, the older ones are dropped; other deadlines and reminders of no deadline each get theirs.
    void latestMissedPerDeadlineAtStart()
    {
        // Deadline A has missed reminders on 11, 13 and 15 June and is given them out of order:
        // the latest, A-1-9, is neither first nor last added, so choosing by position would fail.
        // The two plain requests carry no deadline and must not be treated as one group.
        auto scheduler = start();
        scheduler->add(request(QStringLiteral("A-7-9"), QDate(2026, 6, 11), 9, QStringLiteral("A")));
        scheduler->add(request(QStringLiteral("A-1-9"), QDate(2026, 6, 15), 9, QStringLiteral("A")));
        scheduler->add(request(QStringLiteral("A-3-9"), QDate(2026, 6, 13), 9, QStringLiteral("A")));
        scheduler->add(request(QStringLiteral("B-1-9"), QDate(2026, 6, 12), 9, QStringLiteral("B")));
        scheduler->add(request(QStringLiteral("B-0-8"), QDate(2026, 6, 20), 8, QStringLiteral("B")));
        scheduler->add(request(QStringLiteral("plain-1"), QDate(2026, 6, 12), 9));
        scheduler->add(request(QStringLiteral("plain-2"), QDate(2026, 6, 13), 9));
        scheduler.reset();

        // Noon on 16 June: everything is overdue except B-0-8, due on 20 June.
        m_clock->set(local(2026, 6, 16, 12, 0).toUTC());
        // Built directly and not through start(), which would run the event loop and show the
        // reminders before the categories are set.
        scheduler = std::make_unique<NotificationScheduler>(m_notifications, *m_clock, file());
        // Nothing inside the constructor: the categories given right after it name the buttons.
        QVERIFY(m_notifications.posted.isEmpty());
        scheduler->setCategories(categories(QStringLiteral("✓ Erledigt"), QStringLiteral("⏰ 1 Tag verschieben")));
        // Runs the event loop until the four reminders are posted, or fails after a time limit.
        QTRY_COMPARE(m_notifications.posted.size(), 4);
        // They come in order of their moments: B-1-9 and plain-1 on 12 June, plain-2 on the 13th,
        // A-1-9 on the 15th. The two of equal moment keep the order in which they were added.
        QCOMPARE(postedIdentifiers(m_notifications),
                 (QStringList{QStringLiteral("B-1-9"), QStringLiteral("plain-1"), QStringLiteral("plain-2"),
                              QStringLiteral("A-1-9")}));
        QCOMPARE(m_notifications.posted.first().actions.first().title, QStringLiteral("✓ Erledigt"));
        QCOMPARE(scheduler->pendingIdentifiers(), QStringList{QStringLiteral("B-0-8")});

        // What was dropped does not come back at the next start.
        scheduler.reset();
        // Emptied so that anything the second start posts would stand out.
        m_notifications.posted.clear();
        scheduler = start();
        QVERIFY(m_notifications.posted.isEmpty());
        QCOMPARE(scheduler->pendingIdentifiers(), QStringList{QStringLiteral("B-0-8")});
    }

    // Each row gives the raw bytes of a damaged file and the identifiers that must still be read
    // from it.
    void unreadableFileIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("kept");
        // A complete entry due on 20 June, after the clock's date, so whatever is kept stays
        // pending and is not shown during the test.
        const QByteArray good = R"({"identifier":"A-0-8","title":"t","body":"b","sound":true,)"
                                R"("category":"DEADLINE_REMINDER","userInfo":{"deadlineId":"A"},)"
                                R"("date":"2026-06-20","time":"08:00:00","deliverable":true})";
        // The length is given because the text begins with a zero byte; without it the array would
        // end there and be empty.
        QTest::newRow("not JSON") << QByteArray("\x00\x01{{{", 5) << QStringList();
        QTest::newRow("array, not the file's object") << QByteArray("[") + good + "]" << QStringList();
        QTest::newRow("no list of requests") << QByteArray(R"({"version":1,"requests":7})") << QStringList();
        // Entries are judged one by one: the one with an impossible date and the bare number are
        // left out and the good one is kept. The file still counts as damaged and is set aside
        // whole.
        QTest::newRow("one bad entry among good")
            << QByteArray(R"({"version":1,"requests":[)") + good + R"(,{"identifier":"B-0-8","date":"yesterday"},42]})"
            << QStringList{QStringLiteral("A-0-8")};
        // The document is whole; what follows it is not ours and costs nothing of it.
        QTest::newRow("stray bytes after the document")
            << pendingFile(good, QByteArray("\n\x00\x00\xff]}garbage", 13)) << QStringList{QStringLiteral("A-0-8")};
        // Only the first document is read. B-0-8 from the second does not become pending, but its
        // bytes survive in the copy set aside.
        QTest::newRow("a second document after the first")
            << pendingFile(good, pendingFile(entryText(QStringLiteral("B-0-8"))))
            << QStringList{QStringLiteral("A-0-8")};
        // The byte E9 opens a longer UTF-8 sequence that the following letter does not continue.
        // One spoiled title must not cost the whole reminder.
        QTest::newRow("a byte that is no UTF-8 in a title")
            << pendingFile(entryText(QStringLiteral("A-0-8"), "Fellebbez\xe9s"))
            << QStringList{QStringLiteral("A-0-8")};
    }

    // Writes the damaged bytes before any scheduler exists, then checks three things: the readable
    // requests are pending, the original is kept byte for byte, and the main file has been
    // replaced by a good one.
    void unreadableFileIsSetAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, kept);
        QFile stored(file());
        QVERIFY(stored.open(QIODevice::WriteOnly));
        stored.write(content);
        stored.close();

        auto scheduler = start();
        QCOMPARE(scheduler->pendingIdentifiers(), kept);
        // The first damage in a folder goes to unreadablePath(); setAsidePath() tells where this
        // run's copy went.
        QCOMPARE(scheduler->setAsidePath(), scheduler->unreadablePath());
        QFile setAside(scheduler->unreadablePath());
        QVERIFY(setAside.open(QIODevice::ReadOnly));
        QCOMPARE(setAside.readAll(), content);
        // The copy holds the same private texts, so it must be 0600 even though the test wrote the
        // original without setting a mode.
        QCOMPARE(unixMode(setAside.fileName()), 0600);
        // What was read is written back at once: the next start reads it clean.
        QCOMPARE(storedIdentifiers(), kept);

        // The program goes on with what it could read, and the next change writes a sound file.
        scheduler->add(request(QStringLiteral("C-0-8"), QDate(2026, 6, 21), 8, QStringLiteral("C")));
        scheduler.reset();
        scheduler = start();
        QCOMPARE(scheduler->pendingIdentifiers(), kept + QStringList{QStringLiteral("C-0-8")});
    }

    // Damage after damage: each original is kept under a name of its own, none replaces an earlier
    // one; the same damage seen again is not kept twice.
    void everyDamagedOriginalIsKept()
    {
        // The first and third hold a readable document with stray bytes behind it, the second
        // nothing readable. The second needs its length given, as it starts with a zero byte.
        const QList<QByteArray> damages{
            pendingFile(entryText(QStringLiteral("A-0-8")), "stray"),
            QByteArray("\x00not JSON", 9),
            pendingFile(entryText(QStringLiteral("C-0-8")), "}}"),
        };
        // The first copy has no number; counting starts at 2 for the next different damage.
        const QStringList names{QStringLiteral(".unreadable"), QStringLiteral(".unreadable-2"),
                                QStringLiteral(".unreadable-3")};
        for (qsizetype i = 0; i < damages.size(); ++i) {
            QFile stored(file());
            QVERIFY(stored.open(QIODevice::WriteOnly | QIODevice::Truncate));
            stored.write(damages.at(i));
            stored.close();
            // Lives for one pass only, so this scheduler is gone before the next damage is written
            // over the file it repaired.
            auto scheduler = start();
            QCOMPARE(scheduler->setAsidePath(), file() + names.at(i));
            // Looks at all copies made so far in each pass, so a later one that overwrote an
            // earlier one would be noticed.
            for (qsizetype kept = 0; kept <= i; ++kept)
                QCOMPARE(bytesOf(file() + names.at(kept)), damages.at(kept));
        }
        // The second damage once more (its repair was lost, say): it is the copy already kept.
        QFile stored(file());
        QVERIFY(stored.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stored.write(damages.at(1));
        stored.close();
        auto scheduler = start();
        // The content equals an existing copy, so the path reported is that of the copy with
        // number 2, and no fourth is made.
        QCOMPARE(scheduler->setAsidePath(), file() + names.at(1));
        QVERIFY(!QFile::exists(file() + QStringLiteral(".unreadable-4")));
        // The three copies alone make up this count. The second damage yields no request, and with
        // nothing pending no main file remains.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 3);
    }

    // A file that cannot be read cannot be copied either: it stays where it is, as it is, and no
    // save of this run replaces it, so what it holds is there again once it can be read.
    void unreadableFileThatCannotBeCopiedIsLeftInPlace_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("no read permission") << QStringLiteral("mode");
        QTest::newRow("another user's file") << QStringLiteral("owner");
        QTest::newRow("a folder in its place") << QStringLiteral("folder");
    }

    // Sets up the fault, runs a scheduler as an ordinary user, then checks from outside that the
    // folder holds exactly what it held before. The superuser ignores permission bits, so without
    // the change of user the file would be readable after all.
    void unreadableFileThatCannotBeCopiedIsLeftInPlace()
    {
        QFETCH(QString, fault);
        const bool root = ::geteuid() == 0;
        if (fault == QLatin1String("owner") && !root)
            QSKIP("Only the superuser can give a file to another user");
        const QByteArray content = pendingFile(entryText(QStringLiteral("A-0-8")));
        // chown and chmod take the file name as bytes in the system's encoding, not as a QString.
        const QByteArray encodedFile = QFile::encodeName(file());
        // A folder cannot be opened as a file, whoever asks. The file put inside shows later
        // whether the folder was left untouched.
        if (fault == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(file()));
            QFile inside(file() + QStringLiteral("/inside"));
            QVERIFY(inside.open(QIODevice::WriteOnly));
            inside.write(content);
        } else {
            QFile stored(file());
            QVERIFY(stored.open(QIODevice::WriteOnly));
            stored.write(content);
        }
        QString runAs = m_dir->path();
        if (fault == QLatin1String("owner")) {
            // The folder is the user's, the file the superuser's and private to it.
            test::OrdinaryUser::giveAway(m_dir->path());
            // Comes after giveAway, so that the file ends up belonging to user 0 whatever was done
            // to the folder's content.
            QCOMPARE(::chown(encodedFile.constData(), 0, 0), 0);
            QCOMPARE(::chmod(encodedFile.constData(), 0600), 0);
            // A path that does not exist, so that the file just given to the superuser is not
            // handed over to the ordinary user again.
            runAs = m_dir->filePath(QStringLiteral("nothing-to-give"));
        }
        // Compared only after the block, when the mode has been restored: a failed comparison
        // leaves the function at once and would skip that step.
        QStringList pendingInRun;
        {
            test::OrdinaryUser user(runAs);
            if (fault == QLatin1String("mode"))
                QCOMPARE(::chmod(encodedFile.constData(), 0000), 0);
            auto scheduler = start();
            QVERIFY(scheduler->pending().isEmpty());
            // An empty path means that no copy was made, which is how the program can tell this
            // case from a file set aside.
            QVERIFY(scheduler->setAsidePath().isEmpty());
            // A change of this run stays in memory and is not saved over the file.
            scheduler->add(request(QStringLiteral("B-0-8"), QDate(2026, 6, 21), 8, QStringLiteral("B")));
            pendingInRun = scheduler->pendingIdentifiers();
            // Destroyed while the fault still holds, so that even a save at the very end would
            // meet it.
            scheduler.reset();
            if (fault == QLatin1String("mode"))
                QCOMPARE(::chmod(encodedFile.constData(), 0600), 0);
        }
        QCOMPARE(pendingInRun, QStringList{QStringLiteral("B-0-8")});
        // Lists folders as well as files: neither a copy nor a leftover temporary file may lie
        // beside the original.
        const QStringList entries = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QCOMPARE(entries, QStringList{QStringLiteral("PendingNotifications.json")});
        if (fault == QLatin1String("folder")) {
            QVERIFY(QFileInfo(file()).isDir());
            QCOMPARE(bytesOf(file() + QStringLiteral("/inside")), content);
            return;
        }
        QCOMPARE(bytesOf(file()), content);
        // The user owns the folder and could therefore replace a file in it that they may not
        // read. The unchanged owner shows that no new file was put in its place.
        if (root && fault == QLatin1String("owner"))
            QCOMPARE(QFileInfo(file()).ownerId(), 0u);

        // Readable again: nothing of it was lost.
        auto scheduler = start();
        // B-0-8 from the earlier run is absent, since that run never saved it.
        QCOMPARE(scheduler->pendingIdentifiers(), QStringList{QStringLiteral("A-0-8")});
        QVERIFY(scheduler->setAsidePath().isEmpty());
    }

    // The picture lives in the work folder, which a reboot clears: it is drawn again when needed.
    void missingPictureIsRestoredAtDelivery()
    {
        // Three reminders fall due together: one with its picture in place, one whose picture can
        // be drawn again, and one whose picture cannot.
        auto scheduler = start();
        const QString existing = m_dir->filePath(QStringLiteral("here.png"));
        // An empty file is enough: only its existence decides whether the picture has to be
        // restored.
        QFile(existing).open(QIODevice::WriteOnly);
        Request kept = request(QStringLiteral("A-0-8"), QDate(2026, 6, 10), 9, QStringLiteral("A"));
        kept.attachment = NotificationScheduler::Attachment{QStringLiteral("monkey_fire"), existing};
        Request gone = request(QStringLiteral("B-0-8"), QDate(2026, 6, 10), 9, QStringLiteral("B"));
        gone.attachment = NotificationScheduler::Attachment{QStringLiteral("monkey_fire"),
                                                            m_dir->filePath(QStringLiteral("gone.png"))};
        Request unrestorable = request(QStringLiteral("C-0-8"), QDate(2026, 6, 10), 9, QStringLiteral("C"));
        unrestorable.attachment =
            NotificationScheduler::Attachment{QStringLiteral("monkey_chill"), m_dir->filePath(QStringLiteral("x.png"))};
        scheduler->add(kept);
        scheduler->add(gone);
        scheduler->add(unrestorable);

        const QString redrawn = m_dir->filePath(QStringLiteral("redrawn.png"));
        QList<NotificationScheduler::Attachment> asked;
        // Asked at delivery, and only for a picture that is missing. It returns the path to use,
        // which may differ from the stored one, or an empty string if it cannot help.
        scheduler->setAttachmentRestorer([&](const NotificationScheduler::Attachment &attachment) {
            asked << attachment;
            if (attachment.identifier != QLatin1String("monkey_fire"))
                return QString();
            QFile(redrawn).open(QIODevice::WriteOnly);
            return redrawn;
        });
        m_clock->set(local(2026, 6, 10, 9, 0).toUTC());
        scheduler->deliverDue();
        QCOMPARE(m_notifications.posted.size(), 3);
        QCOMPARE(m_notifications.posted.at(0).imagePath, existing);
        QCOMPARE(m_notifications.posted.at(1).imagePath, redrawn);
        // A picture that cannot be restored does not hold the reminder back; it is shown without
        // one.
        QCOMPARE(m_notifications.posted.at(2).imagePath, QString());
        // The reminder whose picture existed caused no question.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.first(), *gone.attachment);
    }

    // A service that is gone or does not answer: nothing is lost, the request is tried again a minute
    // later (not at once, over and over), and a newer request of the same identifier wins.
    void refusedDeliveryStaysPending()
    {
        auto scheduler = start();
        QSignalSpy delivered(scheduler.get(), &NotificationScheduler::delivered);
        scheduler->add(request(QStringLiteral("A-0-9"), QDate(2026, 6, 10), 9, QStringLiteral("A")));
        scheduler->add(request(QStringLiteral("A-0-18"), QDate(2026, 6, 10), 18, QStringLiteral("A")));
        m_notifications.taking = false;
        m_clock->set(local(2026, 6, 10, 9, 0).toUTC());
        scheduler->deliverDue();
        QVERIFY(m_notifications.posted.isEmpty());
        QCOMPARE(delivered.count(), 0);
        QCOMPARE(scheduler->pendingIdentifiers(), (QStringList{QStringLiteral("A-0-9"), QStringLiteral("A-0-18")}));
        // The refused request is already due, so a plain reckoning would give no wait at all and
        // the timer would spin. It is held off for maxWaitMs instead.
        QCOMPARE(scheduler->nextCheckMs(), std::optional<qint64>(NotificationScheduler::maxWaitMs));

        // Kept across a restart as well.
        scheduler.reset();
        m_notifications.taking = true;
        // One minute past nine: the new run finds A-0-9 as a missed request and shows it, while
        // A-0-18 is still hours ahead.
        m_clock->advance(60);
        scheduler = start();
        QCOMPARE(postedIdentifiers(m_notifications), QStringList{QStringLiteral("A-0-9")});
        QCOMPARE(scheduler->pendingIdentifiers(), QStringList{QStringLiteral("A-0-18")});

        m_notifications.taking = false;
        m_clock->set(local(2026, 6, 10, 18, 0).toUTC());
        scheduler->deliverDue();
        // Added after a refusal and before the retry. The retry at 18:01 must find the new date,
        // 11 June, and leave it alone, so the number of postings stays at one.
        Request newer = request(QStringLiteral("A-0-18"), QDate(2026, 6, 11), 18, QStringLiteral("A"));
        scheduler->add(newer);
        m_notifications.taking = true;
        m_clock->advance(60);
        scheduler->deliverDue();
        QCOMPARE(m_notifications.posted.size(), 1);
        QCOMPARE(scheduler->pending().size(), 1);
        QCOMPARE(scheduler->pending().first().date, QDate(2026, 6, 11));
    }

    // The service takes its time to answer (seconds, or never): the request stays pending, in the
    // file as well, and the timer does not show it again meanwhile. Once taken it is gone for good.
    void unansweredRequestStaysPendingUntilTaken()
    {
        auto scheduler = start();
        QSignalSpy delivered(scheduler.get(), &NotificationScheduler::delivered);
        scheduler->add(request(QStringLiteral("A-0-9"), QDate(2026, 6, 10), 9, QStringLiteral("A")));
        scheduler->add(request(QStringLiteral("B-0-18"), QDate(2026, 6, 10), 18, QStringLiteral("B")));
        // The recorder now notes what is posted but keeps the answer back until the test gives it.
        m_notifications.holding = true;
        m_clock->set(local(2026, 6, 10, 9, 0).toUTC());
        scheduler->deliverDue();
        QCOMPARE(postedIdentifiers(m_notifications), QStringList{QStringLiteral("A-0-9")});
        QCOMPARE(delivered.count(), 0);
        QCOMPARE(scheduler->pendingIdentifiers(), (QStringList{QStringLiteral("A-0-9"), QStringLiteral("B-0-18")}));
        QCOMPARE(storedIdentifiers(), (QStringList{QStringLiteral("A-0-9"), QStringLiteral("B-0-18")}));
        // The timer waits for the next request, not at once for the one under way.
        QCOMPARE(scheduler->nextCheckMs(), std::optional<qint64>(NotificationScheduler::maxWaitMs));

        // A minute is the pause after a refusal, yet nothing is posted again: a request still
        // awaiting its answer is not counted as refused.
        m_clock->advance(60);
        scheduler->deliverDue();
        QCOMPARE(m_notifications.posted.size(), 1);

        // Only the positive answer removes the request, from memory and from the file, and sends
        // the delivered signal.
        m_notifications.answer(true);
        QCOMPARE(delivered.count(), 1);
        QCOMPARE(scheduler->pendingIdentifiers(), QStringList{QStringLiteral("B-0-18")});
        QCOMPARE(storedIdentifiers(), QStringList{QStringLiteral("B-0-18")});

        // Taken by the service: neither this run nor the next one shows it again.
        m_notifications.holding = false;
        m_clock->advance(60);
        scheduler->deliverDue();
        scheduler.reset();
        scheduler = start();
        QCOMPARE(m_notifications.posted.size(), 1);
        QCOMPARE(scheduler->pendingIdentifiers(), QStringList{QStringLiteral("B-0-18")});
    }

    // The program quits (or crashes) while the service has not answered: the next start shows the
    // reminder.
    void quitBeforeTheAnswerShowsItAtTheNextStart()
    {
        auto scheduler = start();
        scheduler->add(request(QStringLiteral("A-0-9"), QDate(2026, 6, 10), 9, QStringLiteral("A")));
        m_notifications.holding = true;
        m_clock->set(local(2026, 6, 10, 9, 0).toUTC());
        scheduler->deliverDue();
        QCOMPARE(m_notifications.posted.size(), 1);
        // The scheduler goes first, as in a real end of the program, and the held answer is then
        // dropped without being given.
        scheduler.reset();
        m_notifications.unanswered.clear();  // the run ended without an answer

        m_notifications.holding = false;
        m_clock->advance(120);
        scheduler = start();
        // The recorder outlives both runs, so the reminder stands in the list twice, once for
        // each. Showing it twice is accepted in exchange for never losing it.
        QCOMPARE(postedIdentifiers(m_notifications), (QStringList{QStringLiteral("A-0-9"), QStringLiteral("A-0-9")}));
        QVERIFY(scheduler->pending().isEmpty());
        QCOMPARE(storedIdentifiers(), QStringList());
    }

    // What the user did while the service had not answered wins over the answer.
    void answerAfterTheRequestChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("pending");
        QTest::addColumn<QDate>("pendingDate");
        const QStringList a{QStringLiteral("A-0-9")};
        QTest::newRow("unchanged, refused: tried again") << QString() << false << a << QDate(2026, 6, 10);
        QTest::newRow("unchanged, taken") << QString() << true << QStringList() << QDate();
        QTest::newRow("removed, refused") << QStringLiteral("remove") << false << QStringList() << QDate();
        QTest::newRow("removed, taken") << QStringLiteral("remove") << true << QStringList() << QDate();
        QTest::newRow("replaced, refused") << QStringLiteral("replace") << false << a << QDate(2026, 6, 11);
        QTest::newRow("replaced, taken") << QStringLiteral("replace") << true << a << QDate(2026, 6, 11);
    }

    // Posts the request at 09:00 with the answer held back, makes the change, and only then lets
    // the answer arrive, so the answer refers to a request that may no longer be the pending one.
    void answerAfterTheRequestChanged()
    {
        QFETCH(QString, change);
        QFETCH(bool, shown);
        QFETCH(QStringList, pending);
        QFETCH(QDate, pendingDate);
        auto scheduler = start();
        scheduler->add(request(QStringLiteral("A-0-9"), QDate(2026, 6, 10), 9, QStringLiteral("A")));
        m_notifications.holding = true;
        m_clock->set(local(2026, 6, 10, 9, 0).toUTC());
        scheduler->deliverDue();
        if (change == QLatin1String("remove"))
            scheduler->remove({QStringLiteral("A-0-9")});
        else if (change == QLatin1String("replace"))
            scheduler->add(request(QStringLiteral("A-0-9"), QDate(2026, 6, 11), 9, QStringLiteral("A")));
        m_notifications.answer(shown);

        QCOMPARE(scheduler->pendingIdentifiers(), pending);
        QCOMPARE(storedIdentifiers(), pending);
        // The old and the new request share an identifier, so only the date tells which of them is
        // left.
        if (!pending.isEmpty())
            QCOMPARE(scheduler->pending().first().date, pendingDate);
        // A refused request that is still due is tried again after a minute, not at once.
        m_notifications.holding = false;
        // Refused and unchanged is the only case that posts again. Otherwise the request is gone
        // or due on 11 June, so at 09:01 the count is still one.
        const bool retried = !shown && change.isEmpty();
        if (retried)
            QCOMPARE(scheduler->nextCheckMs(), std::optional<qint64>(NotificationScheduler::maxWaitMs));
        m_clock->advance(60);
        scheduler->deliverDue();
        QCOMPARE(m_notifications.posted.size(), retried ? 2 : 1);
    }

    // The request leaves the pending list once it is shown, so the scheduler has to remember its
    // userInfo beyond that point to pass the deadline back with the chosen button.
    void chosenButtonComesBackWithItsDeadline()
    {
        auto scheduler = start();
        QSignalSpy invoked(scheduler.get(), &NotificationScheduler::actionInvoked);
        scheduler->add(request(QStringLiteral("A-0-9"), QDate(2026, 6, 10), 9, QStringLiteral("A")));
        m_notifications.choose(QStringLiteral("A-0-9"), QStringLiteral("DEADLINE_COMPLETE"));
        QCOMPARE(invoked.count(), 0);  // not shown yet
        m_clock->set(local(2026, 6, 10, 9, 0).toUTC());
        scheduler->deliverDue();
        // No categories are registered in this test: the action's identifier is passed on as it
        // came, not checked against a list of known buttons.
        m_notifications.choose(QStringLiteral("A-0-9"), QStringLiteral("DEADLINE_SNOOZE_3"));
        QCOMPARE(invoked.count(), 1);
        QCOMPARE(invoked.first().at(0).toString(), QStringLiteral("A-0-9"));
        QCOMPARE(invoked.first().at(1).toString(), QStringLiteral("DEADLINE_SNOOZE_3"));
        QCOMPARE(invoked.first().at(2).toMap().value(QStringLiteral("deadlineId")).toString(), QStringLiteral("A"));

        // Once the scheduler is gone, a chosen button reaches nothing.
        scheduler.reset();
        // Nothing is compared here. The test passes if the call returns, which needs the recorder
        // to hold no way back into the destroyed scheduler.
        m_notifications.choose(QStringLiteral("A-0-9"), QStringLiteral("DEADLINE_COMPLETE"));
    }

    // A service that does not answer keeps the requests pending; the scheduler does not wait on it.
    void unavailableServiceIsReportedNotAwaited()
    {
        auto scheduler = start();
        m_notifications.available = false;
        // Starts as true so that only a real answer from the scheduler can turn it to false.
        bool answer = true;
        // Kept in a named variable because a coroutine made from a lambda reads its captures
        // through the lambda object, which must live until the coroutine has finished.
        auto asking = [&]() -> QCoro::Task<void> { answer = co_await scheduler->isServiceAvailable(); };
        QCoro::Task<void> running = asking();
        // Runs the event loop while it waits, so an answer that arrives later through that loop is
        // received too.
        QTRY_VERIFY(!answer);
    }
};

PVX_GUILESS_TEST_MAIN(TestNotificationScheduler)

} // namespace tst_NotificationScheduler

#include "tst_NotificationScheduler.moc"

#include "common/UserDefaults.h"
#include "common/Uuid.h"
#include "deadlines/DeadlineManager.h"
#include "deadlines/StoredDeadlineBook.h"
#include "platform/CalendarStore.h"
#include "platform/NotificationScheduler.h"
#include "support/FixedClock.h"
#include "support/RecordingNotifications.h"
#include "support/StoreFaults.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DeadlineManager {

using namespace pvx;
using pvx::test::StoreFault;

namespace {

const QTimeZone budapest("Europe/Budapest");
const QString key = QStringLiteral("pvx_deadlines_v3");
const QString unreadableKey = QStringLiteral("pvx_deadlines_v3.unreadable");

QDateTime local(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), budapest);
}

Deadline deadline(const QString &name, const QDateTime &due, bool completed = false)
{
    Deadline d;
    d.id = QUuid::createUuid();
    d.name = name;
    d.dueDate = due.toUTC();
    d.isCompleted = completed;
    d.createdAt = local(2026, 1, 1, 8, 0).toUTC();
    return d;
}

// Record i of a full book: every field set, notes that hold quotes, braces, brackets, commas,
// backslashes and a record start of their own as text.
Deadline fullRecord(int i)
{
    Deadline d = deadline(QStringLiteral("Fellebbezés %1").arg(i, 2, 10, QLatin1Char('0')),
                          local(2026, 7, 1 + i % 28, 9, 30), i % 3 == 0);
    d.category = DeadlineCategory::fellebbezes;
    d.priority = DeadlinePriority::high;
    d.clientName = QStringLiteral("Kovács és Társa Kft.");
    d.caseID = QStringLiteral("P.%1/2026/12").arg(20000 + i);
    d.calendarEventId = QStringLiteral("event-%1").arg(i);
    d.notificationIds = {QStringLiteral("r-%1-1").arg(i), QStringLiteral("r-%1-2").arg(i)};
    d.notes = QStringLiteral("A \"B\" terem, {2} [sürgős] \\ C:\\akta},{\"id\":\"x\"");
    return d;
}

QByteArray storedBook(const QList<Deadline> &book)
{
    QByteArrayList records;
    for (const Deadline &d : book)
        records << toJson(d);
    return '[' + records.join(',') + ']';
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int fileMode(const QString &path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

QStringList names(const QList<Deadline> &list)
{
    QStringList out;
    for (const Deadline &d : list)
        out << d.name;
    return out;
}

}  // namespace

class TestDeadlineManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<test::FixedClock> m_clock;
    test::RecordingNotifications m_notifications;
    std::unique_ptr<CalendarStore> m_calendar;
    std::unique_ptr<NotificationScheduler> m_scheduler;

    // A defaults file of its own in the test's XDG folder, written as the application would.
    UserDefaults &defaults() { return *m_defaults; }

    std::unique_ptr<DeadlineManager> makeManager()
    {
        return std::make_unique<DeadlineManager>(*m_defaults, *m_clock, *m_calendar, *m_scheduler, dataFolder());
    }

    // Where copies of a damaged book go, and the first of them.
    QString dataFolder() const { return m_dir->filePath(QStringLiteral("Data")); }
    QString copyFile(int n = 1) const
    {
        const QString first = dataFolder() + QStringLiteral("/pvx_deadlines_v3.unreadable");
        return n == 1 ? first : first + QStringLiteral("-%1").arg(n);
    }

    // The same file read anew, as the next run of the application would.
    void reopenDefaults()
    {
        m_defaults = std::make_unique<UserDefaults>(m_dir->filePath(QStringLiteral("Parlavox.conf")));
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>(qEnvironmentVariable("XDG_CONFIG_HOME")
                                                + QStringLiteral("/defaults-XXXXXX"));
        QVERIFY(m_dir->isValid());
        reopenDefaults();
        m_clock = std::make_unique<test::FixedClock>(local(2026, 6, 10, 10, 0).toUTC(), budapest);
        m_calendar = std::make_unique<CalendarStore>(m_dir->filePath(QStringLiteral("Calendar")));
        m_scheduler = std::make_unique<NotificationScheduler>(
            m_notifications, *m_clock, m_dir->filePath(QStringLiteral("PendingNotifications.json")));
    }

    void startsEmptyWithNothingStored()
    {
        const auto manager = makeManager();
        QCOMPARE(manager->saveKey(), key);
        QVERIFY(manager->deadlines().isEmpty());
        QVERIFY(!manager->pendingExtracted());
        QVERIFY(manager->pendingExtractedList().isEmpty());
        QVERIFY(!manager->showDetectedBanner());
        // The calendar access is looked at during creation (its folder can be written here); the
        // notification access only once the service has answered, after the creation.
        QVERIFY(manager->calendarAuthorized());
        QVERIFY(!manager->notificationAuthorized());
        QVERIFY(!manager->isExtracting());
        QVERIFY(!defaults().contains(key));
    }

    // Saved as one JSON array in list order; a new manager on the same file reads it back equal.
    void saveAndLoadKeepOrder()
    {
        const QList<Deadline> list{deadline("b", local(2026, 7, 1, 9, 0)), deadline("a", local(2026, 6, 1, 9, 0), true),
                                   deadline("c", local(2026, 5, 1, 9, 0))};
        {
            const auto manager = makeManager();
            manager->setDeadlines(list);
            manager->saveDeadlines();
        }
        const QJsonDocument stored = QJsonDocument::fromJson(defaults().data(key));
        QVERIFY(stored.isArray());
        QCOMPARE(stored.array().size(), 3);
        QCOMPARE(stored.array().at(0).toObject().value("name").toString(), QStringLiteral("b"));
        reopenDefaults();
        const auto manager = makeManager();
        QCOMPARE(manager->deadlines(), list);
    }

    void loadEmitsChange()
    {
        {
            const auto manager = makeManager();
            manager->setDeadlines({deadline("x", local(2026, 7, 1, 9, 0))});
            manager->saveDeadlines();
        }
        const auto manager = makeManager();
        manager->setDeadlines({});
        QSignalSpy spy(manager.get(), &DeadlineManager::deadlinesChanged);
        manager->loadDeadlines();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(names(manager->deadlines()), QStringList{"x"});
    }

    // One record without "dueDate" must not cost the others: it stays out of the list, and every
    // save writes it back unchanged after the good ones.
    void badRecordIsKeptAside()
    {
        const Deadline good1 = deadline("good 1", local(2026, 7, 1, 9, 0));
        const Deadline good2 = deadline("good 2", local(2026, 8, 1, 9, 0));
        const QJsonObject bad{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)}, {"name", "no due date"}};
        const QByteArray stored =
            "[" + toJson(good1) + "," + QJsonDocument(bad).toJson(QJsonDocument::Compact) + ",7," + toJson(good2) + "]";
        defaults().setData(key, stored);

        const auto manager = makeManager();
        QCOMPARE(names(manager->deadlines()), QStringList({"good 1", "good 2"}));

        QList<Deadline> list = manager->deadlines();
        list.append(deadline("new", local(2026, 9, 1, 9, 0)));
        manager->setDeadlines(list);
        manager->saveDeadlines();
        manager->saveDeadlines();

        const QJsonArray written = QJsonDocument::fromJson(defaults().data(key)).array();
        QCOMPARE(written.size(), 5);
        QCOMPARE(written.at(2).toObject().value("name").toString(), QStringLiteral("new"));
        QCOMPARE(written.at(3).toObject(), bad);
        QCOMPARE(written.at(4), QJsonValue(7));
        QVERIFY(!defaults().contains(unreadableKey));

        reopenDefaults();
        QCOMPARE(names(makeManager()->deadlines()), QStringList({"good 1", "good 2", "new"}));
    }

    // A stored value that is no JSON array is set aside before the next save replaces it.
    void nonArrayIsCopiedAside_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("not JSON") << QByteArray("[{\"id\":");
        QTest::newRow("an object") << QByteArray("{\"id\":\"x\"}");
        QTest::newRow("a number") << QByteArray("42");
        QTest::newRow("empty") << QByteArray();
    }

    void nonArrayIsCopiedAside()
    {
        QFETCH(QByteArray, stored);
        defaults().setData(key, stored);
        const auto manager = makeManager();
        QVERIFY(manager->deadlines().isEmpty());
        QVERIFY(QFileInfo::exists(copyFile()));
        QCOMPARE(fileBytes(copyFile()), stored);
        QVERIFY(!defaults().contains(unreadableKey));

        manager->setDeadlines({deadline("fresh", local(2026, 7, 1, 9, 0))});
        manager->saveDeadlines();
        QCOMPARE(fileBytes(copyFile()), stored);
        QCOMPARE(QJsonDocument::fromJson(defaults().data(key)).array().size(), 1);
    }

    // Each fault of the defaults file: the change shows in the book, the save says it failed (the
    // reason in saveError), and once the fault is gone the next save writes everything; the next
    // run reads it back.
    void storeFaults_data()
    {
        QTest::addColumn<StoreFault>("fault");
        for (StoreFault fault :
             {StoreFault::readOnlyFolder, StoreFault::danglingLink, StoreFault::fullDisk, StoreFault::unreadableFile})
            QTest::newRow(qPrintable(test::faultName(fault))) << fault;
    }

    void storeFaults()
    {
        QFETCH(StoreFault, fault);
        const QString folder = m_dir->filePath(QStringLiteral("config/Parlavox"));
        QVERIFY(QDir().mkpath(folder));
        test::StoreFaultFixture fixture(fault, folder);
        const Deadline kept = deadline("kept", local(2026, 7, 1, 9, 0));
        {
            UserDefaults earlier(fixture.file());
            earlier.setData(key, "[" + toJson(kept) + "]");
        }
        const Deadline added = deadline("added", local(2026, 6, 20, 9, 0));
        std::unique_ptr<UserDefaults> store;
        std::unique_ptr<DeadlineManager> manager;
        {
            test::OrdinaryUser user(m_dir->path());
            fixture.arm(nullptr);
            store = std::make_unique<UserDefaults>(fixture.file());
            fixture.arm(store.get());
            manager = std::make_unique<DeadlineManager>(*store, *m_clock, *m_calendar, *m_scheduler);
            QSignalSpy errors(manager.get(), &DeadlineManager::saveErrorChanged);
            manager->setDeadlines(DeadlineList(manager->deadlines()) << added);
            manager->sortDeadlines();
            QVERIFY(!manager->saveDeadlines());
            QVERIFY(!manager->saveError().isEmpty());
            QCOMPARE(manager->saveError(), store->writeError());
            QCOMPARE(errors.count(), 1);
            // Completing fails the same way and is kept too.
            manager->completeDeadline(added);
            QVERIFY(!manager->saveError().isEmpty());
        }
        if (fault == StoreFault::unreadableFile) {
            // The book could not be read at all: only what this run made is in memory, and the file
            // keeps the earlier book untouched (until it can be read and merged).
            QCOMPARE(names(manager->deadlines()), QStringList{"added"});
        } else if (fault == StoreFault::danglingLink) {
            QCOMPARE(names(manager->deadlines()), QStringList{"added"});
        } else {
            QCOMPARE(names(manager->deadlines()), QStringList({"added", "kept"}));
        }
        QVERIFY(manager->deadlines().constFirst().isCompleted);

        fixture.clear(store.get());
        QVERIFY(manager->saveDeadlines());
        QVERIFY(manager->saveError().isEmpty());
        // The earlier book, read at last, is merged with what this run added: nothing is lost, and
        // the screen shows both.
        QStringList expected{"added"};
        if (fault != StoreFault::danglingLink)
            expected << "kept";
        QStringList shown = names(manager->deadlines());
        shown.sort();
        QCOMPARE(shown, expected);  // both in alphabetical order
        UserDefaults reread(fixture.file());
        const auto next = std::make_unique<DeadlineManager>(reread, *m_clock, *m_calendar, *m_scheduler);
        // A merged book is stored in the book's order: the open deadline first.
        if (fault == StoreFault::unreadableFile)
            expected = QStringList{"kept", "added"};
        QCOMPARE(names(next->deadlines()), expected);
        QVERIFY(next->deadlines().at(expected.indexOf(QStringLiteral("added"))).isCompleted);
    }

    // A line of the settings file that QSettings cannot parse, away from the book, hides nothing:
    // the book is shown and a save keeps it with the new deadline.
    void malformedLineKeepsTheBook()
    {
        const Deadline kept = deadline("kept", local(2026, 7, 1, 9, 0));
        defaults().setData(key, "[" + toJson(kept) + "]");
        const QString file = m_dir->filePath(QStringLiteral("Parlavox.conf"));
        {
            QFile damaged(file);
            QVERIFY(damaged.open(QIODevice::Append));
            damaged.write("[Broken\n");
        }
        reopenDefaults();
        const auto manager = makeManager();
        QCOMPARE(names(manager->deadlines()), QStringList{"kept"});
        manager->setDeadlines(DeadlineList(manager->deadlines()) << deadline("added", local(2026, 8, 1, 9, 0)));
        QVERIFY(manager->saveDeadlines());
        reopenDefaults();
        QCOMPARE(names(makeManager()->deadlines()), QStringList({"kept", "added"}));
    }

    // Two runs on one settings file, each with the book it read at its start: neither writes its
    // older copy over the other's changes. What one added, changed or deleted is kept when the
    // other saves, and shows in the other's list once its store took the file in.
    void twoRunsKeepEachOthersDeadlines()
    {
        const QString file = m_dir->filePath(QStringLiteral("Parlavox.conf"));
        UserDefaults otherRun(file);
        const auto first = makeManager();
        const auto second = std::make_unique<DeadlineManager>(otherRun, *m_clock, *m_calendar, *m_scheduler);
        const Deadline a = deadline("A", local(2026, 7, 1, 9, 0));
        const Deadline b = deadline("B", local(2026, 7, 2, 9, 0));
        const Deadline c = deadline("C", local(2026, 7, 3, 9, 0));
        const Deadline d = deadline("D", local(2026, 7, 4, 9, 0));

        first->setDeadlines({a});
        QVERIFY(first->saveDeadlines());
        second->setDeadlines(DeadlineList(second->deadlines()) << b);
        QVERIFY(second->saveDeadlines());
        QCOMPARE(names(second->deadlines()), QStringList({"A", "B"}));

        first->setDeadlines(DeadlineList(first->deadlines()) << c);
        QVERIFY(first->saveDeadlines());
        QCOMPARE(names(first->deadlines()), QStringList({"A", "B", "C"}));

        // The second run deletes A without having seen C; the first renames C meanwhile.
        DeadlineList renamed = first->deadlines();
        renamed[2].name = QStringLiteral("C2");
        first->setDeadlines(renamed);
        QVERIFY(first->saveDeadlines());
        DeadlineList withoutA = second->deadlines();
        withoutA.removeFirst();
        second->setDeadlines(withoutA << d);
        QVERIFY(second->saveDeadlines());
        QCOMPARE(names(second->deadlines()), QStringList({"B", "C2", "D"}));

        QVERIFY(defaults().sync());
        QCOMPARE(names(first->deadlines()), QStringList({"B", "C2", "D"}));
        reopenDefaults();
        QCOMPARE(names(makeManager()->deadlines()), QStringList({"B", "C2", "D"}));
    }

    // One byte that is no UTF-8 in one record's name costs nothing but that byte: every record is
    // read, the damaged original is kept aside, the repaired book is stored and the user is told
    // once. A second damage is kept beside the first copy, never over it.
    void invalidByteCostsOnlyItself()
    {
        QList<Deadline> list{deadline("első", local(2026, 7, 1, 9, 0)), deadline("MARK", local(2026, 7, 2, 9, 0)),
                             deadline("harmadik", local(2026, 7, 3, 9, 0))};
        QByteArray first = "[" + toJson(list[0]) + "," + toJson(list[1]) + "," + toJson(list[2]) + "]";
        first.replace("MARK", "MA\xffRK");
        defaults().setData(key, first);

        {
            const auto manager = makeManager();
            QCOMPARE(names(manager->deadlines()),
                     QStringList({"első", QString::fromUtf8("MA\xef\xbf\xbdRK"), "harmadik"}));
            QCOMPARE(manager->deadlines().at(0), list.at(0));
            QCOMPARE(manager->deadlines().at(2), list.at(2));
            QCOMPARE(manager->damagedBook(), (DamagedBookReport{3, 0, copyFile(), QString()}));
            QCOMPARE(fileBytes(copyFile()), first);
            // The copy is the owner's alone, and the settings file carries no copy of the book.
            QCOMPARE(fileMode(copyFile()), 0600);
            QVERIFY(!defaults().contains(unreadableKey));
            QVERIFY(QJsonDocument::fromJson(defaults().data(key)).isArray());
        }
        reopenDefaults();
        {
            const auto manager = makeManager();
            QCOMPARE(manager->deadlines().size(), 3);
            QVERIFY(manager->damagedBook().keptIn.isEmpty());
        }

        // A second damage: JSON cut short in the third record.
        QByteArray second = defaults().data(key);
        second.chop(40);
        defaults().setData(key, second);
        {
            const auto manager = makeManager();
            QCOMPARE(names(manager->deadlines()).mid(0, 1), QStringList{"első"});
            QCOMPARE(manager->deadlines().size(), 2);
            QCOMPARE(manager->damagedBook().keptIn, copyFile(2));
        }
        reopenDefaults();
        QCOMPARE(fileBytes(copyFile()), first);
        QCOMPARE(fileBytes(copyFile(2)), second);
        QCOMPARE(makeManager()->deadlines().size(), 2);
    }

    // A slip in the JSON of a book of 50 records (a quote, backslash, brace, bracket or comma lost
    // or added, in a record near the start or in the middle, or between two records) costs at most
    // the record it is in: reading takes its bearings again at the next record start. Every other
    // record is read as it was, and the notice counts the record lost.
    void structuralSlipCostsOnlyItsRecord_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<QByteArray>("slip");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<bool>("recordLost");
        struct Slip
        {
            const char *name;
            const char *slip;
            const char *replacement;
            bool recordLost;
        };
        // Each slip at its first place from the record's start on: the name's closing quote, the
        // record's closing brace, the reminder list's closing bracket, the comma after the record.
        const Slip slips[] = {
            {"quote removed", "\",\"category\":", ",\"category\":", true},
            {"quote added", "\"name\":\"", "\"name\":\"\"", true},
            {"backslash before a quote", "\",\"category\":", "\\\",\"category\":", true},
            {"closing brace added", "\",\"category\":", "\"},\"category\":", true},
            {"closing brace removed", "\"},{\"id\":", "\",{\"id\":", true},
            {"opening brace removed", "{\"id\":", "\"id\":", true},
            {"closing bracket added", "\"],\"createdAt\":", "\"]],\"createdAt\":", true},
            {"closing bracket removed", "\"],\"createdAt\":", "\",\"createdAt\":", true},
            {"comma removed", "\",\"category\":", "\"\"category\":", true},
            {"comma added", "\",\"category\":", "\",,\"category\":", true},
            {"comma removed after it", "},{\"id\":", "}{\"id\":", false},
            {"comma added after it", "},{\"id\":", "},,{\"id\":", false},
            {"closing brace added after it", "},{\"id\":", "}},{\"id\":", false},
            {"closing bracket added after it", "},{\"id\":", "}],{\"id\":", false},
            {"opening bracket added after it", "},{\"id\":", "},[{\"id\":", false},
        };
        for (const int record : {1, 25}) {
            for (const Slip &slip : slips)
                QTest::addRow("%s, record %d", slip.name, record)
                    << record << QByteArray(slip.slip) << QByteArray(slip.replacement) << slip.recordLost;
        }
    }

    void structuralSlipCostsOnlyItsRecord()
    {
        QFETCH(int, record);
        QFETCH(QByteArray, slip);
        QFETCH(QByteArray, replacement);
        QFETCH(bool, recordLost);
        QList<Deadline> book;
        for (int i = 0; i < 50; ++i)
            book << fullRecord(i);
        QByteArray stored = storedBook(book);
        const qsizetype at = stored.indexOf(slip, stored.indexOf(toJson(book.at(record))));
        QVERIFY(at > 0);
        stored.replace(at, slip.size(), replacement);
        QVERIFY(!QJsonDocument::fromJson(stored).isArray());
        defaults().setData(key, stored);

        const auto manager = makeManager();
        QList<Deadline> expected = book;
        if (recordLost)
            expected.removeAt(record);
        QCOMPARE(manager->deadlines(), expected);
        QCOMPARE(manager->damagedBook().unreadable, recordLost ? 1 : 0);
        QCOMPARE(manager->damagedBook().loaded, expected.size());
        QCOMPARE(manager->damagedBook().keptIn, copyFile());
        QCOMPARE(fileBytes(copyFile()), stored);
        // The repaired book is stored clean, without debris of the damaged record.
        QCOMPARE(defaults().data(key), storedBook(expected));
    }

    // Every structural byte of three records in the middle of a book, lost or doubled: the records
    // around them are read, and what is read plus what is counted unreadable is the whole book.
    void everySlipIsCountedOnce()
    {
        QList<Deadline> book;
        for (int i = 0; i < 50; ++i)
            book << fullRecord(i);
        const QByteArray stored = storedBook(book);
        const qsizetype from = stored.indexOf(toJson(book.at(24)));
        const qsizetype to = stored.indexOf(toJson(book.at(27)));
        int slips = 0;
        for (qsizetype at = from; at < to; ++at) {
            if (!QByteArray("\"\\{}[],").contains(stored.at(at)))
                continue;
            for (const bool doubled : {false, true}) {
                QByteArray damaged = stored;
                if (doubled)
                    damaged.insert(at, stored.at(at));
                else
                    damaged.remove(at, 1);
                const StoredDeadlineBook read = StoredDeadlineBook::read(damaged, *m_clock);
                const QByteArray where = "byte " + QByteArray::number(at) + (doubled ? " doubled" : " lost");
                QVERIFY2(read.deadlines.mid(0, 23) == book.mid(0, 23), where.constData());
                QVERIFY2(read.deadlines.mid(read.deadlines.size() - 22) == book.mid(28), where.constData());
                QVERIFY2(read.deadlines.size() + read.unreadableCount() == book.size(), where.constData());
                ++slips;
            }
        }
        QVERIFY(slips > 300);
    }

    // A damage already kept aside (by a run that could not store its repair, say from an older
    // file copy; as a file, or by an earlier version in the settings file) is not kept a second time.
    void sameDamageIsKeptOnce_data()
    {
        QTest::addColumn<bool>("inSettings");
        QTest::newRow("kept as a file") << false;
        QTest::newRow("kept in the settings file") << true;
    }

    void sameDamageIsKeptOnce()
    {
        QFETCH(bool, inSettings);
        const QByteArray damaged = "[" + toJson(deadline("a", local(2026, 7, 1, 9, 0))) + ",{\"id\":";
        if (inSettings) {
            defaults().setData(unreadableKey, damaged);
        } else {
            QVERIFY(QDir().mkpath(dataFolder()));
            QFile copy(copyFile());
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write(damaged);
        }
        defaults().setData(key, damaged);
        const auto manager = makeManager();
        QCOMPARE(names(manager->deadlines()), QStringList{"a"});
        QCOMPARE(manager->damagedBook().keptIn, copyFile());
        reopenDefaults();
        QCOMPARE(fileBytes(copyFile()), damaged);
        QVERIFY(!QFileInfo::exists(copyFile(2)));
        QVERIFY(!defaults().contains(unreadableKey));
    }

    // A copy of a damaged book that cannot be written (the data folder is a plain file, or cannot be
    // written to) is not reported as kept: the notice names the settings file and the reason, the
    // original stays in the settings file under its set-aside key beside the repaired book, and the
    // next start that can write the copy moves it into its file.
    void unwritableCopyKeepsTheOriginalInSettings_data()
    {
        QTest::addColumn<bool>("folderIsFile");
        QTest::newRow("data folder is a plain file") << true;
        QTest::newRow("read-only data folder") << false;
    }

    void unwritableCopyKeepsTheOriginalInSettings()
    {
        QFETCH(bool, folderIsFile);
        QByteArray damaged = storedBook({deadline("első", local(2026, 7, 1, 9, 0)), deadline("MARK", local(2026, 7, 2, 9, 0))});
        damaged.replace("MARK", "MA\xffRK");
        defaults().setData(key, damaged);
        if (folderIsFile) {
            QFile blocker(dataFolder());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(dataFolder()));
            QVERIFY(QFile::setPermissions(dataFolder(), QFile::ReadOwner | QFile::ExeOwner));
        }
        std::unique_ptr<DeadlineManager> manager;
        {
            test::OrdinaryUser user(m_dir->path());
            manager = makeManager();
        }
        QCOMPARE(manager->deadlines().size(), 2);
        const DamagedBookReport report = manager->damagedBook();
        QCOMPARE(report.loaded, 2);
        QCOMPARE(report.keptIn, defaults().filePath());
        QVERIFY(!report.copyError.isEmpty());
        QVERIFY(!QFileInfo(copyFile()).isFile());
        reopenDefaults();
        QCOMPARE(defaults().data(unreadableKey), damaged);
        QCOMPARE(QJsonDocument::fromJson(defaults().data(key)).array().size(), 2);

        if (folderIsFile)
            QVERIFY(QFile::remove(dataFolder()));
        else
            QVERIFY(QFile::setPermissions(dataFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        manager = makeManager();
        QVERIFY(manager->damagedBook().keptIn.isEmpty());
        QCOMPARE(fileBytes(copyFile()), damaged);
        reopenDefaults();
        QVERIFY(!defaults().contains(unreadableKey));
        QCOMPARE(manager->deadlines().size(), 2);
    }

    // Copies an earlier version kept in the settings file itself move into files of their own,
    // beside any copy already there and never over it; the settings file shrinks by them and the
    // book is untouched.
    void earlierCopiesInSettingsMoveToFiles_data()
    {
        QTest::addColumn<bool>("fileAlreadyThere");
        QTest::newRow("no copy file yet") << false;
        QTest::newRow("a copy file already there") << true;
    }

    void earlierCopiesInSettingsMoveToFiles()
    {
        QFETCH(bool, fileAlreadyThere);
        const QList<Deadline> book{deadline("a", local(2026, 7, 1, 9, 0)), deadline("b", local(2026, 7, 2, 9, 0))};
        defaults().setData(key, storedBook(book));
        const QByteArray first = QByteArray("[{\"id\":\"first\"") + QByteArray(20000, 'x');
        const QByteArray second = QByteArray("[{\"id\":\"second\"") + QByteArray(20000, 'y');
        defaults().setData(unreadableKey, first);
        defaults().setData(unreadableKey + QStringLiteral("-2"), second);
        const QByteArray other("[{\"id\":\"other\"");
        if (fileAlreadyThere) {
            QVERIFY(QDir().mkpath(dataFolder()));
            QFile copy(copyFile());
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write(other);
        }
        const qint64 sizeBefore = QFileInfo(defaults().filePath()).size();

        const auto manager = makeManager();
        QCOMPARE(manager->deadlines(), book);
        QVERIFY(manager->damagedBook().keptIn.isEmpty());
        const int at = fileAlreadyThere ? 2 : 1;
        if (fileAlreadyThere)
            QCOMPARE(fileBytes(copyFile()), other);
        QCOMPARE(fileBytes(copyFile(at)), first);
        QCOMPARE(fileBytes(copyFile(at + 1)), second);
        QCOMPARE(fileMode(copyFile(at)), 0600);
        QCOMPARE(fileMode(copyFile(at + 1)), 0600);
        QVERIFY(!QFileInfo::exists(copyFile(at + 2)));
        reopenDefaults();
        QVERIFY(!defaults().contains(unreadableKey));
        QVERIFY(!defaults().contains(unreadableKey + QStringLiteral("-2")));
        QVERIFY(QFileInfo(defaults().filePath()).size() < sizeBefore - 40000);
        QCOMPARE(defaults().data(key), storedBook(book));
    }

    // Three records with one id: each gets an id of its own on load (the first keeps it), the book
    // is stored so, and completing or deleting one touches that one alone.
    void repeatedIdsAreMadeUnique()
    {
        Deadline a = deadline("a", local(2026, 7, 1, 9, 0));
        a.calendarEventId = QStringLiteral("event-a");
        a.notificationIds = {QStringLiteral("r1"), QStringLiteral("r2")};
        Deadline b = a;
        b.name = QStringLiteral("b");
        Deadline c = a;
        c.name = QStringLiteral("c");
        c.notificationIds << QStringLiteral("r3");
        defaults().setData(key, "[" + toJson(a) + "," + toJson(b) + "," + toJson(c) + "]");

        const auto manager = makeManager();
        const QList<Deadline> loaded = manager->deadlines();
        QCOMPARE(names(loaded), QStringList({"a", "b", "c"}));
        QCOMPARE(loaded.at(0).id, a.id);
        QVERIFY(loaded.at(1).id != a.id && loaded.at(2).id != a.id && loaded.at(1).id != loaded.at(2).id);
        // The copies do not share the first record's event and reminders.
        QCOMPARE(loaded.at(0).calendarEventId, a.calendarEventId);
        QVERIFY(!loaded.at(1).calendarEventId);
        QCOMPARE(loaded.at(2).notificationIds, QStringList{"r3"});
        QVERIFY(manager->damagedBook().keptIn.isEmpty());
        // Stored at once with the new ids.
        QCOMPARE(QJsonDocument::fromJson(defaults().data(key)).array().at(1).toObject().value("id").toString(),
                 uuidText(loaded.at(1).id));

        manager->completeDeadline(loaded.at(1));
        QCOMPARE(manager->deadlines().at(0).isCompleted, false);
        QCOMPARE(manager->deadlines().at(1).isCompleted, true);
        QCOMPARE(manager->deadlines().at(2).isCompleted, false);
        manager->deleteDeadline(manager->deadlines().at(0));
        QCOMPARE(names(manager->deadlines()), QStringList({"b", "c"}));
        reopenDefaults();
        QCOMPARE(names(makeManager()->deadlines()), QStringList({"b", "c"}));
    }

    // Open before completed, earlier due first, equal ones in their former order.
    void sortIsStable()
    {
        const auto manager = makeManager();
        const QDateTime same = local(2026, 7, 1, 9, 0);
        manager->setDeadlines({deadline("done early", local(2026, 5, 1, 9, 0), true),
                               deadline("late", local(2026, 9, 1, 9, 0)), deadline("same 1", same),
                               deadline("done late", local(2026, 9, 1, 9, 0), true), deadline("same 2", same),
                               deadline("early", local(2026, 6, 1, 9, 0))});
        manager->sortDeadlines();
        QCOMPARE(names(manager->deadlines()),
                 QStringList({"early", "same 1", "same 2", "late", "done early", "done late"}));
    }

    void nextOccurrence_data()
    {
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<DeadlineRecurrence>("recurrence");
        QTest::addColumn<QDateTime>("next");
        QTest::newRow("weekly Monday 10:00")
            << local(2026, 6, 8, 10, 0) << DeadlineRecurrence::weekly << local(2026, 6, 15, 10, 0);
        // 29 March 2026 is the spring change: a week later is still 10:00 local.
        QTest::newRow("weekly across spring change")
            << local(2026, 3, 23, 10, 0) << DeadlineRecurrence::weekly << local(2026, 3, 30, 10, 0);
        QTest::newRow("weekly across autumn change")
            << local(2026, 10, 19, 10, 0) << DeadlineRecurrence::weekly << local(2026, 10, 26, 10, 0);
        QTest::newRow("31 January + month")
            << local(2026, 1, 31, 9, 15) << DeadlineRecurrence::monthly << local(2026, 2, 28, 9, 15);
        QTest::newRow("31 January + month, leap year")
            << local(2028, 1, 31, 9, 15) << DeadlineRecurrence::monthly << local(2028, 2, 29, 9, 15);
        QTest::newRow("monthly across year end")
            << local(2026, 12, 15, 8, 0) << DeadlineRecurrence::monthly << local(2027, 1, 15, 8, 0);
        QTest::newRow("29 February + year")
            << local(2028, 2, 29, 12, 0) << DeadlineRecurrence::yearly << local(2029, 2, 28, 12, 0);
        // 02:30 on 28 March 2027 does not exist in Budapest: it moves forward by the hour skipped.
        QTest::newRow("into the skipped hour") << local(2027, 3, 21, 2, 30) << DeadlineRecurrence::weekly
                                               << QDateTime(QDate(2027, 3, 28), QTime(1, 30), QTimeZone::utc());
        // The local date counts, not the UTC one: 00:30 on 31 March is still 30 March in UTC, whose
        // month later would be 1 May local.
        QTest::newRow("local date") << local(2026, 3, 31, 0, 30) << DeadlineRecurrence::monthly
                                    << local(2026, 4, 30, 0, 30);
    }

    void nextOccurrence()
    {
        QFETCH(QDateTime, due);
        QFETCH(DeadlineRecurrence, recurrence);
        QFETCH(QDateTime, next);
        const std::optional<QDateTime> result = DeadlineManager::nextOccurrenceDate(due.toUTC(), recurrence, budapest);
        QVERIFY(result);
        QCOMPARE(result->toUTC(), next.toUTC());
    }

    void noNextOccurrenceWithoutRecurrence()
    {
        QCOMPARE(DeadlineManager::nextOccurrenceDate(local(2026, 1, 31, 9, 0), DeadlineRecurrence::none, budapest),
                 std::nullopt);
    }

    // The store's copy text uses its own list and the clock's zone.
    void copyAllActiveText()
    {
        const auto manager = makeManager();
        QCOMPARE(manager->copyAllActiveText(AppLanguage::pl), QStringLiteral("Brak aktywnych terminów."));
        manager->setDeadlines({deadline("done", local(2026, 6, 1, 9, 0), true)});
        QCOMPARE(manager->copyAllActiveText(AppLanguage::pl), QStringLiteral("Brak aktywnych terminów."));
        // 23:30 UTC on 30 June is 1 July 01:30 in Budapest.
        manager->setDeadlines({deadline("open", QDateTime(QDate(2026, 6, 30), QTime(23, 30), QTimeZone::utc()))});
        QVERIFY(manager->copyAllActiveText(AppLanguage::en).endsWith(QStringLiteral("Jul 1, 2026 · 01:30")));
    }
};

PVX_GUILESS_TEST_MAIN(TestDeadlineManager)

} // namespace tst_DeadlineManager

#include "tst_DeadlineManager.moc"

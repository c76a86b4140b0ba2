#include "CrossRefFixture.h"

#include "common/Settings.h"
#include "support/AwaitTask.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_GlossaryQueries {

using namespace pvx;
using namespace pvx::test;

using Direction = UCCCrossRefDirection;

namespace {

LegalGlossaryEntry entryWithId(qint64 id, const QString &term)
{
    LegalGlossaryEntry entry;
    entry.id = id;
    entry.term = term;
    return entry;
}

}  // namespace

class TestGlossaryQueries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void categories();
    void blankQueryListsByTerm();
    void refreshKeepsOrDropsTheSelection_data();
    void refreshKeepsOrDropsTheSelection();
    void failedRefreshKeepsTheList();
    void refreshOfAnEarlierQueryIsDropped();
    void withoutGlossaryTable();
    void badQueries_data();
    void badQueries();
    void jump_data();
    void jump();
    void onlyTheLatestJumpApplies();

private:
    QTemporaryDir m_dir;
    QString m_database;
    QString m_withoutGlossary;
};

void TestGlossaryQueries::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_database = buildLegalDatabase(m_dir.path(), QStringLiteral("standard.sqlite"), standardSources());
    m_withoutGlossary = m_dir.filePath(QStringLiteral("no-glossary.sqlite"));
    QVERIFY(QFile::copy(m_database, m_withoutGlossary));
    dropTables(m_withoutGlossary, {QStringLiteral("legal_glossary_fts"), QStringLiteral("legal_glossary")});
}

void TestGlossaryQueries::categories()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    parts.glossary.startCategoriesLoad();
    QVERIFY(settle(parts.state));
    QCOMPARE(parts.state.glossaryCategories(),
             (QStringList{"CIVIL_LAW", "COMMERCIAL", "CRIMINAL_LAW", "LATIN_MAXIM", "PROCEDURAL", "ROMAN_LAW"}));
}

void TestGlossaryQueries::blankQueryListsByTerm()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    // Spaces and tabs only: every entry by term, not an empty list.
    state.setGlossaryQuery(QStringLiteral(" \t  "));
    parts.controller.startGlossaryListRefresh();
    QVERIFY(state.isLoadingGlossary());
    QVERIFY(settle(state));
    QCOMPARE(termsOf(state.glossaryEntries()).size(), 11);
    QCOMPARE(termsOf(state.glossaryEntries()).first(), QStringLiteral("Actio"));
    QVERIFY(!state.isLoadingGlossary());

    state.setGlossaryCategory(QStringLiteral("LATIN_MAXIM"));
    parts.controller.startGlossaryListRefresh();
    QVERIFY(settle(state));
    QCOMPARE(termsOf(state.glossaryEntries()),
             (QStringList{"Bona fides", "Mala fides", "Res judicata pro veritate habetur", "Ultima ratio"}));

    // A text query within the category, in rank order.
    state.setGlossaryQuery(QStringLiteral(" judicata\t"));
    parts.controller.startGlossaryListRefresh();
    QVERIFY(settle(state));
    QCOMPARE(termsOf(state.glossaryEntries()), QStringList{"Res judicata pro veritate habetur"});
}

void TestGlossaryQueries::refreshKeepsOrDropsTheSelection_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("kept");
    // Entry 7 is "Mala fides", in the list of "fides"; entry 1 ("Actio") is not.
    QTest::newRow("listed entry stays") << true << qint64(7) << true;
    QTest::newRow("unlisted entry goes") << true << qint64(1) << false;
    QTest::newRow("no selection") << false << qint64(0) << false;
}

void TestGlossaryQueries::refreshKeepsOrDropsTheSelection()
{
    QFETCH(bool, selected);
    QFETCH(qint64, id);
    QFETCH(bool, kept);

    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    // A jumped-to value of its own: kept as it is, not replaced by the list's copy.
    if (selected)
        state.setSelectedGlossaryEntry(entryWithId(id, QStringLiteral("as selected")));
    state.setGlossaryQuery(QStringLiteral("fides"));
    parts.controller.startGlossaryListRefresh();
    QVERIFY(settle(state));
    QCOMPARE(state.glossaryEntries().size(), 2);
    QCOMPARE(state.selectedGlossaryEntry().has_value(), kept);
    if (kept) {
        QCOMPARE(state.selectedGlossaryEntry()->id, id);
        QCOMPARE(state.selectedGlossaryEntry()->term, QStringLiteral("as selected"));
    }
}

void TestGlossaryQueries::failedRefreshKeepsTheList()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    state.setGlossaryQuery(QStringLiteral("fides"));
    parts.controller.startGlossaryListRefresh();
    QVERIFY(settle(state));
    const QStringList listed = termsOf(state.glossaryEntries());
    QCOMPARE(listed.size(), 2);
    state.setSelectedGlossaryEntry(state.glossaryEntries().first());

    parts.database.replaceDatabase(m_withoutGlossary);
    state.setGlossaryQuery(QString());
    parts.controller.startGlossaryListRefresh();
    QVERIFY(settle(state));
    QVERIFY(state.errorMsg());
    QVERIFY2(state.errorMsg()->contains(QStringLiteral("legal_glossary")), qPrintable(*state.errorMsg()));
    QCOMPARE(termsOf(state.glossaryEntries()), listed);
    QVERIFY(state.selectedGlossaryEntry());
    QVERIFY(!state.isLoadingGlossary());

    // A later success leaves the message in place.
    const QString message = *state.errorMsg();
    parts.database.replaceDatabase(m_database);
    parts.controller.startGlossaryListRefresh();
    QVERIFY(settle(state));
    QCOMPARE(state.glossaryEntries().size(), 11);
    QCOMPARE(state.errorMsg(), std::optional<QString>(message));
}

void TestGlossaryQueries::refreshOfAnEarlierQueryIsDropped()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    // Two refreshes in quick succession: the later one's list, whichever read ends last (repeated,
    // as the reads race), and the spinner until that one ends.
    for (int round = 0; round < 20; ++round) {
        state.setGlossaryEntries({});
        parts.glossary.startListRefresh(QStringLiteral("fides"), std::nullopt);
        parts.glossary.startListRefresh(QStringLiteral("judicata"), std::nullopt);
        QSignalSpy ended(&state, &UCCCrossRefViewState::requestEnded);
        QVERIFY(ended.wait(10000));
        // The earlier refresh ending first lists nothing and leaves the spinner on.
        QCOMPARE(state.isLoadingGlossary(), state.glossaryEntries().isEmpty());
        QVERIFY(settle(state));
        QStringList terms = termsOf(state.glossaryEntries());
        terms.sort();
        QCOMPARE(terms, (QStringList{"Res judicata", "Res judicata pro veritate habetur"}));
        QVERIFY(!state.isLoadingGlossary());
    }
    QVERIFY(!state.errorMsg());
}

void TestGlossaryQueries::withoutGlossaryTable()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_withoutGlossary));
    UCCCrossRefViewState &state = parts.state;
    Settings::setValue(parts.defaults, Settings::uccLaunchDirection, toRaw(Direction::glossary));
    parts.controller.applyLaunchDirection();
    QVERIFY(settle(state));
    // The categories fail silently; the list says why it is empty.
    QVERIFY(state.glossaryCategories().isEmpty());
    QVERIFY(state.errorMsg());
    QVERIFY(state.glossaryEntries().isEmpty());
    QVERIFY(!state.isLoadingGlossary());
    // The rest of the window still works.
    QCOMPARE(state.uccArticles().size(), 3);

    state.setSelectedGlossaryEntry(entryWithId(3, QStringLiteral("kept")));
    test::awaitTask(parts.glossary.jumpToGlossaryTerm(QStringLiteral("Actio")));
    QCOMPARE(state.selectedGlossaryEntry()->term, QStringLiteral("kept"));
}

void TestGlossaryQueries::badQueries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("terms");  // sorted
    const QStringList fides{"Bona fides", "Mala fides"};
    QTest::newRow("lone quote") << "\"x" << QStringList{};
    QTest::newRow("quoted word") << "\"fides\"" << fides;
    QTest::newRow("alternatives") << "Actio OR Dolus" << QStringList{"Actio", "Dolus malus"};
    QTest::newRow("OR only") << " OR OR " << QStringList{};
    QTest::newRow("control characters") << QStringLiteral(u"fi\u0001des\u001B") << fides;
    QTest::newRow("ten thousand characters") << QString(10000, QLatin1Char('z')) << QStringList{};
    QTest::newRow("ten thousand words") << QStringLiteral("fides ").repeated(2000) << fides;
    QTest::newRow("FTS operators") << "NEAR(fides) AND NOT * ^ :" << QStringList{};
}

void TestGlossaryQueries::badQueries()
{
    QFETCH(QString, query);
    QFETCH(QStringList, terms);

    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    state.setGlossaryQuery(query);
    parts.controller.startGlossaryListRefresh();
    QVERIFY(settle(state));
    QVERIFY2(!state.errorMsg(), qPrintable(state.errorMsg().value_or(QString())));
    QStringList listed = termsOf(state.glossaryEntries());
    listed.sort();
    QCOMPARE(listed, terms);
    QVERIFY(!state.isLoadingGlossary());

    // The same text tapped as a related term selects a listed entry or nothing.
    test::awaitTask(parts.glossary.jumpToGlossaryTerm(query));
    QCOMPARE(state.selectedGlossaryEntry().has_value(), !terms.isEmpty());
}

void TestGlossaryQueries::jump_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("expected");  // "<best>": the best-ranked hit; "<unchanged>": no change
    QTest::newRow("equal in lower case, not the best hit") << "Res Judicata"
                                                           << "Res judicata";
    QTest::newRow("upper case") << "RES JUDICATA"
                                << "Res judicata";
    // Canonically equivalent: a decomposed accent finds the composed term.
    QTest::newRow("decomposed accent") << QStringLiteral(u"Cessio\u0301") << QStringLiteral(u"Cessió");
    QTest::newRow("no equal term") << "fides"
                                   << "<best>";
    // No trimming: a blank makes it another term.
    QTest::newRow("trailing blank") << "Res judicata "
                                    << "<best>";
    QTest::newRow("no hit") << "nonexistentterm"
                            << "<unchanged>";
    QTest::newRow("lone quote") << "\"x"
                                << "<unchanged>";
}

void TestGlossaryQueries::jump()
{
    QFETCH(QString, term);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    UCCCrossRefViewState &state = parts.state;
    if (expected == QLatin1String("<best>")) {
        const QList<LegalGlossaryEntry> hits = parts.database.searchGlossary(term, std::nullopt, 5);
        QVERIFY(!hits.isEmpty());
        expected = hits.first().term;
    }
    if (term.startsWith(QLatin1String("Res"), Qt::CaseInsensitive) && expected == QLatin1String("Res judicata")) {
        // What the fixture is for: the entry of that name is not the search's first hit.
        const QList<LegalGlossaryEntry> hits = parts.database.searchGlossary(term, std::nullopt, 5);
        QVERIFY(hits.size() >= 2);
        QCOMPARE(hits.first().term, QStringLiteral("Res judicata pro veritate habetur"));
    }
    state.setGlossaryEntries({entryWithId(99, QStringLiteral("listed"))});
    state.setGlossaryQuery(QStringLiteral("query"));
    state.setSelectedGlossaryEntry(entryWithId(98, QStringLiteral("before")));

    test::awaitTask(parts.glossary.jumpToGlossaryTerm(term));
    QVERIFY(settle(state));
    const QString selected = state.selectedGlossaryEntry()->term;
    QCOMPARE(selected, expected == QLatin1String("<unchanged>") ? QStringLiteral("before") : expected);
    // Nothing else changes, though the entry is not in the list.
    QCOMPARE(termsOf(state.glossaryEntries()), QStringList{"listed"});
    QCOMPARE(state.glossaryQuery(), QStringLiteral("query"));
    QVERIFY(!state.errorMsg());
}

void TestGlossaryQueries::onlyTheLatestJumpApplies()
{
    QTemporaryDir dir;
    CrossRefParts parts(dir.path(), LegalDatabaseService::openReadOnly(m_database));
    QCoro::Task<void> first = parts.glossary.jumpToGlossaryTerm(QStringLiteral("Res Judicata"));
    QCoro::Task<void> second = parts.glossary.jumpToGlossaryTerm(QStringLiteral("Ultima ratio"));
    test::awaitTask(std::move(second));
    test::awaitTask(std::move(first));
    QCOMPARE(parts.state.selectedGlossaryEntry()->term, QStringLiteral("Ultima ratio"));

    // The later tap finds nothing: the earlier one's entry does not appear after it either.
    parts.state.setSelectedGlossaryEntry(std::nullopt);
    QCoro::Task<void> third = parts.glossary.jumpToGlossaryTerm(QStringLiteral("Res Judicata"));
    // On a busy machine the read can end before the jump first waits for it; the jump then applies
    // while it still is the latest, which is right. Only what comes after the second tap counts here.
    parts.state.setSelectedGlossaryEntry(std::nullopt);
    QCoro::Task<void> fourth = parts.glossary.jumpToGlossaryTerm(QStringLiteral("nonexistentterm"));
    test::awaitTask(std::move(third));
    test::awaitTask(std::move(fourth));
    QVERIFY(!parts.state.selectedGlossaryEntry());
}

PVX_GUILESS_TEST_MAIN(TestGlossaryQueries)

} // namespace tst_GlossaryQueries

#include "tst_GlossaryQueries.moc"

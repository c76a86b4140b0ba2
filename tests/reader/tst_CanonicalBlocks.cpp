/*
 * Checks how the reader model cuts a text into blocks, finds legal citations in them and decides
 * whether earlier blocks may be reused. init() gives each run a new model on an empty defaults
 * file, so a test sets the mode itself where the cut depends on it. A test then feeds text through
 * rebuildCanonicalBlocks(), which cuts anew, or ensureCanonicalBlocks(), which cuts only when text
 * or mode differ, and reads back blocks, aggregates and mapping. The expected numbers rest on two
 * block lengths: 1800 characters in general mode, and 1400 with an overlap of 240 in legal mode.
 */
#include "common/Text.h"
#include "common/UserDefaults.h"
#include "reader/ReaderModel.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_CanonicalBlocks {

using namespace pvx;

namespace {

// `count` characters without spaces or line breaks, varied so that every cut position shows.
QString letters(qsizetype count)
{
    QString text;
    text.reserve(count);
    // The letters repeat after 26 positions, so a block that starts 1 to 25 characters off
    // compares unequal: one from 1160 must begin with 'q' (1160 % 26 = 16), one from 1161 with
    // 'r'.
    for (qsizetype i = 0; i < count; ++i)
        text.append(QChar(u'a' + char16_t(i % 26)));
    return text;
}

// Words of five letters and a space: "xxxx xxxx ...", `count` characters long.
QString filler(qsizetype count)
{
    QString text;
    while (text.size() < count)
        text.append(QStringLiteral("xxxx "));
    // Each round adds five characters, so the text can overshoot and is cut back to the exact
    // length. For a multiple of five the last character is a space, which matters to callers that
    // trim: filler(1700).trimmed() has 1699 characters.
    return text.left(count);
}

// Reduces the blocks to their texts, so that one QCOMPARE checks number, order and content
// together.
QStringList sources(const ReaderModel &model)
{
    QStringList list;
    for (const ReaderModel::TextBlock &block : model.canonicalBlocks())
        list.append(block.sourceText);
    return list;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of their
// declaration. A slot ending in _data supplies the rows for the slot of the same name without that
// ending.
class TestCanonicalBlocks : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order: first the model, then the defaults it was
    // constructed with, and last the folder that holds their file.
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<ReaderModel> m_model;

private Q_SLOTS:
    // Runs before each test function and before each data row. Removing the file first keeps a
    // setting stored by one test from reaching the next; on the first run there is no file, and
    // the failed removal is ignored.
    void init()
    {
        const QString path = m_dir.filePath(QStringLiteral("defaults.conf"));
        QFile::remove(path);
        m_defaults = std::make_unique<UserDefaults>(path);
        m_model = std::make_unique<ReaderModel>(*m_defaults);
    }

    void blankTextEmptiesEverything_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("white space") << QStringLiteral(" \r\n\t \n ");
    }

    void blankTextEmptiesEverything()
    {
        QFETCH(QString, text);
        // All three results are filled first, by a text with a citation, because a model that had
        // no blocks to begin with would pass the checks for emptiness without clearing anything.
        m_model->rebuildCanonicalBlocks(QStringLiteral("A Ptk. 6:519 szerint felel."));
        QVERIFY(!m_model->canonicalBlocks().isEmpty());
        QVERIFY(!m_model->legalReferenceAggregates().isEmpty());
        QVERIFY(!m_model->legalReferenceMapping().isEmpty());

        m_model->rebuildCanonicalBlocks(text);
        QVERIFY(m_model->canonicalBlocks().isEmpty());
        QVERIFY(m_model->legalReferenceAggregates().isEmpty());
        QVERIFY(m_model->legalReferenceMapping().isEmpty());
    }

    // Lengths count user-perceived characters; starts of the blocks in characters of the text.
    void cutsByMode_data()
    {
        QTest::addColumn<bool>("legal");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qsizetype>>("starts");
        QTest::addColumn<QList<qsizetype>>("lengths");
        QTest::newRow("legal, exactly one block")
            << true << letters(1400) << QList<qsizetype>{0} << QList<qsizetype>{1400};
        QTest::newRow("general, exactly one block")
            << false << letters(1800) << QList<qsizetype>{0} << QList<qsizetype>{1800};
        QTest::newRow("general, hard cut")
            << false << letters(3000) << QList<qsizetype>{0, 1800} << QList<qsizetype>{1800, 1200};
        // Each legal block starts 1400 - 240 = 1160 characters after the previous one, at 0, 1160
        // and 2320, and the last one takes what remains: 3000 - 2320 = 680.
        QTest::newRow("legal, hard cut with overlap")
            << true << letters(3000) << QList<qsizetype>{0, 1160, 2320} << QList<qsizetype>{1400, 1400, 680};
        // A single character too many forces a second block, and since that block reaches back
        // over the overlap it holds 1401 - 1160 = 241 characters instead of 1.
        QTest::newRow("legal, one character over")
            << true << letters(1401) << QList<qsizetype>{0, 1160} << QList<qsizetype>{1400, 241};
    }

    void cutsByMode()
    {
        QFETCH(bool, legal);
        QFETCH(QString, text);
        QFETCH(QList<qsizetype>, starts);
        QFETCH(QList<qsizetype>, lengths);
        m_model->setLegalModeEnabled(legal);
        m_model->rebuildCanonicalBlocks(text);
        const QList<ReaderModel::TextBlock> &blocks = m_model->canonicalBlocks();
        // A failed QCOMPARE leaves the function, so the loop below can index starts and lengths by
        // block number without running past their ends.
        QCOMPARE(blocks.size(), starts.size());
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            QCOMPARE(blocks.at(i).id, int(i));
            // mid() counts UTF-16 units while the lengths are in characters; the two agree here
            // because letters() yields one unit per character.
            QCOMPARE(blocks.at(i).sourceText, text.mid(starts.at(i), lengths.at(i)));
            QVERIFY(!blocks.at(i).translatedText.has_value());
            QVERIFY(!blocks.at(i).ttsDone);
        }
    }

    // 1500 letters with a combining accent are 3000 UTF-16 units but 1500 characters: one block in
    // general mode, and legal-mode blocks never split a letter from its accent.
    void lengthsAreCountedInCharacters()
    {
        QString text;
        for (int i = 0; i < 1500; ++i)
            text.append(QStringLiteral(u"e\u0301"));
        m_model->setLegalModeEnabled(false);
        m_model->rebuildCanonicalBlocks(text);
        QCOMPARE(sources(*m_model), QStringList{text});

        m_model->setLegalModeEnabled(true);
        m_model->rebuildCanonicalBlocks(text);
        const QStringList pieces = sources(*m_model);
        QCOMPARE(pieces.size(), 2);
        // The first piece has the full 1400 characters, which are 2800 units because each letter
        // carries its accent as a second unit. The next one starts at character 1160, leaving 340,
        // and must begin with the letter and not with a stray accent.
        QCOMPARE(text::length(pieces.at(0)), 1400);
        QCOMPARE(pieces.at(0).size(), 2800);
        QCOMPARE(text::length(pieces.at(1)), 1500 - 1160);
        QVERIFY(pieces.at(1).startsWith(u'e'));
    }

    void lineEndsAndTabsAreNormalised()
    {
        m_model->rebuildCanonicalBlocks(QStringLiteral("a\r\nb\rc\td"));
        QCOMPARE(sources(*m_model), QStringList{QStringLiteral("a\nb\nc d")});
        // Only the blocks are normalised; the source text is remembered as it came in, with its CR
        // LF, CR and tab.
        QCOMPARE(m_model->canonicalBlocksSourceText(), QStringLiteral("a\r\nb\rc\td"));
    }

    // A CR LF pair counts as one line break when the cut looks for one.
    void cutPrefersTheLineBreakAfterNormalising()
    {
        // The pieces have 1699 and 599 characters, together 2299 with the line break, so one cut
        // is needed. A hard cut would fall at 1800, but the break at 1699 lies before that limit
        // and wins, and it belongs to neither block.
        const QString first = filler(1700).trimmed();
        const QString second = filler(600).trimmed();
        m_model->setLegalModeEnabled(false);
        m_model->rebuildCanonicalBlocks(first + QStringLiteral("\r\n") + second);
        QCOMPARE(sources(*m_model), (QStringList{first, second}));
    }

    void legalModeBlocksShareTheOverlap()
    {
        // At 2600 characters the text is longer than one legal block of 1400, so there is an
        // overlap to look at. The exact cut positions are left open, since spaces give the cut a
        // choice.
        const QString text = filler(2600);
        m_model->setLegalModeEnabled(true);
        m_model->rebuildCanonicalBlocks(text);
        const QStringList pieces = sources(*m_model);
        QVERIFY(pieces.size() >= 2);
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            QVERIFY(text::length(pieces.at(i)) <= ReaderModel::legalBlockLength);
            QVERIFY(text.contains(pieces.at(i)));
        }
        // The second block begins inside the first one.
        const QString firstTail = pieces.at(0).right(200);
        QVERIFY(pieces.at(1).contains(firstTail.trimmed().left(100)));
    }

    void citationsBelongToTheirBlocks()
    {
        // Block 0: filler only; block 1 starts after the line break and holds the citation.
        const QString head = filler(1780).trimmed();
        const QString tail = QStringLiteral("A kártérítésre a Ptk. 6:519 az irányadó.");
        m_model->setLegalModeEnabled(false);
        m_model->rebuildCanonicalBlocks(head + QStringLiteral("\n") + tail);

        const QList<ReaderModel::TextBlock> &blocks = m_model->canonicalBlocks();
        // The head has 1779 characters and the tail 40, so the text of 1820 just exceeds the 1800
        // of general mode and is cut at the line break.
        QCOMPARE(blocks.size(), 2);
        QVERIFY(blocks.at(0).legalReferences.isEmpty());
        QCOMPARE(blocks.at(1).sourceText, tail);
        QCOMPARE(blocks.at(1).legalReferences.size(), 1);
        const LegalReference &reference = blocks.at(1).legalReferences.first();
        QCOMPARE(reference.normalized, QStringLiteral("Ptk. 6:519"));
        // The location counts from the start of the block: 17 here, whereas the citation stands at
        // 1780 + 17 = 1797 in the whole text.
        QCOMPARE(reference.rangeLocation, tail.indexOf(QStringLiteral("Ptk.")));  // within the block

        const QList<LegalReferenceAggregate> &aggregates = m_model->legalReferenceAggregates();
        QCOMPARE(aggregates.size(), 1);
        QCOMPARE(aggregates.first().normalized, QStringLiteral("Ptk. 6:519"));
        QCOMPARE(aggregates.first().occurrences.size(), 1);
        // An occurrence leads back to its citation by two values, the index of the block and the
        // id of the reference inside it.
        QCOMPARE(aggregates.first().occurrences.first().blockIndex, 1);
        QCOMPARE(aggregates.first().occurrences.first().referenceID, reference.id);

        // No target was set and the defaults file is new, so the items carry the model's default
        // target. The emptiness check comes first because the loop would pass on an empty mapping.
        QVERIFY(!m_model->legalReferenceMapping().isEmpty());
        for (const LegalReferenceMappingItem &item : m_model->legalReferenceMapping())
            QCOMPARE(item.targetJurisdiction, LegalJurisdiction::usa);
    }

    void citationsAreFoundInGeneralModeToo()
    {
        m_model->setLegalModeEnabled(false);
        m_model->rebuildCanonicalBlocks(QStringLiteral("Lásd Ptk. 6:519 és Ptk. 6:519 újra."));
        // A repeated citation stays two references in its block but is gathered into one aggregate
        // with a count of 2.
        QCOMPARE(m_model->canonicalBlocks().first().legalReferences.size(), 2);
        QCOMPARE(m_model->legalReferenceAggregates().first().count, 2);
    }

    void textWithoutCitationsGivesEmptyMapping()
    {
        m_model->rebuildCanonicalBlocks(QStringLiteral("Semmi jogi hivatkozás nincs ebben."));
        QCOMPARE(m_model->canonicalBlocks().size(), 1);
        QVERIFY(m_model->canonicalBlocks().first().legalReferences.isEmpty());
        QVERIFY(m_model->legalReferenceAggregates().isEmpty());
        QVERIFY(m_model->legalReferenceMapping().isEmpty());
    }

    void refreshFollowsTheTargetJurisdiction()
    {
        m_model->rebuildCanonicalBlocks(QStringLiteral("A Ptk. 6:519 szerint."));
        m_model->setLegalTargetJurisdiction(LegalJurisdiction::germany);
        // The spy is created after the target was set, so it counts only the signal sent by
        // refreshLegalMapping().
        QSignalSpy mapping(m_model.get(), &ReaderModel::legalReferenceMappingChanged);
        m_model->refreshLegalMapping();
        QCOMPARE(mapping.size(), 1);
        QVERIFY(!m_model->legalReferenceMapping().isEmpty());
        for (const LegalReferenceMappingItem &item : m_model->legalReferenceMapping())
            QCOMPARE(item.targetJurisdiction, LegalJurisdiction::germany);
    }

    void rebuildDropsTranslationsAndSpokenMarks()
    {
        const QString text = QStringLiteral("Első bekezdés.");
        m_model->rebuildCanonicalBlocks(text);
        m_model->setBlockTranslation(0, QStringLiteral("First paragraph."));
        m_model->setBlockSpoken(0);
        QCOMPARE(m_model->canonicalBlocks().first().translatedText,
                 std::optional<QString>(QStringLiteral("First paragraph.")));
        QVERIFY(m_model->canonicalBlocks().first().ttsDone);

        // rebuildCanonicalBlocks() starts over even for an unchanged text; keeping finished work
        // is left to ensureCanonicalBlocks().
        m_model->rebuildCanonicalBlocks(text);
        QVERIFY(!m_model->canonicalBlocks().first().translatedText.has_value());
        QVERIFY(!m_model->canonicalBlocks().first().ttsDone);
    }

    void blockUpdatesOutOfRangeAreIgnored()
    {
        // One short sentence gives one block, so 0 is the only valid index. The calls below try
        // the first index past the end, a negative one and one far beyond, and none may send a
        // change signal.
        m_model->rebuildCanonicalBlocks(QStringLiteral("Egy."));
        QSignalSpy spy(m_model.get(), &ReaderModel::canonicalBlocksChanged);
        m_model->setBlockTranslation(1, QStringLiteral("x"));
        m_model->setBlockTranslation(-1, QStringLiteral("x"));
        m_model->setBlockSpoken(5);
        QCOMPARE(spy.size(), 0);
        QVERIFY(!m_model->canonicalBlocks().first().translatedText.has_value());
    }

    // Blocks built from one text are never used for another: a translation of a new input gets
    // new blocks, while a resumed translation of the same input keeps the finished ones.
    void blocksAreRebuiltWhenTheTextChanges()
    {
        const QString first = QStringLiteral("Régi szöveg.");
        m_model->ensureCanonicalBlocks(first);
        QCOMPARE(sources(*m_model), QStringList{first});
        m_model->setBlockTranslation(0, QStringLiteral("Old text."));

        // The spy sees both later calls: the count stays 0 for the same text and becomes 1 for the
        // new one.
        QSignalSpy rebuilt(m_model.get(), &ReaderModel::canonicalBlocksChanged);
        m_model->ensureCanonicalBlocks(first);
        QCOMPARE(rebuilt.size(), 0);
        QCOMPARE(m_model->canonicalBlocks().first().translatedText,
                 std::optional<QString>(QStringLiteral("Old text.")));
        QVERIFY(m_model->canonicalBlocksMatch(first));

        const QString second = QStringLiteral("Új szöveg, Ptk. 6:519.");
        QVERIFY(!m_model->canonicalBlocksMatch(second));
        m_model->ensureCanonicalBlocks(second);
        QCOMPARE(rebuilt.size(), 1);
        QCOMPARE(sources(*m_model), QStringList{second});
        QVERIFY(!m_model->canonicalBlocks().first().translatedText.has_value());
        QCOMPARE(m_model->canonicalBlocksSourceText(), second);
        // The citation occurs only in the second text, so the aggregate shows that the citations
        // were searched again along with the cut.
        QCOMPARE(m_model->legalReferenceAggregates().size(), 1);
    }

    // Legal mode cuts shorter, overlapping blocks: blocks of the other mode are not reused.
    void blocksAreRebuiltWhenTheModeChanges()
    {
        const QString text = QString(3000, QLatin1Char('x'));
        m_model->setLegalModeEnabled(false);
        m_model->ensureCanonicalBlocks(text);
        // General mode cuts 3000 characters into 1800 and 1200.
        QCOMPARE(m_model->canonicalBlocks().size(), 2);

        m_model->setLegalModeEnabled(true);
        // Switching the mode does not make the existing blocks fit: the text is the same, yet they
        // stop matching until ensureCanonicalBlocks() has cut them again.
        QVERIFY(!m_model->canonicalBlocksMatch(text));
        m_model->ensureCanonicalBlocks(text);
        QCOMPARE(m_model->canonicalBlocks().first().sourceText.size(), 1400);
        QVERIFY(m_model->canonicalBlocksMatch(text));
    }

    void clearingForANewTranscription()
    {
        m_model->rebuildCanonicalBlocks(QStringLiteral("A Ptk. 6:519 szerint."));
        m_model->clearCanonicalBlocks();
        QVERIFY(m_model->canonicalBlocks().isEmpty());
        QVERIFY(m_model->legalReferenceAggregates().isEmpty());
        QVERIFY(m_model->legalReferenceMapping().isEmpty());
        QCOMPARE(m_model->canonicalBlocksSourceText(), QString());
        QVERIFY(!m_model->canonicalBlocksMatch(QStringLiteral("A Ptk. 6:519 szerint.")));
        QVERIFY(!m_model->canonicalBlocksMatch(QString()));  // no blocks never match, not even ""
    }

    void blockTextsTrimsAndFollowsTheMode()
    {
        // White space alone yields an empty list, not a list with one empty block.
        QCOMPARE(m_model->blockTexts(QStringLiteral("  \n")), QStringList());
        QCOMPARE(m_model->blockTexts(QStringLiteral("\n  szöveg \n")), QStringList{QStringLiteral("szöveg")});
        m_model->setLegalModeEnabled(false);
        QCOMPARE(m_model->blockTexts(letters(1800)).size(), 1);
        m_model->setLegalModeEnabled(true);
        // The same 1800 characters fill one general block exactly, but in legal mode they give
        // 1400 and, from 1160 on, 640.
        QCOMPARE(m_model->blockTexts(letters(1800)).size(), 2);
    }
};

PVX_GUILESS_TEST_MAIN(TestCanonicalBlocks)

} // namespace tst_CanonicalBlocks

#include "tst_CanonicalBlocks.moc"

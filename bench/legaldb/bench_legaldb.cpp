// Latency of the legal database reads that the analysis and the cross-reference window make most:
// search (a 12-phrase OR query and a 3-word AND query, limit 10) and paragraphsQuery for the whole
// Civil Code, each beside the same SQL run through the bare sqlite3 C API (statement prepared once,
// columns read as C strings). Runs on the database the build made from the statute data pack;
// p50 and p99 are measured per call and printed at the end with our overhead over the bare API.
#include "legaldb/LegalDatabaseService.h"

#include <QString>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const QString databasePath = QStringLiteral(PVX_LEGALDB_SHIPPED);

const QString orQuery = QStringLiteral(
    u"kártérítés OR szerződés OR felelősség OR kár OR bizonyítás OR határidő OR jogellenes OR teljesítés OR "
    u"kötelezettség OR hibás teljesítés OR elállás OR kamat");
const QString andQuery = QStringLiteral(u"szerződés kártérítés felelősség");

pvx::LegalDatabaseService &service()
{
    static pvx::LegalDatabaseService instance(pvx::LegalDatabaseService::openReadOnly(databasePath));
    return instance;
}

struct Percentiles
{
    double p50 = 0;
    double p99 = 0;
};
std::map<std::string, Percentiles> &results()
{
    static std::map<std::string, Percentiles> map;
    return map;
}

Percentiles percentiles(std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[std::min(micros.size() - 1, size_t(q * double(micros.size())))]; };
    return {at(0.50), at(0.99)};
}

// Times each call on its own, so the percentiles are of single calls, not of batches. The two
// calls alternate, so both see the same machine load and the same warm caches.
template<class A, class B>
void measurePair(benchmark::State &state, const std::string &nameA, A &&callA, const std::string &nameB, B &&callB)
{
    std::vector<double> microsA;
    std::vector<double> microsB;
    const auto timed = [](auto &&call) {
        const auto start = std::chrono::steady_clock::now();
        call();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        microsA.push_back(timed(callA));
        microsB.push_back(timed(callB));
    }
    const Percentiles a = percentiles(microsA);
    const Percentiles b = percentiles(microsB);
    results()[nameA] = a;
    results()[nameB] = b;
    state.counters["p50_us"] = a.p50;
    state.counters["p99_us"] = a.p99;
    state.counters["bare_p50_us"] = b.p50;
    state.counters["bare_p99_us"] = b.p99;
}

// The bare C API: one connection, the statement prepared once, every column of every row read.
class Bare
{
public:
    Bare()
    {
        sqlite3_open_v2(databasePath.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    ~Bare()
    {
        for (auto &[sql, statement] : m_statements)
            sqlite3_finalize(statement);
        sqlite3_close_v2(m_db);
    }

    // Returns the number of bytes read, so the work cannot be optimised away.
    // With decode, every text is also turned into a QString, the form our records hold.
    size_t run(const QString &sqlText, const std::vector<std::string> &texts, long long limit, bool decode = false)
    {
        const std::string sql = sqlText.toStdString();
        sqlite3_stmt *&statement = m_statements[sql];
        if (!statement)
            sqlite3_prepare_v3(m_db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        int position = 1;
        for (const std::string &text : texts)
            sqlite3_bind_text(statement, position++, text.c_str(), int(text.size()), SQLITE_STATIC);
        if (limit >= 0)
            sqlite3_bind_int64(statement, position, limit);
        size_t bytes = 0;
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i) {
                switch (sqlite3_column_type(statement, i)) {
                case SQLITE_INTEGER:
                    bytes += size_t(sqlite3_column_int64(statement, i) & 1);
                    break;
                case SQLITE_FLOAT:
                    bytes += sqlite3_column_double(statement, i) < 0 ? 1 : 0;
                    break;
                case SQLITE_TEXT: {
                    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
                    const int size = sqlite3_column_bytes(statement, i);
                    bytes += decode ? size_t(QString::fromUtf8(text, size).size()) : size_t(size);
                    break;
                }
                default:
                    break;
                }
            }
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return bytes;
    }

private:
    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *> m_statements;
};

Bare &bare()
{
    static Bare instance;
    return instance;
}

const QString paragraphsSql = QStringLiteral("SELECT p.id, j.code AS jcode, lc.code AS lccode, lc.name AS lcname,\n"
                                             "       p.paragraph_number, p.title, p.content, p.section, "
                                             "p.content_original\n"
                                             "FROM paragraphs p\n"
                                             "JOIN legal_codes lc ON p.legal_code_id = lc.id\n"
                                             "JOIN jurisdictions j ON lc.jurisdiction_id = j.id\n"
                                             "WHERE lc.code = ? AND j.code = ?\n"
                                             "ORDER BY p.id");

// The service's paragraph search in one jurisdiction, for the bare runs to execute the same way.
const QString searchSql =
    QStringLiteral("SELECT p.id, j.code AS jcode, lc.code AS lccode, lc.name AS lcname,\n"
                   "       p.paragraph_number, p.title, p.content, p.section, p.content_original,\n"
                   "       snippet(paragraphs_fts, 2, '<b>', '</b>', '\u2026', 20) AS snip,\n"
                   "       rank\n"
                   "FROM paragraphs_fts\n"
                   "JOIN paragraphs p ON paragraphs_fts.rowid = p.id\n"
                   "JOIN legal_codes lc ON p.legal_code_id = lc.id\n"
                   "JOIN jurisdictions j ON lc.jurisdiction_id = j.id\n"
                   "WHERE paragraphs_fts MATCH ? AND j.code IN (?) ORDER BY rank LIMIT ?");

void searchOr(benchmark::State &state)
{
    const std::string fts = pvx::LegalDatabaseService::buildFTSQuery(orQuery).toStdString();
    measurePair(
        state, "search, 12-phrase OR",
        [] { benchmark::DoNotOptimize(service().search(orQuery, {QStringLiteral("HU")}, 10)); }, "bare, 12-phrase OR",
        [&] {
            benchmark::DoNotOptimize(bare().run(searchSql, {fts, "HU"}, 10));
        });
}

void searchAnd(benchmark::State &state)
{
    const std::string fts = pvx::LegalDatabaseService::buildFTSQuery(andQuery).toStdString();
    measurePair(
        state, "search, 3-word AND",
        [] { benchmark::DoNotOptimize(service().search(andQuery, {QStringLiteral("HU")}, 10)); }, "bare, 3-word AND",
        [&] {
            benchmark::DoNotOptimize(bare().run(searchSql, {fts, "HU"}, 10));
        });
}

const auto ourParagraphs = [] {
    benchmark::DoNotOptimize(service().read([](pvx::Database &db) {
        return pvx::LegalDatabaseService::paragraphsQuery(db, QStringLiteral("Ptk"), QStringLiteral("HU"));
    }));
};

void paragraphsCivilCode(benchmark::State &state)
{
    measurePair(state, "paragraphsQuery Ptk", ourParagraphs, "bare, paragraphs Ptk", [] {
        benchmark::DoNotOptimize(bare().run(paragraphsSql, {"Ptk", "HU"}, -1));
    });
}

void paragraphsCivilCodeDecoded(benchmark::State &state)
{
    measurePair(state, "paragraphsQuery Ptk (2)", ourParagraphs, "bare+QString, paragraphs Ptk", [] {
        benchmark::DoNotOptimize(bare().run(paragraphsSql, {"Ptk", "HU"}, -1, true));
    });
}

BENCHMARK(searchOr)->Iterations(3000);
BENCHMARK(searchAnd)->Iterations(3000);
BENCHMARK(paragraphsCivilCode)->Iterations(300);
BENCHMARK(paragraphsCivilCodeDecoded)->Iterations(300);

}  // namespace

int main(int argc, char **argv)
{
    const auto counts = service().read([](pvx::Database &db) {
        return db.fetchOptionalInt64(QStringLiteral("SELECT COUNT(*) FROM paragraphs")).value_or(0);
    });
    if (counts == 0) {
        std::fprintf(stderr,
                     "bench_legaldb: %s holds no paragraphs; configure with the statute data pack "
                     "(PARLAVOX_LEGAL_DATA) to measure.\n",
                     qPrintable(databasePath));
        return 1;
    }
    std::printf("Database: %s (%lld paragraphs)\n", qPrintable(databasePath), static_cast<long long>(counts));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const auto &r = results();
    const auto line = [&](const char *ours, const char *theirs) {
        if (!r.count(ours) || !r.count(theirs))
            return;
        const Percentiles a = r.at(ours);
        const Percentiles b = r.at(theirs);
        std::printf("%-22s vs %-28s p50 %8.1f us  p99 %8.1f us | p50 %8.1f us  p99 %8.1f us | overhead p50 %+5.1f%%  "
                    "p99 %+5.1f%%\n",
                    ours, theirs, a.p50, a.p99, b.p50, b.p99, 100.0 * (a.p50 / b.p50 - 1.0),
                    100.0 * (a.p99 / b.p99 - 1.0));
    };
    std::printf("\n");
    line("search, 12-phrase OR", "bare, 12-phrase OR");
    line("search, 3-word AND", "bare, 3-word AND");
    line("paragraphsQuery Ptk", "bare, paragraphs Ptk");
    // The same read when the bare loop also makes the QStrings that every record must hold.
    line("paragraphsQuery Ptk (2)", "bare+QString, paragraphs Ptk");
    return 0;
}

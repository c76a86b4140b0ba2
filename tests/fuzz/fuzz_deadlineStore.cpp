// The stored value of the deadline book: the bytes under "pvx_deadlines_v3" in the user defaults
// file, which the user, a sync tool or a damaged disk can change. Reading must take any bytes
// without crashing, keep every id once, and give a book whose stored form reads back clean and
// unchanged. The bytes must also come back unchanged through the file's own encoding.
#include "common/Clock.h"
#include "common/UserDefaults.h"
#include "deadlines/StoredDeadlineBook.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

class FixedClock final : public pvx::Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 6, 10), QTime(10, 0), QTimeZone::utc()); }
    QTimeZone timeZone() const override { return QTimeZone("Europe/Budapest"); }
};

void checkBook(const QByteArray &stored)
{
    static const FixedClock clock;
    const pvx::StoredDeadlineBook book = pvx::StoredDeadlineBook::read(stored, clock);
    QSet<QUuid> ids;
    for (const pvx::Deadline &deadline : book.deadlines) {
        if (ids.contains(deadline.id))
            std::abort();
        ids.insert(deadline.id);
    }
    // What a save writes reads back clean, with the same records and entries, and writes the
    // same bytes again.
    const QByteArray written = pvx::StoredDeadlineBook::write(book.deadlines, book.unreadableEntries);
    const pvx::StoredDeadlineBook again = pvx::StoredDeadlineBook::read(written, clock);
    if (again.damaged || again.idsRenewed || again.deadlines.size() != book.deadlines.size()
        || again.unreadableEntries != book.unreadableEntries)
        std::abort();
    if (pvx::StoredDeadlineBook::write(again.deadlines, again.unreadableEntries) != written)
        std::abort();
}

// The value as the user defaults file holds it, read back by QSettings (under a name it has not
// seen, since it keeps what it read of a path).
void checkFileEncoding(const QByteArray &stored)
{
    static const auto *scratch = new QTemporaryDir;
    static int count = 0;
    const QString path = scratch->filePath(QStringLiteral("d%1.conf").arg(++count));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(pvx::UserDefaults::iniText({{QStringLiteral("pvx_deadlines_v3"), stored}}));
    }
    {
        QSettings settings(path, QSettings::IniFormat);
        if (settings.value(QStringLiteral("pvx_deadlines_v3")).toByteArray() != stored)
            std::abort();
    }
    QFile::remove(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static auto *app = new QCoreApplication(*argc, *argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    const QByteArray stored(reinterpret_cast<const char *>(data), qsizetype(size));
    checkBook(stored);
    checkFileEncoding(stored);
    return 0;
}

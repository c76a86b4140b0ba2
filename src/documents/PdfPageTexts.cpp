#include "documents/PdfPageTexts.h"

#include "platform/PdfDocument.h"

#include <QFuture>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace pvx {

namespace {

// Below this many pages opening a second document costs more than reading in parallel saves.
constexpr int minPagesForThreads = 24;
// Two readers halve the time; every further one adds a document of its own, whose page cache
// holds every page it has passed (a few KB each) and whose working memory for a page is about
// 2 MB, and the time it saves on top is small next to what the pages cost to read.
constexpr int maxReaders = 2;
// How far each reader may run ahead of the page handed over last: enough that one slow page at
// the head does not stall the others, few enough that the text waiting to be handed over stays
// a few pages long whatever the document's length.
constexpr int pagesAheadPerReader = 4;

// Pages go to whichever reader asks next, one at a time, so a reader with short pages takes more
// of them; finished pages wait in a small ring until every page before them is finished. The
// reader that finishes the page at the head hands it and every finished page after it to the
// sink, outside the lock, so the others go on reading meanwhile.
class OrderedPageReader
{
public:
    OrderedPageReader(const QString &filePath, int pageCount, int readers, const PageTextSink &take)
        : m_filePath(filePath), m_pageCount(pageCount), m_take(take), m_ring(size_t(readers * pagesAheadPerReader))
    {}

    // Reads pages until none is left or a reader has failed. `document` is the caller's; a reader
    // without one opens its own when it first gets a page, so a reader that starts after all pages
    // are taken opens nothing.
    void run(const PdfDocument *document) noexcept
    {
        std::unique_ptr<PdfDocument> own;
        bool opened = document != nullptr;
        try {
            while (const std::optional<int> page = nextPage()) {
                if (!opened) {
                    own = PdfDocument::open(m_filePath);
                    document = own.get();
                    opened = true;
                }
                finish(*page, document ? document->pageText(*page) : std::nullopt);
            }
        } catch (...) {
            fail(std::current_exception());
        }
    }

    void rethrowFailure() const
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

private:
    struct Slot
    {
        bool finished = false;
        std::optional<QString> text;
    };

    Slot &slotOf(int page) { return m_ring[size_t(page) % m_ring.size()]; }

    std::optional<int> nextPage()
    {
        std::unique_lock lock(m_mutex);
        m_moved.wait(lock,
                     [this] { return m_failure || m_next >= m_pageCount || m_next < m_handed + int(m_ring.size()); });
        if (m_failure || m_next >= m_pageCount)
            return std::nullopt;
        return m_next++;
    }

    void finish(int page, std::optional<QString> text)
    {
        std::unique_lock lock(m_mutex);
        if (m_failure)
            return;
        slotOf(page) = Slot{true, std::move(text)};
        // Only the reader of the head page hands over; while it does, m_handed stays at a page
        // no other reader can finish, so no second reader starts handing over.
        if (page != m_handed)
            return;
        while (!m_failure && m_handed < m_pageCount && slotOf(m_handed).finished) {
            const int head = m_handed;
            std::optional<QString> headText = std::move(slotOf(head).text);
            slotOf(head) = Slot();
            lock.unlock();
            m_take(head, std::move(headText));
            lock.lock();
            m_handed = head + 1;
            m_moved.notify_all();
        }
    }

    void fail(std::exception_ptr failure)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_failure)
            m_failure = std::move(failure);
        m_moved.notify_all();
    }

    const QString &m_filePath;
    const int m_pageCount;
    const PageTextSink &m_take;

    std::mutex m_mutex;
    std::condition_variable m_moved;  // m_handed moved on, or a reader failed
    int m_next = 0;                   // the next page to give out
    int m_handed = 0;                 // pages handed to the sink
    std::vector<Slot> m_ring;         // finished pages from m_handed on, by page modulo size
    std::exception_ptr m_failure;
};

}  // namespace

void readPDFPageTexts(const QString &filePath, const PdfDocument &document, const PageTextSink &take)
{
    const int pageCount = document.pageCount();
    const int readers = std::clamp(QThread::idealThreadCount(), 1, maxReaders);
    if (pageCount < minPagesForThreads || readers == 1) {
        // One core or a short document: no second document, no threads, no ring.
        for (int page = 0; page < pageCount; ++page)
            take(page, document.pageText(page));
        return;
    }
    OrderedPageReader reader(filePath, pageCount, readers, take);
    std::vector<QFuture<void>> helpers;
    helpers.reserve(size_t(readers - 1));
    for (int i = 1; i < readers; ++i)
        helpers.push_back(QtConcurrent::run(QThreadPool::globalInstance(), [&reader] { reader.run(nullptr); }));
    reader.run(&document);
    // A helper the busy pool has not started yet is run here and finds nothing left to read.
    for (QFuture<void> &helper : helpers)
        helper.waitForFinished();
    reader.rethrowFailure();
}

}  // namespace pvx

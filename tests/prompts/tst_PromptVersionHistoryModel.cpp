#include "BundleFixtures.h"
#include "common/UserDefaults.h"
#include "prompts/PromptManager.h"
#include "prompts/PromptVersionHistoryModel.h"
#include "support/FakeBackend.h"
#include "support/ModelSignalLog.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_PromptVersionHistoryModel {

using namespace pvx;
using pvx::test::FakeBackend;
using pvx::test::ModelSignalLog;

// The version history as an item model: every row carries its bundle's marks, and each change of
// the manager announces only the rows it touched.
class TestPromptVersionHistoryModel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<PromptManager> m_manager;
    std::unique_ptr<pvx::test::PromptLog> m_log;

    void offer(qint64 version) { m_manager->handleFetchedBundle(200, pvx::test::cleanBundle(version).encode()); }

    void activate(qint64 version)
    {
        offer(version);
        m_manager->approvePendingBundle();
        QCOMPARE(m_manager->activeBundle()->bundleVersion, version);
    }

    // The rows as "v<version>" with "*" when active and "📌" when pinned.
    QStringList rows(const PromptVersionHistoryModel &model)
    {
        QStringList list;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            QString text = QStringLiteral("v")
                + QString::number(index.data(PromptVersionHistoryModel::BundleVersionRole).toLongLong());
            if (index.data(PromptVersionHistoryModel::IsActiveRole).toBool())
                text += QLatin1Char('*');
            if (index.data(PromptVersionHistoryModel::IsPinnedRole).toBool())
                text += QStringLiteral("📌");
            list << text;
        }
        return list;
    }

private Q_SLOTS:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_defaults = std::make_unique<UserDefaults>(m_dir->filePath(QStringLiteral("defaults.conf")));
        m_backend = std::make_unique<FakeBackend>();
        QVERIFY(m_backend->start());
        qputenv("PARLAVOX_PROMPT_BUNDLE_HOST", m_backend->root().toUtf8());
        qputenv("PARLAVOX_PROMPT_BUNDLE_OWNER", "acme");
        m_manager = std::make_unique<PromptManager>(m_dir->filePath(QStringLiteral("cache")), *m_defaults);
        m_log = std::make_unique<pvx::test::PromptLog>();
    }

    void cleanup()
    {
        QTRY_VERIFY(!m_manager->isFetching());
        m_log.reset();
        m_manager.reset();
        m_backend.reset();
        m_defaults.reset();
        m_dir.reset();
    }

    void followsTheManager()
    {
        PromptVersionHistoryModel model(*m_manager);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        ModelSignalLog log(model);
        QCOMPARE(model.rowCount(), 0);

        activate(1);
        activate(2);
        QCOMPARE(rows(model), (QStringList{"v2*", "v1"}));
        QCOMPARE(model.index(0).data().toString(), m_manager->activeBundle()->displayLabel());
        log.take();

        // A restore moves the mark from one row to the other, then pins it (the manager says so
        // in two steps); the rows beside them would stay untouched.
        QVERIFY(m_manager->restoreVersion(m_manager->versionHistory().at(1)));
        QCOMPARE(log.take(), (QStringList{"changed 0-1", "changed 1-1"}));
        QCOMPARE(rows(model), (QStringList{"v2", "v1*📌"}));

        // While pinned a newer bundle is only stored: one row comes in, the marks stay.
        offer(3);
        QCOMPARE(log.take(), QStringList{"inserted 0-0"});
        QCOMPARE(rows(model), (QStringList{"v3", "v2", "v1*📌"}));

        // The end of the pin touches the pinned row alone (the fetch it starts finds nothing newer).
        m_backend->enqueueReply(QStringLiteral("/acme/pvx-prompts/main/prompts_v1.json"),
                                FakeBackend::Reply::text(pvx::test::cleanBundle(1).encode(), 200, "application/json"));
        m_manager->resumeAutoUpdate();
        QTRY_VERIFY(!m_manager->isFetching());
        QCOMPARE(log.take(), QStringList{"changed 2-2"});
        QCOMPARE(rows(model), (QStringList{"v3", "v2", "v1*"}));
    }
};

PVX_GUILESS_TEST_MAIN(TestPromptVersionHistoryModel)

} // namespace tst_PromptVersionHistoryModel

#include "tst_PromptVersionHistoryModel.moc"

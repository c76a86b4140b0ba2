/*
 * Keeps at most one import preview sheet open per presenter and ties it to the manager's pending
 * bundle. present() opens the sheet, and closing it while the bundle is still pending rejects the
 * bundle. In the other direction, pendingChanged() closes the sheet once nothing is pending.
 */
#include "prompts/ui/PromptImportPreviewPresenter.h"

#include "prompts/PromptManager.h"
#include "prompts/PromptScreenTexts.h"
#include "prompts/ui/PromptImportPreviewSheet.h"

#include <QApplication>
#include <QWidget>

namespace pvx {

// The presenter is stored as a direct child of the manager, so later calls find the same one and
// it is deleted with the manager.
PromptImportPreviewPresenter &PromptImportPreviewPresenter::of(PromptManager &manager)
{
    auto *presenter = manager.findChild<PromptImportPreviewPresenter *>(QString(), Qt::FindDirectChildrenOnly);
    if (!presenter)
        presenter = new PromptImportPreviewPresenter(manager);
    return *presenter;
}

PromptImportPreviewPresenter::PromptImportPreviewPresenter(PromptManager &manager)
    : QObject(&manager), m_manager(manager)
{
    connect(&m_manager, &PromptManager::pendingBundleChanged, this, &PromptImportPreviewPresenter::pendingChanged);
}

PromptImportPreviewSheet *PromptImportPreviewPresenter::sheet() const
{
    return m_sheet;
}

void PromptImportPreviewPresenter::present(QWidget *requester, std::function<void()> dismissAction)
{
    // With nothing pending or a sheet already open, the call does nothing and the given dismissal
    // action is never run.
    if (!m_manager.hasPendingBundle() || m_sheet)
        return;
    QWidget *parent = QApplication::activeWindow();
    if (!parent && requester)
        parent = requester->window();
    auto *sheet = new PromptImportPreviewSheet(m_manager, PromptScreenTexts::storedTextLanguage(m_manager.defaults()),
                                               std::move(dismissAction), parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet = sheet;
    connect(sheet, &QDialog::finished, this, [this, sheet] {
        // Clears the pointer only if it still means this sheet, so a later one is not forgotten.
        if (m_sheet == sheet)
            m_sheet = nullptr;
        // Closed by the user or the window system while the offer stands: that is a refusal. A
        // sheet closed because the offer was decided finds nothing pending (or is closed by us).
        if (!m_closingSheet && m_manager.hasPendingBundle())
            m_manager.rejectPendingBundle();
    });
    sheet->open();
}

void PromptImportPreviewPresenter::pendingChanged()
{
    if (m_manager.hasPendingBundle() || !m_sheet)
        return;
    // close() emits finished before it returns, so the handler above sees the flag set and does
    // not reject anything.
    m_closingSheet = true;
    m_sheet->close();
    m_closingSheet = false;
}

}  // namespace pvx

#include "moc_PromptImportPreviewPresenter.cpp"

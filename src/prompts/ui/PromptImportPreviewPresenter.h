#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace pvx {

class PromptImportPreviewSheet;
class PromptManager;

// Presents the import preview for one prompt manager, whoever asks: the main window and the
// prompt version panel both ask the same presenter, so at most one sheet is open while a bundle
// is pending. The sheet closes when nothing is pending any more (after its buttons, or when the
// manager drops the offer); a close of any other kind (Escape, the window's close button) turns the
// pending bundle down once.
class PromptImportPreviewPresenter : public QObject
{
    Q_OBJECT

public:
    // The presenter of a manager, made on first use and living as long as the manager.
    static PromptImportPreviewPresenter &of(PromptManager &manager);

    // Shows the sheet when a bundle is pending and none is shown yet, over the active window (else
    // over the asking widget's window), in the stored interface language. dismissAction runs after
    // either button of a sheet this call opens.
    void present(QWidget *requester, std::function<void()> dismissAction = {});

    // The open sheet, null while none is shown.
    PromptImportPreviewSheet *sheet() const;

private:
    explicit PromptImportPreviewPresenter(PromptManager &manager);
    void pendingChanged();

    PromptManager &m_manager;
    QPointer<PromptImportPreviewSheet> m_sheet;
    bool m_closingSheet = false;
};

}  // namespace pvx

// The card's dialogs: the merge question, the no-scanner alert and the destination sheet. Each one
// follows its flag on the card state, so a flag raised elsewhere opens it and a flag cleared closes it.
#include "scanner/ui/ScannerCard.h"

#include "common/StartTask.h"
#include "common/ui/SheetPresentation.h"
#include "localization/UIStr.h"
#include "scanner/ScannerCardState.h"
#include "scanner/ui/ScannerDestinationSheet.h"

#include <QMessageBox>
#include <QPushButton>

namespace pvx {

using UIStr::LabelKey;

// Opens or closes the merge question so that it matches the flag on the state. A call that finds
// the two already in step changes nothing, so repeated calls are harmless.
void ScannerCard::syncMergeDialog()
{
    if (!m_state.showMergeSheet()) {
        if (m_mergeDialog)
            m_mergeDialog->close();
        return;
    }
    // m_mergeDialog is non-null while a question is open, which keeps a second call from stacking
    // another box on top.
    if (m_mergeDialog)
        return;
    const AppLanguage lang = language();
    auto *box = new QMessageBox(this);
    box->setObjectName(QStringLiteral("scanMergeDialog"));
    box->setWindowModality(Qt::WindowModal);
    // The box frees itself once closed; being a child of the card, it also goes when the card is
    // destroyed first.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Question);
    box->setText(UIStr::label(LabelKey::scanMergeTitle, lang));
    QPushButton *merge = box->addButton(UIStr::label(LabelKey::scanMergeBtn, lang), QMessageBox::AcceptRole);
    merge->setObjectName(QStringLiteral("scanMergeButton"));
    // The separate button has no accept or reject meaning, so the handler below compares button
    // pointers instead of reading the result code.
    QPushButton *separate = box->addButton(UIStr::label(LabelKey::scanSeparateBtn, lang), QMessageBox::ActionRole);
    separate->setObjectName(QStringLiteral("scanSeparateButton"));
    // As the only button with the reject role, this one also answers the Escape key, so Escape
    // discards the scan just as a click on cancel does.
    QPushButton *cancel = box->addButton(UIStr::label(LabelKey::cancelBtn, lang), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("scanMergeCancelButton"));
    box->setDefaultButton(merge);
    connect(box, &QMessageBox::finished, this, [this, box, merge, separate, cancel] {
        QAbstractButton *clicked = box->clickedButton();
        // The pointer is cleared before the flag is lowered: a sync triggered by the flag change
        // then finds no box to close a second time, and a flag raised again later can open a new
        // one. The box itself is still valid here because deletion on close is deferred to the
        // event loop.
        m_mergeDialog = nullptr;
        m_state.setShowMergeSheet(false);
        if (clicked == merge)
            m_state.mergePages();
        else if (clicked == separate)
            m_state.separatePages();
        else if (clicked == cancel)
            m_state.resetScan();
    });
    // Stored before opening, so that a sync arriving meanwhile sees the box as already present.
    m_mergeDialog = box;
    // open() returns at once; the answer arrives later through the finished handler.
    box->open();
}

// Follows its flag in the same way as the merge question, but only the search button has a
// consequence; any other way of closing just lowers the flag.
void ScannerCard::syncNoScannerAlert()
{
    if (!m_state.showNoScannerAlert()) {
        if (m_noScannerAlert)
            m_noScannerAlert->close();
        return;
    }
    if (m_noScannerAlert)
        return;
    const AppLanguage lang = language();
    auto *box = new QMessageBox(this);
    box->setObjectName(QStringLiteral("scanNoScannerAlert"));
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(UIStr::label(LabelKey::scanNoScannerAlertTitle, lang));
    // The title is repeated as the main text because some platforms, macOS among them, do not show
    // a message box's window title.
    box->setText(UIStr::label(LabelKey::scanNoScannerAlertTitle, lang));
    box->setInformativeText(UIStr::label(LabelKey::scanNoScannerAlertMessage, lang));
    QPushButton *search = box->addButton(UIStr::label(LabelKey::scanNoScannerSearchBtn, lang), QMessageBox::AcceptRole);
    search->setObjectName(QStringLiteral("scanSearchNetworkButton"));
    QPushButton *cancel = box->addButton(UIStr::label(LabelKey::scanNoScannerCancelBtn, lang), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("scanAlertCancelButton"));
    box->setDefaultButton(search);
    connect(box, &QMessageBox::finished, this, [this, box, search] {
        const bool searchChosen = box->clickedButton() == search;
        m_noScannerAlert = nullptr;
        // Lowered before the search starts, so that a search raising the flag again would not have
        // it wiped out here.
        m_state.setShowNoScannerAlert(false);
        if (searchChosen)
            m_state.startNetworkSearch();
    });
    m_noScannerAlert = box;
    box->open();
}

void ScannerCard::syncDestinationSheet()
{
    if (!m_state.showDestSheet()) {
        // Rejecting an unanswered sheet runs onCancel below, which clears the pointer; the flag is
        // already down by then.
        if (m_destinationSheet)
            m_destinationSheet->reject();
        return;
    }
    if (m_destinationSheet)
        return;
    auto onSelect = [this](ScanDestination destination) {
        m_destinationSheet = nullptr;
        m_state.setShowDestSheet(false);
        // The task captures guarded pointers instead of the card, since it may outlast both sheet
        // and card. The owner passed on is the top-level window, because the sheet is closing at
        // this point.
        startTask([state = QPointer<ScannerCardState>(&m_state), owner = QPointer<QWidget>(window()),
                   destination]() -> QCoro::Task<void> {
            if (!state)
                co_return;
            auto applying = state->applyDestination(destination, owner);
            co_await std::move(applying);
        });
    };
    auto onCancel = [this] {
        m_destinationSheet = nullptr;
        m_state.setShowDestSheet(false);
    };
    auto *sheet = new ScannerDestinationSheet(language(), onSelect, onCancel, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    SheetPresentation::apply(sheet);
    m_destinationSheet = sheet;
    sheet->open();
}

}  // namespace pvx

#pragma once

#include "common/ui/DepthCard.h"
#include "localization/AppLanguage.h"
#include "scanner/ScannerCardState.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QVBoxLayout;

namespace pvx {

class DropHintRow;
class ReaderModel;
class ReaderPipeline;
class ScannerDestinationSheet;

// The scanner card of the main window: the scanners found with the one to use, the scan and
// import buttons (disabled while the state is busy), the search indicator, the scanner's error
// line and a row for the state's phase (recognition, the pages waiting for a choice, the pages one
// by one, the delivered text and where it went). Pictures dropped anywhere on the card are
// recognised.
//
// The merge dialog and the no-scanner alert are window-modal message boxes and the destination
// sheet a sheet, each shown while its flag on the state is up; closing one lowers the flag. Texts
// follow the reader model's interface language. The card keeps its collapse flag under
// collapseKey.
class ScannerCard : public DepthCard
{
    Q_OBJECT

public:
    static inline const QString collapseKey = QStringLiteral("cc_mac_scanner");

    ScannerCard(ScannerCardState &state, ReaderPipeline &pipeline, UserDefaults &defaults, QWidget *parent = nullptr);
    ~ScannerCard() override;

    ScannerCardState &state() const { return m_state; }
    // A drag that the card would take hovers over it.
    bool isDragTargeted() const { return m_dragTargeted; }
    void setDragTargeted(bool targeted);

    // The texts of the card in a language.
    static QString subtitleText(AppLanguage language);
    // "<pages> <page> · <chars> kar.", the done row's text.
    static QString doneText(AppLanguage language, int pages, qint64 chars);
    // The recognition row's text: "<OCR in progress>  (<n> <page>)".
    static QString ocrText(AppLanguage language, int pages);
    // The done row's confirmation of where the text went: the destination's title in the sheet, or
    // the saved file's name; empty before anything was delivered.
    static QString handOffText(AppLanguage language, const ScannerCardState::HandOff &handOff);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    AppLanguage language() const;
    void rebuild();
    QWidget *buildDeviceRow(QWidget *parent);
    QWidget *buildButtonRow(QWidget *parent);
    QWidget *buildNoDeviceRow(QWidget *parent);
    void refreshDevices();
    void refreshNoDeviceRow();
    void refreshError();
    void refreshBusy();
    void refreshPhase();
    QWidget *phaseRow(QWidget *parent);
    QWidget *separateList(QWidget *parent);
    void syncMergeDialog();
    void syncNoScannerAlert();
    void syncDestinationSheet();

    ScannerCardState &m_state;
    bool m_browsingRequested = false;
    ReaderModel &m_model;
    bool m_dragTargeted = false;

    QPointer<DropHintRow> m_dropHint;
    QPointer<QWidget> m_deviceRow;
    QPointer<QComboBox> m_devicePicker;
    QPointer<QPushButton> m_scanButton;
    QPointer<QPushButton> m_importButton;
    QPointer<QWidget> m_noDeviceRow;
    QPointer<QLabel> m_errorLine;
    QPointer<QVBoxLayout> m_phaseSlot;
    QPointer<QWidget> m_phaseRow;

    QPointer<QMessageBox> m_mergeDialog;
    QPointer<QMessageBox> m_noScannerAlert;
    QPointer<ScannerDestinationSheet> m_destinationSheet;
};

}  // namespace pvx

#pragma once

#include "localization/AppLanguage.h"
#include "scanner/ScanDestination.h"

#include <QDialog>

#include <functional>

namespace pvx {

// The sheet that asks where a recognised text goes: the working text, the translation, the legal
// assistant, or a PDF or DOCX file. Every choice and the cancel button close it; the owner hears
// of them through onSelect and onCancel (Escape counts as cancel). The buttons are named
// "scanDest_" + the destination's raw value and "scanDestCancel".
class ScannerDestinationSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 320;

    ScannerDestinationSheet(AppLanguage lang, std::function<void(ScanDestination)> onSelect,
                            std::function<void()> onCancel, QWidget *parent = nullptr);

    void reject() override;

private:
    void choose(ScanDestination destination);

    std::function<void(ScanDestination)> m_onSelect;
    std::function<void()> m_onCancel;
    bool m_answered = false;
};

}  // namespace pvx

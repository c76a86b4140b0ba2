#pragma once

#include "common/Binding.h"

#include <QDialog>

namespace pvx {

class ConsentManager;
class ReaderModel;

// The settings sheet. The flag that presents it is its owner's; the sheet closes itself by setting
// it false. It reads the stored appearance setting itself.
class SettingsSheetView : public QDialog
{
    Q_OBJECT

public:
    SettingsSheetView(ReaderModel &model, ConsentManager &consent, Binding<bool> isPresented,
                      QWidget *parent = nullptr);

    ReaderModel &model() const { return m_model; }
    ConsentManager &consent() const { return m_consent; }

    // Sets the presenting flag false.
    void dismiss();

private:
    ReaderModel &m_model;
    ConsentManager &m_consent;
    Binding<bool> m_isPresented;
};

}  // namespace pvx

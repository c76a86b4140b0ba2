#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

class QDialog;

namespace pvx {

// Shows a dialog as a sheet of the window it belongs to: window-modal, without a title bar of its
// own, centred over the parent window just under its top edge, and kept there while the parent
// moves. A sheet closes through its own buttons or Escape; it is never a free window.
class SheetPresentation : public QObject
{
    Q_OBJECT

public:
    // Sets up `sheet` (before it is first shown); the presentation lives as long as the sheet.
    static void apply(QDialog *sheet);

    // How far below the top of the parent window's content a sheet opens.
    static constexpr int topOffset = 8;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SheetPresentation(QDialog *sheet);
    void place();
    void followWindow();
    // Puts the window where the sheet was placed when the window system reports it elsewhere.
    void checkWindowPosition();

    QDialog *m_sheet;
    QPointer<QWindow> m_followed;
};

}  // namespace pvx

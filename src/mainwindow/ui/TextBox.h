#pragma once

#include "mainwindow/MediokonverzioCardState.h"

#include <QWidget>

class QTextEdit;
class QToolButton;

namespace pvx {

// The editable text of a conversion tab (the transcription or the translation) with its fold
// button over the top right corner. Folded the editor is exactly 70 high; unfolded it is at least
// 140 high and grows with its text, without an upper limit. Every keystroke goes straight to the
// model, and a text the model gets from elsewhere (a run, a tool) shows at once. Children:
// "<tab>TextEditor" and "<tab>TextFold" (tab: transcribe, translate).
class TextBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int foldedHeight = 70;
    static constexpr int minimumExpandedHeight = 140;
    // Room kept free of text on the right for the fold button (its width and its inset).
    static constexpr int foldButtonRoom = 28;

    TextBox(MediokonverzioCardState &state, MediokonverzioCardState::MKTab tab, QWidget *parent = nullptr);

    QTextEdit *editor() const { return m_editor; }
    QToolButton *foldButton() const { return m_fold; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool expanded() const;
    void showText();
    void showFolding();
    void fitHeight();
    void placeFoldButton();
    void applyFrame(int bottomRoom);
    int foldedBottomRoom() const;

    MediokonverzioCardState &m_state;
    MediokonverzioCardState::MKTab m_tab;
    Binding<QString> m_text;
    QTextEdit *m_editor = nullptr;
    QToolButton *m_fold = nullptr;
    int m_bottomRoom = -1;
};

}  // namespace pvx

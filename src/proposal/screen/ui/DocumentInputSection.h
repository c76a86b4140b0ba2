#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pvx {

class ProposalScreen;

// The document input of the case form: the caption, the upload area (a click opens the file
// panel), "or" and the editor of pasted text, bound to the document text. The upload area shows
// the file's name with a green check once the document has a file.
class DocumentInputSection : public QWidget
{
    Q_OBJECT

public:
    explicit DocumentInputSection(ProposalScreen &screen, QWidget *parent = nullptr);

    QPushButton *uploadArea() const { return m_upload; }
    QPlainTextEdit *editor() const { return m_editor; }

private:
    void refresh();

    ProposalScreen &m_screen;
    QLabel *m_caption;
    QPushButton *m_upload;
    QLabel *m_icon;
    QLabel *m_title;
    QWidget *m_chips;
    QLabel *m_hint;
    QLabel *m_separator;
    QPlainTextEdit *m_editor;
};

}  // namespace pvx

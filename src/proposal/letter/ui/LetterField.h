#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace pvx {

// One header field of the letter: a caption over a one-line text field with a placeholder. The
// field reports what the user types through `edited`; setText from the state leaves the field
// (and its cursor) alone when it already shows that text, so the echo of an edit changes nothing.
class LetterField : public QWidget
{
    Q_OBJECT

public:
    LetterField(const QString &objectName, const QString &caption, const QString &placeholder,
                QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    void setText(const QString &text);

    QString caption() const;
    QString text() const;
    QLabel *captionLabel() const { return m_caption; }
    QLineEdit *editor() const { return m_editor; }

Q_SIGNALS:
    void edited(const QString &text);

private:
    QLabel *m_caption = nullptr;
    QLineEdit *m_editor = nullptr;
};

}  // namespace pvx

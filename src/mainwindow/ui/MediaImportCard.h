#pragma once

#include "localization/AppLanguage.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;

namespace pvx {

class ContentViewState;
class DropHintRow;
class PillButton;
class ReaderModel;

// The content of the media import card: the drop hint while a drag hovers over the card, the video
// button (open panel into the video import), the link field with its video-link hint and the
// download button, and, while an audio intake runs, a spinner with the model's status line and the
// download's progress when it is known. Everything it shows lives in the view state and the model;
// the frame's drops are routed by the view state.
class MediaImportCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 10;

    explicit MediaImportCard(ContentViewState &state, QWidget *parent = nullptr);

    // The card's own texts: the drop hint and the video-link hint (English where a language has none).
    static QString dropHintText(AppLanguage language);
    static QString videoLinkHintText(AppLanguage language);

    DropHintRow *dropHint() const { return m_dropHint; }
    PillButton *videoButton() const { return m_videoButton; }
    QLineEdit *linkField() const { return m_linkField; }
    QWidget *videoLinkHint() const { return m_linkHint; }
    PillButton *downloadButton() const { return m_downloadButton; }
    QWidget *progressRow() const { return m_progressRow; }
    QLabel *progressStatus() const { return m_progressStatus; }
    QProgressBar *downloadBar() const { return m_downloadBar; }

private:
    QWidget *buildLinkHint();
    QWidget *buildProgressRow();
    void refresh();
    void refreshProgress();

    ContentViewState &m_state;
    ReaderModel &m_model;
    DropHintRow *m_dropHint = nullptr;
    PillButton *m_videoButton = nullptr;
    QLineEdit *m_linkField = nullptr;
    QWidget *m_linkHint = nullptr;
    QLabel *m_linkHintText = nullptr;
    PillButton *m_downloadButton = nullptr;
    QWidget *m_progressRow = nullptr;
    QLabel *m_progressStatus = nullptr;
    QProgressBar *m_downloadBar = nullptr;
    QLabel *m_downloadText = nullptr;
};

}  // namespace pvx

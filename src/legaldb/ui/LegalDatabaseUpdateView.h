#pragma once

#include "localization/AppLanguage.h"

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace pvx {

class CheckLogView;
class InterfaceLanguage;
class LegalDatabaseUpdater;

// The legal-database update screen: installed version and paragraphs per jurisdiction, the log of
// the last check (and of a running one), one state card (a running download, an available update or
// the last status line), and the check, download and reset buttons. It keeps no state of its own:
// it draws the updater's published values and calls its operations. Its texts follow the interface
// language.
//
// Every time it is shown it refreshes the statistics and then runs one update check.
class LegalDatabaseUpdateView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int statisticsHeight = 108;
    static constexpr int logMaxHeight = 180;
    static constexpr qreal dimmedOpacity = 0.35;

    // Which card stands above the buttons.
    enum class Card { none, download, update, status };

    LegalDatabaseUpdateView(LegalDatabaseUpdater &updater, InterfaceLanguage &language, QWidget *parent = nullptr);

    AppLanguage language() const;
    // Previews of a fixed state turn the check on showing off.
    void setChecksWhenShown(bool checks) { m_checksWhenShown = checks; }

    Card card() const;
    // The download card's percentage, the update card's version and size lines, the status line.
    QString percentText() const;
    QString updateVersionText() const;
    // Empty when the size line is hidden.
    QString updateSizeText() const;
    QString statusText() const;
    // The filled share of the progress bar's track, from 0 to 1.
    double progressFraction() const;
    // The opacity the download button is drawn with.
    qreal downloadButtonOpacity() const;

    // "%.0f%%" of a fraction from 0 to 1, rounded.
    static QString percentText(double fraction);
    // "%.0f MB" of a byte count; empty for 0 or less.
    static QString sizeText(qint64 bytes);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildHeader(QVBoxLayout *layout);
    void buildStatistics(QVBoxLayout *layout);
    void buildLog(QVBoxLayout *layout);
    void buildCards(QVBoxLayout *layout);
    void buildButtons(QVBoxLayout *layout);

    void refreshTexts();
    void refreshStatistics();
    void refreshLog();
    void refreshState();

    void checkNow();
    void refreshAndCheck();

    LegalDatabaseUpdater &m_updater;
    InterfaceLanguage &m_language;
    bool m_checksWhenShown = true;

    QLabel *m_title = nullptr;
    QProgressBar *m_spinner = nullptr;
    QLabel *m_versionLabel = nullptr;
    QLabel *m_version = nullptr;
    QScrollArea *m_statistics = nullptr;
    QWidget *m_logSection = nullptr;
    QLabel *m_logHeader = nullptr;
    QToolButton *m_clearButton = nullptr;
    CheckLogView *m_log = nullptr;
    QFrame *m_downloadCard = nullptr;
    QLabel *m_downloadMessage = nullptr;
    QLabel *m_percent = nullptr;
    QProgressBar *m_progress = nullptr;
    QFrame *m_updateCard = nullptr;
    QLabel *m_updateVersion = nullptr;
    QLabel *m_updateSize = nullptr;
    QFrame *m_statusLine = nullptr;
    QLabel *m_statusIcon = nullptr;
    QLabel *m_statusMessage = nullptr;
    QPushButton *m_checkButton = nullptr;
    QPushButton *m_downloadButton = nullptr;
    QPushButton *m_resetButton = nullptr;
};

}  // namespace pvx

#pragma once

#include "deadlines/ExtractedDeadline.h"
#include "deadlines/ui/DeadlineViewServices.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace pvx {

// The common frame of the detected-deadline banners: the accent colour, faint, in a rounded box.
class DetectedBannerFrame : public QWidget
{
    Q_OBJECT

public:
    explicit DetectedBannerFrame(QWidget *parent = nullptr);

    // True from an add click until the book has stored what the banner offers: the add button
    // stays disabled meanwhile, so a second click cannot store the same entries twice.
    bool isAccepting() const { return m_accepting; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *skipButton() const { return m_skip; }

protected:
    void paintEvent(QPaintEvent *event) override;
    QPushButton *makeAddButton(const QString &text);
    QPushButton *makeSkipButton(const QString &text, QFont::Weight weight);
    void setAccepting(bool accepting);

    QPushButton *m_add = nullptr;
    QPushButton *m_skip = nullptr;

private:
    bool m_accepting = false;
};

// Offers one deadline found in a document: its name and date, add or skip.
class DeadlineDetectedBanner : public DetectedBannerFrame
{
    Q_OBJECT

public:
    DeadlineDetectedBanner(const DeadlineViewServices &services, const ExtractedDeadline &extracted,
                           QWidget *parent = nullptr);

    const ExtractedDeadline &extracted() const { return m_extracted; }
    QString titleText() const;
    QString lineText() const;

    void accept();
    void skip();

private:
    const DeadlineViewServices m_services;
    ExtractedDeadline m_extracted;
    QLabel *m_title = nullptr;
    QLabel *m_line = nullptr;
};

// Offers several deadlines found in a document, one row each: add all or skip.
class MultiDeadlineBanner : public DetectedBannerFrame
{
    Q_OBJECT

public:
    MultiDeadlineBanner(const DeadlineViewServices &services, const QList<ExtractedDeadline> &list,
                        QWidget *parent = nullptr);

    const QList<ExtractedDeadline> &list() const { return m_list; }
    QString titleText() const;
    QString subtitleText() const;

    void acceptAll();
    void skip();

private:
    const DeadlineViewServices m_services;
    QList<ExtractedDeadline> m_list;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
};

}  // namespace pvx

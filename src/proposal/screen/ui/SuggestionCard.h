#pragma once

#include "localization/AppLanguage.h"

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QModelIndex;
class QPushButton;

namespace pvx {

class ModelRowLayout;
class ProposalScreen;

// The detected-document card: the recognised kind, the suggested reply types as chips, Accept and
// Modify. Yellow while the reply type is unconfirmed, green once confirmed.
class SuggestionCard : public QFrame
{
    Q_OBJECT

public:
    explicit SuggestionCard(ProposalScreen &screen, QWidget *parent = nullptr);

    // "Detected document: <kind>" in the language (the kind's Hungarian name in every language).
    static QString titleText(AppLanguage language, const QString &kind);

    QLabel *title() const { return m_title; }
    QLabel *subtitle() const { return m_subtitle; }
    QList<QPushButton *> chips() const;
    QPushButton *acceptButton() const { return m_accept; }
    QPushButton *modifyButton() const { return m_modify; }
    QPushButton *closeButton() const { return m_close; }
    bool looksConfirmed() const { return m_confirmedLook; }

private:
    QWidget *makeChip(const QModelIndex &index);
    void styleChip(QPushButton *chip, bool selected) const;
    void refresh();

    ProposalScreen &m_screen;
    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_subtitle;
    QPushButton *m_close;
    QHBoxLayout *m_chipRow;
    ModelRowLayout *m_chips = nullptr;
    QPushButton *m_accept;
    QPushButton *m_modify;
    bool m_confirmedLook = false;
};

}  // namespace pvx

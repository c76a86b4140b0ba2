#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;
class QVariantAnimation;

namespace pvx {

class UserDefaults;

class ElidedLabel;

// The collapsible card that frames every work card: an accent bar, a header with the title and an
// optional one-line subtitle (shortened in its middle), and the content below.
//
// The collapse flag belongs to the owner and lives in the user defaults under collapseKey (true:
// collapsed). It is read at every access, so a card always shows what is stored. Without a key
// the card cannot collapse: its header is plain text, with no button, chevron or hint. With one,
// the whole header row is a button that toggles the flag, with the chevron pointing up while the
// card is open and down while it is collapsed; the hint shows under the header only while collapsed.
class DepthCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int toggleDurationMs = 180;
    static constexpr int cornerRadius = 18;
    static constexpr int padding = 14;
    static constexpr int spacing = 12;

    // The collapse flag, when the card has a key for it, lives in `defaults`.
    DepthCard(const QString &title, const std::optional<QString> &subtitle, const QColor &accent,
              UserDefaults &defaults, const std::optional<QString> &collapseKey,
              const std::optional<QString> &collapsedHint, QWidget *content, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }
    void setTitle(const QString &title);
    const std::optional<QString> &subtitle() const { return m_subtitle; }
    void setSubtitle(const std::optional<QString> &subtitle);
    const QColor &accent() const { return m_accent; }
    // A card whose colour follows its state (the media conversion card's active tab).
    void setAccent(const QColor &accent);

    // Replaces the content (nullptr: none yet, the card is header only); the card takes ownership and
    // deletes the earlier one. Content made with the card as its parent is styled once; content
    // made elsewhere is moved here and styled again.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    bool isCollapsible() const { return m_collapseKey.has_value(); }
    const std::optional<QString> &collapseKey() const { return m_collapseKey; }
    // The stored flag; always false for a card that cannot collapse.
    bool isCollapsed() const;
    // Stores the flag (nothing for a card that cannot collapse); the card follows.
    void setCollapsed(bool collapsed);
    // What the header button does.
    void toggle();

    // The header button; nullptr for a card that cannot collapse.
    QAbstractButton *headerButton() const { return m_headerButton; }
    // The chevron's rotation in degrees: 0 while open, 180 while collapsed (between while turning).
    qreal chevronAngle() const { return m_chevronAngle; }

Q_SIGNALS:
    void collapsedChanged(bool collapsed);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildTitleBlock();
    QWidget *buildHeaderButton(QWidget *titleBlock);
    void applyCollapsed(bool animate);
    void updateAccessibleName();
    void setChevronAngle(qreal angle);

    QString m_title;
    std::optional<QString> m_subtitle;
    QColor m_accent;
    UserDefaults &m_defaults;
    std::optional<QString> m_collapseKey;
    std::optional<QString> m_collapsedHint;

    QVBoxLayout *m_layout = nullptr;
    QWidget *m_accentBar = nullptr;
    QLabel *m_titleLabel = nullptr;
    ElidedLabel *m_subtitleLabel = nullptr;
    QAbstractButton *m_headerButton = nullptr;
    QLabel *m_chevron = nullptr;
    QLabel *m_hint = nullptr;
    QPointer<QWidget> m_content;
    QVariantAnimation *m_chevronAnimation = nullptr;
    qreal m_chevronAngle = 0;
    bool m_shownCollapsed = false;
};

}  // namespace pvx

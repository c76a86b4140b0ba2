#pragma once

#include "prompts/PreviewContent.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace pvx {

class PromptManager;
class PromptSurface;

// The import preview's content: header with the bundle's label and the validation badge, the
// validation, information, change summary, module and global cards in a scrolling column, and the
// action bar with reject and import. It draws a PreviewContent derived from the manager's pending
// bundle and the bundle in force; its only state is which list sections are unfolded.
class PreviewContentView : public QWidget
{
    Q_OBJECT

public:
    PreviewContentView(PromptManager &manager, RemotePromptBundle bundle, PromptValidationResult validation,
                       AppLanguage language, std::function<void()> dismissAction, QWidget *parent = nullptr);

    const PreviewContent &content() const { return *m_content; }
    // Draws again with the bundle in force now, keeping the unfolded sections.
    void refresh();
    void setLanguage(AppLanguage language);

    // The unfolded sections: "__global__" for the global list, module keys for modules.
    const QSet<QString> &expandedSections() const { return m_expandedSections; }
    // Folds a section that is open and unfolds one that is closed (over 0.15 s).
    void toggleSection(const QString &key);

    // The button actions: the manager's call, then the dismissal action.
    void reject();
    void importBundle();

private:
    struct Section
    {
        QString key;
        QPointer<QWidget> body;  // the unfolded rows; null while folded
        QPointer<QLabel> chevron;
        QPointer<PromptSurface> header;  // the module header's surface, brighter while unfolded
        std::function<QWidget *()> makeBody;
        QPointer<QVBoxLayout> host;
    };

    void build();
    QWidget *buildHeader();
    QWidget *buildActionBar();
    QFrame *card(const QString &name, int spacing, QVBoxLayout **layout);
    QWidget *sectionHeader(const QString &symbol, const QColor &color, const QString &title);
    QWidget *validationCard();
    QWidget *informationCard();
    QWidget *summaryCard();
    QWidget *summaryChips(const QStringList &newKeys, const QStringList &existingKeys, bool hasGlobal);
    QWidget *countChip(int count, const QColor &color, const QString &label);
    QWidget *moduleList(const QStringList &keys);
    QWidget *moduleRow(const QString &key);
    QWidget *globalList(bool expanded, const QList<PreviewContent::PromptItem> &rows);
    void followPromptRows(const QList<PreviewContent::PromptItem> &items, QVBoxLayout *layout, QWidget *body);
    QWidget *promptRow(const PreviewContent::PromptItem &item);
    void applyExpanded(Section &section, bool animated);

    PromptManager &m_manager;
    std::optional<PreviewContent> m_content;
    AppLanguage m_language;
    std::function<void()> m_dismissAction;
    QSet<QString> m_expandedSections;
    QList<Section> m_sections;
    QVBoxLayout *m_layout = nullptr;
    QScrollArea *m_scroll = nullptr;
};

}  // namespace pvx

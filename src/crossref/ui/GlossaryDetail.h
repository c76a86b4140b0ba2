#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace pvx {

class CIFlowLayout;
class GlossaryCard;
class GlossaryCopy;
class GlossaryQueries;
class UCCCrossRefViewState;
struct LegalGlossaryEntry;

// The glossary's right-hand pane: the selected entry's header (term, category, legal systems,
// jurisdictions, copy button), its translations, its description in the window's language and its
// related terms as chips that open the related entry; without a selection, an empty state with the
// number of loaded entries.
class GlossaryDetail : public QWidget
{
    Q_OBJECT

public:
    GlossaryDetail(UCCCrossRefViewState &state, GlossaryQueries &glossary, GlossaryCopy &copy,
                   QWidget *parent = nullptr);

    // A related-term chip: selects the entry of that term (when the glossary has one).
    void openRelatedTerm(const QString &term);

private:
    QWidget *makeEmptyState();
    QWidget *makeEntryPage();
    GlossaryCard *makeHeaderCard(QWidget *parent);
    GlossaryCard *makeTranslationsCard(QWidget *parent);
    GlossaryCard *makeDescriptionCard(QWidget *parent);
    GlossaryCard *makeRelatedCard(QWidget *parent);

    void refresh();
    void showEntry(const LegalGlossaryEntry &entry);
    void followCopied();

    UCCCrossRefViewState &m_state;
    GlossaryQueries &m_glossary;
    GlossaryCopy &m_copy;

    QStackedWidget *m_pages = nullptr;
    QWidget *m_emptyState = nullptr;
    QLabel *m_emptyTitle = nullptr;
    QLabel *m_emptyHint = nullptr;
    QLabel *m_emptyCount = nullptr;

    QScrollArea *m_entryPage = nullptr;
    GlossaryCard *m_headerCard = nullptr;
    QWidget *m_stripe = nullptr;
    QLabel *m_term = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_legalSystems = nullptr;
    QLabel *m_jurisdictions = nullptr;
    QPushButton *m_copyButton = nullptr;

    GlossaryCard *m_translationsCard = nullptr;
    QLabel *m_translationsHeading = nullptr;
    QLabel *m_translationsSymbol = nullptr;
    std::array<QWidget *, 4> m_translationRows{};
    std::array<QLabel *, 4> m_translationTexts{};

    GlossaryCard *m_descriptionCard = nullptr;
    QLabel *m_descriptionSymbol = nullptr;
    QLabel *m_descriptionHeading = nullptr;
    QLabel *m_descriptionText = nullptr;

    GlossaryCard *m_relatedCard = nullptr;
    QLabel *m_relatedSymbol = nullptr;
    QLabel *m_relatedHeading = nullptr;
    CIFlowLayout *m_chips = nullptr;
};

}  // namespace pvx

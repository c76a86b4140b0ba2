#pragma once

#include "legalrefs/LegalJurisdiction.h"
#include "localization/AppLanguage.h"
#include "proposal/DocumentResponseType.h"
#include "proposal/screen/ProposalScreen.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>

namespace pvx {

class LegalDatabaseService;
class LetterGenerationRun;
class PromptManager;
class ProposalState;
class ReaderModel;

// The actions of the paragraphs tab and what it shows, apart from the widgets: the counts and the
// source line, the paragraphs' selection, the reply-type chooser with its two ordered groups, the
// extra reference rows (always one to six), the engine switch and the letter generation.
//
// Main thread only. The letter generation runs on the run object this owns; it cannot be
// cancelled, and a second start is refused while one runs.
class ParagraphsActions : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxReferences = 6;

    // How a validation message under a reference row is coloured.
    enum class MessageTone { none, green, orange };

    ParagraphsActions(ProposalScreen &screen, const PromptManager &prompts, const LegalDatabaseService &database,
                      QObject *parent = nullptr);
    ~ParagraphsActions() override;

    ProposalScreen &screen() const { return *m_screen; }
    ProposalState &state() const;
    ReaderModel &model() const;
    LetterGenerationRun &letterRun() const { return *m_letter; }

    // The chooser's groups, in their order; together every reply type once.
    static const QList<DocumentResponseType> &courtFilingTypes();
    static const QList<DocumentResponseType> &administrativeFilingTypes();

    // "Találatok forrása: helyi jogi adatbázis (HU, US)": the database codes of the jurisdictions
    // sorted and joined with ", "; empty parentheses without any.
    static QString sourceText(AppLanguage language, const QSet<LegalJurisdiction> &jurisdictions);
    QString sourceText() const;
    // The reference field's placeholder; Russian takes the English one.
    static QString referencePlaceholder(AppLanguage language);

    int paragraphCount() const;
    int selectedCount() const;
    // Selects a paragraph for the letter (the card's checkbox).
    void setParagraphSelected(const QUuid &id, bool selected);

    // The reply-type chooser.
    void openResponseTypeChooser();
    void closeResponseTypeChooser();
    void pickResponseType(DocumentResponseType type);
    bool isPickedResponse(DocumentResponseType type) const;

    // Extra references: add below six rows, remove while more than one row remains.
    bool canAddReference() const;
    bool canRemoveReference() const;
    void addExtraReference();
    void removeExtraReference(int index);
    void setExtraReference(int index, const QString &text);
    // The message under row `index`, empty when there is none.
    QString validationMessage(int index) const;
    static MessageTone messageTone(const QString &message);

    void setUseClaudeAI(bool useClaude);
    // "sparkles" for Claude, "doc.text.fill" for the OpenAI route.
    static QString generateSymbol(bool useClaude);

    // The generate button: enabled while a paragraph is selected and no letter is being generated;
    // pale otherwise.
    bool canGenerate() const;
    // Starts the letter generation with the selected paragraphs; false without a selection.
    bool startLetterGeneration();

private:
    QPointer<ProposalScreen> m_screen;
    LetterGenerationRun *m_letter;
};

}  // namespace pvx

/*
 * Serves the paragraphs tab by translating its questions and clicks into reads and writes of the
 * ProposalState reached through the screen. It keeps no copy of that data: each question is
 * answered from the current state, and list edits copy the list, change the copy and set it back
 * whole. Extra references and their validation messages are two separate lists matched by row
 * index, so adding or removing a row has to treat both. Letter generation is passed on to a
 * LetterGenerationRun.
 */
#include "proposal/facts/ParagraphsActions.h"

#include "legaldb/LegalDatabaseService.h"
#include "localization/UIStr.h"
#include "prompts/PromptManager.h"
#include "proposal/JurisdictionTexts.h"
#include "proposal/ProposalState.h"
#include "proposal/letter/LetterGenerationRun.h"
#include "proposal/screen/ProposalScreen.h"
#include "reader/ReaderModel.h"

#include <algorithm>

namespace pvx {

// The run is a child of this object, so Qt deletes it and no destructor code is needed. Its
// activity is registered with the screen at once, before any generation can start.
ParagraphsActions::ParagraphsActions(ProposalScreen &screen, const PromptManager &prompts,
                                     const LegalDatabaseService &database, QObject *parent)
    : QObject(parent), m_screen(&screen), m_letter(new LetterGenerationRun(screen.state(), prompts, database, this))
{
    screen.addActivity(m_letter->activity());
}

ParagraphsActions::~ParagraphsActions() = default;

// Follows the guarded pointer without a check, so it may be called only while the screen exists;
// nearly all methods below depend on this.
ProposalState &ParagraphsActions::state() const
{
    return m_screen->state();
}

ReaderModel &ParagraphsActions::model() const
{
    return m_screen->model();
}

// The list order is the order within the chooser's group. A reply type added to the enum belongs
// in exactly one of the two lists.
const QList<DocumentResponseType> &ParagraphsActions::courtFilingTypes()
{
    using T = DocumentResponseType;
    static const QList<T> types{T::kereset,        T::ellentmonadas,       T::ellenkérelem,
                                T::viszontkereset, T::azonnali_jogvedelem, T::vegrehajtasi_kifogás,
                                T::felfuggesztes,  T::vedoi_indítvány};
    return types;
}

const QList<DocumentResponseType> &ParagraphsActions::administrativeFilingTypes()
{
    using T = DocumentResponseType;
    static const QList<T> types{T::fellebbezes, T::panasz, T::kartéritési_igény, T::feljelentes, T::torlesi_kerelem,
                                T::eszrevetel,  T::egyeb};
    return types;
}

QString ParagraphsActions::sourceText(AppLanguage language, const QSet<LegalJurisdiction> &jurisdictions)
{
    QStringList codes = jurisdictionCodes(jurisdictions);
    // A QSet has no fixed iteration order; without sorting, the same selection could read "HU, US"
    // one time and "US, HU" another.
    std::sort(codes.begin(), codes.end());
    return UIStr::label(UIStr::LabelKey::paragraphResultsSource, language).arg(codes.join(QStringLiteral(", ")));
}

QString ParagraphsActions::sourceText() const
{
    return sourceText(model().uiLanguage(), state().selectedJurisdictions());
}

QString ParagraphsActions::referencePlaceholder(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::extraReferencePlaceholder, language);
}

int ParagraphsActions::paragraphCount() const
{
    return int(state().extractedParagraphs().size());
}

int ParagraphsActions::selectedCount() const
{
    const auto &paragraphs = state().extractedParagraphs();
    return int(std::count_if(paragraphs.cbegin(), paragraphs.cend(), [](const auto &p) { return p.isSelected; }));
}

// The state is written only on a real change: an unknown id, or a paragraph already in the wanted
// condition, sets nothing.
void ParagraphsActions::setParagraphSelected(const QUuid &id, bool selected)
{
    auto paragraphs = state().extractedParagraphs();
    for (auto &paragraph : paragraphs) {
        if (paragraph.id == id && paragraph.isSelected != selected) {
            paragraph.isSelected = selected;
            state().setExtractedParagraphs(paragraphs);
            return;
        }
    }
}

void ParagraphsActions::openResponseTypeChooser()
{
    state().setShowResponseTypePopover(true);
}

void ParagraphsActions::closeResponseTypeChooser()
{
    state().setShowResponseTypePopover(false);
}

void ParagraphsActions::pickResponseType(DocumentResponseType type)
{
    state().setSelectedResponse(type);
    state().setShowResponseTypePopover(false);
}

bool ParagraphsActions::isPickedResponse(DocumentResponseType type) const
{
    return toRaw(type) == toRaw(state().selectedResponse());
}

bool ParagraphsActions::canAddReference() const
{
    return state().userExtraReferences().size() < maxReferences;
}

bool ParagraphsActions::canRemoveReference() const
{
    return state().userExtraReferences().size() > 1;
}

// The new row gets an empty message too, so lists of equal length stay equal.
void ParagraphsActions::addExtraReference()
{
    if (!canAddReference())
        return;
    QStringList references = state().userExtraReferences();
    references.append(QString());
    state().setUserExtraReferences(references);
    QStringList messages = state().extraRefValidationMessages();
    messages.append(QString());
    state().setExtraRefValidationMessages(messages);
}

// The size check keeps the last row from being removed, whatever the caller asks.
void ParagraphsActions::removeExtraReference(int index)
{
    QStringList references = state().userExtraReferences();
    if (references.size() < 2 || index < 0 || index >= references.size())
        return;
    references.removeAt(index);
    state().setUserExtraReferences(references);
    QStringList messages = state().extraRefValidationMessages();
    // The message list may be shorter than the references. With three references and one message,
    // removing index 2 leaves the messages untouched.
    if (messages.size() > index) {
        messages.removeAt(index);
        state().setExtraRefValidationMessages(messages);
    }
}

// Setting the same text again does not write to the state. The row's validation message stays as
// it was, even when the text changes.
void ParagraphsActions::setExtraReference(int index, const QString &text)
{
    QStringList references = state().userExtraReferences();
    if (index < 0 || index >= references.size() || references.at(index) == text)
        return;
    references[index] = text;
    state().setUserExtraReferences(references);
}

// value() gives an empty string for an index outside the list, so a row without a message needs no
// special case.
QString ParagraphsActions::validationMessage(int index) const
{
    return state().extraRefValidationMessages().value(index);
}

// The colour depends only on the first character: a message must begin with "✅" to be green, and
// any other text that is not empty is orange.
ParagraphsActions::MessageTone ParagraphsActions::messageTone(const QString &message)
{
    if (message.isEmpty())
        return MessageTone::none;
    return message.startsWith(QStringLiteral("✅")) ? MessageTone::green : MessageTone::orange;
}

void ParagraphsActions::setUseClaudeAI(bool useClaude)
{
    state().setUseClaudeAI(useClaude);
}

QString ParagraphsActions::generateSymbol(bool useClaude)
{
    return useClaude ? QStringLiteral("sparkles") : QStringLiteral("doc.text.fill");
}

// Counts the selection anew on each call, so the answer is current only until the next change of
// the state.
bool ParagraphsActions::canGenerate() const
{
    return !state().isGeneratingLetter() && selectedCount() > 0;
}

// Only a running generation is refused here. Otherwise the run decides, and its answer is passed
// on unchanged, so true means it accepted the start and not that a letter is finished.
bool ParagraphsActions::startLetterGeneration()
{
    if (state().isGeneratingLetter())
        return false;
    return m_letter->startLetterGeneration();
}

}  // namespace pvx

#include "moc_ParagraphsActions.cpp"

/*
 * Shows the selected glossary entry as a column of cards, or an empty page with a hint when
 * nothing is selected. All widgets are built once in the constructor; refresh() then reads the
 * shared view state, fills the matching page and brings it to the front. The copy button has its
 * own path: a click hands the entry to the copy helper, and followCopied() restyles the button
 * when the state's feedback flag changes. A click on a related term starts an asynchronous jump
 * through the glossary queries. Both pages have to be built before the first refresh().
 */
#include "crossref/ui/GlossaryDetail.h"

#include "common/Icons.h"
#include "common/StartTask.h"
#include "common/SystemColors.h"
#include "common/ui/Style.h"
#include "crossref/GlossaryCategories.h"
#include "crossref/GlossaryCopy.h"
#include "crossref/GlossaryEntryTexts.h"
#include "crossref/GlossaryQueries.h"
#include "crossref/UCCCrossRefViewState.h"
#include "crossref/ui/CIFlowLayout.h"
#include "crossref/ui/CrossRefStyle.h"
#include "crossref/ui/GlossaryWidgets.h"
#include "localization/UIStr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pvx {

using State = UCCCrossRefViewState;
using UIStr::LabelKey;
namespace Texts = GlossaryEntryTexts;

namespace {

// Ties a row's flag and code to the entry field it shows. The pointer to member lets one loop
// build the rows and another fill them without naming each language.
struct TranslationRow
{
    const char16_t *flag;
    const char *code;
    std::optional<QString> LegalGlossaryEntry::*field;
};

// The order here is the order on screen, and the index also addresses m_translationRows and
// m_translationTexts, so a new language needs room in both of those arrays.
constexpr std::array<TranslationRow, 4> translationRows = {{
    {u"🇭🇺", "HU", &LegalGlossaryEntry::translationHU},
    {u"🇬🇧", "EN", &LegalGlossaryEntry::translationEN},
    {u"🇩🇪", "DE", &LegalGlossaryEntry::translationDE},
    {u"🇵🇱", "PL", &LegalGlossaryEntry::translationPL},
}};

// The empty state's round emblem: an open book on an indigo-to-purple disc.
class EmptyEmblem : public QWidget
{
public:
    explicit EmptyEmblem(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("glossaryDetailEmptyEmblem"));
        setFixedSize(80, 80);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Runs from the top left to the bottom right corner; both colours are partly transparent,
        // so the background shows through the disc.
        QLinearGradient disc(QPointF(0, 0), QPointF(width(), height()));
        disc.setColorAt(0, Style::withAlpha(SystemColors::indigo(), 0.25));
        disc.setColorAt(1, Style::withAlpha(SystemColors::purple(), 0.15));
        painter.setPen(Qt::NoPen);
        painter.setBrush(disc);
        painter.drawEllipse(QRectF(rect()));
        // With the fixed size of 80 the symbol starts at (80 - 32) / 2 = 24 pixels from the left
        // and top.
        constexpr int symbolSize = 32;
        // The device pixel ratio is passed on so that the symbol can be rendered sharply on
        // high-density screens; lighter(130) makes it 30 percent brighter than the disc's indigo.
        painter.drawPixmap((width() - symbolSize) / 2, (height() - symbolSize) / 2,
                           Icons::tintedPixmap(QStringLiteral("books.vertical.fill"), symbolSize,
                                               SystemColors::indigo().lighter(130), devicePixelRatioF()));
    }
};

// The label is empty until showEntry() sets a pixmap in the entry's colour. Its fixed size keeps
// the heading from shifting when that happens.
QLabel *symbolLabel(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setFixedSize(12, 12);
    return label;
}

// Used for the texts a reader may want to copy. Wrapping together with the expanding width lets
// them fill the card and grow downwards.
QLabel *selectableText(const QString &objectName, const QFont &font, const QColor &colour, QWidget *parent)
{
    QLabel *label = CrossRefStyle::plainLabel(objectName, font, colour, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return label;
}

// A card's heading: a symbol in the accent and the title in the secondary colour.
QHBoxLayout *headingRow(QLabel *symbol, QLabel *title)
{
    // Has no parent yet; the caller's addLayout() takes ownership of it.
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(symbol, 0, Qt::AlignVCenter);
    row->addWidget(title, 1, Qt::AlignVCenter);
    return row;
}

}  // namespace

GlossaryDetail::GlossaryDetail(UCCCrossRefViewState &state, GlossaryQueries &glossary, GlossaryCopy &copy,
                               QWidget *parent)
    : QWidget(parent), m_state(state), m_glossary(glossary), m_copy(copy)
{
    setObjectName(QStringLiteral("glossaryDetail"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(makeEmptyState());
    // Needed even when no entry is selected at the start, because refresh() ends in
    // followCopied(), which works on the copy button of this page.
    m_pages->addWidget(makeEntryPage());
    column->addWidget(m_pages);

    connect(&m_state, &State::selectedGlossaryEntryChanged, this, &GlossaryDetail::refresh);
    connect(&m_state, &State::uiLanguageRawChanged, this, &GlossaryDetail::refresh);
    // The empty page shows the number of entries, so it has to follow the list as well as the
    // selection.
    connect(&m_state, &State::glossaryEntriesChanged, this, &GlossaryDetail::refresh);
    // Feedback changes only the button, so the cards and chips are not filled again for it.
    connect(&m_state, &State::showCopiedFeedbackChanged, this, &GlossaryDetail::followCopied);
    refresh();
}

QWidget *GlossaryDetail::makeEmptyState()
{
    m_emptyState = new QWidget(this);
    m_emptyState->setObjectName(QStringLiteral("glossaryDetailEmpty"));
    auto *column = new QVBoxLayout(m_emptyState);
    column->setSpacing(18);
    // This stretch and the one at the end share the spare height equally, which centres the emblem
    // and texts vertically.
    column->addStretch(1);
    column->addWidget(new EmptyEmblem(m_emptyState), 0, Qt::AlignHCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    m_emptyTitle = CrossRefStyle::plainLabel(QStringLiteral("glossaryDetailEmptyTitle"), GlossaryStyle::serif(20),
                                             Style::white(0.6), m_emptyState);
    m_emptyHint = CrossRefStyle::plainLabel(QStringLiteral("glossaryDetailEmptyHint"), Style::pixelFont(12),
                                            CrossRefStyle::secondary(), m_emptyState);
    m_emptyCount = CrossRefStyle::plainLabel(QStringLiteral("glossaryDetailEmptyCount"), Style::pixelFont(10),
                                             Style::scaledAlpha(CrossRefStyle::secondary(), 0.5), m_emptyState);
    for (QLabel *label : {m_emptyTitle, m_emptyHint, m_emptyCount}) {
        label->setAlignment(Qt::AlignCenter);
        texts->addWidget(label, 0, Qt::AlignHCenter);
    }
    column->addLayout(texts);
    column->addStretch(1);
    return m_emptyState;
}

QWidget *GlossaryDetail::makeEntryPage()
{
    m_entryPage = new QScrollArea(this);
    m_entryPage->setObjectName(QStringLiteral("glossaryDetailScroll"));
    m_entryPage->setWidgetResizable(true);
    m_entryPage->setFrameShape(QFrame::NoFrame);
    m_entryPage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Style::setTransparentScrollArea(m_entryPage);
    auto *content = new QWidget(m_entryPage);
    content->setObjectName(QStringLiteral("glossaryDetailContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(14);
    m_headerCard = makeHeaderCard(content);
    m_translationsCard = makeTranslationsCard(content);
    m_descriptionCard = makeDescriptionCard(content);
    m_relatedCard = makeRelatedCard(content);
    // The list sets the order from top to bottom. The cards stay in the column for good;
    // showEntry() hides those without content, and hidden ones take no space.
    for (GlossaryCard *card : {m_headerCard, m_translationsCard, m_descriptionCard, m_relatedCard})
        column->addWidget(card);
    column->addStretch(1);
    m_entryPage->setWidget(content);
    return m_entryPage;
}

GlossaryCard *GlossaryDetail::makeHeaderCard(QWidget *parent)
{
    auto *card = new GlossaryCard(QStringLiteral("glossaryHeaderCard"), 16, parent);
    auto *column = new QVBoxLayout(card);
    // Two pixels more than the card's padding for the accent outline around it.
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    m_stripe = new QWidget(card);
    m_stripe->setObjectName(QStringLiteral("glossaryHeaderStripe"));
    // Only the height is fixed here; the colours depend on the entry's category and come from
    // showEntry().
    m_stripe->setFixedHeight(4);
    m_stripe->setAttribute(Qt::WA_StyledBackground);
    column->addWidget(m_stripe);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(8);
    m_term = selectableText(QStringLiteral("glossaryTerm"), GlossaryStyle::serif(26), Style::white(0.95), card);
    texts->addWidget(m_term);
    auto *badges = new QHBoxLayout;
    badges->setSpacing(7);
    m_badge = CrossRefStyle::plainLabel(QStringLiteral("glossaryCategoryBadge"), Style::pixelFont(10, QFont::DemiBold),
                                        Style::white(), card);
    m_legalSystems = CrossRefStyle::plainLabel(QStringLiteral("glossaryLegalSystems"), Style::pixelFont(10),
                                               CrossRefStyle::secondary(), card);
    m_jurisdictions = CrossRefStyle::plainLabel(QStringLiteral("glossaryJurisdictions"),
                                                Style::pixelFont(10, QFont::Medium), Style::white(), card);
    badges->addWidget(m_badge, 0, Qt::AlignVCenter);
    badges->addWidget(m_legalSystems, 0, Qt::AlignVCenter);
    badges->addWidget(m_jurisdictions, 0, Qt::AlignVCenter);
    badges->addStretch(1);
    texts->addLayout(badges);
    // The stretch gives the term and badges the remaining width and pushes the copy button to the
    // right edge.
    row->addLayout(texts, 1);

    m_copyButton = new QPushButton(card);
    m_copyButton->setObjectName(QStringLiteral("glossaryCopyButton"));
    m_copyButton->setCursor(Qt::PointingHandCursor);
    m_copyButton->setFont(Style::pixelFont(11, QFont::Medium));
    m_copyButton->setIconSize(QSize(11, 11));
    // The entry is read at the moment of the click, so the button copies the current selection and
    // not one remembered from an earlier refresh. Without a selection the click does nothing.
    connect(m_copyButton, &QPushButton::clicked, this, [this] {
        if (const std::optional<LegalGlossaryEntry> entry = m_state.selectedGlossaryEntry())
            m_copy.copyGlossaryEntryWithFeedback(*entry);
    });
    row->addWidget(m_copyButton, 0, Qt::AlignTop);
    column->addLayout(row);
    return card;
}

GlossaryCard *GlossaryDetail::makeTranslationsCard(QWidget *parent)
{
    auto *card = new GlossaryCard(QStringLiteral("glossaryTranslationsCard"), 14, parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    m_translationsSymbol = symbolLabel(QStringLiteral("glossaryTranslationsSymbol"), card);
    m_translationsHeading = CrossRefStyle::captionLabel(QStringLiteral("glossaryTranslationsHeading"), card);
    column->addLayout(headingRow(m_translationsSymbol, m_translationsHeading));

    auto *list = new QVBoxLayout;
    list->setSpacing(0);
    // Builds a row for every language up front. A divider comes before each row but the first, so
    // four rows get three dividers.
    for (std::size_t i = 0; i < translationRows.size(); ++i) {
        if (i > 0) {
            // The dividers stay when rows around them are missing.
            auto *divider = new QWidget(card);
            divider->setObjectName(QStringLiteral("glossaryTranslationDivider"));
            divider->setFixedHeight(1);
            Style::setFill(divider, Style::white(0.1));
            auto *indent = new QHBoxLayout;
            indent->setContentsMargins(42, 0, 0, 0);
            indent->addWidget(divider);
            list->addLayout(indent);
        }
        const QString code = QLatin1String(translationRows[i].code);
        auto *row = new QWidget(card);
        // The lower-case code makes each row's name distinct, for example
        // glossaryTranslationRow_hu for "HU".
        row->setObjectName(QStringLiteral("glossaryTranslationRow_") + code.toLower());
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 6, 0, 6);
        line->setSpacing(10);
        QLabel *flag = CrossRefStyle::plainLabel(QStringLiteral("glossaryTranslationFlag"), GlossaryStyle::emoji(14),
                                                 Style::white(), row);
        // A flag is a pair of characters outside the 16-bit range, so it takes four UTF-16 units.
        // The conversion reads up to the literal's terminating null.
        flag->setText(QString::fromUtf16(translationRows[i].flag));
        flag->setFixedWidth(22);
        QLabel *codeLabel =
            CrossRefStyle::plainLabel(QStringLiteral("glossaryTranslationCode"),
                                      CrossRefStyle::monospaced(9, QFont::Bold), Style::white(0.5), row);
        codeLabel->setText(code);
        // The fixed widths line up the translations of all rows: 22 for the flag, 10 spacing, 20
        // for the code and 10 spacing put each text 62 pixels from the row's left edge.
        codeLabel->setFixedWidth(20);
        QLabel *text =
            selectableText(QStringLiteral("glossaryTranslationText"), Style::pixelFont(13), Style::white(0.88), row);
        line->addWidget(flag, 0, Qt::AlignTop);
        line->addWidget(codeLabel, 0, Qt::AlignTop);
        line->addWidget(text, 1, Qt::AlignTop);
        list->addWidget(row);
        // Kept under the table's index, so that showEntry() can find the row to hide and the label
        // to fill.
        m_translationRows[i] = row;
        m_translationTexts[i] = text;
    }
    column->addLayout(list);
    return card;
}

GlossaryCard *GlossaryDetail::makeDescriptionCard(QWidget *parent)
{
    auto *card = new GlossaryCard(QStringLiteral("glossaryDescriptionCard"), 14, parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    m_descriptionSymbol = symbolLabel(QStringLiteral("glossaryDescriptionSymbol"), card);
    m_descriptionHeading = CrossRefStyle::captionLabel(QStringLiteral("glossaryDescriptionHeading"), card);
    column->addLayout(headingRow(m_descriptionSymbol, m_descriptionHeading));
    m_descriptionText =
        selectableText(QStringLiteral("glossaryDescriptionText"), Style::pixelFont(13), Style::white(0.85), card);
    column->addWidget(m_descriptionText);
    return card;
}

GlossaryCard *GlossaryDetail::makeRelatedCard(QWidget *parent)
{
    auto *card = new GlossaryCard(QStringLiteral("glossaryRelatedCard"), 14, parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    m_relatedSymbol = symbolLabel(QStringLiteral("glossaryRelatedSymbol"), card);
    m_relatedHeading = CrossRefStyle::captionLabel(QStringLiteral("glossaryRelatedHeading"), card);
    column->addLayout(headingRow(m_relatedSymbol, m_relatedHeading));
    auto *chips = new QWidget(card);
    chips->setObjectName(QStringLiteral("glossaryRelatedChips"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Chips wrap onto more lines as the card gets narrower, so the surrounding layout has to ask
    // for the height that fits a given width.
    policy.setHeightForWidth(true);
    chips->setSizePolicy(policy);
    m_chips = new CIFlowLayout(chips);
    column->addWidget(chips);
    return card;
}

// Starts the jump and returns at once. This page is not touched here; it changes when the state
// reports a new selection.
void GlossaryDetail::openRelatedTerm(const QString &term)
{
    // The term is captured by value because the task can outlive this call and the string the
    // reference points to. The queries object is held through a QPointer, which turns null if the
    // object is destroyed.
    startTask([glossary = QPointer<GlossaryQueries>(&m_glossary), term]() -> QCoro::Task<void> {
        // Ends quietly when the queries object is already gone by the time the task's body runs.
        if (!glossary)
            co_return;
        QCoro::Task<void> jumping = glossary->jumpToGlossaryTerm(term);
        co_await std::move(jumping);
    });
}

void GlossaryDetail::refresh()
{
    // A local copy, so the entry stays unchanged while the cards are being filled.
    const std::optional<LegalGlossaryEntry> entry = m_state.selectedGlossaryEntry();
    if (entry) {
        // The cards are filled before the page is switched, so the previous entry does not show in
        // between.
        showEntry(*entry);
        m_pages->setCurrentWidget(m_entryPage);
    } else {
        const AppLanguage language = m_state.textLanguage();
        m_emptyTitle->setText(UIStr::label(LabelKey::glossaryTitle, language));
        m_emptyHint->setText(UIStr::label(LabelKey::glossaryEmptyHint, language));
        const qsizetype count = m_state.glossaryEntries().size();
        // With no entries the line is hidden instead of announcing a count of zero.
        m_emptyCount->setVisible(count > 0);
        m_emptyCount->setText(UIStr::label(LabelKey::glossaryEmptyCount, language).arg(count));
        m_pages->setCurrentWidget(m_emptyState);
    }
    // The button's caption depends on the language too, and a language change arrives here, not
    // through the feedback signal.
    followCopied();
}

// Overwrites everything the previous entry left behind: each optional part gets both its
// visibility and its text, an empty string when it is missing. The category's colour is the accent
// for all the cards, so the coloured parts are set again for every entry.
void GlossaryDetail::showEntry(const LegalGlossaryEntry &entry)
{
    const AppLanguage language = m_state.textLanguage();
    const QColor accent = glossaryCategoryColor(entry.category);
    m_headerCard->setOutline(accent);
    Style::setGradientBox(m_stripe, Style::withAlpha(accent, 1.0), Style::withAlpha(accent, 0.3), 2);
    m_term->setText(entry.term);
    m_badge->setText(glossaryCategoryDisplayName(entry.category, language));
    // Rebuilt for each entry because the gradient contains the accent. The selector matches the
    // label's object name, so renaming the badge in makeHeaderCard() would lose this look. The
    // first argument replaces %1, the nearly opaque start; the second replaces %2, the paler
    // middle.
    m_badge->setStyleSheet(
        QStringLiteral("#glossaryCategoryBadge { color: white; padding: 4px 10px; border-radius: 10px;"
                       " border: 1px solid rgba(255, 255, 255, 0.14);"
                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1,"
                       " stop:0.5 %2, stop:1 rgba(0, 0, 0, 0.18)); }")
            .arg(Style::rgba(accent, 0.95), Style::rgba(accent, 0.65)));
    // The line is missing when there is nothing to show, and then its label gives up its place in
    // the badge row. The jurisdictions below are handled the same way.
    const std::optional<QString> systems = Texts::legalSystemsLine(entry);
    m_legalSystems->setVisible(bool(systems));
    m_legalSystems->setText(systems.value_or(QString()));
    const std::optional<QString> jurisdictions = Texts::jurisdictionsLine(entry);
    m_jurisdictions->setVisible(bool(jurisdictions));
    m_jurisdictions->setText(jurisdictions.value_or(QString()));
    Style::setTransparentText(m_jurisdictions, Style::withAlpha(accent, 0.8));
    m_copyButton->setToolTip(UIStr::label(LabelKey::glossaryCopyTooltip, language));

    // One shade for the symbols of the three lower cards, slightly softer than the accent itself.
    const QColor symbolColour = Style::withAlpha(accent, 0.8);
    m_translationsSymbol->setPixmap(
        Icons::tintedPixmap(QStringLiteral("globe"), 10, symbolColour, devicePixelRatioF()));
    m_translationsHeading->setText(UIStr::label(LabelKey::glossaryTranslationsHeading, language));
    for (std::size_t i = 0; i < translationRows.size(); ++i) {
        // Reads the field named in the table; for index 0 this is entry.translationHU.
        const std::optional<QString> &translation = entry.*(translationRows[i].field);
        // Only the rows are hidden; the card and its heading stay, whatever translations the entry
        // has.
        m_translationRows[i]->setVisible(Texts::isPresent(translation));
        m_translationTexts[i]->setText(translation.value_or(QString()));
    }

    // The text depends on the interface language as well as the entry, which is one reason why a
    // language change runs the whole refresh.
    const std::optional<QString> description = Texts::description(entry, language);
    m_descriptionCard->setVisible(bool(description));
    m_descriptionSymbol->setPixmap(
        Icons::tintedPixmap(QStringLiteral("text.alignleft"), 10, symbolColour, devicePixelRatioF()));
    m_descriptionHeading->setText(UIStr::label(LabelKey::glossaryDescriptionHeading, language));
    m_descriptionText->setText(description.value_or(QString()));

    // Also guards the dereference of relatedTerms further down, which is reached only when this is
    // true.
    const bool related = Texts::isPresent(entry.relatedTerms);
    m_relatedCard->setVisible(related);
    m_relatedSymbol->setPixmap(Icons::tintedPixmap(QStringLiteral("link"), 10, symbolColour, devicePixelRatioF()));
    m_relatedHeading->setText(UIStr::label(LabelKey::glossaryRelatedTermsHeading, language));
    // The list is passed even when it is empty, so that the chips of the previous entry do not
    // remain. The callback holds this pane through a QPointer and does nothing once the pane has
    // been destroyed.
    m_chips->setChips(related ? Texts::relatedTerms(*entry.relatedTerms) : QStringList(), accent,
                      [self = QPointer<GlossaryDetail>(this)](const QString &term) {
                          if (self)
                              self->openRelatedTerm(term);
                      });
}

// Derives the button's whole look from the feedback flag, so the same call serves for turning the
// feedback on and for taking it back. It is harmless while the empty page is in front, since the
// button exists there too, only unseen.
void GlossaryDetail::followCopied()
{
    const bool copied = m_state.showCopiedFeedback();
    // Shared by the caption and the icon, so that the two change colour together.
    const QColor foreground = copied ? SystemColors::green() : Style::white(0.85);
    m_copyButton->setText(
        UIStr::label(copied ? LabelKey::glossaryCopied : LabelKey::glossaryCopy, m_state.textLanguage()));
    m_copyButton->setIcon(
        Icons::tintedIcon(copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"), 11, foreground));
    // While the flag is set the button is green, with a fill of 0.15 and a border of 0.4 alpha;
    // otherwise it is white at 0.09 and 0.15. The named fields must stay in the order in which the
    // struct declares them.
    Style::setButtonLook(m_copyButton,
                         {.text = foreground,
                          .fill = copied ? Style::withAlpha(SystemColors::green(), 0.15) : Style::white(0.09),
                          .border = copied ? Style::withAlpha(SystemColors::green(), 0.4) : Style::white(0.15),
                          .radius = 8,
                          .padding = QStringLiteral("6px 12px")});
}

}  // namespace pvx

#include "moc_GlossaryDetail.cpp"

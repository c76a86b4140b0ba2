/*
 * Builds the small box that stands for one added document: a top row with name and buttons, then
 * the facts below when there are any. The constructor does all the work from the state the
 * document has at that moment, and nothing here updates the box later. Clicks go straight to the
 * shared actions object with the document's id, so what follows a click happens outside the card.
 */
#include "proposal/facts/ui/UploadedDocCard.h"

#include "common/ui/Style.h"
#include "localization/UIStr.h"
#include "proposal/UploadedDoc.h"
#include "proposal/facts/TenyallasActions.h"
#include "proposal/facts/ui/FactsUi.h"
#include "proposal/facts/ui/TenyallasDetailView.h"
#include "proposal/ui/ProposalStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;

namespace {

// The fixed size leaves 4 pixels around the picture on each side: a pixmap 12 wide gives a button
// 20 wide.
QPushButton *iconButton(const QString &objectName, const QPixmap &pixmap, QWidget *parent)
{
    QPushButton *button = flatButton(objectName, parent);
    button->setIcon(QIcon(pixmap));
    button->setIconSize(pixmap.size());
    button->setFixedSize(pixmap.width() + 8, pixmap.height() + 8);
    Style::setBorderless(button);
    return button;
}

}  // namespace

UploadedDocCard::UploadedDocCard(const UploadedDoc &doc, TenyallasActions &actions, AppLanguage language,
                                 QWidget *parent)
    : QFrame(parent), m_id(doc.id)
{
    setObjectName(QStringLiteral("uploadedDocCard"));
    setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(this, controlBackground(), 7, Style::scaledAlpha(secondary(), 0.2));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);

    auto *row = new QHBoxLayout;
    row->addWidget(factsui::symbolLabel(QStringLiteral("doc.fill"), 12, secondary(), this));
    QLabel *name = label(doc.filename, 11, QFont::Medium, factsui::primaryText(), this);
    name->setObjectName(QStringLiteral("uploadedDocName"));
    // File names come from the user; without this, QLabel would guess the format and could render
    // a name like "<b>a</b>.pdf" as markup.
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    // The stretch of 1 gives the name the spare width and keeps the buttons at the right edge.
    row->addWidget(name, 1);
    if (doc.isExtracting) {
        QProgressBar *progress = factsui::spinner(this);
        progress->setObjectName(QStringLiteral("uploadedDocProgress"));
        row->addWidget(progress);
    } else {
        m_extract = iconButton(QStringLiteral("extractDocumentButton"),
                               factsui::tintedSymbol(TenyallasActions::documentRerunIcon(doc), 12, blue()), this);
        m_extract->setToolTip(UIStr::label(UIStr::LabelKey::tenyallasBtn, language));
        // The button has an icon and no text, so a screen reader needs this name.
        m_extract->setAccessibleName(m_extract->toolTip());
        m_extract->setProperty("symbol", TenyallasActions::documentRerunIcon(doc));
        // The id is copied because doc is a reference that need not outlive the constructor. With
        // actions as the context object, the connection ends when either the button or actions
        // goes.
        const QUuid id = doc.id;
        connect(m_extract, &QPushButton::clicked, &actions, [&actions, id] { actions.startDocumentExtraction(id); });
        row->addWidget(m_extract);
    }
    m_remove = iconButton(QStringLiteral("removeDocumentButton"),
                          factsui::tintedSymbol(QStringLiteral("xmark.circle.fill"), 12, secondary()), this);
    // The file name tells the remove buttons of several cards apart.
    m_remove->setAccessibleName(QStringLiteral("✕ ") + doc.filename);
    const QUuid id = doc.id;
    // Queued: the click removes the card itself.
    connect(
        m_remove, &QPushButton::clicked, &actions, [&actions, id] { actions.removeUploadedDoc(id); },
        Qt::QueuedConnection);
    row->addWidget(m_remove);
    column->addLayout(row);

    if (doc.tenyallas) {
        QFrame *facts = factsui::box(QStringLiteral("uploadedDocFacts"), textBackground(), {}, 6, this);
        auto *inner = new QVBoxLayout(facts);
        inner->setContentsMargins(8, 8, 8, 8);
        inner->setSpacing(8);
        inner->addWidget(new TenyallasDetailView(*doc.tenyallas, false, language, facts));
        column->addWidget(facts);
    }
}

}  // namespace pvx

#include "moc_UploadedDocCard.cpp"

/*
 * Offers two ways to supply a document, a file chosen through the upload button or text typed into
 * the editor, and mirrors both from ProposalState. The editor and the document text are bound in
 * both directions, each side writing only when the values differ. The upload area never takes the
 * file itself: it asks ProposalScreen to open the panel and is redrawn by refresh() when the state
 * reports a new file URL.
 */
#include "proposal/screen/ui/DocumentInputSection.h"

#include "common/Icons.h"
#include "common/StartTask.h"
#include "common/ui/Visibility.h"
#include "localization/UIStr.h"
#include "proposal/screen/ProposalScreen.h"
#include "proposal/ui/ProposalStyle.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;

DocumentInputSection::DocumentInputSection(ProposalScreen &screen, QWidget *parent) : QWidget(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("documentInputSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    m_caption = label({}, 11, QFont::DemiBold, secondary(), this);
    column->addWidget(m_caption);

    m_upload = flatButton(QStringLiteral("uploadArea"), this);
    auto *area = new QVBoxLayout(m_upload);
    area->setContentsMargins(12, 20, 12, 20);
    area->setSpacing(8);
    m_icon = new QLabel(m_upload);
    m_icon->setAlignment(Qt::AlignCenter);
    m_title = label({}, 13, QFont::Medium, palette().text().color(), m_upload);
    m_title->setAlignment(Qt::AlignCenter);
    m_chips = new QWidget(m_upload);
    auto *chipRow = new QHBoxLayout(m_chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(6);
    chipRow->addStretch();
    for (const char *word : {"PDF", "DOCX", "JPG"}) {
        QLabel *chip = label(QString::fromLatin1(word), 10, QFont::DemiBold, purple(), m_chips);
        Style::setTag(chip, purple(), Style::scaledAlpha(purple(), 0.12), 4, QStringLiteral("2px 6px"));
        chipRow->addWidget(chip);
    }
    chipRow->addStretch();
    m_hint = label({}, 11, QFont::Normal, secondary(), m_upload);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    // The upload area is a button with a layout inside it. Its children let mouse events through,
    // so a click on the icon, a chip or the text still counts as a click on the button.
    for (QWidget *w :
         {static_cast<QWidget *>(m_icon), static_cast<QWidget *>(m_title), m_chips, static_cast<QWidget *>(m_hint)}) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        area->addWidget(w);
    }
    m_upload->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    connect(m_upload, &QPushButton::clicked, this, [this] {
        // Opening the panel is asynchronous, so the task holds a guarded pointer to the screen
        // instead of this section. If the screen is already gone when the body runs, the task ends
        // without doing anything.
        startTask([screen = QPointer<ProposalScreen>(&m_screen)]() -> QCoro::Task<void> {
            if (!screen)
                co_return;
            QCoro::Task<void> opening = screen->openDocumentPanel();
            co_await std::move(opening);
        });
    });
    column->addWidget(m_upload);

    m_separator = label({}, 11, QFont::Normal, secondary(), this);
    m_separator->setAlignment(Qt::AlignCenter);
    column->addWidget(m_separator);

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("pastedTextEditor"));
    m_editor->setFont(proposalstyle::font(12));
    // The 12 added to the height matches the 6px above and below that are passed to setTextField()
    // on the next line.
    m_editor->setFixedHeight(90 + 12);
    Style::setTextField(m_editor, textBackground(), Style::scaledAlpha(secondary(), 0.3), 8, QStringLiteral("6px"));
    column->addWidget(m_editor);

    ProposalState &state = screen.state();
    // Typing goes to the state, whose change signal then runs the handler below. That one finds
    // equal texts and stops, so the round trip ends there. Without its comparison, setPlainText()
    // would run on every keystroke, moving the cursor to the start and dropping the undo history.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        if (m_screen.state().documentText() != m_editor->toPlainText())
            m_screen.state().setDocumentText(m_editor->toPlainText());
    });
    connect(&state, &ProposalState::documentTextChanged, this, [this] {
        if (m_editor->toPlainText() != m_screen.state().documentText())
            m_editor->setPlainText(m_screen.state().documentText());
    });
    connect(&state, &ProposalState::uploadedFileURLChanged, this, &DocumentInputSection::refresh);
    connect(&screen.model(), &ReaderModel::uiLanguageChanged, this, &DocumentInputSection::refresh);
    // Runs after the connections are made: the editor's signal finds the state already holding
    // this text and writes nothing back.
    m_editor->setPlainText(state.documentText());
    refresh();
}

void DocumentInputSection::refresh()
{
    const AppLanguage language = m_screen.model().uiLanguage();
    const QUrl file = m_screen.state().uploadedFileURL();
    const bool hasFile = !file.isEmpty();
    m_caption->setText(UIStr::label(UIStr::LabelKey::uploadDoc, language));
    m_icon->setPixmap(
        Icons::icon(hasFile ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("arrow.up.doc.fill"))
            .pixmap(26, 26));
    m_title->setText(hasFile ? QFileInfo(file.toLocalFile()).fileName()
                             : UIStr::label(UIStr::LabelKey::uploadPdfLabel, language));
    m_title->setFont(proposalstyle::font(hasFile ? 12 : 13, QFont::Medium));
    setShown(m_chips, !hasFile);
    m_hint->setText(UIStr::label(hasFile ? UIStr::LabelKey::clickToReplace : UIStr::LabelKey::uploadDocHint, language));
    Style::setDashedBox(m_upload, hasFile ? green() : Style::scaledAlpha(purple(), 0.4), 10);
    m_separator->setText(UIStr::label(UIStr::LabelKey::orSeparator, language));
    m_editor->setPlaceholderText(UIStr::label(UIStr::LabelKey::pasteDocHint, language));
}

}  // namespace pvx

#include "moc_DocumentInputSection.cpp"

/*
 * Lays out three buttons that act on the text of one tab through a shared binding. Edit opens a
 * menu on that binding, delete clears it, and the spell check is started through the card state.
 * Changes come back as signals from the reader model (the text) and the card state (the running
 * check), and both lead to showState(), which reads the current values afresh instead of keeping a
 * copy.
 */
#include "mainwindow/ui/TextToolsRow.h"

#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/ui/PillButton.h"
#include "localization/UIStr.h"
#include "mainwindow/TextTools.h"
#include "mainwindow/ui/TextToolsMenu.h"
#include "reader/ReaderModel.h"

#include <QHBoxLayout>

namespace pvx {

namespace {

using MKTab = MediokonverzioCardState::MKTab;

PillButton *secondaryPill(const QString &symbol, const QString &text, const QColor &accent, const QString &name,
                          QWidget *parent)
{
    auto *button = new PillButton(Icons::icon(symbol), text,
                                  PVXPillButtonStyle{accent, PVXPillButtonStyle::Kind::secondary, 14}, parent);
    button->setObjectName(name);
    // Expanding lets the pill grow past its own text, so that the equal stretches in the layout
    // can take effect.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

}  // namespace

// The row keeps a reference to the state, which must therefore outlive it.
TextToolsRow::TextToolsRow(MediokonverzioCardState &state, MKTab tab, const QColor &accent, QWidget *parent)
    : QWidget(parent), m_state(state), m_tab(tab), m_text(state.textBinding(tab))
{
    // Here, as in the connections below and in running(), a tab other than transcribe is treated
    // as translate.
    const QString name = tab == MKTab::transcribe ? QStringLiteral("transcribe") : QStringLiteral("translate");
    setObjectName(name + QStringLiteral("ToolsRow"));
    const AppLanguage language = state.model().uiLanguage();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_edit = secondaryPill(QStringLiteral("scissors"), UIStr::label(UIStr::LabelKey::wtEditBtn, language), accent,
                           name + QStringLiteral("EditMenuButton"), this);
    m_menu = new TextToolsMenu(m_text, language, this);
    m_menu->setObjectName(name + QStringLiteral("EditMenu"));
    // The height is read at the click, when the layout has settled: for a button 30 high the
    // menu's corner goes to its local point (0, 30), just under it.
    connect(m_edit, &QPushButton::clicked, this,
            [this] { m_menu->popup(m_edit->mapToGlobal(QPoint(0, m_edit->height()))); });

    m_spell = secondaryPill(QStringLiteral("checkmark.bubble"), UIStr::label(UIStr::LabelKey::wtSpellBtn, language),
                            SystemColors::green(), name + QStringLiteral("SpellButton"), this);
    connect(m_spell, &QPushButton::clicked, this, [this] {
        // Asked again at the click, so that a running check is not started a second time even if
        // the button was still enabled.
        if (!running())
            m_state.startSpellCheck(m_tab);
    });

    m_delete = secondaryPill(QStringLiteral("trash"), UIStr::label(UIStr::LabelKey::deleteBtn, language),
                             SystemColors::red(), name + QStringLiteral("DeleteButton"), this);
    connect(m_delete, &QPushButton::clicked, this, [this] { TextTools::clearText(m_text); });

    layout->addWidget(m_edit, 1);
    layout->addWidget(m_spell, 1);
    layout->addWidget(m_delete, 1);

    // Only this tab's text and check are followed; showState() reads no others.
    if (tab == MKTab::transcribe) {
        connect(&state.model(), &ReaderModel::transcribedTextChanged, this, &TextToolsRow::showState);
        connect(&state, &MediokonverzioCardState::isSpellCheckingTranscribedChanged, this, &TextToolsRow::showState);
    } else {
        connect(&state.model(), &ReaderModel::outputTextChanged, this, &TextToolsRow::showState);
        connect(&state, &MediokonverzioCardState::isSpellCheckingOutputChanged, this, &TextToolsRow::showState);
    }
    // The signals report later changes only, so the first state is set here, once all three
    // buttons exist.
    showState();
}

bool TextToolsRow::running() const
{
    return m_tab == MKTab::transcribe ? m_state.isSpellCheckingTranscribed() : m_state.isSpellCheckingOutput();
}

void TextToolsRow::showState()
{
    const bool empty = m_text.get().isEmpty();
    const bool checking = running();
    m_edit->setEnabled(!empty);
    m_delete->setEnabled(!empty);
    // With "abc" in the box and a check running, edit and delete stay enabled and only this button
    // is disabled.
    m_spell->setEnabled(!empty && !checking);
    if (checking) {
        m_spell->setIcon(Icons::icon(QStringLiteral("hourglass")));
        m_spell->setText(QStringLiteral("…"));
    } else {
        // The same button is reused, so the icon and label must both be put back or the hourglass
        // would stay after the check.
        m_spell->setIcon(Icons::icon(QStringLiteral("checkmark.bubble")));
        m_spell->setText(UIStr::label(UIStr::LabelKey::wtSpellBtn, m_state.model().uiLanguage()));
    }
}

}  // namespace pvx

#include "moc_TextToolsRow.cpp"

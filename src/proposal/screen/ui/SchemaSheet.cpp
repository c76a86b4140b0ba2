/*
 * Shows the saved presets as a list of clickable rows, or a placeholder when there are none. A
 * ModelRowLayout ties the state's preset model to the list layout: makeRow() builds the widget for
 * a model index, and rowsChanged() then switches between list and placeholder and renumbers the
 * object names. Clicks on a row or its trash button go to the screen with the row's own copy of
 * the preset. The sheet never edits the list itself; it follows the model.
 */
#include "proposal/screen/ui/SchemaSheet.h"

#include "common/Icons.h"
#include "common/ui/ModelRowLayout.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"
#include "proposal/screen/ProposalScreen.h"
#include "proposal/screen/ui/CaseSettingsSections.h"
#include "proposal/ui/ProposalStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;

SchemaSheet::SchemaSheet(ProposalScreen &screen, QWidget *parent) : QDialog(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("schemaSheet"));
    setMinimumSize(420, 300);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(16, 12, 16, 12);
    m_title = label({}, 13, QFont::DemiBold, palette().text().color(), this);
    toolbar->addWidget(m_title);
    toolbar->addStretch();
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("schemaSheetClose"));
    // As the default button, Close is what Return presses while no other auto-default button has
    // the focus.
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, [this] { m_screen.closeSchemas(); });
    toolbar->addWidget(m_close);
    column->addLayout(toolbar);

    m_empty = new QWidget(this);
    auto *empty = new QVBoxLayout(m_empty);
    empty->setContentsMargins(30, 30, 30, 30);
    empty->setSpacing(12);
    empty->addStretch();
    auto *tray = new QLabel(m_empty);
    tray->setPixmap(Icons::icon(QStringLiteral("tray")).pixmap(36, 36));
    tray->setAlignment(Qt::AlignCenter);
    auto *trayEffect = tray;
    Style::setTransparent(trayEffect);
    empty->addWidget(tray);
    m_emptyText = label({}, 13, QFont::Normal, secondary(), m_empty);
    m_emptyText->setAlignment(Qt::AlignCenter);
    empty->addWidget(m_emptyText);
    empty->addStretch();
    column->addWidget(m_empty, 1);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent because QScrollArea::setWidget() below takes ownership of it.
    m_list = new QWidget;
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(12, 4, 12, 12);
    m_listLayout->setSpacing(4);
    scroll->setWidget(m_list);
    column->addWidget(scroll, 1);
    // The scroll area is kept as a property of the list so that rowsChanged() can hide the whole
    // area. The list's parentWidget() would not do, as that is the scroll area's viewport.
    m_list->setProperty("scroll", QVariant::fromValue<QWidget *>(scroll));

    // One row per saved preset, following the state's preset model; the stretch stays last.
    m_listLayout->addStretch();
    m_rows = new ModelRowLayout(
        &screen.state().schemaModel(), m_listLayout, [this](const QModelIndex &index) { return makeRow(index); }, this);
    m_rows->setRowsChanged([this] { rowsChanged(); });
    // refreshTexts() covers only the fixed captions. Each row has its position label written in
    // the language of the moment it was made, so the rows are built anew.
    connect(&screen.model(), &ReaderModel::uiLanguageChanged, this, [this] {
        refreshTexts();
        m_rows->rebuild();
    });
    refreshTexts();
}

// Collected afresh from the row layout on each call, in list order, so the result is a snapshot
// that goes out of date when a preset is added, removed or moved.
QList<QPushButton *> SchemaSheet::rows() const
{
    QList<QPushButton *> list;
    for (int i = 0; i < m_rows->count(); ++i)
        list.append(qobject_cast<QPushButton *>(m_rows->rowWidget(i)));
    return list;
}

QList<QPushButton *> SchemaSheet::deleteButtons() const
{
    QList<QPushButton *> list;
    // The trash button is the one QPushButton parented directly to the row, so a direct-child
    // search without a name finds it. Another button added straight to the row would make this
    // lookup, and the one in rowsChanged(), ambiguous.
    for (QPushButton *row : rows())
        list.append(row->findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly));
    return list;
}

void SchemaSheet::refreshTexts()
{
    const AppLanguage language = m_screen.model().uiLanguage();
    m_title->setText(UIStr::label(UIStr::LabelKey::savedSchemas, language));
    setWindowTitle(m_title->text());
    m_close->setText(UIStr::label(UIStr::LabelKey::closeBtn, language));
    m_emptyText->setText(UIStr::label(UIStr::LabelKey::noSavedSchemas, language));
}

// The rows are named by their place in the list, which a removal or a move changes.
void SchemaSheet::rowsChanged()
{
    const bool empty = m_rows->count() == 0;
    m_empty->setVisible(empty);
    m_list->property("scroll").value<QWidget *>()->setVisible(!empty);
    for (int index = 0; index < m_rows->count(); ++index) {
        QWidget *row = m_rows->rowWidget(index);
        // With three rows, removing the first turns schemaRow_1 and schemaRow_2 into schemaRow_0
        // and schemaRow_1, and the trash buttons are renumbered along with them.
        row->setObjectName(QStringLiteral("schemaRow_%1").arg(index));
        if (auto *trash = row->findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly))
            trash->setObjectName(QStringLiteral("schemaDelete_%1").arg(index));
    }
}

QWidget *SchemaSheet::makeRow(const QModelIndex &index)
{
    // The preset is copied out of the model here and captured by value in both click handlers,
    // since a QModelIndex must not be kept once the model changes.
    const auto schema = index.data(ProposalSchemaListModel::RecordRole).value<ProposalSchema>();
    QPushButton *row = flatButton(QString(), m_list);
    Style::setButtonLook(row, {.radius = 6, .hoverFill = controlBackground()});
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 6, 8, 6);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    QLabel *name = label(schema.name, 13, QFont::DemiBold, palette().text().color(), row);
    lines->addWidget(name);
    auto *details = new QHBoxLayout;
    details->setSpacing(6);
    details->addWidget(label(schema.caseType.displayName(), 11, QFont::Normal, secondary(), row));
    details->addWidget(label(QStringLiteral("·"), 11, QFont::Normal, secondary(), row));
    details->addWidget(label(CaseSettingsSections::positionLabel(schema.positionMode, m_screen.model().uiLanguage()),
                             11, QFont::Normal, secondary(), row));
    details->addWidget(label(QStringLiteral("·"), 11, QFont::Normal, secondary(), row));
    details->addWidget(label(schema.useClaudeAI ? QStringLiteral("Claude") : QStringLiteral("GPT-4o"), 11,
                             QFont::Normal, purple(), row));
    details->addStretch();
    lines->addLayout(details);
    // The labels lie on top of the row button; letting the mouse through makes a click on the text
    // count as a click on the row. This loop reaches only the name, because widget() is null for
    // the nested details layout, which therefore needs the second loop. The null check there also
    // skips the trailing stretch.
    for (int i = 0; i < lines->count(); ++i)
        if (QWidget *w = lines->itemAt(i)->widget())
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int i = 0; i < details->count(); ++i)
        if (QWidget *w = details->itemAt(i)->widget())
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addLayout(lines, 1);
    // A child of the row button that keeps its own mouse events, so pressing it does not also
    // click the row and apply the preset.
    QPushButton *trash = flatButton(QString(), row);
    trash->setIcon(Icons::icon(QStringLiteral("trash")));
    Style::setBorderless(trash);
    layout->addWidget(trash);
    connect(row, &QPushButton::clicked, this, [this, schema] { m_screen.applySchema(schema); });
    connect(trash, &QPushButton::clicked, this, [this, schema] { m_screen.deleteSchema(schema); });
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A QPushButton computes its size hint from its own text and icon, not from a layout placed
    // inside it. With no text of its own the row would come out too low, so the height is taken
    // from the layout.
    row->setFixedHeight(layout->sizeHint().height());
    return row;
}

}  // namespace pvx

#include "moc_SchemaSheet.cpp"

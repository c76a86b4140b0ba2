#include "proposal/screen/ui/SchemaSheet.h"

#include "common/Icons.h"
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
    m_list = new QWidget;
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(12, 4, 12, 12);
    m_listLayout->setSpacing(4);
    scroll->setWidget(m_list);
    column->addWidget(scroll, 1);
    m_list->setProperty("scroll", QVariant::fromValue<QWidget *>(scroll));

    connect(&screen.state(), &ProposalState::savedSchemasChanged, this, &SchemaSheet::rebuild);
    connect(&screen.model(), &ReaderModel::uiLanguageChanged, this, &SchemaSheet::rebuild);
    rebuild();
}

void SchemaSheet::rebuild()
{
    const AppLanguage language = m_screen.model().uiLanguage();
    const QList<ProposalSchema> schemas = m_screen.state().savedSchemas();
    m_title->setText(UIStr::label(UIStr::LabelKey::savedSchemas, language));
    setWindowTitle(m_title->text());
    m_close->setText(UIStr::label(UIStr::LabelKey::closeBtn, language));
    m_emptyText->setText(UIStr::label(UIStr::LabelKey::noSavedSchemas, language));
    m_empty->setVisible(schemas.isEmpty());
    m_list->property("scroll").value<QWidget *>()->setVisible(!schemas.isEmpty());

    // A row may be deleting itself from inside its own click.
    for (QPushButton *row : std::as_const(m_rows)) {
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    m_deletes.clear();
    while (QLayoutItem *item = m_listLayout->takeAt(0))
        delete item;
    int index = 0;
    for (const ProposalSchema &schema : schemas) {
        QPushButton *row = flatButton(QStringLiteral("schemaRow_%1").arg(index), m_list);
        row->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"
                                          "QPushButton:hover { background: %1; border-radius: 6px; }")
                               .arg(css(controlBackground())));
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
        details->addWidget(
            label(CaseSettingsSections::positionLabel(schema.positionMode), 11, QFont::Normal, secondary(), row));
        details->addWidget(label(QStringLiteral("·"), 11, QFont::Normal, secondary(), row));
        details->addWidget(label(schema.useClaudeAI ? QStringLiteral("Claude") : QStringLiteral("GPT-4o"), 11,
                                 QFont::Normal, purple(), row));
        details->addStretch();
        lines->addLayout(details);
        for (int i = 0; i < lines->count(); ++i)
            if (QWidget *w = lines->itemAt(i)->widget())
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
        for (int i = 0; i < details->count(); ++i)
            if (QWidget *w = details->itemAt(i)->widget())
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addLayout(lines, 1);
        QPushButton *trash = flatButton(QStringLiteral("schemaDelete_%1").arg(index), row);
        trash->setIcon(Icons::icon(QStringLiteral("trash")));
        Style::setBorderless(trash);
        layout->addWidget(trash);
        connect(row, &QPushButton::clicked, this, [this, schema] { m_screen.applySchema(schema); });
        connect(trash, &QPushButton::clicked, this, [this, schema] { m_screen.deleteSchema(schema); });
        row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->setFixedHeight(layout->sizeHint().height());
        m_listLayout->addWidget(row);
        m_rows.append(row);
        m_deletes.append(trash);
        ++index;
    }
    m_listLayout->addStretch();
}

}  // namespace pvx

/*
 * Builds a caption and three export buttons for one tab, all of them set up in the constructor.
 * Each click reads the tab's text at that moment and starts a coroutine that passes it to the
 * exporter with the tab's base name and the button's format. The row keeps no members of its own:
 * what a click needs is captured in its handler.
 */
#include "mainwindow/ui/TextExportRow.h"

#include "common/Icons.h"
#include "common/StartTask.h"
#include "common/ui/PillButton.h"
#include "localization/UIStr.h"
#include "reader/ReaderModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace pvx {

namespace {

using Kind = SaveAsExporter::ExportKind;

void captionStyle(QLabel *label)
{
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    QPalette secondary = label->palette();
    secondary.setColor(QPalette::WindowText, QColor(255, 255, 255, int(0.6 * 255)));
    label->setPalette(secondary);
}

}  // namespace

TextExportRow::TextExportRow(MediokonverzioCardState &state, MediokonverzioCardState::MKTab tab,
                             SaveAsExporter &exporter, const QColor &accent, QWidget *parent)
    : QWidget(parent)
{
    const QString name =
        tab == MediokonverzioCardState::MKTab::transcribe ? QStringLiteral("transcribe") : QStringLiteral("translate");
    setObjectName(name + QStringLiteral("ExportRow"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto *symbol = new QLabel(this);
    symbol->setPixmap(Icons::icon(QStringLiteral("square.and.arrow.up")).pixmap(12, 12));
    captionStyle(symbol);
    // The caption takes the language at construction and is not connected to language changes.
    auto *caption = new QLabel(UIStr::label(UIStr::LabelKey::saveBtn, state.model().uiLanguage()), this);
    caption->setObjectName(name + QStringLiteral("ExportCaption"));
    captionStyle(caption);
    layout->addWidget(symbol);
    layout->addWidget(caption);
    layout->addStretch(1);

    const QString baseName = MediokonverzioCardState::exportBaseName(tab);
    // The binding is copied into each handler and read only on a click, so edits made after the
    // row was built are exported too.
    const Binding<QString> text = state.textBinding(tab);
    const QList<std::tuple<QString, QString, Kind>> buttons{
        {QStringLiteral("TXT"), QStringLiteral("ExportTxt"), Kind::txt},
        {QStringLiteral("PDF"), QStringLiteral("ExportPdf"), Kind::pdf},
        {QStringLiteral("DOCX"), QStringLiteral("ExportDocx"), Kind::docx},
    };
    for (const auto &[label, suffix, kind] : buttons) {
        auto *button = new PillButton(label, PVXPillButtonStyle{accent, PVXPillButtonStyle::Kind::secondary, 14}, this);
        button->setObjectName(name + suffix);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(button, &QPushButton::clicked, this,
                [target = QPointer<SaveAsExporter>(&exporter), text, baseName, kind = kind] {
                    const QString current = text.get();
                    // An empty text starts no task, even if the row is still enabled.
                    if (current.isEmpty())
                        return;
                    // The task gets its own copy of the text, so typing during an export does not
                    // change what is written.
                    startTask([target, current, baseName, kind]() -> QCoro::Task<void> {
                        // Covers an exporter destroyed before the task begins; the pointer is
                        // dereferenced just below.
                        if (!target)
                            co_return;
                        auto exporting = MediokonverzioCardState::exportText(*target, current, baseName, kind);
                        co_await std::move(exporting);
                    });
                });
        layout->addWidget(button);
    }
}

}  // namespace pvx

#include "moc_TextExportRow.cpp"

#pragma once

#include "mainwindow/MediokonverzioCardState.h"

#include <QColor>
#include <QWidget>

namespace pvx {

class SaveAsExporter;

// The export row under a text box: a share symbol and "Save" as its caption, then TXT, PDF and
// DOCX buttons in the tab's accent that hand the tab's text to the window's exporter under the
// tab's base name ("transcribed", "translated"). The card disables the whole row while the text is
// empty. Children: "<tab>ExportTxt", "<tab>ExportPdf", "<tab>ExportDocx".
class TextExportRow : public QWidget
{
    Q_OBJECT

public:
    TextExportRow(MediokonverzioCardState &state, MediokonverzioCardState::MKTab tab, SaveAsExporter &exporter,
                  const QColor &accent, QWidget *parent = nullptr);
};

}  // namespace pvx

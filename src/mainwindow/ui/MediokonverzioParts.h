#pragma once

#include "common/ui/PVXPillButtonStyle.h"
#include "localization/AppLanguage.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace pvx {

class PillButton;
class ReaderModel;

// The pieces the media conversion card's three tabs are built from: headings, pickers, pills,
// the progress row and the working-text preview.
namespace mkparts {

QFrame *divider(QWidget *parent);

QWidget *sectionHeading(const QString &emoji, const QString &title, const QString &name, QWidget *parent);

PillButton *pill(const QString &symbol, const QString &text, const QColor &accent, PVXPillButtonStyle::Kind kind,
                 const QString &name, QWidget *parent);

// A button kept at its ideal size (the Cancel buttons).
PillButton *idealPill(const QString &text, const QColor &accent, const QString &name, QWidget *parent);

QHBoxLayout *row(int spacing);

// A labelled menu picker: the label, then the menu.
QComboBox *menuPicker(const QString &label, const QString &name, QHBoxLayout *into, QWidget *parent);

void fillLanguages(QComboBox *combo, bool withAuto);

// Keeps a language picker and a language of the model in step both ways.
void bindLanguage(QComboBox *combo, ReaderModel &model, AppLanguage (ReaderModel::*get)() const,
                  void (ReaderModel::*set)(AppLanguage), void (ReaderModel::*changed)());

// The progress row: spinner, status line in the accent colour on one line, flexible space. Shown
// only while `busy` says so.
QWidget *progressRow(ReaderModel &model, const QColor &accent, bool (ReaderModel::*busy)() const,
                     void (ReaderModel::*busyChanged)(), const QString &name, QWidget *parent);

// An empty place another piece of the card fills later.
QWidget *emptyPlace(const QString &name, QWidget *parent);

// The working text as the user last brought it in (a document import, a scanner page, a finished
// run): its heading with the number of characters and the first lines of the text, read-only.
// Without it an imported document's text would be visible nowhere in the window. Hidden while the
// working text is blank.
QWidget *workingTextPreview(ReaderModel &model, const QString &name, QWidget *parent);

// The section heading right above a picker already names it; its caption beside the picker
// would say the same twice. The caption stays the picker's accessible name only.
void keepCaptionForReaders(QWidget *page, const QString &captionName, QWidget *picker);

// A segmented picker: checkable buttons side by side, one checked.
QButtonGroup *segmented(const QStringList &entries, const QString &name, const QColor &accent, QHBoxLayout *into,
                        QWidget *parent);

QVBoxLayout *tabLayout(QWidget *page);

}  // namespace mkparts

}  // namespace pvx

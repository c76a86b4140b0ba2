#pragma once

#include "deadlines/DeadlineRecurrence.h"

#include <QColor>
#include <QPixmap>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace pvx::DeadlineSheetParts {

// The small pieces the deadline sheets, the calendar and the popover share.

// The system blue of the chips, marks and add buttons.
QColor blue();
// A filled circle `side` points wide.
QPixmap dot(const QColor &colour, int side, qreal devicePixelRatio);
// The chip symbol of a recurrence.
QString recurrenceSymbol(DeadlineRecurrence recurrence);

// A row of a sheet: its label upper-cased, small, bold and faint, over its content.
QWidget *labelledRow(const QString &label, QWidget *content, QWidget *parent);
// The look of a sheet's text fields: plain, padded, white text on a faint rounded field.
void setFieldLook(QWidget *field);
// A one-line label for a text the user typed: never read as rich text.
QLabel *plainLabel(const QString &text, QWidget *parent);

}  // namespace pvx::DeadlineSheetParts

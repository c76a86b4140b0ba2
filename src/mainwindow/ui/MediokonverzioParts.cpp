/*
 * Builds the small Qt widgets and layouts that the card's tabs are assembled from, and ties some
 * of them to ReaderModel. Each builder parents its widgets to the given parent, or to a container
 * that is itself a child of it, so Qt frees them with the page. The pieces bound to the model
 * share one pattern: a lambda copies the model's state into the widget, runs once at build time,
 * and then runs again on the model's change signal. Object names are derived from the name passed
 * in, and keepCaptionForReaders looks captions up by them, so the suffixes matter.
 */
#include "mainwindow/ui/MediokonverzioParts.h"

#include "backend/TranslationMode.h"
#include "common/Animations.h"
#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/Text.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/PillButton.h"
#include "common/ui/Style.h"
#include "documents/SaveAsExporter.h"
#include "localization/UIStr.h"
#include "mainwindow/ui/MediokonverzioCard.h"
#include "mainwindow/ui/RunErrorLine.h"
#include "mainwindow/ui/TextBox.h"
#include "mainwindow/ui/TextExportRow.h"
#include "mainwindow/ui/TextToolsRow.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "reader/SpeechRun.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace pvx::mkparts {

namespace {

using Style::rgba;
using Style::withAlpha;
using UIStr::LabelKey;

// A small indeterminate spinner: an arc that turns while animations are on.
class RunSpinner final : public QWidget
{
public:
    // The animation only produces an angle from 0 to 360 every 900 ms, without end; each new value
    // is stored in m_angle and a repaint requested. Since 0 and 360 degrees draw the same arc, the
    // loop restarts without a jump.
    RunSpinner(const QColor &colour, QWidget *parent) : QWidget(parent), m_colour(colour)
    {
        setFixedSize(12, 12);
        m_turn = new QVariantAnimation(this);
        m_turn->setStartValue(0.0);
        m_turn->setEndValue(360.0);
        m_turn->setDuration(900);
        m_turn->setLoopCount(-1);
        connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_angle = value.toDouble();
            update();
        });
    }

protected:
    // The animation starts here and not in the constructor, so a hidden progress row costs no
    // repaints. The animation setting is read at each show; with animations off, the arc is still
    // drawn but stands at its last angle.
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (Animations::enabled())
            m_turn->start();
    }
    void hideEvent(QHideEvent *event) override
    {
        QWidget::hideEvent(event);
        m_turn->stop();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Scaled to 0.65 inside the 12-point frame.
        const double side = 12 * 0.65;
        // The side is 12 * 0.65 = 7.8, so the box starts at (12 - 7.8) / 2 = 2.1 on both axes,
        // which leaves room for the 1.6 wide pen inside the widget.
        const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
        painter.setPen(QPen(withAlpha(m_colour, 0.25), 1.6));
        painter.drawEllipse(box);
        painter.setPen(QPen(m_colour, 1.6, Qt::SolidLine, Qt::RoundCap));
        // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. The minus
        // sign makes the arc turn clockwise: an angle of 90 gives a start of -1440, which is six
        // o'clock. The arc spans 100 degrees.
        painter.drawArc(box, int(-m_angle * 16), 100 * 16);
    }

private:
    QColor m_colour;
    QVariantAnimation *m_turn = nullptr;
    // In degrees. Written by the animation's valueChanged handler and read by paintEvent.
    double m_angle = 0;
};

}  // namespace

QFrame *divider(QWidget *parent)
{
    return Style::hairline(Qt::white, 0.10, parent);
}

// The stretch at the end keeps icon and title to the left. workingTextPreview casts this row's
// layout to QHBoxLayout and appends its counter behind the stretch, so the layout type must stay
// as it is.
QWidget *sectionHeading(const QString &emoji, const QString &title, const QString &name, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    auto *icon = new QLabel(emoji, row);
    auto *text = new QLabel(title, row);
    text->setObjectName(name + QStringLiteral("Text"));
    QFont font = text->font();
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    text->setFont(font);
    icon->setFont(font);
    QPalette secondary = text->palette();
    // Only the title is dimmed; the emoji label keeps the palette it came with.
    secondary.setColor(QPalette::WindowText, withAlpha(secondary.color(QPalette::WindowText), 0.6));
    text->setPalette(secondary);
    layout->addWidget(icon);
    layout->addWidget(text);
    layout->addStretch(1);
    return row;
}

// An empty symbol selects the constructor without an icon, which is how idealPill calls it.
PillButton *pill(const QString &symbol, const QString &text, const QColor &accent, PVXPillButtonStyle::Kind kind,
                 const QString &name, QWidget *parent)
{
    const PVXPillButtonStyle style{accent, kind, 14};
    auto *button = symbol.isEmpty() ? new PillButton(text, style, parent)
                                    : new PillButton(Icons::icon(symbol), text, style, parent);
    button->setObjectName(name);
    return button;
}

PillButton *idealPill(const QString &text, const QColor &accent, const QString &name, QWidget *parent)
{
    PillButton *button = pill(QString(), text, accent, PVXPillButtonStyle::Kind::secondary, name, parent);
    // A fixed size policy lets a neighbour added with stretch take up the rest of the row.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// The layout has no parent yet. The caller must pass it to addLayout on the page's layout, which
// takes ownership; otherwise nothing frees it and its widgets are not arranged.
QHBoxLayout *row(int spacing)
{
    auto *layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The caption is named after the picker with "Label" added, so "mkTTSSource" gets
// "mkTTSSourceLabel"; keepCaptionForReaders relies on that name.
QComboBox *menuPicker(const QString &label, const QString &name, QHBoxLayout *into, QWidget *parent)
{
    auto *caption = new QLabel(label, parent);
    caption->setObjectName(name + QStringLiteral("Label"));
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    caption->setBuddy(combo);
    into->addWidget(caption);
    into->addWidget(combo, 1);
    return combo;
}

// Appends without clearing, so call it once per picker. The language code is stored as item data,
// and bindLanguage uses it to find and read entries.
void fillLanguages(QComboBox *combo, bool withAuto)
{
    for (AppLanguage language : AppLanguage::pickerOrder()) {
        if (!withAuto && language == AppLanguage::auto_)
            continue;
        combo->addItem(language.englishName(), language.code());
    }
}

// Fill the picker first: the current language is looked up among its items straight away. The
// model is captured by reference and must outlive the picker.
void bindLanguage(QComboBox *combo, ReaderModel &model, AppLanguage (ReaderModel::*get)() const,
                  void (ReaderModel::*set)(AppLanguage), void (ReaderModel::*changed)())
{
    const auto show = [combo, &model, get] {
        const QSignalBlocker blocker(combo);
        // A code that is not in the list, such as auto in a picker filled without it, gives index
        // -1 and leaves the picker with nothing selected.
        combo->setCurrentIndex(combo->findData((model.*get)().code()));
    };
    show();
    QObject::connect(&model, changed, combo, show);
    // activated is emitted for a choice made by the user and not for setCurrentIndex, so updating
    // the picker from the model does not write back to the model.
    QObject::connect(combo, &QComboBox::activated, combo, [combo, &model, set](int index) {
        if (const auto language = AppLanguage::fromCode(combo->itemData(index).toString()))
            (model.*set)(*language);
    });
}

// The text comes from the model's one status line, which all the rows share, while visibility
// follows the busy getter passed in, so a row appears for its own run.
QWidget *progressRow(ReaderModel &model, const QColor &accent, bool (ReaderModel::*busy)() const,
                     void (ReaderModel::*busyChanged)(), const QString &name, QWidget *parent)
{
    auto *progress = new QWidget(parent);
    progress->setObjectName(name);
    auto *layout = new QHBoxLayout(progress);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(6);
    layout->addWidget(new RunSpinner(accent, progress));
    auto *status = new ElidedLabel(model.statusLine(), progress);
    status->setObjectName(name + QStringLiteral("Status"));
    status->setElideMode(Qt::ElideRight);
    QFont font = status->font();
    font.setPixelSize(11);
    status->setFont(font);
    QPalette palette = status->palette();
    palette.setColor(QPalette::WindowText, accent);
    status->setPalette(palette);
    layout->addWidget(status, 1);
    QObject::connect(&model, &ReaderModel::statusLineChanged, status,
                     [status, &model] { status->setText(model.statusLine()); });
    // The signal reports only later changes, so the first state is set here. Hiding the row also
    // hides the spinner, whose hideEvent stops the animation.
    progress->setVisible((model.*busy)());
    QObject::connect(&model, busyChanged, progress,
                     [progress, &model, busy] { progress->setVisible((model.*busy)()); });
    return progress;
}

// The layout is installed here so that callers can use layout()->addWidget at once.
QWidget *emptyPlace(const QString &name, QWidget *parent)
{
    auto *place = new QWidget(parent);
    place->setObjectName(name);
    auto *layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return place;
}

QWidget *workingTextPreview(ReaderModel &model, const QString &name, QWidget *parent)
{
    // Limits the excerpt and not the counter. It is compared with QString::size, so it counts
    // UTF-16 units.
    static constexpr int shownCharacters = 600;
    auto *preview = new QWidget(parent);
    preview->setObjectName(name);
    auto *layout = new QVBoxLayout(preview);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const AppLanguage language = model.uiLanguage();
    QWidget *heading = sectionHeading(
        QStringLiteral("💼"), MediokonverzioCard::capitalised(UIStr::label(LabelKey::workingTextTitle, language)),
        name + QStringLiteral("Heading"), preview);
    auto *count = new QLabel(preview);
    count->setObjectName(name + QStringLiteral("Count"));
    QFont small = count->font();
    small.setPixelSize(11);
    count->setFont(small);
    count->setForegroundRole(QPalette::PlaceholderText);
    static_cast<QHBoxLayout *>(heading->layout())->addWidget(count);
    layout->addWidget(heading);
    auto *text = new QLabel(preview);
    text->setObjectName(name + QStringLiteral("Text"));
    text->setWordWrap(true);
    // Without this QLabel would guess the format, and text that looks like markup would be
    // rendered instead of shown literally.
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setContentsMargins(10, 8, 10, 8);
    text->setAutoFillBackground(false);
    Style::setRoundedBox(text, Style::white(0.04), 10, Style::white(0.06));
    layout->addWidget(text);
    // Trimming comes first, so text made only of whitespace hides the preview. The language is
    // captured by value and stays the one the preview was built with.
    const auto show = [preview, count, text, &model, language] {
        const QString working = model.workingText().trimmed();
        preview->setVisible(!working.isEmpty());
        // The name before :: is looked up only among namespaces and types, so the local label
        // called text does not get in the way. The count covers the whole trimmed text: with 1000
        // characters, the excerpt shows 600 and the counter still reports all of them.
        count->setText(UIStr::characterCount(language, text::length(working)));
        text->setText(working.size() > shownCharacters ? working.left(shownCharacters).trimmed() + QStringLiteral(" …")
                                                       : working);
    };
    show();
    QObject::connect(&model, &ReaderModel::workingTextChanged, preview, show);
    return preview;
}

// Call this once the caption is in the page, since findChild searches its descendants. If the
// caption or the picker is missing nothing changes. The text is copied once, so a later change of
// the caption does not reach the accessible name.
void keepCaptionForReaders(QWidget *page, const QString &captionName, QWidget *picker)
{
    auto *caption = page->findChild<QLabel *>(captionName);
    if (caption && picker) {
        picker->setAccessibleName(caption->text());
        caption->hide();
    }
}

// No segment is checked on return; the caller has to check the one that matches its state. The
// caller gets the group, and the container can be found under the given name.
QButtonGroup *segmented(const QStringList &entries, const QString &name, const QColor &accent, QHBoxLayout *into,
                        QWidget *parent)
{
    auto *group = new QButtonGroup(parent);
    group->setExclusive(true);
    auto *segments = new QWidget(parent);
    segments->setObjectName(name);
    auto *layout = new QHBoxLayout(segments);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const Style::ButtonLook look{.text = Qt::white,
                                 .fill = Style::white(0.06),
                                 .radius = 7,
                                 .padding = QStringLiteral("5px 8px"),
                                 .checkedFill = Style::withAlpha(accent, 0.85)};
    for (qsizetype i = 0; i < entries.size(); ++i) {
        auto *button = new QToolButton(segments);
        button->setObjectName(name + QStringLiteral("_%1").arg(i));
        button->setText(entries.at(i));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        Style::setButtonLook(button, look);
        // The id equals the position in entries, and callers use it as an index when a segment is
        // clicked or has to be checked.
        group->addButton(button, int(i));
        layout->addWidget(button);
    }
    into->addWidget(segments, 1);
    return group;
}

// Passing the page to the constructor installs the layout on it, so the page must not have one
// already.
QVBoxLayout *tabLayout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    return layout;
}

}  // namespace pvx::mkparts

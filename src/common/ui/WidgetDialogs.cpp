#include "common/ui/WidgetDialogs.h"

#include "common/InterfaceLocale.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QTreeView>

namespace pvx {

namespace {

QWidget *parentWidget(QObject *parent)
{
    return qobject_cast<QWidget *>(parent);
}

QMessageBox::StandardButton toStandard(Dialogs::Button button)
{
    switch (button) {
    case Dialogs::Button::ok:
        return QMessageBox::Ok;
    case Dialogs::Button::cancel:
        return QMessageBox::Cancel;
    case Dialogs::Button::yes:
        return QMessageBox::Yes;
    case Dialogs::Button::no:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// Qt's file list writes its dates in the system's locale; the panel shows them in the interface
// language's, as it shows its texts.
class InterfaceDates : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    static constexpr int dateColumn = 3;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.column() == dateColumn && role == Qt::DisplayRole) {
            if (const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel())) {
                const QDateTime modified = files->lastModified(mapToSource(index));
                if (modified.isValid())
                    return interfaceLocale().toString(modified, QLocale::ShortFormat);
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt's own panel (a platform panel writes its dates itself). Set before anything is selected, as
// a new model starts the views afresh.
void showInterfaceDates(QFileDialog &dialog)
{
    if (!dialog.testOption(QFileDialog::DontUseNativeDialog) && dialog.layout() == nullptr)
        return;
    dialog.setProxyModel(new InterfaceDates(&dialog));
}

// Qt's own file panel opens small, its detail columns (size, type, date) cut to a few letters.
// Wide enough for a long name beside those columns, within the screen; a platform panel is left
// as its platform sizes it.
void giveRoom(QFileDialog &dialog)
{
    if (!dialog.testOption(QFileDialog::DontUseNativeDialog) && dialog.layout() == nullptr)
        return;
    QSize size(920, 560);
    if (const QScreen *screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    dialog.resize(size.expandedTo(dialog.minimumSizeHint()));
    if (auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

// A short box is narrower than its title with the window manager's buttons beside it, so the title
// bar would shorten it ("Biztos…rlöd?"). The box is made wide enough for the whole title.
void makeRoomForTitle(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (grid == nullptr || box.windowTitle().isEmpty())
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    // Room for the window manager's buttons and the title's margins.
    constexpr int titleBarExtras = 160;
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + titleBarExtras;
    auto *room = new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    grid->addItem(room, grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

std::unique_ptr<QFileDialog> WidgetDialogs::makeOpenPanel(const OpenRequest &request)
{
    auto dialog = std::make_unique<QFileDialog>(parentWidget(request.parent), request.title, request.directory);
    showInterfaceDates(*dialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (request.directoriesOnly) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (!request.nameFilters.isEmpty())
        dialog->setNameFilters(request.nameFilters);
    giveRoom(*dialog);
    return dialog;
}

QStringList WidgetDialogs::openFiles(const OpenRequest &request)
{
    const std::unique_ptr<QFileDialog> dialog = makeOpenPanel(request);
    if (dialog->exec() != QDialog::Accepted)
        return {};
    return dialog->selectedFiles();
}

QString WidgetDialogs::saveFile(const SaveRequest &request)
{
    QFileDialog dialog(parentWidget(request.parent), request.title, request.directory);
    showInterfaceDates(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilters(request.nameFilters);
    if (!request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
    if (!request.confirmLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.confirmLabel);
    // Qt's own panel takes the line below its fields; a platform panel shows the title only.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()); grid && !request.message.isEmpty())
        grid->addWidget(new QLabel(request.message, &dialog), grid->rowCount(), 0, 1, grid->columnCount());
    giveRoom(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::unique_ptr<QMessageBox> WidgetDialogs::makeMessageBox(const MessageRequest &request)
{
    auto made = std::make_unique<QMessageBox>(parentWidget(request.parent));
    QMessageBox &box = *made;
    switch (request.icon) {
    case Icon::information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    box.setWindowTitle(request.title);
    // The texts are plain: they carry names and paths the user chose, never markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    box.setInformativeText(request.informativeText);
    if (auto *informative = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    QMessageBox::StandardButtons buttons;
    for (Button b : request.buttons)
        buttons |= toStandard(b);
    box.setStandardButtons(buttons);
    for (auto it = request.buttonTexts.cbegin(); it != request.buttonTexts.cend(); ++it) {
        if (QAbstractButton *button = box.button(toStandard(it.key()))) {
            button->setText(it.value());
            // A button that names its act loses the platform's yes/no symbol: a check mark beside
            // "Törlés" would say the opposite of what it does.
            button->setIcon(QIcon());
        }
    }
    // Named for the screenshots' checks and for accessibility tools.
    for (Button b : request.buttons) {
        if (QAbstractButton *button = box.button(toStandard(b)))
            button->setObjectName(QStringLiteral("messageButton%1").arg(int(b)));
    }
    if (request.defaultButton)
        box.setDefaultButton(toStandard(*request.defaultButton));
    makeRoomForTitle(box);
    return made;
}

Dialogs::Button WidgetDialogs::message(const MessageRequest &request)
{
    const std::unique_ptr<QMessageBox> box = makeMessageBox(request);
    const int answer = box->exec();
    for (Button b : request.buttons) {
        if (answer == toStandard(b))
            return b;
    }
    return request.buttons.isEmpty() ? Button::ok : request.buttons.constLast();
}

std::optional<QString> WidgetDialogs::askText(const TextRequest &request)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parentWidget(request.parent), request.title, request.label,
                                               QLineEdit::Normal, request.text, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

}  // namespace pvx

#include "common/Icons.h"

#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace pvx {

namespace {

struct Mapping
{
    const char *symbol;
    const char *themeName;
};

// Keep sorted by symbol; add a row where a view needs a new symbol.
constexpr Mapping mappings[] = {
    {"a.magnify", "preferences-desktop-locale"},
    {"arrow.clockwise", "view-refresh"},
    {"arrow.clockwise.circle.fill", "view-refresh"},
    {"arrow.down.circle", "download"},
    {"arrow.down.circle.fill", "download"},
    {"arrow.down.doc.fill", "document-import"},
    {"arrow.left.arrow.right", "exchange-positions"},
    {"arrow.left.circle.fill", "go-previous"},
    {"arrow.right.circle.fill", "go-next"},
    {"arrow.triangle.2.circlepath.doc.on.clipboard", "document-swap"},
    {"arrow.up.doc.fill", "document-import"},
    {"arrow.uturn.backward", "edit-undo"},
    {"books.vertical.fill", "bookmarks"},
    {"briefcase", "applications-office"},
    {"bubble.left.and.text.bubble.right.fill", "view-pim-notes"},
    {"building.columns", "view-bank"},
    {"building.columns.fill", "view-bank"},
    {"calendar", "view-calendar"},
    {"cart", "amarok_cart_view"},
    {"checkmark", "dialog-ok"},
    {"checkmark.circle.fill", "dialog-ok-apply"},
    {"checkmark.seal.fill", "emblem-ok-symbolic"},
    {"checkmark.shield.fill", "security-high-symbolic"},
    {"checkmark.square.fill", "checkbox"},
    {"chevron.down", "go-down"},
    {"chevron.left", "go-previous"},
    {"chevron.right", "go-next"},
    {"chevron.up", "go-up"},
    {"circle", "draw-circle"},
    {"circle.lefthalf.filled", "contrast"},
    {"clock.fill", "chronometer"},
    {"cross.case", "cross-shape"},
    {"doc.badge.gearshape.fill", "document-properties"},
    {"doc.badge.plus", "document-new"},
    {"doc.on.doc", "edit-copy"},
    {"doc.text", "text-x-generic"},
    {"doc.text.fill", "text-x-generic"},
    {"doc.text.magnifyingglass", "document-preview"},
    {"exclamationmark.triangle", "dialog-warning"},
    {"exclamationmark.triangle.fill", "data-warning"},
    {"folder", "folder"},
    {"folder.fill", "folder"},
    {"gearshape", "configure"},
    {"gearshape.2", "configure"},
    {"gearshape.2.fill", "run-build-configure"},
    {"globe", "globe"},
    {"graduationcap", "applications-education"},
    {"hammer", "run-build"},
    {"house", "go-home"},
    {"info.circle.fill", "dialog-information"},
    {"lightbulb.fill", "help-hint"},
    {"lock.fill", "object-locked"},
    {"lock.shield", "security-medium"},
    {"macwindow", "window"},
    {"magnifyingglass", "edit-find"},
    {"mic.circle.fill", "media-record"},
    {"mic.fill", "audio-input-microphone"},
    {"moon.fill", "weather-clear-night"},
    {"pause.fill", "media-playback-pause"},
    {"pencil", "document-edit"},
    {"person.2", "system-users"},
    {"play.circle.fill", "media-playback-start"},
    {"play.fill", "media-playback-start"},
    {"plus.bubble", "mail-message-new"},
    {"power", "application-exit"},
    {"recordingtape", "media-record"},
    {"rectangle.3.group", "view-grid"},
    {"rectangle.stack.fill", "view-group"},
    {"scale.3d", "document-sign"},
    {"scalemass", "document-sign"},
    {"scanner", "document-scan"},
    {"scroll", "view-certificate"},
    {"shield", "security-high"},
    {"slider.horizontal.3", "view-media-equalizer"},
    {"speaker.wave.2.fill", "audio-volume-high"},
    {"square", "draw-rectangle"},
    {"square.and.arrow.down", "document-save"},
    {"square.and.arrow.up", "document-export"},
    {"stop.fill", "media-playback-stop"},
    {"sun.max.fill", "weather-clear"},
    {"text.viewfinder", "document-scan"},
    {"touchid", "fingerprint"},
    {"trash", "edit-delete"},
    {"tray", "mail-folder-inbox"},
    {"tray.full", "mail-folder-inbox"},
    {"waveform", "audio-x-generic"},
    {"waveform.and.mic", "audio-input-microphone"},
    {"xmark", "window-close"},
    {"xmark.circle", "dialog-cancel"},
    {"xmark.circle.fill", "dialog-cancel"},
};

}  // namespace

QStringList Icons::symbols()
{
    QStringList list;
    for (const Mapping &m : mappings)
        list.append(QString::fromLatin1(m.symbol));
    return list;
}

QString Icons::themeName(const QString &symbol)
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const Mapping &m : mappings)
            t.insert(QString::fromLatin1(m.symbol), QString::fromLatin1(m.themeName));
        return t;
    }();
    return table.value(symbol);
}

QIcon Icons::icon(const QString &symbol)
{
    const QString name = themeName(symbol);
    if (name.isEmpty())
        return {};
    return QIcon::fromTheme(name);
}

void Icons::installTheme()
{
    // Platform plugins without a desktop theme (offscreen, minimal) search no system folders at all.
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList systemPaths = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                              QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    for (const QString &path : systemPaths) {
        if (!paths.contains(path))
            paths.append(path);
    }
    QIcon::setThemeSearchPaths(paths);

    // The window palette is dark, so the dark variant comes first.
    for (const QString &theme : {QStringLiteral("breeze-dark"), QStringLiteral("breeze")}) {
        for (const QString &dir : QIcon::themeSearchPaths()) {
            if (QFileInfo::exists(dir + QLatin1Char('/') + theme + QStringLiteral("/index.theme"))) {
                QIcon::setThemeName(theme);
                return;
            }
        }
    }
}

}  // namespace pvx

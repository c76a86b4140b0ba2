/*
 * Translates symbol names into icons through a constant table and can recolour the result. icon()
 * resolves a name with themeName(), then loads a bundled resource or asks Qt's current icon theme;
 * tintedPixmap() paints over what icon() returned, and tintedIcon() gathers two such pixmaps. A
 * failed lookup travels along as an empty string, a null icon or a null pixmap, so callers can
 * test the result. installTheme() changes Qt's application-wide search paths and theme name, and
 * so affects theme lookups throughout the program.
 */
#include "common/Icons.h"

#include <QPainter>

#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace pvx {

namespace {

// One row of the table. Several symbols may share a target, as "trash" style names with and
// without ".fill" often do, but each symbol should have one row, since a lookup can return only
// one target.
struct Mapping
{
    const char *symbol;
    // Either a freedesktop icon name or a resource path; icon() tells them apart by the leading
    // ":/".
    const char *themeName;
};

// Keep sorted by symbol; add a row where a view needs a new symbol.
constexpr Mapping mappings[] = {
    {"a.magnify", "preferences-desktop-locale"},
    {"archivebox.fill", "archive-insert"},
    {"arrow.clockwise", "view-refresh"},
    {"arrow.clockwise.circle.fill", "view-refresh"},
    {"arrow.counterclockwise", "edit-undo"},
    {"arrow.down.circle", "download"},
    {"arrow.down.circle.fill", "download"},
    {"arrow.down.doc.fill", "document-import"},
    {"arrow.left.arrow.right", "exchange-positions"},
    {"arrow.left.circle", "draw-arrow-back"},
    {"arrow.left.circle.fill", "go-previous"},
    {"arrow.right", "arrow-right"},
    {"arrow.right.circle", "draw-arrow-forward"},
    {"arrow.right.circle.fill", "go-next"},
    {"arrow.triangle.2.circlepath.doc.on.clipboard", "document-swap"},
    {"arrow.triangle.merge", "merge"},
    {"arrow.up.doc.fill", "document-import"},
    {"arrow.up.right.square", "gnumeric-link-external"},
    {"arrow.uturn.backward", "edit-undo"},
    {"arrow.uturn.left.circle.fill", "edit-undo"},
    {"backward.end.fill", "media-skip-backward"},
    {"banknote.fill", "view-financial-account-savings"},
    {"bell.fill", "notifications"},
    {"bolt.fill", "flash"},
    {"book.closed.fill", "bookmarks"},
    {"books.vertical", "bookmarks"},
    {"books.vertical.fill", "bookmarks"},
    {"briefcase", ":/symbols/briefcase.svg"},
    {"briefcase.fill", ":/symbols/briefcase.svg"},
    {"bubble.left.and.text.bubble.right.fill", "view-pim-notes"},
    {"building.2.fill", "go-home"},
    {"building.columns", "view-bank"},
    {"building.columns.fill", "view-bank"},
    {"calendar", "view-calendar"},
    {"calendar.badge.checkmark", "view-calendar-tasks"},
    {"calendar.badge.clock", "view-calendar-time-spent"},
    {"cart", "amarok_cart_view"},
    {"checklist", "view-task"},
    {"checkmark", "dialog-ok"},
    {"checkmark.bubble", "tools-check-spelling"},
    {"checkmark.circle", "dialog-ok-apply"},
    {"checkmark.circle.fill", "dialog-ok-apply"},
    {"checkmark.seal.fill", "emblem-ok-symbolic"},
    {"checkmark.shield", "security-high"},
    {"checkmark.shield.fill", "security-high-symbolic"},
    {"checkmark.square.fill", ":/symbols/checkbox-on.svg"},
    {"chevron.down", "go-down"},
    {"chevron.left", "go-previous"},
    {"chevron.right", "go-next"},
    {"chevron.up", "go-up"},
    {"chevron.up.chevron.down", "view-sort"},
    {"circle", "draw-circle"},
    {"circle.fill", "media-record"},
    {"circle.lefthalf.filled", "contrast"},
    {"clock", "clock"},
    {"clock.fill", "chronometer"},
    {"creditcard.fill", "wallet-open"},
    {"cross.case", "cross-shape"},
    {"dial.medium", "audio-volume-medium"},
    {"doc.badge.gearshape.fill", "document-properties"},
    {"doc.badge.plus", "document-new"},
    {"doc.fill", "x-office-document"},
    {"doc.on.clipboard", "edit-paste"},
    {"doc.on.doc", "edit-copy"},
    {"doc.on.doc.fill", "edit-copy"},
    {"doc.richtext", "application-pdf"},
    {"doc.text", "text-x-generic"},
    {"doc.text.fill", "text-x-generic"},
    {"doc.text.magnifyingglass", "document-preview"},
    {"doc.viewfinder", "document-preview"},
    {"ellipsis.circle", "view-more-symbolic"},
    {"envelope.badge.fill", "mail-mark-important"},
    {"envelope.fill", "mail-message"},
    {"exclamationmark.triangle", "dialog-warning"},
    {"exclamationmark.triangle.fill", "data-warning"},
    {"externaldrive.fill", "drive-harddisk"},
    {"film", "video-x-generic"},
    {"film.badge.plus", "media-playlist-append"},
    {"flag.checkered", "flag"},
    {"folder", "folder"},
    {"folder.badge.plus", "folder-new"},
    {"folder.fill", "folder"},
    {"forward.end.fill", "media-skip-forward"},
    {"gearshape", "emblem-system-symbolic"},
    {"gearshape.2", "configure"},
    {"gearshape.2.fill", "run-build-configure"},
    {"gearshape.fill", "configure"},
    {"globe", "globe"},
    {"gobackward.10", "media-seek-backward"},
    {"goforward.10", "media-seek-forward"},
    {"graduationcap", ":/symbols/graduationcap.svg"},
    {"graduationcap.fill", ":/symbols/graduationcap.svg"},
    {"hammer", "run-build"},
    {"hand.raised", "object-order-raise"},
    {"hourglass", "chronometer"},
    {"house", "go-home"},
    {"info.circle.fill", "dialog-information"},
    {"lightbulb.fill", "help-hint"},
    {"line.3.horizontal.decrease", "view-filter"},
    {"link", "insert-link"},
    {"link.badge.plus", "insert-link"},
    {"lock.fill", "object-locked"},
    {"lock.shield", "security-medium"},
    {"macwindow", "window"},
    {"magnifyingglass", "edit-find"},
    {"map.fill", "map-flat"},
    {"mic", "audio-input-microphone"},
    {"mic.circle.fill", "audio-input-microphone"},
    {"mic.fill", "audio-input-microphone"},
    {"minus.circle", "list-remove"},
    {"minus.circle.fill", "list-remove"},
    {"moon.fill", "weather-clear-night"},
    {"music.note", "view-media-track"},
    {"music.note.list", "view-media-playlist"},
    {"number", "tag"},
    {"paperplane.fill", "mail-send"},
    {"pause.circle.fill", "media-playback-pause"},
    {"pause.fill", "media-playback-pause"},
    {"pencil", "document-edit"},
    {"person.2", "system-users"},
    {"person.2.fill", "system-users"},
    {"person.fill", "im-user"},
    {"person.fill.questionmark", "help-contextual"},
    {"phone.arrow.up.right.fill", "call-start"},
    {"photo.badge.plus", "insert-image"},
    {"play.circle.fill", "media-playback-start"},
    {"play.fill", "media-playback-start"},
    {"plus", ":/symbols/plus.svg"},
    {"plus.bubble", "mail-message-new"},
    {"plus.circle", "list-add"},
    {"plus.circle.fill", "list-add"},
    {"power", "application-exit"},
    {"printer.fill", "document-print"},
    {"record.circle", "media-record"},
    {"recordingtape", "media-record"},
    {"rectangle.3.group", "view-grid"},
    {"rectangle.stack.fill", "view-group"},
    {"repeat", "media-playlist-repeat"},
    {"scale.3d", ":/symbols/scale.svg"},
    {"scalemass", ":/symbols/scale.svg"},
    {"scanner", "document-scan"},
    {"scissors", "edit-cut"},
    {"scroll", "view-certificate"},
    {"seal.fill", "document-sign"},
    {"shield", "security-high"},
    {"slash.circle", "dialog-cancel"},
    {"slider.horizontal.3", "view-media-equalizer"},
    {"sparkle.magnifyingglass", "edit-find"},
    {"sparkles", "tools-wizard"},
    {"speaker.wave.2.fill", "audio-volume-high"},
    {"square", ":/symbols/checkbox-off.svg"},
    {"square.and.arrow.down", "document-save"},
    {"square.and.arrow.up", "document-export"},
    {"square.and.pencil", "document-edit"},
    {"star.fill", "rating"},
    {"stop.circle.fill", "media-playback-stop"},
    {"stop.fill", "media-playback-stop"},
    {"sun.max.fill", "weather-clear"},
    {"text.alignleft", "format-justify-left"},
    {"text.book.closed", "documentation"},
    {"text.viewfinder", "document-scan"},
    {"textformat.abc", "tools-check-spelling"},
    {"touchid", "fingerprint"},
    {"trash", "edit-delete"},
    {"tray", "mail-folder-inbox"},
    {"tray.and.arrow.down.fill", "mail-receive"},
    {"tray.full", "mail-folder-inbox"},
    {"wand.and.stars", "tools-wizard"},
    {"waveform", "audio-x-generic"},
    {"waveform.and.mic", "audio-input-microphone"},
    {"waveform.badge.mic", "audio-input-microphone"},
    {"waveform.badge.plus", "media-playlist-append"},
    {"wifi", "network-wireless"},
    {"xmark", "window-close"},
    {"xmark.circle", "window-close"},
    {"xmark.circle.fill", "window-close"},
};

}  // namespace

// Builds a new list on each call, in table order.
QStringList Icons::symbols()
{
    QStringList list;
    for (const Mapping &m : mappings)
        list.append(QString::fromLatin1(m.symbol));
    return list;
}

QString Icons::themeName(const QString &symbol)
{
    // The hash is built once, on the first call, and initialising a local static is thread-safe in
    // C++. If a symbol had two rows, the later one would win, because insert() replaces the
    // earlier value.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const Mapping &m : mappings)
            t.insert(QString::fromLatin1(m.symbol), QString::fromLatin1(m.themeName));
        return t;
    }();
    // value() returns a default-constructed, empty string for a symbol without a row, which icon()
    // relies on.
    return table.value(symbol);
}

QIcon Icons::icon(const QString &symbol)
{
    const QString name = themeName(symbol);
    if (name.isEmpty())
        return {};
    // "plus" maps to ":/symbols/plus.svg" and is loaded directly, whatever the theme. "trash" maps
    // to "edit-delete" and goes to the theme lookup below.
    if (name.startsWith(QLatin1String(":/")))
        return QIcon(name);
    return QIcon::fromTheme(name);
}

void Icons::installTheme()
{
    // Platform plugins without a desktop theme (offscreen, minimal) search no system folders at all.
    QStringList paths = QIcon::themeSearchPaths();
    // Collects the "icons" folder of each standard data location that has one, such as
    // /usr/share/icons on a typical Linux system.
    const QStringList systemPaths = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                              QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    for (const QString &path : systemPaths) {
        // Paths Qt already had keep their place at the front, and a folder listed twice would only
        // be searched twice.
        if (!paths.contains(path))
            paths.append(path);
    }
    // This must precede the loop below, which reads the search paths back from QIcon.
    QIcon::setThemeSearchPaths(paths);

    // The window palette is dark, so the dark variant comes first.
    for (const QString &theme : {QStringLiteral("breeze-dark"), QStringLiteral("breeze")}) {
        // The theme is the outer loop, so the dark variant in any folder wins over the light one
        // in an earlier folder.
        for (const QString &dir : QIcon::themeSearchPaths()) {
            // A freedesktop theme is described by its index.theme, so that file, rather than the
            // bare folder, shows that the theme is installed.
            if (QFileInfo::exists(dir + QLatin1Char('/') + theme + QStringLiteral("/index.theme"))) {
                QIcon::setThemeName(theme);
                // Stops at the first match. When neither variant is found, the loops run out and
                // the theme name stays as it was.
                return;
            }
        }
    }
}

// Uses the themed icon only as a stencil: its transparency is kept and its own colours are
// replaced.
QPixmap Icons::tintedPixmap(const QString &symbol, int size, const QColor &color, qreal devicePixelRatio)
{
    const QIcon base = icon(symbol);
    if (base.isNull())
        return {};
    // The size is in logical pixels: 16 at ratio 2.0 asks for 32 by 32 device pixels. An icon
    // without a large enough image may give a smaller pixmap.
    QPixmap pixmap = base.pixmap(QSize(size, size), devicePixelRatio);
    // A non-null icon can still yield no pixmap, and a painter cannot be opened on a null one.
    if (pixmap.isNull())
        return {};
    QPainter painter(&pixmap);
    // SourceIn multiplies the fill by the alpha already in the pixmap. Transparent pixels stay
    // transparent, soft edges stay soft, and a translucent colour makes the shape translucent too.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // pixmap.size() counts device pixels while the painter works in logical ones. At ratio 2.0 the
    // rectangle is therefore larger than the pixmap; it still covers all of it, and the excess is
    // clipped.
    painter.fillRect(QRect(QPoint(0, 0), pixmap.size()), color);
    // Ends painting explicitly, because the painter would otherwise still be active on the pixmap
    // while it is being returned.
    painter.end();
    return pixmap;
}

QIcon Icons::tintedIcon(const QString &symbol, int size, const QColor &color)
{
    QIcon tinted;
    // For size 16 this makes a 16-pixel and a 32-pixel image, each marked with its ratio, so Qt
    // can choose the one that suits the screen.
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap pixmap = tintedPixmap(symbol, size, color, ratio);
        // A failed rendering is skipped. If both fail, nothing is added and the icon returned is
        // null, as icon() does for an unknown symbol.
        if (!pixmap.isNull())
            tinted.addPixmap(pixmap);
    }
    return tinted;
}

}  // namespace pvx

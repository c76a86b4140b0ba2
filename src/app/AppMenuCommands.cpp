/*
 * Holds the menu bar's commands as data built once, and answers for a command key whether it is
 * enabled, whether it is checked and what it does. The string key alone ties an entry to its
 * branches in isEnabled, isChecked and trigger, so these must agree on its spelling. The focused
 * window decides the pipeline: focusWindowChanged resolves it, setFocusedPipeline moves the signal
 * connections over, and changed tells observers to ask for the states again. trigger asks
 * isEnabled first, and its branches that use the pipeline without a null test rely on that answer.
 */
#include "app/AppMenuCommands.h"

#include "common/AppearanceMode.h"
#include "common/Dialogs.h"
#include "common/NotificationCenter.h"
#include "common/UserDefaults.h"
#include "localization/AppLanguage.h"
#include "localization/UIStr.h"
#include "reader/QueuePlayer.h"
#include "reader/ReaderIntake.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "reader/SpeechRun.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"

#include <QGuiApplication>
#include <QWindow>

namespace pvx {

namespace {

using Item = AppMenuCommands::Item;
using Menu = AppMenuCommands::Menu;

// The empty key is what isDivider tests, so a default-made Item is enough for a separator line.
Item divider()
{
    return Item{};
}

// Children stay empty here; a caller that wants a submenu fills them in afterwards, as buildMenus
// does.
Item command(const char *key, const QString &title, const QKeySequence &shortcut = {}, const QString &symbol = {})
{
    return Item{QString::fromLatin1(key), title, shortcut, symbol, {}};
}

// The interface languages offered, in this order (Russian is not offered).
const QList<AppLanguage> &offeredLanguages()
{
    // trigger checks against this list too, so a language left out here can neither be seen in the
    // menu nor be set through its key.
    static const QList<AppLanguage> languages{AppLanguage::hu, AppLanguage::en, AppLanguage::de, AppLanguage::pl};
    return languages;
}

// The menu bar reads Hungarian whatever the interface language.
QString menuText(UIStr::LabelKey key)
{
    return UIStr::label(key, AppLanguage::hu);
}

// The two submenus are completed first, because the last menu takes copies of them: an entry added
// after the return list is built would not show.
QList<Menu> buildMenus()
{
    // Ctrl stands for the Command key.
    Item appearance = command("menuAppearance", menuText(UIStr::LabelKey::menuAppearance));
    appearance.children = {
        command("appearance.dark", menuText(UIStr::LabelKey::menuAppearanceDark), {}, QStringLiteral("moon.fill")),
        command("appearance.automatic", menuText(UIStr::LabelKey::menuAppearanceAutomatic), {},
                QStringLiteral("circle.lefthalf.filled")),
        command("appearance.light", menuText(UIStr::LabelKey::menuAppearanceLight), {},
                QStringLiteral("sun.max.fill"))};
    Item languages = command("menuUILanguage", menuText(UIStr::LabelKey::menuUILanguage));
    // The key is the prefix "uiLanguage." plus the language's code, for example "uiLanguage.hu";
    // isChecked and trigger cut the prefix off again to get the code back.
    for (AppLanguage language : offeredLanguages())
        languages.children << Item{QStringLiteral("uiLanguage.") + language.code(), language.nativeName(), {}, {}, {}};

    return {
        Menu{
            QStringLiteral("menuFile"),
            menuText(UIStr::LabelKey::menuFile),
            {command("menuImportAudio", menuText(UIStr::LabelKey::menuImportAudio), QKeySequence(Qt::CTRL | Qt::Key_O)),
             command("menuImportDoc", menuText(UIStr::LabelKey::menuImportDoc),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)),
             divider(), command("menuExportWorking", menuText(UIStr::LabelKey::menuExportWorking)),
             command("menuExportTranslated", menuText(UIStr::LabelKey::menuExportTranslated)), divider(),
             command("menuQuit", menuText(UIStr::LabelKey::menuQuit), QKeySequence(Qt::CTRL | Qt::Key_Q))}},
        Menu{QStringLiteral("menuProcess"),
             menuText(UIStr::LabelKey::menuProcess),
             {command("menuTranscribe", menuText(UIStr::LabelKey::menuTranscribe),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)),
              command("menuTranslate", menuText(UIStr::LabelKey::menuTranslate),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)),
              command("menuTTS", menuText(UIStr::LabelKey::menuTTS), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
              divider(),
              command("menuStopAll", menuText(UIStr::LabelKey::menuStopAll), QKeySequence(Qt::CTRL | Qt::Key_Period))}},
        Menu{QStringLiteral("menuLegal"),
             menuText(UIStr::LabelKey::menuLegal),
             {command("menuLegalOpen", menuText(UIStr::LabelKey::menuLegalOpen), QKeySequence(Qt::CTRL | Qt::Key_J)),
              divider(), command("menuTranscribeToLegal", menuText(UIStr::LabelKey::menuTranscribeToLegal)),
              command("menuWorkingToLegal", menuText(UIStr::LabelKey::menuWorkingToLegal)), divider(),
              command("menuUCC", menuText(UIStr::LabelKey::menuUCC))}},
        Menu{QStringLiteral("menuView"), menuText(UIStr::LabelKey::menuView), {appearance, divider(), languages}},
    };
}

// Walks depth first, so a submenu's own key comes before those of its entries: "menuAppearance",
// then "appearance.dark", "appearance.automatic" and "appearance.light".
void collectKeys(const QList<Item> &items, QStringList &keys)
{
    for (const Item &item : items) {
        // Without this skip the empty key would land in the list, and isEnabled would answer true
        // for an empty string.
        if (item.isDivider())
            continue;
        keys << item.key;
        collectKeys(item.children, keys);
    }
}

// Text of spaces and line breaks alone counts as blank. The two commands that send text to the
// legal side use this test, while the exports ask only for isEmpty: a working text of two spaces
// enables "menuExportWorking" but not "menuWorkingToLegal".
bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

}  // namespace

const QList<Menu> &AppMenuCommands::menus()
{
    // Built on the first call and kept for the run. The titles do not depend on the interface
    // language, so a language change needs no rebuild.
    static const QList<Menu> all = buildMenus();
    return all;
}

// Only the menus' items are walked, so the key of a top-level menu such as "menuFile" is not in
// the result.
QStringList AppMenuCommands::commandKeys()
{
    QStringList keys;
    for (const Menu &menu : menus())
        collectKeys(menu.items, keys);
    return keys;
}

// The defaults are kept by reference and must outlive this object. Of their keys only the
// appearance matters here; a change of interface language arrives through the model's own signal.
AppMenuCommands::AppMenuCommands(UserDefaults &defaults, QObject *parent) : QObject(parent), m_defaults(defaults)
{
    connect(&defaults, &UserDefaults::changed, this, [this](const QString &key) {
        if (key == appearanceModeKey)
            Q_EMIT changed();
    });
}

void AppMenuCommands::setFocusedPipeline(ReaderPipeline *pipeline)
{
    // Focus moving between windows of the same pipeline ends here, with the connections left as
    // they are and no signal sent.
    if (m_pipeline == pipeline)
        return;
    // The former pipeline's connections go before new ones are made. Otherwise a model out of
    // focus would go on sending changed, and coming back to it would connect everything a second
    // time.
    for (const QMetaObject::Connection &c : std::as_const(m_modelConnections))
        disconnect(c);
    m_modelConnections.clear();
    m_pipeline = pipeline;
    if (pipeline) {
        ReaderModel *model = &pipeline->model();
        // These are the model values that isEnabled and isChecked read; a new condition on another
        // value needs its signal here, or the menu shows an outdated state. The list has one
        // deduced type, so the signals must share one signature.
        const auto changes = {&ReaderModel::selectedAudioURLChanged, &ReaderModel::workingTextChanged,
                              &ReaderModel::outputTextChanged, &ReaderModel::inputTextChanged,
                              &ReaderModel::uiLanguageChanged};
        for (auto signal : changes)
            m_modelConnections << connect(model, signal, this, &AppMenuCommands::changed);
        // The run commands follow the runs' activities.
        for (Activity *activity : {&pipeline->transcription().activity(), &pipeline->translation().activity(),
                                   &pipeline->speech().activity()})
            m_modelConnections << connect(activity, &Activity::isRunningChanged, this, &AppMenuCommands::changed);
        // A pipeline that goes away leaves the commands without a model.
        m_modelConnections << connect(pipeline, &QObject::destroyed, this, [this] { setFocusedPipeline(nullptr); });
    }
    // Sent for a null pipeline as well, so that the commands needing a model are shown as
    // disabled.
    Q_EMIT changed();
}

void AppMenuCommands::followFocusedWindow(std::function<ReaderPipeline *(QWindow *)> resolve)
{
    m_resolve = std::move(resolve);
    // A second call replaces the resolver without connecting twice. The unique connection works
    // only with a member function as the slot, not with a lambda.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &AppMenuCommands::focusWindowChanged,
            Qt::UniqueConnection);
    // The signal reports later changes only, so the window that has the focus now is handled by
    // hand.
    focusWindowChanged(QGuiApplication::focusWindow());
}

void AppMenuCommands::focusWindowChanged(QWindow *window)
{
    // An empty std::function would throw when called, so nothing is resolved until
    // followFocusedWindow has set one.
    if (!m_resolve || !window)
        return;
    if (window->type() == Qt::Popup || window->type() == Qt::ToolTip)
        return;
    // An ordinary window for which the resolver gives nullptr clears the focus, unlike the cases
    // above, which keep it.
    setFocusedPipeline(m_resolve(window));
}

QString AppMenuCommands::appearanceModeRaw() const
{
    return Settings::value(m_defaults, Settings::appearanceMode);
}

bool AppMenuCommands::isEnabled(const QString &key) const
{
    // The model is null exactly when the pipeline is, so testing it first in each condition below
    // also protects the use of m_pipeline after it.
    const ReaderModel *model = m_pipeline ? &m_pipeline->model() : nullptr;
    if (key == u"menuExportWorking")
        return model && !model->workingText().isEmpty();
    if (key == u"menuExportTranslated")
        return model && !model->outputText().isEmpty();
    if (key == u"menuTranscribe")
        return model && !m_pipeline->transcription().activity().isRunning() && !model->selectedAudioURL().isEmpty();
    // Only the command's own run blocks it: translation can be started while speech is running,
    // and the other way round.
    if (key == u"menuTranslate")
        return model && !m_pipeline->translation().activity().isRunning();
    if (key == u"menuTTS")
        return model && !m_pipeline->speech().activity().isRunning();
    // Needs a model but no running work, so stopping is offered even when nothing runs.
    if (key == u"menuStopAll")
        return model;
    if (key == u"menuTranscribeToLegal")
        return model && !isBlank(model->inputText());
    if (key == u"menuWorkingToLegal")
        return model && !isBlank(model->workingText());
    // Every key with this prefix passes, offered or not; trigger checks the code itself before it
    // sets anything.
    if (key == u"menuUILanguage" || key.startsWith(u"uiLanguage."))
        return model;
    // The remaining menu entries need no pipeline and are enabled at all times, "menuQuit" and
    // "menuUCC" among them. A key that is not in the menus gives false.
    return commandKeys().contains(key);
}

bool AppMenuCommands::isChecked(const QString &key) const
{
    // Both prefixes are 11 characters long, so mid(11) leaves the value: "appearance.dark" gives
    // "dark", which is compared with the stored mode. This mark needs no pipeline, while the
    // language mark does.
    if (key.startsWith(u"appearance."))
        return key.mid(11) == appearanceModeRaw();
    if (key.startsWith(u"uiLanguage."))
        return m_pipeline && m_pipeline->model().uiLanguage().code() == key.mid(11);
    return false;
}

QUrl AppMenuCommands::openAudioPanel(ReaderPipeline *pipeline)
{
    Dialogs::OpenRequest request;
    request.title = menuText(UIStr::LabelKey::menuImportAudio);
    request.nameFilters = {menuText(UIStr::LabelKey::audioFileFilter)};
    const QStringList chosen = Dialogs::instance().openFiles(request);
    // Cancelling gives an empty list, and calling first() on that would be invalid; the caller
    // gets an empty URL instead.
    if (chosen.isEmpty())
        return {};
    const QUrl url = QUrl::fromLocalFile(chosen.first());
    // Without a focused main window the choice is dropped.
    if (pipeline)
        pipeline->intake().importAudio(url);
    return url;
}

// Takes the same course as openAudioPanel, with the document filter and the intake's document
// import. Only the first chosen file is used.
QUrl AppMenuCommands::openDocumentPanel(ReaderPipeline *pipeline)
{
    Dialogs::OpenRequest request;
    request.title = menuText(UIStr::LabelKey::menuImportDoc);
    request.nameFilters = {menuText(UIStr::LabelKey::documentFileFilter)};
    const QStringList chosen = Dialogs::instance().openFiles(request);
    if (chosen.isEmpty())
        return {};
    const QUrl url = QUrl::fromLocalFile(chosen.first());
    if (pipeline)
        pipeline->intake().importDocument(url);
    return url;
}

void AppMenuCommands::showMainWindow()
{
    // The application's own function, once set, replaces the window search below entirely.
    if (m_showMainWindow) {
        m_showMainWindow();
        return;
    }
    // Without the application's own answer: the first ordinary visible window comes to the front.
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // Lower case makes the name tests below ignore case: "StatusBarItem" is skipped just like
        // "statusbar".
        const QString name = window->objectName().toLower();
        if (!window->isVisible() || window->type() == Qt::Popup || window->type() == Qt::ToolTip
            || name.contains(u"statusbar") || name.contains(u"menubar"))
            continue;
        // Clears only the minimised bit, so a window that was also maximised comes back maximised.
        if (window->windowStates() & Qt::WindowMinimized)
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->raise();
        // Raising changes the stacking order only; the keyboard focus has to be requested
        // separately.
        window->requestActivate();
        return;
    }
}

void AppMenuCommands::postMenuNotification(const QString &name)
{
    NotificationCenter::shared().post(name);
}

void AppMenuCommands::trigger(const QString &key)
{
    // This is also the null check for the branches below that use the pipeline directly, so a new
    // branch of that kind needs a model condition in isEnabled.
    if (!isEnabled(key))
        return;
    ReaderPipeline *pipeline = m_pipeline;
    if (key == u"menuImportAudio") {
        // Importing is enabled without a focused pipeline, so the pointer may be null here; both
        // panels accept that.
        openAudioPanel(pipeline);
    } else if (key == u"menuImportDoc") {
        openDocumentPanel(pipeline);
    } else if (key == u"menuExportWorking") {
        postMenuNotification(NotificationCenter::exportWorkingText);
    } else if (key == u"menuExportTranslated") {
        postMenuNotification(NotificationCenter::exportTranslation);
    } else if (key == u"menuTranscribe") {
        pipeline->transcription().startTranscription();
    } else if (key == u"menuTranslate") {
        pipeline->translation().startTranslation();
    } else if (key == u"menuTTS") {
        pipeline->speech().startTTS();
    } else if (key == u"menuStopAll") {
        pipeline->model().stopAll();
    } else if (key == u"menuLegalOpen") {
        showMainWindow();
    } else if (key == u"menuTranscribeToLegal") {
        pipeline->intake().sendTranscribedToLegal();
    } else if (key == u"menuWorkingToLegal") {
        pipeline->intake().sendWorkingToLegal();
    } else if (key == u"menuUCC") {
        postMenuNotification(NotificationCenter::openUCCWindow);
    } else if (key.startsWith(u"appearance.")) {
        // Only the stored value is written here; telling the observers is left to the connection
        // made in the constructor.
        const std::optional<AppearanceMode> mode = fromRaw<AppearanceMode>(QStringView(key).mid(11));
        if (mode)
            m_defaults.setValue(appearanceModeKey, toRaw(*mode));
    } else if (key.startsWith(u"uiLanguage.")) {
        // The model stores the code under "kw_uiLanguage" itself.
        const std::optional<AppLanguage> language = AppLanguage::fromCode(QStringView(key).mid(11));
        // The second test is needed because isEnabled lets any "uiLanguage." key through: a code
        // that is known but not offered changes nothing.
        if (language && offeredLanguages().contains(*language))
            pipeline->model().setUiLanguage(*language);
    } else if (key == quitKey) {
        if (m_quit)
            m_quit();
        else
            QCoreApplication::quit();
    }
}

}  // namespace pvx

#include "moc_AppMenuCommands.cpp"

// The pipeline settings sheet over the real reader model, view state and a preset store on test
// defaults, offscreen; controls found by objectName.

#include "backend/ConsentManager.h"
#include "common/UserDefaults.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/ToggleSwitch.h"
#include "localization/UIStr.h"
#include "mainwindow/ContentViewState.h"
#include "mainwindow/ui/ContentView.h"
#include "mainwindow/ui/PipelineSettingsSheet.h"
#include "prompts/PromptManager.h"
#include "reader/PipelineSchema.h"
#include "reader/PipelineSchemaStore.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "support/TestContentServices.h"
#include "support/FakeAudioPlayback.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_PipelineSettingsSheet {

using pvx::AppLanguage;
using pvx::ContentViewState;
using pvx::PipelineSchema;
using pvx::PipelineSchemaStore;
using pvx::PipelineSettingsSheet;
using pvx::ReaderModel;
using pvx::ToggleSwitch;
using pvx::UserDefaults;
using Key = pvx::UIStr::LabelKey;

// Each test function gets its own chain of store, model, pipeline, services and view state from
// init(), arranges the store and the model, and then calls makeSheet(). The sheet is built last so
// that it opens on the arranged state. Checks compare the widgets with the model, with the
// in-memory store and, through storedNames(), with what was written to the defaults.
class TestPipelineSettingsSheet : public QObject
{
    Q_OBJECT

private:
    // One directory serves the whole test object, so schemas.conf is the same file in every test
    // function; init() has to clear the presets in it.
    QTemporaryDir m_dir;
    // The members from here to m_sheet stand in order of dependence: each object made by init() or
    // makeSheet() is given objects declared above it. Keep that order when adding one, because
    // members are also destroyed in reverse order of declaration.
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<PipelineSchemaStore> m_store;
    std::unique_ptr<ReaderModel> m_model;
    // Held by value and not rebuilt between tests; only the factory function taken from it goes
    // into each new pipeline.
    pvx::test::FakeAudioPlaybackFactory m_players;
    std::unique_ptr<pvx::ReaderPipeline> m_pipeline;
    std::unique_ptr<pvx::test::TestContentServices> m_services;
    std::unique_ptr<ContentViewState> m_state;
    std::unique_ptr<PipelineSettingsSheet> m_sheet;

    // Call this after the model and the store are arranged. The sheet is really shown, even
    // offscreen, because isVisible() on its children is true only while the window itself is
    // visible. A second call would replace the first sheet and leave references to it dangling.
    PipelineSettingsSheet &makeSheet()
    {
        m_sheet = std::make_unique<PipelineSettingsSheet>(*m_state);
        m_sheet->show();
        // QVERIFY leaves the enclosing function with a plain return, which a function returning a
        // reference cannot have. Inside the lambda the return is legal; a failure is recorded, yet
        // makeSheet() still goes on and returns the sheet.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get())); }();
        return *m_sheet;
    }

    // Ends the program when the widget is missing, so callers use the result without a null check.
    // To test that a widget is absent, call findChild() directly. When several widgets share the
    // name, as the buttons of preset rows do, only one of them is returned, so use it where a
    // single row exists.
    template<typename T = QWidget>
    T *child(const char *name) const
    {
        T *widget = m_sheet->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }

    // The names in the order the list shows them (its layout's order, not the order the rows were made).
    QStringList listedNames() const
    {
        QStringList names;
        // The label is used without a null check, so a row must hold an ElidedLabel named
        // schemaName. An empty list gives no names.
        for (QWidget *row : rows())
            names << row->findChild<pvx::ElidedLabel *>(QStringLiteral("schemaName"))->text();
        return names;
    }

    // findChildren() follows the object tree, where a row made later comes later, even when it was
    // inserted higher up in the layout. The rows are therefore sorted by their layout index. This
    // needs the rows to share one parent that has a layout.
    QList<QWidget *> rows() const
    {
        QList<QWidget *> rows = m_sheet->findChildren<QWidget *>(QStringLiteral("schemaRow"));
        std::sort(rows.begin(), rows.end(), [](QWidget *a, QWidget *b) {
            return a->parentWidget()->layout()->indexOf(a) < b->parentWidget()->layout()->indexOf(b);
        });
        return rows;
    }

    // Only the name is set; the switches keep the default values of PipelineSchema, and a test
    // changes those it needs.
    static PipelineSchema preset(const QString &name)
    {
        PipelineSchema schema;
        schema.name = name;
        return schema;
    }

    // The presets as a fresh store reads them from the defaults.
    QStringList storedNames() const
    {
        // A second store on the same defaults has to load its presets from there, so the result
        // shows what was written and not what m_store holds in memory.
        PipelineSchemaStore reread(*m_defaults);
        QStringList names;
        for (const PipelineSchema &schema : reread.schemas())
            names << schema.name;
        return names;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so rows do not
    // inherit presets or view state from one another.
    void init()
    {
        m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("schemas.conf")));
        // Must come before the store is made; otherwise it could load presets that an earlier test
        // left in the file.
        m_defaults->remove(PipelineSchemaStore::key);
        m_store = std::make_unique<PipelineSchemaStore>(*m_defaults);
        // The model works on the shared defaults, while m_defaults serves the preset store. Tests
        // therefore set the switches they depend on, or read the starting value first.
        m_model = std::make_unique<ReaderModel>(pvx::UserDefaults::shared());
        // Hungarian is fixed here because some tests compare with literal Hungarian texts, such as
        // the empty line of the preset list. frameAndTexts() overrides it for each row.
        m_model->setUiLanguage(AppLanguage::hu);
        m_pipeline = std::make_unique<pvx::ReaderPipeline>(*m_model, m_players.factory());
        // The services are given this test's own store, so a preset saved by the sheet can be seen
        // through m_store.
        m_services = std::make_unique<pvx::test::TestContentServices>(*m_pipeline, pvx::test::TestContentServices::Own{.schemas = m_store.get()});
        m_state = std::make_unique<ContentViewState>(m_services->services());
    }

    // Goes in the reverse order of init(), sheet first and defaults last, so that no object
    // outlives one it was built on. m_sheet may be null here, as not every test makes it, and
    // reset() accepts that.
    void cleanup()
    {
        m_sheet.reset();
        m_state.reset();
        m_services.reset();
        m_pipeline.reset();
        m_model.reset();
        m_store.reset();
        m_defaults.reset();
    }

    void frameAndTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("hu") << QStringLiteral("hu");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("ru") << QStringLiteral("ru");
    }

    // Fixed size, window-modal, texts of the interface language; the database section's header is
    // the same in every language.
    void frameAndTexts()
    {
        QFETCH(QString, code);
        // The result is dereferenced without a check, so a new data row needs a code that
        // fromCode() knows.
        const AppLanguage language = *AppLanguage::fromCode(code);
        // Set before makeSheet(), so the sheet is built in the row's language and not switched to
        // it afterwards.
        m_model->setUiLanguage(language);
        PipelineSettingsSheet &sheet = makeSheet();
        QCOMPARE(sheet.size(), QSize(440, 680));
        QCOMPARE(sheet.windowModality(), Qt::WindowModal);
        QCOMPARE(child<QLabel>("pipelineSheetTitle")->text(), pvx::UIStr::label(Key::pipelineSettingsTitle, language));
        QCOMPARE(child<QPushButton>("pipelineDoneButton")->text(), pvx::UIStr::label(Key::doneBtn, language));
        QCOMPARE(child<QLineEdit>("schemaNameField")->placeholderText(),
                 pvx::UIStr::label(Key::schemaNamePlaceholder, language));
        // The step number is put in front of the localized title and is not part of the translated
        // string. The switch carries the same text as its accessible name, so the two must change
        // together.
        QCOMPARE(child<QLabel>("switchTitle_translate")->text(),
                 QStringLiteral("2. ") + pvx::UIStr::label(Key::translateTitle, language));
        QCOMPARE(sheet.toggle(QStringLiteral("translate"))->accessibleName(),
                 QStringLiteral("2. ") + pvx::UIStr::label(Key::translateTitle, language));
        QCOMPARE(child<QLabel>("legalDatabaseHeader")->text(), QStringLiteral("JOGI ADATBÁZIS"));
        QVERIFY(sheet.findChild<QWidget *>(QStringLiteral("legalDatabaseUpdateView")));
    }

    // Save is enabled only while the name, trimmed of white space and line breaks, is not empty.
    void saveEnabledByTheTrimmedName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("spaces") << QStringLiteral("   ") << false;
        QTest::newRow("line breaks and tabs") << QStringLiteral(" \n\t\r ") << false;
        QTest::newRow("name") << QStringLiteral("Tárgyalás") << true;
        QTest::newRow("padded name") << QStringLiteral("  Tárgyalás  ") << true;
    }

    void saveEnabledByTheTrimmedName()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        makeSheet();
        auto *save = child<QPushButton>("saveSchemaButton");
        // init() made a new view state, so the name is empty and the button starts disabled in
        // every row.
        QVERIFY(!save->isEnabled());
        // Set through the state and not typed, which also proves that the field follows the state.
        // The text arrives untrimmed: for the padded row the field shows all the spaces, although
        // the button judges the trimmed name.
        m_state->setSchemaName(name);
        QCOMPARE(child<QLineEdit>("schemaNameField")->text(), name);
        QCOMPARE(save->isEnabled(), enabled);
        // click() on a disabled button does nothing, so the blank rows leave the store with 0
        // presets and the two named rows give 1.
        save->click();
        QCOMPARE(m_store->schemas().size(), enabled ? 1 : 0);
    }

    // Typed with padding and another letter case: Return saves nothing; the button stores the
    // trimmed name with the model's switches in place of the preset of the same name, and empties
    // the field.
    void saveTrimsAndReplacesByName()
    {
        m_store->upsert(preset(QStringLiteral("Tárgyalás")));
        m_store->upsert(preset(QStringLiteral("Csak átírás")));
        // Taken before the save, to show later that the replacing preset has an id of its own and
        // does not keep that of the replaced one.
        const QUuid earlierId = m_store->schemas().first().id;
        makeSheet();
        QCOMPARE(listedNames(), (QStringList{QStringLiteral("Tárgyalás"), QStringLiteral("Csak átírás")}));

        auto *field = child<QLineEdit>("schemaNameField");
        field->setFocus();
        // Differs from the stored name in letter case and in two spaces on either side. The state
        // receives the text as typed; trimming happens when the preset is saved.
        QTest::keyClicks(field, QStringLiteral("  TÁRGYALÁS  "));
        QCOMPARE(m_state->schemaName(), QStringLiteral("  TÁRGYALÁS  "));
        // Return and the keypad's Enter are separate key codes in Qt, so both are pressed. Neither
        // may save the preset, clear the field or close the sheet, which a default button in a
        // dialog could cause.
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter);
        QCOMPARE(m_store->schemas().first().name, QStringLiteral("Tárgyalás"));
        QCOMPARE(field->text(), QStringLiteral("  TÁRGYALÁS  "));
        QVERIFY(m_sheet->isVisible());

        // Changed after the sheet is open and just before the click, so the saved preset must take
        // the model's values at that moment.
        m_model->setPipelineTranslateEnabled(false);
        m_model->setPipelineScannerAutoTranslate(true);
        m_model->setPipelineTranscribeToLegalEnabled(true);
        child<QPushButton>("saveSchemaButton")->click();

        // The count stays at 2 and the new entry is at the front, so the preset was replaced in
        // its old position: the list goes from Tárgyalás, Csak átírás to TÁRGYALÁS, Csak átírás.
        QCOMPARE(m_store->schemas().size(), 2);
        const PipelineSchema saved = m_store->schemas().first();
        QCOMPARE(saved.name, QStringLiteral("TÁRGYALÁS"));
        QVERIFY(saved.id != earlierId);
        QVERIFY(!saved.translateEnabled);
        QVERIFY(saved.ttsEnabled);
        QVERIFY(saved.scannerAutoTranslate);
        QVERIFY(saved.sendTranscribedToLegal);
        QVERIFY(!saved.sendWorkingToLegal);
        // Emptying the name after a save also disables the button, so a second click cannot store
        // the same preset again.
        QVERIFY(field->text().isEmpty());
        QVERIFY(m_state->schemaName().isEmpty());
        QVERIFY(!child<QPushButton>("saveSchemaButton")->isEnabled());
        QCOMPARE(listedNames(), (QStringList{QStringLiteral("TÁRGYALÁS"), QStringLiteral("Csak átírás")}));
        QCOMPARE(storedNames(), listedNames());
    }

    // A preset with both hand-offs on: working text on, transcribed off, the note shown; the other
    // switches follow the preset; the master switch and legal mode stay; the sheet stays open.
    void applyingAPresetWithBothHandOffs()
    {
        // The model cannot hold both hand-offs at once, but a preset can. This one has both, to
        // show which of them wins when it is applied.
        PipelineSchema both = preset(QStringLiteral("Mindkettő"));
        both.translateEnabled = false;
        both.ttsEnabled = false;
        both.dictaphoneAutoTranscribe = true;
        both.sendTranscribedToLegal = true;
        both.sendWorkingToLegal = true;
        both.mediaImportAutoTranscribe = true;
        both.scannerAutoTranslate = true;
        m_store->upsert(both);
        // These two are not part of what a preset changes. They are set to opposite values so that
        // a preset forcing both on, or both off, would be noticed at the end.
        m_model->setAutoPipelineEnabled(true);
        m_model->setLegalModeEnabled(false);
        PipelineSettingsSheet &sheet = makeSheet();
        QVERIFY(!child<QLabel>("legalNote")->isVisible());

        // The store holds a single preset, so the only load button belongs to it.
        child<QPushButton>("loadSchemaButton")->click();
        QVERIFY(m_model->pipelineWorkingToLegalEnabled());
        QVERIFY(!m_model->pipelineTranscribeToLegalEnabled());
        // The switches are checked as well as the model, since a sheet that applied the preset
        // without refreshing would still pass the two checks above.
        QVERIFY(sheet.toggle(QStringLiteral("sendWorking"))->isChecked());
        QVERIFY(!sheet.toggle(QStringLiteral("sendTranscribed"))->isChecked());
        QVERIFY(child<QLabel>("legalNote")->isVisible());
        QCOMPARE(child<QLabel>("legalNote")->text(), pvx::UIStr::label(Key::pipelineLegalNote, AppLanguage::hu));
        // The first five follow the preset, two off and three on. The transcribe switch is listed
        // too because it has to stay on whatever is loaded.
        const QList<std::pair<QString, bool>> expected{
            {QStringLiteral("translate"), false}, {QStringLiteral("tts"), false},
            {QStringLiteral("dictaphone"), true}, {QStringLiteral("mediaImport"), true},
            {QStringLiteral("scanner"), true},    {QStringLiteral("transcribe"), true}};
        for (const auto &[name, on] : expected)
            QVERIFY2(sheet.toggle(name)->isChecked() == on, qPrintable(name));
        QVERIFY(!m_model->pipelineTranslateEnabled());
        QVERIFY(m_model->pipelineDictaphoneAutoTranscribe());
        QVERIFY(m_model->autoPipelineEnabled());
        QVERIFY(!m_model->legalModeEnabled());
        QVERIFY(sheet.isVisible());
        QVERIFY(!m_state->showPipelineSheet() || sheet.isVisible());
    }

    // The two hand-off switches exclude each other through the model; turning one off leaves the
    // other; the note shows while either is on.
    void legalHandOffSwitches_data()
    {
        // The first two columns are the state before the click, the last two the state after it.
        // No row starts with both on, since the model does not allow it.
        QTest::addColumn<bool>("transcribed");
        QTest::addColumn<bool>("working");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<bool>("transcribedAfter");
        QTest::addColumn<bool>("workingAfter");
        QTest::newRow("transcribed on over working") << false << true << "sendTranscribed" << true << false;
        QTest::newRow("working on over transcribed") << true << false << "sendWorking" << false << true;
        QTest::newRow("transcribed off") << true << false << "sendTranscribed" << false << false;
        QTest::newRow("working off") << false << true << "sendWorking" << false << false;
        QTest::newRow("working on alone") << false << false << "sendWorking" << false << true;
    }

    void legalHandOffSwitches()
    {
        QFETCH(bool, transcribed);
        QFETCH(bool, working);
        QFETCH(QString, clicked);
        QFETCH(bool, transcribedAfter);
        QFETCH(bool, workingAfter);
        // The order of the two setters does not matter here: at most one of them turns a hand-off
        // on, and turning one off leaves the other as it is.
        m_model->setPipelineTranscribeToLegalEnabled(transcribed);
        m_model->setPipelineWorkingToLegalEnabled(working);
        PipelineSettingsSheet &sheet = makeSheet();
        ToggleSwitch *toggle = sheet.toggle(clicked);
        // A real mouse click takes the path of a user's action, from the switch to the model and
        // back to the other switch. For the first row, working is on, the click turns transcribed
        // on, and the model then turns working off.
        QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
        QCOMPARE(m_model->pipelineTranscribeToLegalEnabled(), transcribedAfter);
        QCOMPARE(m_model->pipelineWorkingToLegalEnabled(), workingAfter);
        QCOMPARE(sheet.toggle(QStringLiteral("sendTranscribed"))->isChecked(), transcribedAfter);
        QCOMPARE(sheet.toggle(QStringLiteral("sendWorking"))->isChecked(), workingAfter);
        QCOMPARE(child<QLabel>("legalNote")->isVisible(), transcribedAfter || workingAfter);
    }

    // Step and trigger switches write straight into the model and follow it; the transcription
    // switch is on and cannot change.
    void switchesAreBoundToTheModel()
    {
        PipelineSettingsSheet &sheet = makeSheet();
        ToggleSwitch *transcribe = sheet.toggle(QStringLiteral("transcribe"));
        QVERIFY(transcribe->isChecked());
        QVERIFY(!transcribe->isEnabled());
        // Mouse events on a disabled widget have no effect, so the switch must still be checked
        // afterwards.
        QTest::mouseClick(transcribe, Qt::LeftButton, {}, transcribe->rect().center());
        QVERIFY(transcribe->isChecked());

        using Getter = bool (ReaderModel::*)() const;
        // Pairs the name of each switch with the model getter it is bound to, so a switch wired to
        // the wrong property fails under its own name.
        const QList<std::pair<QString, Getter>> bound{
            {QStringLiteral("translate"), &ReaderModel::pipelineTranslateEnabled},
            {QStringLiteral("tts"), &ReaderModel::pipelineTTSEnabled},
            {QStringLiteral("dictaphone"), &ReaderModel::pipelineDictaphoneAutoTranscribe},
            {QStringLiteral("mediaImport"), &ReaderModel::pipelineMediaImportAutoTranscribe},
            {QStringLiteral("scanner"), &ReaderModel::pipelineScannerAutoTranslate}};
        for (const auto &[name, read] : bound) {
            ToggleSwitch *toggle = sheet.toggle(name);
            // Read and not assumed, because the starting values come from the shared defaults; the
            // click must give the opposite, whichever it was.
            const bool before = (m_model.get()->*read)();
            QCOMPARE(toggle->isChecked(), before);
            QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
            QVERIFY2((m_model.get()->*read)() == !before, qPrintable(name));
        }
        // The other direction, from model to switch. Setting true and then false guarantees at
        // least one real change, whatever value the loop left behind.
        m_model->setPipelineTTSEnabled(true);
        QVERIFY(sheet.toggle(QStringLiteral("tts"))->isChecked());
        m_model->setPipelineTTSEnabled(false);
        QVERIFY(!sheet.toggle(QStringLiteral("tts"))->isChecked());
    }

    // Deleting presets one by one, without confirmation, down to the empty line; each deletion is
    // stored at once.
    void deletingDownToTheEmptyLine()
    {
        m_store->upsert(preset(QStringLiteral("Első")));
        m_store->upsert(preset(QStringLiteral("Második")));
        makeSheet();
        // findChild() is used directly because child() would end the program on a missing widget,
        // and here missing is the right result.
        QVERIFY(!m_sheet->findChild<QLabel *>(QStringLiteral("noSavedSchemas")));
        QCOMPARE(rows().size(), 2);

        // Searched within the first row, since both rows have a button of this name. The list and
        // a freshly read store must both lose the preset at once.
        rows().first()->findChild<QToolButton *>(QStringLiteral("deleteSchemaButton"))->click();
        QCOMPARE(listedNames(), QStringList{QStringLiteral("Második")});
        QCOMPARE(storedNames(), QStringList{QStringLiteral("Második")});

        child<QToolButton>("deleteSchemaButton")->click();
        QVERIFY(rows().isEmpty());
        QVERIFY(m_store->schemas().isEmpty());
        // Looks at the stored bytes themselves, so an emptied list has to reach the defaults and
        // not just the store's memory.
        QCOMPARE(QJsonDocument::fromJson(m_defaults->data(PipelineSchemaStore::key)).array().size(), 0);
        auto *empty = child<QLabel>("noSavedSchemas");
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->text(), QStringLiteral("Még nincs mentett séma."));
    }

    // The window presents the sheet while its flag is set; Done and Escape clear the flag and the
    // sheet goes; a typed name survives the closing.
    void presentedAndDismissedByTheWindow_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("done") << false;
        QTest::newRow("escape") << true;
    }

    void presentedAndDismissedByTheWindow()
    {
        QFETCH(bool, escape);
        // The whole window needs prompts and consent as well, so this test builds its own services
        // and state instead of using m_services and m_state. It still shares the pipeline and the
        // store. The locals are destroyed in reverse order, which takes the view away before the
        // state and the services below it.
        UserDefaults promptDefaults(m_dir.filePath(QStringLiteral("prompts.conf")));
        pvx::PromptManager prompts(QString(), promptDefaults);
        pvx::ConsentManager consent(pvx::ConsentManager::Options{false, m_dir.filePath(QStringLiteral("machine-id"))});
        pvx::test::TestContentServices services(
            *m_pipeline, pvx::test::TestContentServices::Own{.schemas = m_store.get(), .consent = &consent, .prompts = &prompts});
        pvx::ContentViewState state(services.services());
        pvx::ContentView view(state);
        view.resize(1100, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(!view.pipelineSheet());

        state.setShowPipelineSheet(true);
        // A QPointer turns null when the sheet is deleted, which the test waits for below. The
        // sheet must exist as soon as the flag is set, since no events are processed in between.
        QPointer<PipelineSettingsSheet> sheet = view.pipelineSheet();
        QVERIFY(sheet);
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->parentWidget(), &view);
        // Typed into the sheet but read back from the state at the end, after the sheet and its
        // field are gone.
        QTest::keyClicks(sheet->findChild<QLineEdit *>(QStringLiteral("schemaNameField")), QStringLiteral("Vazlat 2"));

        if (escape)
            QTest::keyClick(sheet, Qt::Key_Escape);
        else
            sheet->findChild<QPushButton *>(QStringLiteral("pipelineDoneButton"))->click();
        QVERIFY(!state.showPipelineSheet());
        // The flag clears at once, but the sheet may be deleted later from the event loop, so this
        // check keeps processing events until the pointer is null or the time limit runs out.
        QTRY_VERIFY(!sheet);
        QCOMPARE(state.schemaName(), QStringLiteral("Vazlat 2"));
    }
};

PVX_WIDGETS_TEST_MAIN(TestPipelineSettingsSheet)

} // namespace tst_PipelineSettingsSheet

#include "tst_PipelineSettingsSheet.moc"

// The dictaphone card offscreen over the real state, recorder and playback: scripted inputs and
// players, hand-stepped tickers, scripted file panels and the real text table.
#include "common/SystemColors.h"
#include "common/UserDefaults.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/PillButton.h"
#include "dictaphone/DictaphoneCardController.h"
#include "dictaphone/DictaphoneCardState.h"
#include "dictaphone/DictaphonePlayback.h"
#include "dictaphone/DictaphoneRecorder.h"
#include "dictaphone/LEDLevelMeter.h"
#include "dictaphone/ui/DictaphoneCard.h"
#include "localization/UIStr.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "support/FakeAudioCapture.h"
#include "support/FakeAudioPlayback.h"
#include "support/FixedClock.h"
#include "support/ManualTicker.h"
#include "support/MediaFixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_DictaphoneCard {

using namespace pvx;
using Key = UIStr::LabelKey;

namespace {

// Builds the whole stack a card needs for one test, with fakes only at the edges: audio input,
// players, clock, tickers and file dialogs. Tests change the state, the model or the fakes, or
// call the controller, and then read the widgets by object name. Members are declared in the order
// they depend on each other, because C++ destroys them in reverse: the card goes first, the
// temporary folder last.
struct CardFixture
{
    // Removed with its content when the fixture goes. The defaults, the recordings and the copies
    // that tests make all live in here, so one test leaves nothing behind for the next.
    QTemporaryDir dir;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<ReaderModel> model;
    // Players for the pipeline's own queue. They are kept apart from `players` below, which go to
    // the dictaphone controller, so the two playbacks share no fake.
    test::FakeAudioPlaybackFactory queuePlayers;
    test::FakeAudioPlaybackFactory players;
    std::unique_ptr<ReaderPipeline> pipeline;
    std::unique_ptr<DictaphoneCardState> state;
    test::FakeAudioCapture capture;
    // Time stands still at this minute. It is also the date that add() gives to each recording.
    test::FixedClock clock{QDateTime(QDate(2025, 3, 14), QTime(14, 32), QTimeZone("Europe/Budapest")),
                           QTimeZone("Europe/Budapest")};
    test::ManualTickerFactory tickers;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<DictaphoneCardController> controller;
    std::unique_ptr<DictaphoneCard> card;

    // The order matters: each object is built from the ones before it. The language is set before
    // the card exists, so the tests can expect Hungarian texts from the first look.
    CardFixture()
    {
        defaults = std::make_unique<UserDefaults>(dir.filePath(QStringLiteral("defaults.conf")));
        model = std::make_unique<ReaderModel>(*defaults);
        model->setUiLanguage(AppLanguage::hu);
        pipeline = std::make_unique<ReaderPipeline>(*model, queuePlayers.factory());
        state = std::make_unique<DictaphoneCardState>(*model, *defaults);
        // Two inputs, the first of them also the system default. Tests edit this list to play
        // unplugging or a machine without a microphone.
        capture.inputList = {{QStringLiteral("mic-a"), QStringLiteral("Mic A")},
                             {QStringLiteral("usb-b"), QStringLiteral("USB B")}};
        capture.defaultDevice = AudioInputInfo{QStringLiteral("mic-a"), QStringLiteral("Mic A")};
        // Both folders lie inside the temporary folder, so a test that really records writes
        // nothing among the user's own files.
        controller = std::make_unique<DictaphoneCardController>(
            *state, pipeline->intake(), capture, clock, players.factory(), tickers.factory(), dialogs,
            DictaphoneCardController::Folders{.recordings = dir.filePath(QStringLiteral("Recordings")),
                                              .tests = dir.filePath(QStringLiteral("Tests"))});
        card = std::make_unique<DictaphoneCard>(*controller, *defaults);
        // A fixed size keeps the layout the same from run to run; the meter test works out a pixel
        // position from the resulting width.
        card->resize(360, 700);
        card->show();
    }
    ~CardFixture()
    {
        // The card is built on the controller and the controller on the state and the fakes, so
        // they are taken down in that order while the rest is still alive. A test may have reset
        // the card already; a second reset does nothing.
        card.reset();
        controller.reset();
    }

    // Looks a child up by object name and type, at any depth. The result is null when there is
    // none, which some tests use to prove that a widget is gone rather than hidden.
    template<typename T = QWidget>
    T *find(const char *name) const
    {
        return card->findChild<T *>(QString::fromLatin1(name));
    }
    // Asks whether the widget is visible relative to the card, so the answer does not depend on
    // the card's own window being on screen. A name that finds no widget counts as not shown.
    bool shown(const char *name) const
    {
        QWidget *widget = find(name);
        return widget && widget->isVisibleTo(card.get());
    }
    // A recording on a real file (a short WAV) at the top of the list.
    DictaphoneRecording add(const QString &name, double duration = 65)
    {
        // The number is the row count before the insert plus one: the first call writes rec_1.wav,
        // the second rec_2.wav. Names stay distinct as long as no row is removed between two
        // calls.
        const QString path = dir.filePath(QStringLiteral("rec_%1.wav").arg(state->recordings().rowCount() + 1));
        test::writeWav(path, 44100, 1, 4410);
        // The duration is simply what the list is told, not measured from the file: the default 65
        // does not describe the WAV just written. The new entry becomes row 0, so after adding
        // "Rec 1" and "Rec 2" the older one is at row 1.
        DictaphoneRecording recording{QUuid::createUuid(), name, QUrl::fromLocalFile(path), clock.now(), duration};
        state->recordings().insertAtTop(recording);
        return recording;
    }
    // Row widgets can appear a little after the list changes, so callers wait for the expected
    // number before they read them.
    QList<QWidget *> rows() const { return card->findChildren<QWidget *>(QStringLiteral("dictaphoneRow")); }
};

}  // namespace

// Qt Test runs each slot on its own, and a slot with a matching _data slot once per data row.
// Tests that need a card make a fresh CardFixture, so no state passes between them; those of pure
// functions call the static functions directly.
class tst_DictaphoneCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newCardIsIdleAndEmpty();
    void ledSegments_data();
    void ledSegments();
    void ledColours();
    void controlsFollowTheRecordingState_data();
    void controlsFollowTheRecordingState();
    void deviceMenu();
    void vanishedDeviceKeepsItsName();
    void rename_data();
    void rename();
    void renameDialogSavesAndCancels();
    void deletingThePlayingRecordingHidesThePanel();
    void lastDeleteHidesTheHeadingAndAVanishedFileGoes();
    void rowDetailsAtAFixedLocale();
    void languages_data();
    void languages();
    void titleCase_data();
    void titleCase();
    void sendToTranscriptionTwice();
    void shareSavesACopy();
    void shareFileName_data();
    void shareFileName();
    void collapsedCardKeepsRecordingAndOpensItsSheet();
    void errorLineTellsWhyRecordDidNothing_data();
    void errorLineTellsWhyRecordDidNothing();
    void focusGoesWithTheButtonThatGivesWay();
};

// Record gives way to Stop and Stop to Record: the focus goes along to the button that takes the
// place, not on to the next widget, which would show its focus frame.
void tst_DictaphoneCard::focusGoesWithTheButtonThatGivesWay()
{
    CardFixture f;
    // A further focusable widget inside the card. When the focused widget is hidden, Qt hands the
    // focus to the next one in the chain, so there has to be somewhere for it to go wrong.
    auto *after = new QPushButton(QStringLiteral("next card"), f.card.get());
    after->show();
    f.card->activateWindow();
    // A widget only has the focus while its window is active, so the checks below would mean
    // nothing before this.
    QVERIFY(QTest::qWaitForWindowActive(f.card.get()));
    QWidget *record = f.find("dictaphoneRecordButton");
    QWidget *stop = f.find("dictaphoneStopButton");
    // The mouse reason matters: a focus change by keyboard sets WA_KeyboardFocusChange on the
    // window, and the checks below need it unset to begin with.
    record->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(record->hasFocus());
    // Changing the state is enough to swap the buttons. The focus is checked straight away, with
    // no event loop in between, so the handover has to happen within this call.
    f.state->setIsRecording(true);
    QVERIFY(stop->hasFocus());
    // Qt's own handover to the next widget counts as a keyboard move and sets this attribute,
    // which styles read to draw the focus frame. Unset, it shows that the card moved the focus
    // itself.
    QVERIFY(!f.card->testAttribute(Qt::WA_KeyboardFocusChange));
    f.state->setIsRecording(false);
    QVERIFY(record->hasFocus());
    QVERIFY(!after->hasFocus());
    QVERIFY(!f.card->testAttribute(Qt::WA_KeyboardFocusChange));
}

void tst_DictaphoneCard::newCardIsIdleAndEmpty()
{
    CardFixture f;
    QCOMPARE(f.find<QLabel>("dictaphoneTime")->text(), QStringLiteral("0:00"));
    auto *meter = f.find<DictaphoneCard::LEDLevelMeter>("dictaphoneMeter");
    QCOMPARE(meter->litCount(), 0);
    // No device has been chosen, so the label names the system default in general terms and not
    // "Mic A", although the fake reports that as its default.
    QCOMPARE(f.find<ElidedLabel>("dictaphoneDeviceName")->text(), QStringLiteral("Rendszer alapértelmezett"));
    QVERIFY(f.shown("dictaphoneRecordButton"));
    QVERIFY(f.shown("dictaphoneCalibrateButton"));
    QVERIFY(!f.shown("dictaphoneStopButton"));
    QVERIFY(!f.shown("dictaphoneRecordDot"));
    QVERIFY(!f.shown("dictaphoneStateLabel"));
    // The whole recordings section stays hidden while the list is empty, and the playback panel
    // while nothing plays.
    QVERIFY(!f.shown("dictaphoneRecordings"));
    QVERIFY(!f.shown("dictaphonePlaybackPanel"));
    QCOMPARE(f.card->subtitle(), std::optional<QString>(QStringLiteral("Hangfelvétel → szöveges átírás")));
}

void tst_DictaphoneCard::ledSegments_data()
{
    // The expected counts fit a scale from -60 to 0 dB: with 20 segments each stands for 3 dB, and
    // only full steps light up. At -18 dB that is 42 / 3 = 14 segments, at -6 dB 54 / 3 = 18.
    QTest::addColumn<int>("total");
    QTest::addColumn<float>("level");
    QTest::addColumn<int>("lit");
    QTest::newRow("-60") << 20 << -60.0f << 0;
    QTest::newRow("-160") << 20 << -160.0f << 0;
    QTest::newRow("-57 lights one") << 20 << -57.0f << 1;
    // One tenth below the step: 2.9 dB above the bottom is less than a whole segment, so the count
    // is rounded down, not to the nearest.
    QTest::newRow("-57.1 lights none") << 20 << -57.1f << 0;
    QTest::newRow("-18 first yellow") << 20 << -18.0f << 14;
    QTest::newRow("-6 first red") << 20 << -6.0f << 18;
    QTest::newRow("0") << 20 << 0.0f << 20;
    QTest::newRow("+5") << 20 << 5.0f << 20;
    // NaN compares false with everything, so its result depends on how the limits are written.
    // This row pins it to a full row, while minus infinity below gives an empty one.
    QTest::newRow("NaN is full scale") << 20 << std::numeric_limits<float>::quiet_NaN() << 20;
    QTest::newRow("-inf") << 20 << -std::numeric_limits<float>::infinity() << 0;
    // A row without segments, or with a negative number of them, lights none; the count must not
    // turn negative.
    QTest::newRow("total 0") << 0 << 0.0f << 0;
    QTest::newRow("negative total") << -3 << 0.0f << 0;
}

void tst_DictaphoneCard::ledSegments()
{
    QFETCH(int, total);
    QFETCH(float, level);
    QFETCH(int, lit);
    QCOMPARE(LEDLevel::litSegmentCount(total, level), lit);
}

void tst_DictaphoneCard::ledColours()
{
    // The expected colours are written out here and not taken from the meter, so a change of its
    // palette has to be made in both places.
    const QColor green = QColor::fromRgbF(0.05f, 0.88f, 0.18f);
    const QColor yellow = QColor::fromRgbF(0.98f, 0.78f, 0.06f);
    const QColor red = QColor::fromRgbF(0.96f, 0.14f, 0.10f);
    // An unlit segment keeps the colour of its zone and only drops to 12 % opacity.
    const auto dim = [](QColor c) {
        c.setAlphaF(0.12f);
        return c;
    };
    // -18 dB: 13 green and the first yellow lit, the rest dim.
    QCOMPARE(LEDLevel::segmentColor(0, 20, 13, 4, -18), green);
    // The arguments are index, total, green count, yellow count and level. Indexes start at 0, so
    // with 13 green segments index 13 is the first yellow one, and at -18 dB, with 14 lit, also
    // the last one lit.
    QCOMPARE(LEDLevel::segmentColor(13, 20, 13, 4, -18), yellow);
    QCOMPARE(LEDLevel::segmentColor(14, 20, 13, 4, -18), dim(yellow));
    QCOMPARE(LEDLevel::segmentColor(19, 20, 13, 4, -18), dim(red));
    QCOMPARE(LEDLevel::segmentColor(0, 20, 13, 4, -160), dim(green));
    // Zones that cover the whole row leave no red; no green zone starts with yellow.
    QCOMPARE(LEDLevel::segmentColor(19, 20, 15, 10, 0), yellow);
    // With no green and four yellow segments, indexes 0 to 3 are yellow and index 4 is the first
    // red.
    QCOMPARE(LEDLevel::segmentColor(0, 20, 0, 4, 0), yellow);
    QCOMPARE(LEDLevel::segmentColor(4, 20, 0, 4, 0), red);

    // The widget paints what the functions say.
    CardFixture f;
    // At -6 dB 18 segments are lit, so the last lit one has index 17. That is also the first red
    // one, after 13 green and 4 yellow.
    f.state->setInputLevel(-6);
    auto *meter = f.find<DictaphoneCard::LEDLevelMeter>("dictaphoneMeter");
    QCOMPARE(meter->litCount(), 18);
    const QImage image = meter->grab().toImage();
    // Twenty segments with 19 gaps of 2 pixels between them. For a meter 338 pixels wide that
    // gives (338 - 38) / 20 = 15 pixels each.
    const int segment = (meter->width() - 2 * 19) / 20;
    // The start of segment 17 plus half a segment, to land in its middle and clear of the gaps.
    // With 15 pixel segments that is 17 * 17 + 7 = 296.
    const QColor lastLit = image.pixelColor(int(17 * (segment + 2) + segment / 2), 5);
    // Wide limits instead of an exact match leave room for how the widget is drawn. The lit red is
    // about 245 red and 36 green; yellow, with about 199 green, would fail.
    QVERIFY2(lastLit.red() > 200 && lastLit.green() < 80, qPrintable(lastLit.name()));
}

void tst_DictaphoneCard::controlsFollowTheRecordingState_data()
{
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("dot");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("secondButton");
    // The texts are empty because the test returns before it compares them when nothing is being
    // recorded.
    QTest::newRow("idle") << false << false << false << QString() << QString();
    QTest::newRow("recording") << true << false << true << QStringLiteral("● REC") << QStringLiteral("Szünet");
    // A paused recording is still a recording: both flags are set. "Szünet" is the state label
    // here but the button's text in the row above, where it offers the pause.
    QTest::newRow("paused") << true << true << false << QStringLiteral("Szünet") << QStringLiteral("Folytatás");
}

void tst_DictaphoneCard::controlsFollowTheRecordingState()
{
    QFETCH(bool, recording);
    QFETCH(bool, paused);
    QFETCH(bool, dot);
    QFETCH(QString, label);
    QFETCH(QString, secondButton);
    CardFixture f;
    f.state->setIsRecording(recording);
    f.state->setIsPaused(paused);
    // Fractions of a second are dropped: 65.3 shows as 1:05. The time follows the state in the
    // idle row too.
    f.state->setRecordingTime(65.3);
    QCOMPARE(f.find<QLabel>("dictaphoneTime")->text(), QStringLiteral("1:05"));
    QCOMPARE(f.shown("dictaphoneRecordDot"), dot);
    // The label stays for as long as a recording exists, paused or not, whereas the dot is there
    // only while it runs.
    QCOMPARE(f.shown("dictaphoneStateLabel"), recording);
    QCOMPARE(f.shown("dictaphoneRecordButton"), !recording);
    QCOMPARE(f.shown("dictaphoneCalibrateButton"), !recording);
    QCOMPARE(f.shown("dictaphoneStopButton"), recording);
    // The input cannot be changed in the middle of a recording, not even while it is paused.
    QCOMPARE(f.find("dictaphoneDeviceButton")->isEnabled(), !recording);
    if (!recording)
        return;
    auto *state = f.find<QLabel>("dictaphoneStateLabel");
    QCOMPARE(state->text(), label);
    const QColor colour = state->palette().color(QPalette::WindowText);
    QCOMPARE(colour, paused ? SystemColors::orange() : SystemColors::red());
    QCOMPARE(f.find<PillButton>("dictaphonePauseButton")->text(), secondButton);
}

void tst_DictaphoneCard::deviceMenu()
{
    CardFixture f;
    // A card on screen asks nothing of the audio system (it is in the first window)...
    QCoreApplication::processEvents();
    // Both counters have to be zero: neither permission to use the microphone nor the list of
    // inputs may be asked for just because the card is visible.
    QCOMPARE(f.capture.accessRequests, 0);
    QCOMPARE(f.capture.inputLookups, 0);
    QVERIFY(f.state->inputDevices().isEmpty());
    // ... until the menu that lists the inputs opens: they are there as it shows.
    QMenu *menu = f.card->deviceMenu();
    // popup() returns at once, unlike exec(), so the menu can be closed on the next line. Opening
    // it is what fills the list.
    menu->popup(f.find("dictaphoneDeviceButton")->mapToGlobal(QPoint()));
    menu->close();
    QCOMPARE(f.state->inputDevices().size(), 2);
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
    // One entry per input in the order reported, then the divider and the refresh entry. The
    // separator is written as "--" to show its place.
    QCOMPARE(texts, (QStringList{"Mic A", "USB B", "--", "↺  Lista frissítése"}));
    f.controller->selectInputDevice(f.state->inputDevices().at(1));
    QList<bool> checks;
    for (QAction *action : menu->actions())
        checks << action->isChecked();
    // The check mark follows the chosen device, here the second. The divider and the refresh entry
    // count as unchecked, which makes four values.
    QCOMPARE(checks, (QList<bool>{false, true, false, false}));
    QCOMPARE(f.find<ElidedLabel>("dictaphoneDeviceName")->text(), QStringLiteral("USB B"));

    // No inputs: only the divider and the refresh entry.
    f.capture.inputList.clear();
    f.controller->refreshInputDevicesNow();
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().last()->objectName(), QStringLiteral("dictaphoneRefreshAction"));
}

void tst_DictaphoneCard::vanishedDeviceKeepsItsName()
{
    CardFixture f;
    // The state has no devices until the menu has been opened once, so this comes before one can
    // be picked.
    f.card->deviceMenu()->popup(QPoint());
    f.card->deviceMenu()->close();
    QCOMPARE(f.state->inputDevices().size(), 2);
    f.controller->selectInputDevice(f.state->inputDevices().at(1));
    // This changes only what the fake would answer next; the card learns of it through the signal
    // below.
    f.capture.inputList.removeLast();
    // Unplugged: the system reports the change of inputs.
    Q_EMIT f.capture.inputsChanged();
    QCOMPARE(f.state->inputDevices().size(), 1);
    // The selection outlives the device: the list is down to "Mic A", yet the label still names
    // the chosen one. Only the menu loses the entry.
    QCOMPARE(f.find<ElidedLabel>("dictaphoneDeviceName")->text(), QStringLiteral("USB B"));
    for (QAction *action : f.card->deviceMenu()->actions())
        QVERIFY(action->text() != QStringLiteral("USB B"));
}

void tst_DictaphoneCard::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    // Whether the rename is finished afterwards, that is, whether renamingID is null. A blank name
    // is refused and leaves the rename open.
    QTest::addColumn<bool>("cleared");
    QTest::newRow("three spaces: no change") << "   "
                                             << "Rec 1" << false;
    QTest::newRow("tabs only: no change") << "\t \t"
                                          << "Rec 1" << false;
    QTest::newRow("trimmed") << "  Tárgyalás  "
                             << "Tárgyalás" << true;
    // Spaces around the name are cut, but a line break at its end stays in the stored name.
    // QString::trimmed() would remove it as well, so it cannot simply take the place of the rule
    // used.
    QTest::newRow("line break kept") << "Ügyfél\n"
                                     << "Ügyfél\n"
                                     << true;
}

void tst_DictaphoneCard::rename()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(bool, cleared);
    CardFixture f;
    const DictaphoneRecording recording = f.add(QStringLiteral("Rec 1"));
    f.controller->beginRename(recording);
    // Beginning a rename fills the text with the current name, so committing without typing would
    // keep it.
    QCOMPARE(f.state->renameText(), QStringLiteral("Rec 1"));
    f.state->setRenameText(typed);
    f.controller->commitRename();
    QCOMPARE(f.state->recordings().at(0).name, name);
    QCOMPARE(f.state->renamingID().isNull(), cleared);
    // Shown on one line whatever the name holds.
    QVERIFY(!f.card->findChild<ElidedLabel *>(QStringLiteral("dictaphoneRowName"))->text().contains(u'\n'));
}

void tst_DictaphoneCard::renameDialogSavesAndCancels()
{
    CardFixture f;
    const DictaphoneRecording older = f.add(QStringLiteral("Rec 1"));
    const DictaphoneRecording newer = f.add(QStringLiteral("Rec 2"));
    // The dialog follows the state: beginRename() alone brings it up, before the call returns.
    f.controller->beginRename(newer);
    QDialog *dialog = f.card->renameDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Átnevezés"));
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("dictaphoneRenameField"));
    QCOMPARE(field->text(), QStringLiteral("Rec 2"));
    // Everything is selected first so that typing replaces the old name instead of adding to it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Meghallgatas"));
    dialog->findChild<QPushButton *>(QStringLiteral("dictaphoneRenameCancel"))->click();
    // The dialog goes away through the event loop, hence the wait. Cancel must also clear the
    // state's flag and leave the name in the list as it was.
    QTRY_VERIFY(!f.card->renameDialog());
    QVERIFY(!f.state->showRenameAlert());
    QCOMPARE(f.state->recordings().at(0).name, QStringLiteral("Rec 2"));

    // The next rename starts with that recording's own name.
    f.controller->beginRename(older);
    // The dialog is fetched again, because the pointer from the first rename belongs to one that
    // is gone.
    dialog = f.card->renameDialog();
    QVERIFY(dialog);
    field = dialog->findChild<QLineEdit *>(QStringLiteral("dictaphoneRenameField"));
    QCOMPARE(field->text(), QStringLiteral("Rec 1"));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral(" Beszelgetes "));
    dialog->findChild<QPushButton *>(QStringLiteral("dictaphoneRenameSave"))->click();
    QTRY_VERIFY(!f.card->renameDialog());
    // The older recording sits at row 1, below the newer one. The spaces typed around the name
    // have been cut.
    QCOMPARE(f.state->recordings().at(1).name, QStringLiteral("Beszelgetes"));
    // The list holds the new name at once, but the row's label may follow later, so only the label
    // is waited for.
    QTRY_COMPARE(f.card->findChildren<ElidedLabel *>(QStringLiteral("dictaphoneRowName")).at(1)->text(),
                 QStringLiteral("Beszelgetes"));
}

void tst_DictaphoneCard::deletingThePlayingRecordingHidesThePanel()
{
    CardFixture f;
    const DictaphoneRecording older = f.add(QStringLiteral("Rec 1"));
    const DictaphoneRecording newer = f.add(QStringLiteral("Rec 2"));
    // The older recording, at row 1, is played on purpose: a highlight tied to the top row instead
    // of the playing one would show up below.
    f.controller->playback().togglePlayback(older);
    QCOMPARE(f.state->playingID(), older.id);
    QVERIFY(f.shown("dictaphonePlaybackPanel"));
    QCOMPARE(f.find<ElidedLabel>("dictaphonePlaybackName")->text(), QStringLiteral("Rec 1"));
    QTRY_COMPARE(f.rows().size(), 2);
    QList<bool> highlighted;
    for (QWidget *row : f.rows())
        highlighted << row->property("highlighted").toBool();
    QCOMPARE(highlighted, (QList<bool>{false, true}));

    // Deleting the recording that plays has to end the playback too: the playing ID is cleared and
    // the panel hidden, the file leaves the disk, and the other recording keeps its place in the
    // list.
    f.controller->deleteRecording(older);
    QVERIFY(f.state->playingID().isNull());
    QVERIFY(!f.shown("dictaphonePlaybackPanel"));
    QVERIFY(!QFile::exists(older.url.toLocalFile()));
    QCOMPARE(f.state->recordings().rowCount(), 1);
    QCOMPARE(f.state->recordings().at(0).id, newer.id);
}

void tst_DictaphoneCard::lastDeleteHidesTheHeadingAndAVanishedFileGoes()
{
    CardFixture f;
    const DictaphoneRecording recording = f.add(QStringLiteral("Rec 1"));
    QVERIFY(f.shown("dictaphoneRecordings"));
    // The section shows at once, but the heading inside it is made a little later, so it is waited
    // for.
    QTRY_VERIFY(f.find("dictaphoneRecordingsHeading"));
    // The file is taken away behind the controller's back. Deleting the recording must still
    // remove its row; otherwise an entry without a file could never be cleared from the list.
    QVERIFY(QFile::remove(recording.url.toLocalFile()));
    f.controller->deleteRecording(recording);
    QCOMPARE(f.state->recordings().rowCount(), 0);
    QVERIFY(!f.shown("dictaphoneRecordings"));
    // The heading is expected to be destroyed, not just hidden: find() has to return null.
    QTRY_VERIFY(!f.find("dictaphoneRecordingsHeading"));
}

void tst_DictaphoneCard::rowDetailsAtAFixedLocale()
{
    // The default locale belongs to the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    // The empty URL shows that the text needs no file. The date is in local time, so it reads
    // 14:32 in whatever zone the test runs.
    DictaphoneRecording recording{QUuid::createUuid(), QStringLiteral("Rec"), QUrl(),
                                  QDateTime(QDate(2025, 3, 14), QTime(14, 32)), 65};
    QCOMPARE(DictaphoneCard::rowDetails(recording), QStringLiteral("1:05 · 14:32"));
    // A duration that is not a number shows as 0:00 and leaves the time of day beside it as it
    // was.
    recording.duration = std::numeric_limits<double>::quiet_NaN();
    QCOMPARE(DictaphoneCard::rowDetails(recording), QStringLiteral("0:00 · 14:32"));
    QLocale::setDefault(before);
}

void tst_DictaphoneCard::languages_data()
{
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("calibrate");
    QTest::addColumn<QString>("subtitle");
    // Qt Test checks the type of each value against its column, so the language is spelled out as
    // an AppLanguage. This row mixes languages: the buttons are Russian, the subtitle English.
    QTest::newRow("ru") << AppLanguage(AppLanguage::ru) << QStringLiteral("Запись")
                        << QStringLiteral("Калибровка Микрофона") << QStringLiteral("Voice recording → transcription");
    // French has no texts of its own here, and all three expected texts are the English ones.
    QTest::newRow("fr") << AppLanguage(AppLanguage::fr) << QStringLiteral("Record") << QStringLiteral("Mic Calibration")
                        << QStringLiteral("Voice recording → transcription");
    QTest::newRow("de") << AppLanguage(AppLanguage::de) << QStringLiteral("Aufnehmen")
                        << QStringLiteral("Mik-Kalibrierung") << QStringLiteral("Sprachaufnahme → Transkription");
}

void tst_DictaphoneCard::languages()
{
    QFETCH(AppLanguage, language);
    QFETCH(QString, record);
    QFETCH(QString, calibrate);
    QFETCH(QString, subtitle);
    CardFixture f;
    // The language changes after the card was built, so the card has to renew its texts in place.
    f.model->setUiLanguage(language);
    QCOMPARE(f.find<PillButton>("dictaphoneRecordButton")->text(), record);
    QCOMPARE(f.find<PillButton>("dictaphoneCalibrateButton")->text(), calibrate);
    QCOMPARE(f.card->subtitle(), std::optional<QString>(subtitle));
    QCOMPARE(f.card->title(), UIStr::label(Key::dictaphoneTitle, language));
    // The label of the system default stays Hungarian.
    QCOMPARE(f.find<ElidedLabel>("dictaphoneDeviceName")->text(), QStringLiteral("Rendszer alapértelmezett"));
}

void tst_DictaphoneCard::titleCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Capitals after the first letter of a word become small, in accented and Cyrillic letters
    // too.
    QTest::newRow("hu") << "MIKROFON KALIBRÁLÁS"
                        << "Mikrofon Kalibrálás";
    // A hyphen starts a new word just as a space does.
    QTest::newRow("de hyphen") << "MIK-KALIBRIERUNG"
                               << "Mik-Kalibrierung";
    QTest::newRow("ru") << "КАЛИБРОВКА МИКРОФОНА"
                        << "Калибровка Микрофона";
    QTest::newRow("lower") << "mic calibration"
                           << "Mic Calibration";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_DictaphoneCard::titleCase()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(DictaphoneCardController::titleCase(text), expected);
}

void tst_DictaphoneCard::sendToTranscriptionTwice()
{
    CardFixture f;
    const DictaphoneRecording recording = f.add(QStringLiteral("Rec 1"));
    for (int round = 0; round < 2; ++round) {
        // Cleared in each round; otherwise the second wait would be met by the URL left from the
        // first.
        f.model->setSelectedAudioURL(QUrl());
        f.controller->sendRecordingToTranscription(recording);
        QTRY_VERIFY(!f.model->selectedAudioURL().isEmpty());
        QCOMPARE(f.model->selectedAudioURL().fileName(), recording.url.fileName());
    }
    // Sending takes nothing away: the recording stays in the list once and its file stays on disk,
    // which is what makes a second round possible.
    QCOMPARE(f.state->recordings().rowCount(), 1);
    QVERIFY(QFile::exists(recording.url.toLocalFile()));
}

void tst_DictaphoneCard::shareSavesACopy()
{
    CardFixture f;
    const DictaphoneRecording recording = f.add(QStringLiteral("Tárgyalás 3/2"));
    const QString target = f.dir.filePath(QStringLiteral("copy.m4a"));
    f.dialogs.saveAnswers.enqueue(target);
    // The signal carries the path of the copy and an error text. The spy has to exist before the
    // call, or an early signal would be missed.
    QSignalSpy ended(f.controller.get(), &DictaphoneCardController::shareEnded);
    f.controller->shareRecording(recording);
    QVERIFY(ended.wait());
    QCOMPARE(ended.first().at(0).toString(), target);
    // The slash in the name cannot stand in a file name and becomes an underscore. The suggestion
    // always ends in .m4a.
    QCOMPARE(f.dialogs.saveRequests.first().suggestedName, QStringLiteral("Tárgyalás 3_2.m4a"));
    QFile original(recording.url.toLocalFile());
    QFile copy(target);
    QVERIFY(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    // The copy matches byte for byte although the source is a WAV and the target is named .m4a:
    // sharing copies, it does not convert.
    QCOMPARE(copy.readAll(), original.readAll());

    // Cancelled: nothing written.
    f.controller->shareRecording(recording);
    // No answer is queued this time, which stands for a cancelled dialog. The end is signalled
    // before the call returns, with an empty path.
    QCOMPARE(ended.size(), 2);
    QVERIFY(ended.last().at(0).toString().isEmpty());

    // A copy that cannot be written is told on the error line, not only signalled.
    f.model->setErrorMessage(QString());
    // A file where the target's folder should be: no folder can be made there.
    QFile blocker(f.dir.filePath(QStringLiteral("not a folder")));
    // Opening for writing creates the file, and that is all it is for: its name then stands where
    // the next target needs a folder.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    f.dialogs.saveAnswers.enqueue(f.dir.filePath(QStringLiteral("not a folder/copy.m4a")));
    f.controller->shareRecording(recording);
    // A copy that fails at once can end before the call returns.
    QTRY_COMPARE(ended.size(), 3);
    QVERIFY(ended.last().at(0).toString().isEmpty());
    const QString error = ended.last().at(1).toString();
    QVERIFY(!error.isEmpty());
    // The line is the fixed Hungarian prefix followed by the same error text that the signal
    // carried.
    QCOMPARE(f.state->errorMessage(), QStringLiteral("Megosztás hiba: ") + error);
}

void tst_DictaphoneCard::shareFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // A colon is replaced as well, while the dots inside a name stay.
    QTest::newRow("plain") << "Rec 2025.03.14 14:32"
                           << "Rec 2025.03.14 14_32.m4a";
    QTest::newRow("separators") << "a/b\\c"
                                << "a_b_c.m4a";
    // The line break becomes an underscore instead of being cut, in keeping with rename, which
    // lets a name end in one.
    QTest::newRow("line break") << "Ügyfél\n"
                                << "Ügyfél_.m4a";
    // A name of dots alone would mean a folder, and a blank one would leave nothing before the
    // extension, so both fall back to a fixed name.
    QTest::newRow("dots only") << ".."
                               << "recording.m4a";
    QTest::newRow("blank") << "   "
                           << "recording.m4a";
}

void tst_DictaphoneCard::shareFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(DictaphoneCardController::shareFileName(name), expected);
}

void tst_DictaphoneCard::collapsedCardKeepsRecordingAndOpensItsSheet()
{
    CardFixture f;
    f.card->setCollapsed(true);
    QVERIFY(f.state->isCollapsed());
    // The recorder reports the end of its start by signal, so the spy is in place before record()
    // is called.
    QSignalSpy started(&f.controller->recorder(), &DictaphoneRecorder::startEnded);
    f.controller->recorder().record();
    QVERIFY(started.wait());
    QVERIFY(f.state->isRecording());
    // The calibration sheet hangs on this flag of the state and opens even though the card is
    // folded up.
    f.state->setShowVUMeter(true);
    QVERIFY(f.card->calibrationSheet());
    // Dismissing the sheet has to clear the flag in the state as well, or the two would disagree
    // about whether it is open.
    f.card->calibrationSheet()->reject();
    QTRY_VERIFY(!f.state->showVUMeter());
    // The card going does not end the recording: the state and its recorder belong to the application.
    f.card.reset();
    QVERIFY(f.state->isRecording());
    QSignalSpy finished(&f.controller->recorder(), &DictaphoneRecorder::finishEnded);
    f.controller->recorder().stopRecording();
    // Finishing takes its time, so it gets up to 30 seconds. Waiting for it also lets the
    // recording end before the fixture and its folder are torn down.
    QVERIFY(finished.wait(30000));
}

void tst_DictaphoneCard::errorLineTellsWhyRecordDidNothing_data()
{
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("expected");
    // In both rows the prefix "Felvétel hiba: " is Hungarian; only the reason after it follows the
    // language.
    QTest::newRow("Hungarian")
        << AppLanguage(AppLanguage::hu)
        << QStringLiteral("Felvétel hiba: nem található mikrofon. Csatlakoztass egyet, majd frissítsd a listát.");
    QTest::newRow("English") << AppLanguage(
        AppLanguage::en) << QStringLiteral("Felvétel hiba: no microphone found. Connect one, then refresh the list.");
}

void tst_DictaphoneCard::errorLineTellsWhyRecordDidNothing()
{
    // Record without any input: the card's own line says why; the pipeline's line stays empty.
    QFETCH(AppLanguage, language);
    QFETCH(QString, expected);
    CardFixture f;
    f.model->setUiLanguage(language);
    // Both the list and the default have to go, since a default alone would still offer the
    // recorder a microphone.
    f.capture.inputList.clear();
    f.capture.defaultDevice.reset();
    QVERIFY(!f.shown("dictaphoneErrorLine"));
    QSignalSpy ended(&f.controller->recorder(), &DictaphoneRecorder::startEnded);
    QTest::mouseClick(f.find<PillButton>("dictaphoneRecordButton"), Qt::LeftButton);
    // The signal comes for a failed start too. wait() counts only what arrives after it begins, so
    // this relies on the start ending after the click has returned.
    QVERIFY(ended.wait(10000));
    QCOMPARE(f.find<QLabel>("dictaphoneErrorLine")->text(), expected);
    QVERIFY(f.shown("dictaphoneErrorLine"));
    QVERIFY(f.model->errorMessage().isEmpty());
    // Nothing was started, so the card still offers Record and not Stop.
    QVERIFY(f.shown("dictaphoneRecordButton"));
    // A playback that fails is told there too; the next press clears it.
    const DictaphoneRecording gone{QUuid::createUuid(), QStringLiteral("Elveszett"),
                                   QUrl::fromLocalFile(f.dir.filePath(QStringLiteral("gone.m4a"))), f.clock.now(), 3};
    f.state->recordings().insertAtTop(gone);
    f.controller->playback().togglePlayback(gone);
    // The file was never created, so the playback fails within the call. Its message replaces the
    // one about the microphone.
    QVERIFY(f.find<QLabel>("dictaphoneErrorLine")->text().startsWith(QStringLiteral("Lejátszás hiba: ")));
    // With an input back in place the second press can start, so the line must be empty afterwards
    // and hidden with it.
    f.capture.inputList = {{QStringLiteral("mic-a"), QStringLiteral("Mic A")}};
    f.capture.defaultDevice = AudioInputInfo{QStringLiteral("mic-a"), QStringLiteral("Mic A")};
    QTest::mouseClick(f.find<PillButton>("dictaphoneRecordButton"), Qt::LeftButton);
    QVERIFY(ended.wait(10000));
    QVERIFY(!f.shown("dictaphoneErrorLine"));
}

PVX_WIDGETS_TEST_MAIN(tst_DictaphoneCard)

} // namespace tst_DictaphoneCard

#include "tst_DictaphoneCard.moc"

/*
 * Builds the list of screens that show the cross-reference window in its various states. Each
 * screen pairs a function that creates the window over the shared legal database with one that
 * switches it to a direction and then runs an optional action. The actions either drive the view
 * as a user would, through its selection and menu items, or write a state directly when it would
 * otherwise pass too quickly or need a real failure. Loading is asynchronous, so helpers wait for
 * pending reads before the next step uses the lists those reads fill.
 */
#include "ScreenCatalogue.h"

#include "app/ui/CrossRefWindow.h"
#include "common/UserDefaults.h"
#include "crossref/GlossaryCopy.h"
#include "crossref/UCCCrossRefController.h"
#include "crossref/UCCCrossRefSelection.h"
#include "crossref/UCCCrossRefViewState.h"
#include "crossref/ui/UCCCrossRefView.h"
#include "legaldb/LegalDatabaseService.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace pvx {

namespace {

using Direction = UCCCrossRefDirection;
using Act = std::function<void(UCCCrossRefView &)>;

// Lets every read the window started end and the views catch up.
void settle(UCCCrossRefViewState &state)
{
    // Waits only when something is in flight; otherwise the signal might not come and the loop
    // would run until the timeout.
    if (state.requestsInFlight() > 0) {
        QEventLoop loop;
        QObject::connect(&state, &UCCCrossRefViewState::requestsSettled, &loop, &QEventLoop::quit);
        // Ends the wait after 20 seconds even if a read hangs. The timeout is not reported, so the
        // screen is then taken as it stands. With the loop as context, the timer cannot fire into
        // it once it is gone.
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Handling one event can post others, such as layout or repaint requests, so a single pass
    // might leave the views half updated.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Looks for the article in the list already loaded, so the articles must have settled first. An
// unknown code changes nothing and leaves the earlier choice. The closing settle lets the sections
// load, which chooseSection needs.
void pickArticle(UCCCrossRefView &view, const QString &code)
{
    for (const LegalCode &article : view.state().uccArticles()) {
        if (article.code == code)
            view.selection().selectArticle(article);
    }
    settle(view.state());
}

// Turns a section number into the row the selection expects. Call it after pickArticle, since it
// searches the sections of the current article; a number not in the list leaves the selection
// alone.
void chooseSection(UCCCrossRefView &view, const QString &number)
{
    // Holds its own list, so the rows being walked stay the same even if choosing one changes the
    // state.
    const QList<LegalParagraph> sections = view.state().uccSections();
    for (int row = 0; row < sections.size(); ++row) {
        // The number is optional, and a section without one never equals the wanted number.
        if (sections.at(row).paragraphNumber == number)
            view.selection().chooseSection(row);
    }
    settle(view.state());
}

// Submits a query and then chooses a hit by its index; a negative index chooses none. The first
// settle has to come before the choice, because the index refers to hits that arrive
// asynchronously.
void searchHungarian(UCCCrossRefView &view, const QString &query, int chosenHit)
{
    view.state().setSearchQuery(query);
    view.selection().submitSearch();
    settle(view.state());
    if (chosenHit >= 0)
        view.selection().chooseHit(chosenHit);
    settle(view.state());
}

// Glossary browser: selects the shipped entry with this term, as a click on its row does.
void selectGlossaryTerm(UCCCrossRefView &view, const QString &term)
{
    try {
        for (const LegalGlossaryEntry &entry : LegalDatabaseService::shared().searchGlossary(term, std::nullopt, 5)) {
            // The search can return other entries as well, so only an exact, case-sensitive match
            // is selected. Without one, the previous selection stays.
            if (entry.term == term) {
                view.state().setSelectedGlossaryEntry(entry);
                break;
            }
        }
    } catch (...) {
        // Without the database the detail shows its empty state.
    }
    settle(view.state());
}

// Triggers a menu item of the glossary sidebar as a click on it does.
void triggerGlossaryItem(UCCCrossRefView &view, const QString &objectName)
{
    // If no action has this object name, nothing is triggered and the screen shows the glossary
    // unchanged.
    if (auto *item = view.findChild<QAction *>(objectName))
        item->trigger();
    settle(view.state());
}

// The window over the shipped database, in a mode, after `act`.
Screen crossRefScreen(const QString &name, Direction direction, Act act = {})
{
    // The direction and the action are captured by value, because the functions stored in the
    // screen run after this call has returned.
    return Screen{name, CrossRefWindow::defaultSize,
                  [](ScreenContext &context) {
                      // Must precede the constructor, which gets the same defaults: a launch
                      // direction stored earlier could otherwise affect how the window starts.
                      UserDefaults::shared().remove(Settings::uccLaunchDirection.key);
                      return new CrossRefWindow(UserDefaults::shared(), context.interfaceLanguage(),
                                                LegalDatabaseService::shared());
                  },
                  [direction, act](QWidget *top) {
                      // The cast relies on the widget being the one created by the function above,
                      // which belongs to the same screen.
                      UCCCrossRefView &view = *static_cast<CrossRefWindow *>(top)->view();
                      // The first load ends before the direction changes, and the load after the
                      // change ends before the action runs, so the action finds its lists filled
                      // and no late result overwrites what it sets.
                      settle(view.state());
                      view.setDirection(direction);
                      settle(view.state());
                      if (act)
                          act(view);
                      settle(view.state());
                      return top;
                  }};
}

}  // namespace

QList<Screen> crossRefScreens()
{
    QList<Screen> screens;
    // UCC → Hungarian law: the first article chosen, no section yet.
    screens << crossRefScreen(QStringLiteral("crossref-window"), Direction::uccToHU);
    // Clears the article that was chosen on loading.
    screens << crossRefScreen(QStringLiteral("crossref-no-article"), Direction::uccToHU,
                              [](UCCCrossRefView &view) { view.selection().selectArticle(std::nullopt); });
    screens << crossRefScreen(QStringLiteral("crossref-loading"), Direction::uccToHU, [](UCCCrossRefView &view) {
        pickArticle(view, QStringLiteral("UCC-A3"));
        chooseSection(view, QStringLiteral("3-104"));
        // Held in the loading states: the articles reload and the targets are being looked for.
        view.state().setTargetResults({});
        // The flags are set after chooseSection has settled, so no real load is left to finish and
        // clear them.
        view.state().setIsLoadingLeft(true);
        view.state().setIsLoadingRight(true);
    });
    // Through the bridge: a section's Hungarian counterparts, and one that finds none and says what it
    // searched for.
    screens << crossRefScreen(QStringLiteral("crossref-ucc-hu-results"), Direction::uccToHU, [](UCCCrossRefView &view) {
        pickArticle(view, QStringLiteral("UCC-A3"));
        chooseSection(view, QStringLiteral("3-111"));
    });
    screens << crossRefScreen(QStringLiteral("crossref-ucc-hu-nothing-found"), Direction::uccToHU,
                              [](UCCCrossRefView &view) {
                                  pickArticle(view, QStringLiteral("UCC-A3"));
                                  chooseSection(view, QStringLiteral("3-102"));
                              });
    // UCC → Geneva: a section with its Geneva articles, and one the table does not list.
    screens << crossRefScreen(QStringLiteral("crossref-geneva"), Direction::uccToGenf, [](UCCCrossRefView &view) {
        pickArticle(view, QStringLiteral("UCC-A3"));
        chooseSection(view, QStringLiteral("3-108"));
    });
    screens << crossRefScreen(QStringLiteral("crossref-geneva-no-mapping"), Direction::uccToGenf,
                              [](UCCCrossRefView &view) {
                                  pickArticle(view, QStringLiteral("UCC-A3"));
                                  chooseSection(view, QStringLiteral("3-101"));
                              });
    // Hungarian → UCC: before a search, and a hit with the UCC sections it finds.
    screens << crossRefScreen(QStringLiteral("crossref-hu-ucc"), Direction::huToUCC);
    screens << crossRefScreen(QStringLiteral("crossref-hu-ucc-results"), Direction::huToUCC,
                              [](UCCCrossRefView &view) { searchHungarian(view, QStringLiteral("kezesség"), 0); });
    // No hit is expected for this query, so -1 skips the choice.
    screens << crossRefScreen(QStringLiteral("crossref-hu-ucc-no-hits"), Direction::huToUCC,
                              [](UCCCrossRefView &view) { searchHungarian(view, QStringLiteral("zzyzx"), -1); });
    screens << crossRefScreen(QStringLiteral("crossref-glossary"), Direction::glossary);
    // Zirudi Razoz glossary browser and entry detail
    screens << crossRefScreen(QStringLiteral("glossary-no-results"), Direction::glossary, [](UCCCrossRefView &view) {
        // The query has to be in place before the refresh starts. The settle that follows the
        // action waits for its result.
        view.state().setGlossaryQuery(QStringLiteral("zzyzx"));
        view.controller().startGlossaryListRefresh();
    });
    screens << crossRefScreen(QStringLiteral("glossary-category"), Direction::glossary, [](UCCCrossRefView &view) {
        triggerGlossaryItem(view, QStringLiteral("glossaryCategoryItem_CRIMINAL_LAW"));
    });
    // The language menu sets German for the whole window, whatever the catalogue's language is.
    screens << crossRefScreen(QStringLiteral("glossary-german-entry"), Direction::glossary, [](UCCCrossRefView &view) {
        triggerGlossaryItem(view, QStringLiteral("glossaryLanguageItem_de"));
        selectGlossaryTerm(view, QStringLiteral("Habeas corpus"));
    });
    screens << crossRefScreen(QStringLiteral("glossary-entry"), Direction::glossary,
                              [](UCCCrossRefView &view) { selectGlossaryTerm(view, QStringLiteral("Ius cogens")); });
    screens << crossRefScreen(QStringLiteral("glossary-bare-entry"), Direction::glossary, [](UCCCrossRefView &view) {
        // Built by hand and put straight into the state, so this screen does not depend on the
        // glossary's contents. Fields not set here keep their defaults.
        LegalGlossaryEntry bare;
        bare.id = -1;
        bare.term = QStringLiteral("Terminus sine translatione et descriptione, qui in glossario novo nondum "
                                   "explicatus est neque ad alia verba refertur");
        bare.category = QStringLiteral("NEW_CATEGORY");
        // Not empty, yet without a term: split at the comma it gives two pieces that hold only a
        // space.
        bare.relatedTerms = QStringLiteral(" , ");
        view.state().setSelectedGlossaryEntry(bare);
    });
    screens << crossRefScreen(QStringLiteral("glossary-copied"), Direction::glossary, [](UCCCrossRefView &view) {
        // The scheduler has to be replaced before the copy, since a reset already scheduled would
        // still run and end the copied look.
        selectGlossaryTerm(view, QStringLiteral("Ius cogens"));
        // Held in the copied look: the reset is not run.
        view.glossaryCopy().setScheduler([](std::chrono::milliseconds, std::function<void()>) {});
        // If the term was not found there may be no selected entry, and then nothing is copied.
        if (const std::optional<LegalGlossaryEntry> entry = view.state().selectedGlossaryEntry())
            view.glossaryCopy().copyGlossaryEntryWithFeedback(*entry);
    });
    // Latin term finder (the analysis pane; the states are set as a run leaves them)
    const auto latinScreen = [](const QString &name, std::function<void(UCCCrossRefViewState &)> fill) {
        // Switches the glossary to its analysis pane and then lets the function fill the state. No
        // analysis is started, so nothing later changes the values set; an empty function leaves
        // the pane as it opens.
        return crossRefScreen(name, Direction::glossary, [fill](UCCCrossRefView &view) {
            view.state().setCorpusAnalysisMode(true);
            if (fill)
                fill(view.state());
        });
    };
    const QString pasted = QStringLiteral(
        "A Ptk. 6:22. § (1) bekezdése szerint a követelés öt év alatt elévül. A jogerős ítélettel elbírált "
        "követelés ugyanazon felek között újból nem érvényesíthető.");
    screens << latinScreen(QStringLiteral("latin-empty"), {});
    screens << latinScreen(QStringLiteral("latin-running"), [pasted](UCCCrossRefViewState &state) {
        state.setAnalysisInput(pasted);
        // With no run behind it to reset the flag, the pane stays in its running look.
        state.setIsAnalyzing(true);
    });
    screens << latinScreen(QStringLiteral("latin-results"), [pasted](UCCCrossRefViewState &state) {
        state.setAnalysisInput(pasted);
        // The terms are set as fixed text, as if a run had named them, and are then looked up in
        // the real glossary. Entries are appended in the order of the terms, and one found for two
        // terms appears twice.
        const QStringList terms{QStringLiteral("res judicata"), QStringLiteral("ne bis in idem"),
                                QStringLiteral("praescriptio")};
        state.setAnalysisRawTerms(terms);
        QList<LegalGlossaryEntry> results;
        for (const QString &term : terms) {
            // The try sits inside the loop, so a failed lookup drops only its own term and the
            // next is still tried.
            try {
                results += LegalDatabaseService::shared().searchGlossary(term, std::nullopt, 2);
            } catch (...) {
                // No database here: the pane shows the notice instead.
            }
        }
        state.setAnalysisResults(results);
        // first() must not be called on an empty list. Otherwise the selected entry comes from the
        // earliest term that found something.
        if (!results.isEmpty())
            state.setSelectedGlossaryEntry(results.first());
    });
    screens << latinScreen(QStringLiteral("latin-error"), [pasted](UCCCrossRefViewState &state) {
        state.setAnalysisInput(pasted);
        state.setAnalysisError(QStringLiteral("Érvénytelen AI válasz"));
    });
    screens << latinScreen(QStringLiteral("latin-not-found"), [](UCCCrossRefViewState &state) {
        // Terms are set but results are not, which is how a run looks when it names a term the
        // glossary lacks.
        state.setAnalysisInput(QStringLiteral("Lorem ipsum."));
        state.setAnalysisRawTerms({QStringLiteral("pacta sunt servanda nova")});
    });
    // Writes the error directly, with no read failing. The loads have already settled by then, so
    // the message appears over a filled window and is long enough to need wrapping.
    screens << crossRefScreen(QStringLiteral("crossref-error"), Direction::uccToHU, [](UCCCrossRefView &view) {
        view.state().setErrorMsg(QStringLiteral("database disk image is malformed (while reading the legal codes of "
                                                "jurisdiction US; the file may have been replaced during the read)"));
    });
    return screens;
}

}  // namespace pvx

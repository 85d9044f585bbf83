/*
 * Drives the models for navigation, modal presentation and paging without a window, and checks
 * which hooks and callbacks they run and in what order. Screens that write their hooks into a
 * vector owned by the test let a whole sequence be compared at once. The pager is fed from a fixed
 * list of three pages by an object that is both its data source and its delegate. Completions of
 * page changes wait on the main queue, so those tests install a ManualMainQueue first, run it by
 * hand and uninstall it before it is destroyed.
 */
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

/// Writes its lifecycle calls into a shared journal.
class JournalScreen : public Screen {
public:
    JournalScreen(std::string name, std::vector<std::string>& journal) : mName(std::move(name)), mJournal(journal) {}
    void viewDidLoad() override { mJournal.push_back(mName + " load"); }
    void viewWillAppear(bool) override { mJournal.push_back(mName + " willAppear"); }
    void viewDidAppear(bool) override { mJournal.push_back(mName + " didAppear"); }
    void viewWillDisappear(bool) override { mJournal.push_back(mName + " willDisappear"); }
    void viewDidDisappear(bool) override { mJournal.push_back(mName + " didDisappear"); }

private:
    std::string mName;
    // A reference, so the journal must outlive the screens. The tests declare it before them,
    // which destroys it after them.
    std::vector<std::string>& mJournal;
};

using Journal = std::vector<std::string>;

TEST(NavigationControllerTest, PushAndPopRunTheHooksOfTheScreensThatComeAndGo) {
    Journal journal;
    auto a = std::make_shared<JournalScreen>("a", journal);
    auto b = std::make_shared<JournalScreen>("b", journal);
    auto navigation = NavigationController::create(a);
    EXPECT_TRUE(journal.empty()) << "the root loads when it is first needed";
    EXPECT_EQ(a->navigationController(), navigation);

    navigation->pushViewController(b, true);
    // The incoming screen loads before anything else happens, and the outgoing one hears
    // didDisappear only after the new one has appeared. All of it has run by the time
    // pushViewController() returns, even with animation asked for.
    EXPECT_EQ(journal, (Journal{"b load", "a willDisappear", "b willAppear", "b didAppear", "a didDisappear"}));
    EXPECT_EQ(navigation->topViewController(), b);
    EXPECT_EQ(b->navigationController(), navigation) << "known before the hooks run";

    journal.clear();
    EXPECT_EQ(navigation->popViewController(true), b);
    // The root loads only now: the push told it willDisappear without ever loading it, and coming
    // back is the first time its view is needed.
    EXPECT_EQ(journal, (Journal{"a load", "b willDisappear", "a willAppear", "a didAppear", "b didDisappear"}));
    EXPECT_EQ(navigation->popViewController(true), nullptr) << "the root stays";
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST(NavigationControllerTest, VisibleIsWhatTheTopPresents) {
    auto top = std::make_shared<Screen>();
    auto sheet = std::make_shared<Screen>();
    auto navigation = NavigationController::create(top);
    EXPECT_EQ(navigation->visibleViewController(), top);
    top->present(sheet, false);
    // The stack itself is unchanged by the presentation; the visible screen is found by going from
    // the top screen to what it presents.
    EXPECT_EQ(navigation->visibleViewController(), sheet);
    EXPECT_EQ(NavigationController::create()->visibleViewController(), nullptr);
}

TEST(PresentationTest, PresentAndDismissFromEitherSide) {
    Journal journal;
    auto host = std::make_shared<Screen>();
    auto sheet = std::make_shared<JournalScreen>("s", journal);
    int completions = 0;
    host->present(sheet, true, [&] { ++completions; });
    // Unlike the pager's completions, these hooks need no main queue: they have run when present()
    // returns, animated or not.
    EXPECT_EQ(journal, (Journal{"s load", "s willAppear", "s didAppear"}));
    EXPECT_EQ(host->presentedScreen(), sheet);
    EXPECT_EQ(sheet->presentingScreen(), host);

    // A second presentation over the same screen is refused.
    host->present(std::make_shared<Screen>(), false, [&] { ++completions; });
    // Still 1: a refused presentation does not run its completion, so a caller can't rely on being
    // called back.
    EXPECT_EQ(completions, 1);

    journal.clear();
    // The sheet presents nothing itself, so the call closes the sheet and clears the link on both
    // sides. That is what allows the same sheet to be presented again below.
    sheet->dismiss(true, [&] { ++completions; });
    EXPECT_EQ(journal, (Journal{"s willDisappear", "s didDisappear"}));
    EXPECT_EQ(host->presentedScreen(), nullptr);
    EXPECT_EQ(sheet->presentingScreen(), nullptr);
    EXPECT_EQ(completions, 2);

    host->present(sheet, false);
    host->dismiss(false);  // the presenter dismisses what it presents
    EXPECT_EQ(host->presentedScreen(), nullptr);
    host->dismiss(false, [&] { ++completions; });  // nothing to dismiss: only the completion
    // One from the first presentation, one from the sheet's dismissal and one from the dismissal
    // with nothing to close. The refused presentation added none, and the pair just above passed
    // no completion.
    EXPECT_EQ(completions, 3);
}

/// Dismisses itself while loading, as a screen with nothing to show does.
class SelfDismissing : public Screen {
public:
    // Runs in the middle of the host's present(), so the link to the host has to exist before
    // loading for this call to undo it.
    void viewDidLoad() override { dismiss(false); }
    void viewWillAppear(bool) override { ++appeared; }
    int appeared = 0;
};

// After loading, present() has to look again at whether the screen is still presented. Going on
// regardless would call viewWillAppear() on a screen already gone and run the completion for a
// presentation that never took place.
TEST(PresentationTest, AScreenDismissedWhileLoadingNeverAppears) {
    auto host = std::make_shared<Screen>();
    auto screen = std::make_shared<SelfDismissing>();
    bool completed = false;
    host->present(screen, false, [&] { completed = true; });
    EXPECT_EQ(host->presentedScreen(), nullptr);
    EXPECT_EQ(screen->appeared, 0);
    EXPECT_FALSE(completed);
}

// Plays both roles for the pager: it answers with neighbours from a fixed row and records what the
// delegate is told. Only the first page of each list is kept, or null when the list is empty.
class Pages : public PageViewController::DataSource, public PageViewController::Delegate {
public:
    std::vector<std::shared_ptr<Screen>> pages{std::make_shared<Screen>(), std::make_shared<Screen>(),
                                               std::make_shared<Screen>()};
    int finishedCalls = 0;
    std::shared_ptr<Screen> previousFirst;
    std::shared_ptr<Screen> pendingFirst;

    // Pages are matched by identity, and one that is not in the row gives -1, which both neighbour
    // lookups have to handle.
    int indexOf(const std::shared_ptr<Screen>& page) const {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i] == page) return static_cast<int>(i);
        }
        return -1;
    }
    std::shared_ptr<Screen> pageBefore(PageViewController&, const std::shared_ptr<Screen>& page) override {
        int k = indexOf(page);
        // One test covers two cases: the first page (0) has nothing before it, and an unknown page
        // (-1) has no place at all.
        return k > 0 ? pages[static_cast<std::size_t>(k - 1)] : nullptr;
    }
    std::shared_ptr<Screen> pageAfter(PageViewController&, const std::shared_ptr<Screen>& page) override {
        int k = indexOf(page);
        // The lower bound matters: for an unknown page k is -1, and k + 1 = 0 would pass the upper
        // bound and hand back the first page as its neighbour.
        return k >= 0 && k + 1 < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(k + 1)] : nullptr;
    }
    void willTransitionTo(PageViewController&, const PageViewController::Pages& pending) override {
        pendingFirst = pending.empty() ? nullptr : pending.front();
    }
    void didFinishAnimating(PageViewController&, bool, const PageViewController::Pages& previous, bool) override {
        // Counts calls whatever their flags say, so a value of 0 means that the delegate was not
        // told at all.
        ++finishedCalls;
        previousFirst = previous.empty() ? nullptr : previous.front();
    }
};

class PageViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before a test touches the pager, so that completions wait for runPending().
        // TearDown() takes it out while the member still exists.
        setMainQueue(&queue);
        pager->dataSource = &source;
        pager->delegate = &source;
    }
    void TearDown() override { setMainQueue(nullptr); }

    ManualMainQueue queue;
    Pages source;
    // The pager is given plain pointers to source. Being declared after it, this reference is
    // released first.
    std::shared_ptr<PageViewController> pager = std::make_shared<PageViewController>();
};

TEST_F(PageViewControllerTest, SettingPagesFinishesLaterOnTheMainQueue) {
    std::vector<bool> finished;
    pager->setViewControllers({source.pages[1]}, PageViewController::Direction::Forward, true,
                              [&](bool flag) { finished.push_back(flag); });
    // The page and its parent change at once; only the completion waits for the queue.
    EXPECT_EQ(pager->viewControllers().front(), source.pages[1]);
    EXPECT_EQ(source.pages[1]->parent(), pager);
    EXPECT_TRUE(finished.empty());
    queue.runPending();
    EXPECT_EQ(finished, std::vector<bool>{true});

    pager->setViewControllers({}, PageViewController::Direction::Forward, true,
                              [&](bool flag) { finished.push_back(flag); });
    queue.runPending();
    // A refused call still answers, with false, and leaves the shown page as it was.
    EXPECT_EQ(finished, (std::vector<bool>{true, false})) << "an empty list is refused";
    EXPECT_EQ(pager->viewControllers().front(), source.pages[1]);
}

TEST_F(PageViewControllerTest, SwipesAskTheDataSourceAndTellTheDelegate) {
    pager->setViewControllers({source.pages[0]}, PageViewController::Direction::Forward, false);
    // A swipe that finds no neighbour returns false and does not report a finished turn to the
    // delegate.
    EXPECT_FALSE(pager->swipe(PageViewController::Direction::Reverse)) << "nothing before the first";
    EXPECT_EQ(source.finishedCalls, 0);
    // The pager asks pageAfter() for page 0 and gets page 1, announces it through
    // willTransitionTo(), moves, and then reports page 0 as the previous one through
    // didFinishAnimating().
    EXPECT_TRUE(pager->swipe(PageViewController::Direction::Forward));
    EXPECT_EQ(pager->viewControllers().front(), source.pages[1]);
    EXPECT_EQ(source.pendingFirst, source.pages[1]) << "told before the swipe moves";
    EXPECT_EQ(source.finishedCalls, 1);
    EXPECT_EQ(source.previousFirst, source.pages[0]);
    EXPECT_EQ(pager->lastDirection(), PageViewController::Direction::Forward);
}

TEST_F(PageViewControllerTest, TurningByProgramUsesTheDataSourceAndGoesForward) {
    std::vector<bool> finished;
    auto record = [&finished](bool flag) { finished.push_back(flag); };
    // With no page shown there is none to ask the data source about, so both calls leave the pager
    // empty.
    pager->goToNextPage(true, record);  // nothing shown yet
    pager->goToPreviousPage(true, record);
    EXPECT_TRUE(pager->viewControllers().empty());
    // Starting on the middle page leaves one turn forward and one back before an end is reached.
    pager->setViewControllers({source.pages[1]}, PageViewController::Direction::Reverse, false);
    pager->goToNextPage(false, record);
    EXPECT_EQ(pager->viewControllers().front(), source.pages[2]);
    pager->goToNextPage(true, record);  // none after the last
    EXPECT_EQ(pager->viewControllers().front(), source.pages[2]);
    pager->goToPreviousPage(true, record);
    EXPECT_EQ(pager->viewControllers().front(), source.pages[1]);
    EXPECT_EQ(pager->lastDirection(), PageViewController::Direction::Forward) << "back, yet forward";
    pager->goToPreviousPage(true, record);
    pager->goToPreviousPage(true, record);  // none before the first
    EXPECT_EQ(pager->viewControllers().front(), source.pages[0]);
    queue.runPending();
    // Five calls follow the start on page 1: to 2, none, to 1, to 0, none. The three that found a
    // page complete with true, with or without animation; the two made before any page was shown
    // add nothing either.
    EXPECT_EQ(finished, (std::vector<bool>{true, true, true})) << "a turn that finds no page calls nothing";
    EXPECT_EQ(source.finishedCalls, 0) << "only swipes are the reader's";

    // The index refers to the list passed in, not to the data source's neighbours, so the pager
    // can jump from page 0 straight to page 2.
    pager->goToSpecificPage(2, source.pages);
    EXPECT_EQ(pager->viewControllers().front(), source.pages[2]);
    // The values just outside the valid range 0 to 2. The signed type lets -1 arrive as a negative
    // number; both leave the page unchanged.
    for (std::ptrdiff_t outside : {-1, 3}) {
        pager->goToSpecificPage(outside, source.pages);
        EXPECT_EQ(pager->viewControllers().front(), source.pages[2]) << outside;
    }
    pager->dataSource = nullptr;
    pager->goToPreviousPage();
    EXPECT_EQ(pager->viewControllers().front(), source.pages[2]) << "no data source, no turn";
}

TEST(NavigationRotationTest, ANavigationControllerAnswersAsItsVisibleScreen) {
    // Fixed answers that a test can tell apart from those of another screen.
    struct Rules : Screen {
        Rules(unsigned mask, bool rotate) : mask(mask), rotate(rotate) {}
        unsigned supportedInterfaceOrientations() const override { return mask; }
        bool shouldAutorotate() const override { return rotate; }
        unsigned mask;
        bool rotate;
    };
    ManualMainQueue queue;
    setMainQueue(&queue);
    auto empty = NavigationController::create(nullptr);
    const Screen plain;
    // With no screen to ask, the controller falls back to what a plain Screen answers.
    EXPECT_EQ(empty->supportedInterfaceOrientations(), plain.supportedInterfaceOrientations());
    EXPECT_EQ(empty->shouldAutorotate(), plain.shouldAutorotate());

    // The root and the pushed screen differ in both answers, so a controller that asked the wrong
    // one would fail either check.
    auto navigation = NavigationController::create(std::make_shared<Rules>(30u, true));
    navigation->pushViewController(std::make_shared<Rules>(2u, false), false);
    EXPECT_EQ(navigation->supportedInterfaceOrientations(), 2u) << "the top screen's, not the ones below";
    EXPECT_FALSE(navigation->shouldAutorotate());
    // An alert presented over the top screen answers for it.
    AlertController::setOrientationPolicy([] { return false; }, [] { return 8u; });
    navigation->topViewController()->present(std::make_shared<AlertController>(), false);
    // The mask is the telling check here: 8 can only come from the alert's policy, while false is
    // also what the screen beneath answers.
    EXPECT_EQ(navigation->supportedInterfaceOrientations(), 8u);
    EXPECT_FALSE(navigation->shouldAutorotate());
    // The policy is set on the class and not on one alert, so it would stay in force for later
    // tests if it were not cleared.
    AlertController::setOrientationPolicy({}, {});
    setMainQueue(nullptr);
}

}  // namespace
}  // namespace platform

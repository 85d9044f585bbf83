// Moving the reader: every chapter of every book forward and back, references to every book's
// first and last chapter, chapterless and missing references, the book change's own rules, turns
// pressed before their pages load, the contents screen and the page functions with what they
// refuse.
#include "ReadingFixture.h"
#include "../support/FakeExternalOpener.h"

#include "context/Constants.h"
#include "ios/AppLibraryIOS.h"
#include "plans/PlansManager.h"
#include "webpanes/CompareVersionsViewController.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanInfo.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/Plans.h"
#include "reading/ReadingSelectionActions.h"
#include "reading/ReadingPageFunctions.h"

#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace readingtest {
namespace {

using app::Constants;
using app::RizezivorViewController;

/// Chapters per book id, counted in the sample's USFM files themselves ("\c N" lines).
std::map<std::string, int> chaptersInFiles() {
    namespace fs = std::filesystem;
    // Counting the chapters in the text files gives the walk a measure that does not depend on the
    // library's own reading of them. If both came from the library, a chapter lost while loading
    // would go unnoticed.
    std::map<std::string, int> counts;
    for (const auto& entry : fs::directory_iterator(rizezivor::publicationtest::sampleFolder())) {
        // The collection's own books ("...eng-web.usfm"), not the other samples beside them.
        if (entry.path().extension() != ".usfm" || entry.path().filename().string().find("eng-web") == std::string::npos) {
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        std::string id;
        int chapters = 0;
        while (std::getline(in, line)) {
            // The id is the three characters after the marker and its space, so a line "\id RUT
            // ..." gives "RUT". Only the first such line counts.
            if (id.empty() && line.rfind("\\id ", 0) == 0) id = line.substr(4, 3);
            // The space after the marker is part of the comparison, so other markers that begin
            // with the same letter are not taken for chapters.
            if (line.rfind("\\c ", 0) == 0) ++chapters;
        }
        // A book without chapter lines is kept with a count of 0, so that the walks are checked
        // for it too; a file without an id has no key to be kept under.
        if (!id.empty()) counts[id] = chapters;
    }
    return counts;
}

class ReadingNavigationTest : public ReadingFixture {};

TEST_F(ReadingNavigationTest, NextAndPreviousWalkEveryChapterOfEveryBookAndBack) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    // The expected counts are keyed by book id and not by position, because the folder's order
    // need not be the collection's order.
    const std::map<std::string, int> expected = chaptersInFiles();
    const int books = collection().numberOfBooks();
    int total = 0;

    // Forward: each book from its initial chapter to its last, then the next book.
    std::map<std::string, int> forward;
    for (int n = 0; n < books; ++n) {
        screen->setBookNumber(n);
        ASSERT_EQ(screen->getBookNumber(), n);
        const std::string id = currentBookId().toUtf8();
        // A book with neither chapters nor introduction opens nothing: the number stays.
        const bool opened = screen->book()->getCurrentChapterNumber() == screen->getChapterNumber();
        // The chapter a book opens at counts as the first visit, but an introduction, chapter 0,
        // does not. A book of 4 chapters opened at 1 starts with 1 and takes three steps; opened
        // at its introduction it starts with 0 and takes four. Both give 4.
        int visited = opened && screen->getChapterNumber() >= 1 ? 1 : 0;
        // loadNextChapter returns false at the end of the book and does not go on to the next one,
        // so the loop ends by itself and the outer loop changes the book.
        while (screen->loadNextChapter()) {
            ++visited;
            // Three places hold the chapter: the screen, the book and the tabs. They are compared
            // after each step, since a difference would show one chapter and save or highlight
            // another.
            ASSERT_EQ(screen->book()->getCurrentChapterNumber(), screen->getChapterNumber());
            ASSERT_EQ(tabs->switching, screen->getChapterNumber());
        }
        // For a book without chapters this compares the number with itself and so passes; the
        // count of visits below covers such a book.
        EXPECT_EQ(screen->getChapterNumber(), screen->book()->getLastChapterNumber() > 0
                                                  ? screen->book()->getLastChapterNumber()
                                                  : screen->getChapterNumber())
            << id;
        forward[id] = visited;
        total += visited;
    }
    int expectedTotal = 0;
    for (const auto& [id, chapters] : expected) expectedTotal += chapters;
    // The usual 66 books have 1189 chapters. The sample may hold more, so this is a lower limit,
    // and it also catches a folder search that found too few files, which would make the
    // comparisons below pass on too little.
    EXPECT_GE(expectedTotal, 1189) << "every chapter of the Bible at least";
    EXPECT_EQ(total, expectedTotal);
    for (const auto& [id, chapters] : expected) EXPECT_EQ(forward[id], chapters) << id << " forward";
    EXPECT_EQ(defaults.getInteger(Constants::ChapterNumberKey), screen->getChapterNumber());

    // Back: each book from its last chapter to its first, then the book before.
    std::map<std::string, int> backward;
    for (int n = books - 1; n >= 0; --n) {
        // Cleared for each book again, because a book change sets the flag back to true. With the
        // flag on, the change would choose the book's initial chapter itself.
        screen->setSetInitialChapter(false);
        screen->setBookNumber(n);
        const std::string id = currentBookId().toUtf8();
        const int last = screen->book()->getLastChapterNumber();
        if (last < 1) {
            backward[id] = 0;
            continue;
        }
        screen->setChapterNumber(last);
        // The last chapter, set directly above, is the first visit on the way back.
        int visited = 1;
        while (screen->loadPreviousChapter()) {
            // A step back to the introduction succeeds but lands on 0, which is not a chapter and
            // is not counted.
            if (screen->getChapterNumber() >= 1) ++visited;
        }
        const int first = screen->book()->getChapters().front()->getChapterNumber();
        EXPECT_EQ(screen->getChapterNumber(), screen->book()->hasIntroduction() ? 0 : first) << id;
        backward[id] = visited;
    }
    for (const auto& [id, chapters] : expected) EXPECT_EQ(backward[id], chapters) << id << " back";
}

// Fifty turns pressed before the first one's page has loaded: one page is asked for, then one
// more for the other forty-nine together, across books, and never past the collection's last
// page.
TEST_F(ReadingNavigationTest, TurnsPressedBeforeTheirPagesLoadActTogetherAcrossBooksUpToTheLastChapter) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    // A positive number of turns goes forward and a negative one back; toChapter 0 is a book's
    // introduction.
    struct Case {
        const char16_t* from;
        int chapter;
        int turns;
        const char16_t* to;
        int toChapter;
    };
    // John 21, Acts' 28 chapters, Romans' 16, then 1 Corinthians; Revelation's 22 chapters, then
    // the glossary, the collection's last page (its introduction); back from Acts 2 through John's
    // 21 and Luke's 24 chapters into Mark.
    for (const Case& walk : {Case{u"JHN", 21, 50, u"1CO", 6}, Case{u"REV", 10, 50, u"GLO", 0},
                             Case{u"ACT", 2, -50, u"MRK", 13}}) {
        SCOPED_TRACE(common::String(walk.from).toUtf8() + " " + std::to_string(walk.chapter) + ", " +
                     std::to_string(walk.turns) + " turns");
        screen->setBookNumber(indexOf(walk.from));
        screen->setChapterNumber(walk.chapter);
        // Reports the page of the starting place as loaded, so that no turn is being waited for
        // when the first press comes. The moves are cleared after it, so that the counts below
        // belong to this walk alone.
        screen->turnedPageLoaded();
        tabs->moves.clear();
        const bool next = walk.turns > 0;
        ASSERT_TRUE(screen->turnPage(next));
        EXPECT_EQ(tabs->moves.size(), 1u) << "the first turn shows its page";
        // Waiting turns still answer true: they have been accepted, though nothing moves yet.
        for (int press = 1; press < std::abs(walk.turns); ++press) EXPECT_TRUE(screen->turnPage(next));
        EXPECT_EQ(tabs->moves.size(), 1u) << "no page for the turns that wait";
        screen->turnedPageLoaded();
        EXPECT_EQ(tabs->moves.size(), 2u) << "one page for the turns that waited";
        // From John 21, 28 turns cross Acts and 16 cross Romans, which leaves 6 of the 50 for 1
        // Corinthians 6. From Acts 2 back, 1 turn reaches Acts 1, 21 cross John and 24 cross Luke,
        // and the last 4 go through Mark 16, 15 and 14 to 13. From Revelation 10, 12 turns reach
        // chapter 22 and 1 the glossary; the other 37 have nowhere to go.
        EXPECT_EQ(currentBookId(), walk.to);
        EXPECT_EQ(screen->getChapterNumber(), walk.toChapter);
        screen->turnedPageLoaded();
        EXPECT_EQ(tabs->moves.size(), 2u) << "nothing waits any more";
    }
    // On the last page a turn moves nothing and the next one is not held back.
    screen->setBookNumber(indexOf(u"GLO"));
    tabs->moves.clear();
    // The refused turn asks for no page, so none will report that it has loaded. If it were still
    // counted as under way, the turn back on the next line would wait for ever; instead it moves
    // at once.
    EXPECT_FALSE(screen->turnPage(true));
    EXPECT_TRUE(screen->turnPage(false));
    EXPECT_EQ(tabs->moves.size(), 1u);
    EXPECT_EQ(currentBookId(), u"REV");
    EXPECT_EQ(screen->getChapterNumber(), 22);
}

TEST_F(ReadingNavigationTest, ReferencesReachEveryBooksFirstAndLastChapter) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    int reached = 0;
    for (const auto& book : collection().getBooks()) {
        // The book is loaded before its chapters are asked for, since the first and last numbers
        // are read from them.
        collection().loadBookIfNotAlready(book);
        const int last = book->getLastChapterNumber();
        if (last < 1) continue;
        const common::String id = book->getBookId();
        const int first = book->getChapters().front()->getChapterNumber();
        // The first reference has no verse and no highlight, the second has both, so each book is
        // reached in the two ways. The second stays in the same book and must still move to the
        // last chapter.
        screen->gotoReference(rizezivor::Reference(id, first, u""), false);
        ASSERT_EQ(currentBookId(), id);
        EXPECT_EQ(screen->getBookNumber(), *book->mIndex);
        EXPECT_EQ(screen->getChapterNumber(), first) << id.toUtf8();
        screen->gotoReference(rizezivor::Reference(id, last, u"2"), true);
        ASSERT_EQ(currentBookId(), id);
        EXPECT_EQ(screen->getChapterNumber(), last) << id.toUtf8();
        EXPECT_EQ(tabs->moves.back().verse, u"2");
        EXPECT_TRUE(tabs->highlight);
        ++reached;
    }
    // Counts the files that have at least one chapter line. The loop above passes over books
    // without chapters, so without this comparison it could skip too many and still succeed.
    int withChapters = 0;
    for (const auto& [id, chapters] : chaptersInFiles()) withChapters += chapters > 0 ? 1 : 0;
    EXPECT_EQ(reached, withChapters) << "every book with chapters";
}

TEST_F(ReadingNavigationTest, AReferenceToAMissingBookChangesNothing) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    // Starts from a place that is not the opening one, so that a wrong fall back to the first book
    // or chapter would be seen.
    screen->gotoReference(rizezivor::Reference(u"JHN", 3, u""), false);
    const int changes = tabs->bookChanges;
    const auto ids = context->getBookManager().getCurrentBookCollectionIds();

    // Three ways to miss: an unknown book in the current collection, an unknown collection, and
    // the same unknown collection through a deep link. The unknown collection must not become the
    // current one either, hence the comparison of the ids taken before.
    screen->gotoReference(rizezivor::Reference(u"XYZ", 2, u"1"), true);
    screen->gotoReference(rizezivor::Reference(u"NOSUCH", u"XYZ", 2, u"1"), true);
    screen->goToDeepLinkReference(rizezivor::Reference(u"NOSUCH", u"XYZ", 2, u"1"), true);
    EXPECT_EQ(tabs->bookChanges, changes);
    EXPECT_EQ(currentBookId(), u"JHN");
    EXPECT_EQ(screen->getChapterNumber(), 3);
    EXPECT_EQ(context->getBookManager().getCurrentBookCollectionIds(), ids);
    // A refused reference must not leave a reload pending, or the next ordinary book change would
    // carry it out.
    EXPECT_FALSE(screen->forceReload);
}

TEST_F(ReadingNavigationTest, AChapterlessReferenceOpensChapterOne) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    // Here -1 stands for a reference without a chapter. It opens chapter 1 and passes on no verse.
    screen->gotoReference(rizezivor::Reference(u"RUT", -1, u""), false);
    EXPECT_EQ(currentBookId(), u"RUT");
    EXPECT_EQ(screen->getChapterNumber(), 1);
    EXPECT_TRUE(tabs->moves.back().verse.isEmpty());
}

TEST_F(ReadingNavigationTest, ABookNumberThatNamesNoBookIsNeitherKeptNorSaved) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    const int books = collection().numberOfBooks();
    // One past the last index, a negative number, and a number too large for 32 bits. The low 32
    // bits of 1 << 40 are all zero, so cutting it down to an int would turn it into 0, a number
    // that names a real book.
    for (const int64_t wrong : {int64_t{books}, int64_t{-3}, int64_t{1} << 40}) {
        screen->setBookNumber(wrong);
        auto book = screen->book();
        ASSERT_NE(book, nullptr);
        // What matters is agreement: the number kept, the number saved and the index of the book
        // shown must be the same after each wrong value.
        EXPECT_EQ(screen->getBookNumber(), *book->mIndex) << wrong;
        EXPECT_LT(screen->getBookNumber(), books);
        EXPECT_EQ(defaults.getInteger(Constants::BookNumberKey), screen->getBookNumber());
    }
}

TEST_F(ReadingNavigationTest, TheBookChangeRunsAgainForTheSameNumber) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    const int changes = tabs->bookChanges;
    // Both flags work for one change only: the change clears the reload flag and sets the initial
    // chapter flag back to true, whether or not the caller had cleared it. A caller who wants to
    // keep a chapter has to clear the flag before each change.
    screen->setForceReload(true);
    screen->setBookNumber(screen->getBookNumber());
    EXPECT_EQ(tabs->bookChanges, changes + 1);
    EXPECT_FALSE(screen->forceReload);
    EXPECT_TRUE(screen->setInitialChapter);
    EXPECT_EQ(screen->scrollOffsets().load, 0);

    // With the flag cleared the chapter stays as the caller sets it.
    screen->setChapterNumber(7);
    screen->setSetInitialChapter(false);
    screen->setBookNumber(screen->getBookNumber());
    EXPECT_EQ(screen->getChapterNumber(), 7);
    EXPECT_TRUE(screen->setInitialChapter);
}

TEST_F(ReadingNavigationTest, LoadChapterRefusesAChapterTheBookDoesNotHave) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    // Obadiah has a single chapter, so both neighbours are missing at once. These calls stay
    // within the book, unlike turnPage, which goes on into the next one.
    screen->gotoReference(rizezivor::Reference(u"OBA", 1, u""), false);
    EXPECT_FALSE(screen->loadChapter(2));
    EXPECT_FALSE(screen->loadNextChapter());
    EXPECT_FALSE(screen->loadPreviousChapter());
    EXPECT_EQ(screen->getChapterNumber(), 1);
    // Loading the chapter that is already open is accepted; only a chapter the book lacks is
    // refused.
    EXPECT_TRUE(screen->loadChapter(1));
}

TEST_F(ReadingNavigationTest, TheContentsScreenSendsThePagerToPageZero) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    screen->displayContents();
    EXPECT_TRUE(screen->isDisplayingContents());
    EXPECT_EQ(tabs->selectedTabNumber, 0);
    EXPECT_EQ(tabs->moves.back().page, 0);
    // Already on the first contents screen: nothing more.
    const std::size_t moves = tabs->moves.size();
    screen->displayContents();
    EXPECT_EQ(tabs->moves.size(), moves);
    // Going to a reference is also the way out of the contents: it clears the contents state.
    screen->gotoReference(rizezivor::Reference(u"GEN", 2, u""), false);
    EXPECT_FALSE(screen->isDisplayingContents());
}

// A tapped plan reminder opens the first reading of the plan's next uncompleted day, with the way
// back to the plan on; the contents, the reader's own move, turn that way back off. A reminder of
// a plan the publication lacks changes nothing.
TEST_F(ReadingNavigationTest, ATappedPlanReminderOpensItsReadingUntilTheReaderGoesToTheContents) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    app::PlansManager& plans = app::PlansManager::sharedInstance();
    // The plans manager is shared by the whole process, so the flag may still be set from earlier
    // use and is cleared before anything is checked.
    plans.setShowBackButton(false);
    rizezivor::Plans& list = context->getLibrary()->getPlans();
    // Stops the list from being read from the database, so that it holds just the plan built here.
    list.setNeedToReadFromDatabase(false);
    auto plan = list.add(common::String(u"gospel"));
    plan->setLoaded(true);
    plan->addDay()->addReferenceItem(common::String(u"MRK.1"));
    plan->addDay()->addReferenceItem(common::String(u"JHN.3"));
    // Days count from 1 and their items from 0. Day 1, Mark 1, is completed, so day 2 with John 3
    // is the next one to read.
    plan->getDay(1)->getItems().get(0)->setCompleted(true);
    plan->setState(rizezivor::PlanState::STARTED);
    openScreen();
    screen->gotoReference(rizezivor::Reference(u"GEN", 2, u""), false);

    // The text before the space is the plan's id. No plan here is called "nothing", so the place
    // and the back button stay as they are.
    screen->goToPlanReference(u"nothing reminder-1");
    EXPECT_EQ(currentBookId(), u"GEN");
    EXPECT_EQ(screen->getChapterNumber(), 2);
    EXPECT_FALSE(plans.showBackButtonForPlan());

    // The day comes from what has been completed, not from the number in the reminder's name:
    // "reminder-1" opens day 2.
    screen->goToPlanReference(u"gospel reminder-1");
    EXPECT_EQ(currentBookId(), u"JHN");
    EXPECT_EQ(screen->getChapterNumber(), 3);
    EXPECT_EQ(context->getLibrary()->getCurrentPlanInfo().getPlanDay(), plan->getDay(2));
    EXPECT_TRUE(plans.showBackButtonForPlan()) << "the home button leads back to the plan";

    screen->displayContents();
    EXPECT_FALSE(plans.showBackButtonForPlan());
    // Takes the plan's day out of the library's current plan again, so that it is not left behind
    // after this test.
    context->getLibrary()->getCurrentPlanInfo().clear();
}

TEST(ReadingScreenWithoutBookTest, SettingAChapterWithoutABookChangesNothing) {
    // With no shared instance the screen finds no book, which is the state under test. Each call
    // has to return without touching one, and both numbers stay at 0.
    app::Vedodurod::setSharedInstance(nullptr);
    auto screen = std::make_shared<RizezivorViewController>();
    screen->setChapterNumber(5);
    EXPECT_EQ(screen->getChapterNumber(), 0);
    EXPECT_FALSE(screen->loadChapter(1));
    EXPECT_FALSE(screen->loadNextChapter());
    screen->setBookNumber(3);
    EXPECT_EQ(screen->getBookNumber(), 0);
}

class PageFunctionTest : public ReadingFixture {
protected:
    // GoogleTest makes a new fixture for each test, so the record of launched addresses starts
    // empty in each.
    FakeExternalOpener opener;
};

// Which addresses may leave the app is the outside-address rule's own test; here, that the
// website function goes through it and says so when an address does not open.
TEST_F(PageFunctionTest, AWebsiteOpensOutsideAndARefusedOrUnopenedAddressIsSaidSo) {
    // No publication is loaded: the website function works on the address alone.
    screen = std::make_shared<RizezivorViewController>();
    screen->rizezivorPageFunction(u"website", u"https://example.org/a?b=c");
    screen->rizezivorPageFunction(u"website", u"mailto:someone@example.org");
    EXPECT_EQ(opener.launched, (std::vector<common::String>{u"https://example.org/a?b=c", u"mailto:someone@example.org"}));
    EXPECT_TRUE(screen->shown().alertTitle.isEmpty());
    screen->rizezivorPageFunction(u"website", u"file:///etc/passwd");
    EXPECT_EQ(screen->shown().alertTitle, u"Cannot open URL");
    // Still two: the file address was turned down before it reached the opener, unlike the
    // telephone address below, which reaches it and is counted although nothing opens it.
    EXPECT_EQ(opener.launched.size(), 2u);

    // A second screen, because the first still holds the alert title from the refused address and
    // the check below would pass without a new alert.
    auto other = std::make_shared<RizezivorViewController>();
    opener.handlerOpens = false;
    other->rizezivorPageFunction(u"website", u"tel:+15550100");
    EXPECT_EQ(opener.launched.size(), 3u);
    EXPECT_EQ(other->shown().alertTitle, u"Cannot open URL") << "no application took the address";
}

TEST_F(PageFunctionTest, DocumentAndImageNamesAreSingleFileNames) {
    screen = std::make_shared<RizezivorViewController>();
    // The length is given explicitly, since a constructor that looks for the end of the text would
    // stop at the zero character and leave just "a".
    const common::String withNul(std::u16string(u"a\0b.pdf", 7));
    // Each name either leaves the folder, names a place below it, or is no usable file name. Each
    // is tried as a document and as an image, since both functions have to refuse it and keep
    // nothing of it.
    for (const common::String& name : {common::String(u"../secret.pdf"), common::String(u"sub/guide.pdf"),
                                       common::String(u"sub\\guide.pdf"), common::String(u".."), common::String(u"/etc/x"),
                                       withNul, common::String(u"")}) {
        screen->rizezivorPageFunction(u"document", name);
        screen->rizezivorPageFunction(u"image", name);
        EXPECT_TRUE(screen->pageFunctions().pdfLink().isEmpty()) << name.toUtf8();
        EXPECT_TRUE(screen->pageFunctions().imageFile().isEmpty()) << name.toUtf8();
    }
    EXPECT_TRUE(screen->lastSegue().isEmpty());
    // A plain name is accepted on the same screen, which shows that the refusals above come from
    // the names and not from the screen's state.
    screen->rizezivorPageFunction(u"document", u"guide.pdf");
    EXPECT_EQ(screen->pageFunctions().pdfLink(), u"guide.pdf");
    EXPECT_EQ(screen->lastSegue(), Constants::PDFViewerSegue);
    screen->rizezivorPageFunction(u"image", u"map.png");
    EXPECT_TRUE(screen->pageFunctions().imageFile().endsWith(u"/illustrations/map.png"));
    EXPECT_EQ(screen->lastSegue(), Constants::ImageSegue);
}

TEST_F(PageFunctionTest, NamesAreComparedExactlyAndTheLayoutGoesToTheSelectedTab) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    // The capital letter alone makes this name unknown. Names that match no function are ignored
    // and open nothing.
    screen->rizezivorPageFunction(u"Plans", u"");
    screen->rizezivorPageFunction(u"feed", u"");
    screen->rizezivorPageFunction(u"none", u"");
    EXPECT_TRUE(screen->lastSegue().isEmpty());
    screen->rizezivorPageFunction(u"about", u"");
    EXPECT_EQ(screen->lastSegue(), Constants::About2Segue);
    screen->rizezivorPageFunction(u"layout", u"");
    EXPECT_EQ(tabs->tab->layoutPresses, 1);
}

// The action bar's compare action: the compare page for the selected verses, over the screen,
// the page's selection ending as it opens (it stayed, with no bar, once back); nothing without
// a selection.
TEST_F(PageFunctionTest, CompareShowsTheSelectedVersesInTheComparePage) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    // Asked for before anything is selected: no page opens, and the selection is not reset either.
    screen->selectionActions().showCompareVersions();
    EXPECT_FALSE(screen->presentedScreen()) << "no selected reference";
    EXPECT_EQ(tabs->tab->selectionResets, 0);
    tabs->tab->selected = std::make_shared<rizezivor::SelectedTextItems>();
    // Added in the order 3, 1 on purpose. The page must get 1, 3, so the verses are put in order
    // on the way and not passed on as they were tapped.
    tabs->tab->selected->add(u"3");
    tabs->tab->selected->add(u"1");
    tabs->tab->selectedReference = rizezivor::Reference(u"C01", u"RUT", 1, u"1,3");
    screen->selectionActions().showCompareVersions();
    auto stack = std::dynamic_pointer_cast<platform::NavigationController>(screen->presentedScreen());
    ASSERT_TRUE(stack);
    auto compare = std::dynamic_pointer_cast<app::CompareVersionsViewController>(stack->topViewController());
    ASSERT_TRUE(compare);
    EXPECT_EQ(compare->selectedItemIds, (std::vector<common::String>{u"1", u"3"})) << "in the list's verse order";
    EXPECT_EQ(compare->bookId, common::String(u"RUT"));
    EXPECT_EQ(compare->chapterNumber, 1);
    EXPECT_EQ(compare->rizezivorPageDelegate.lock(), screen);
    EXPECT_EQ(tabs->tab->selectionResets, 1) << "the page's selection ends";
}

TEST(StorybookControlsTest, TheTimeTextHasTwoDigitSeconds) {
    // Only the seconds are filled up to two digits: 0 minutes and 5 seconds give "0:05", while the
    // minutes stay a single digit.
    EXPECT_EQ(app::AudioManager::getTimeString(1, 45), u"1:45");
    EXPECT_EQ(app::AudioManager::getTimeString(6, 40), u"6:40");
    EXPECT_EQ(app::AudioManager::getTimeString(0, 5), u"0:05");
}

}  // namespace
}  // namespace readingtest

// The history page's screen over the sample publication with a fake web view: the item codes a
// tap makes, the jump (with the collection and layout switch for another collection), the
// return by "historyReferenceReturn" for a jump, back and Clear, and the navigations the page
// refuses.
#include "../support/FakeExternalOpener.h"
#include "../support/FakeRizezivorPageDelegate.h"
#include "../support/LoadingFixture.h"

#include "ApplicationCommon/Views/UnwindSegue.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "history/History.h"
#include "history/HistoryViewController.h"
#include "books/LayoutSettings.h"
#include "screenkit/ScreenWebViews.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/FakeWebView.h"
#include "rizezivor/history/History.h"
#include "rizezivor/history/HistoryItem.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <gtest/gtest.h>

namespace {

using platform::NavigationDecision;
using platform::NavigationRequest;
using platform::NavigationType;

/// The reading screen: takes the history's return and keeps the references it was sent to.
class HistoryReader : public platform::Screen, public app::UnwindSegueReceiver, public testsupport::FakeRizezivorPageDelegate {
public:
    // Yes is given for one identifier alone, so this screen does not offer itself as the target of
    // any other unwind.
    bool canPerformUnwindSegueAction(const common::String& identifier, const platform::Screen&) const override {
        return identifier == app::Constants::HistoryReferenceReturn;
    }
    void performUnwindSegueAction(const app::StoryboardSegue&) override { ++returns; }
    // The second argument is dropped, so the tests see which place was asked for but not the flag
    // that came with it.
    void gotoReference(const rizezivor::Reference& reference, bool) override { references.push_back(reference); }
    void setForceReload(bool value) override { forceReload = value; }
    std::vector<rizezivor::Reference> references;
    int returns = 0;
    bool forceReload = false;
};

class HistoryPageTest : public testsupport::LoadingFixture {
protected:
    void SetUp() override {
        testsupport::LoadingFixture::SetUp();
        const auto sample = rizezivor::publicationtest::sampleFolder();
        // A skip here leaves SetUp at once and the test body is not run, but TearDown still is. It
        // therefore meets a null context, page and stack, and has to cope with them.
        if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
        // Installed before the library is loaded and the screens are built, so work posted to the
        // main queue from then on waits until runPending is called.
        platform::setMainQueue(&queue);
        context = contextOver(sample);
        context->loadLibrary();
        // The history is one shared object. Without this reset, entries left by an earlier test
        // would shift the indexes the tests count on: RUT 0, JON 1, PSA 2.
        app::History::resetSharedInstance();
        // Ownership of the view goes to the caller and only a plain pointer is kept, so fakeView
        // is good only as long as the page holds its view. Each view made later overwrites it. The
        // lambda captures this, which is why TearDown must replace the factory before the fixture
        // is gone.
        app::ScreenWebViews::setFactory([this] {
            auto view = std::make_unique<platform::FakeWebView>();
            fakeView = view.get();
            return view;
        });
        // Three places read a minute apart (a place left within seconds would be replaced).
        auto list = app::History::sharedInstance()->getLibraryHistory();
        // Starting an hour back puts the three entries at about 60, 59 and 58 minutes ago, so all
        // of them are dated before anything a test adds with the present time.
        auto when = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()) -
                    std::chrono::hours(1);
        for (const char16_t* id : {u"RUT", u"JON", u"PSA"}) {
            list->addItem(std::make_shared<rizezivor::Reference>(u"C01", id, 1), when);
            when += std::chrono::minutes(1);
        }
        reader = std::make_shared<HistoryReader>();
        stack = platform::NavigationController::create(reader);
        page = std::make_shared<app::HistoryViewController>();
        page->rizezivorController = reader;
        // The push makes the page's view load, so the reader has to be set on the page before it.
        // When SetUp ends, fakeView is set and one load has been recorded.
        stack->pushViewController(page, false);
    }
    void TearDown() override {
        // The collection chosen is kept in the settings: the next test starts on the first again.
        if (context) context->getBookManager().setCurrentBookCollection_bcId(u"C01");
        // The page and the stack are released before the queue is drained, so blocks still pending
        // run without the fixture holding either. The main queue pointer is cleared only after
        // that, and it must be cleared, because queue is a member of this fixture and dies with
        // it.
        page.reset();
        stack.reset();
        queue.runPending();
        app::ScreenWebViews::setFactory({});
        app::LayoutSettings::resetSharedInstance();
        app::History::resetSharedInstance();
        platform::setMainQueue(nullptr);
        testsupport::LoadingFixture::TearDown();
    }
    static NavigationRequest request(const char16_t* url, NavigationType type) {
        NavigationRequest asked;
        asked.url = url;
        asked.type = type;
        // Only a link activation counts as a user gesture; the codes sent by tapItem and a
        // submitted form do not.
        asked.userGesture = type == NavigationType::LinkActivated;
        return asked;
    }
    /// What a tap on the item at that index asks for, as the page's script does.
    NavigationDecision tapItem(const char16_t* code) {
        return page->webView_decidePolicyFor(request((common::String(u"file:///page/") + code).str().c_str(),
                                                     NavigationType::Other));
    }

    platform::ManualMainQueue queue;
    std::shared_ptr<app::Vedodurod> context;
    platform::FakeWebView* fakeView = nullptr;
    std::shared_ptr<HistoryReader> reader;
    std::shared_ptr<platform::NavigationController> stack;
    std::shared_ptr<app::HistoryViewController> page;
};

TEST_F(HistoryPageTest, ItemCodesAreStrictDecimalIndexes) {
    // Leading zeros are accepted, so "I-007" is 7, while a sign, a space, a trailing letter, no
    // digits at all or another prefix give no index. A number too large for 64 bits gives none
    // either, rather than a clamped value; 9223372036854775807 is the largest that still fits.
    const struct {
        const char16_t* code;
        std::optional<std::int64_t> index;
    } cases[] = {{u"I-0", 0},        {u"I-2", 2},        {u"I-007", 7},   {u"I-", std::nullopt},
                 {u"I--1", std::nullopt}, {u"I-+1", std::nullopt}, {u"I-1a", std::nullopt}, {u"I-1 ", std::nullopt},
                 {u"i-1", std::nullopt},  {u"X-1", std::nullopt},  {u"I-99999999999999999999", std::nullopt},
                 {u"I-9223372036854775807", INT64_MAX}};
    for (const auto& c : cases) {
        EXPECT_EQ(app::HistoryViewController::historyIndexFromCode(c.code), c.index) << common::String(c.code).toUtf8();
    }
}

TEST_F(HistoryPageTest, ATappedItemSendsTheReaderThereAndReturns) {
    ASSERT_NE(fakeView, nullptr);
    ASSERT_EQ(fakeView->loads().size(), 1u) << "the page is loaded once, when the view loads";
    EXPECT_EQ(page->navigationItem().title, u"History");
    // The navigation only carries the code to the page. It is cancelled even when the item exists,
    // so the web view itself goes nowhere.
    EXPECT_EQ(tapItem(u"I-1"), NavigationDecision::Cancel);
    // No runPending comes between the tap and these checks, so the whole jump must be finished by
    // the time the policy answer is returned.
    ASSERT_EQ(reader->references.size(), 1u);
    EXPECT_EQ(reader->references[0].getBookId(), u"JON") << "index 1 of the list, oldest first";
    EXPECT_TRUE(reader->forceReload);
    EXPECT_EQ(reader->returns, 1);
    EXPECT_EQ(stack->topViewController(), reader) << "the page leaves the stack";
    EXPECT_EQ(app::LayoutSettings::sharedInstance()->getCurrentLayout(), app::Constants::SINGLE_PANE);
}

TEST_F(HistoryPageTest, AnItemOfAnotherCollectionSwitchesToItInOnePane) {
    // Starts from two panes showing C01 and C02, so the checks for a single pane and for
    // collection C02 below can only hold if the tap changed the layout.
    app::LayoutSettings::sharedInstance()->setTwoPane_id1_id2(u"C01", u"C02");
    app::LayoutSettings::sharedInstance()->setCurrentLayout_layout_config(app::Constants::TWO_PANE, context->getConfig());
    auto list = app::History::sharedInstance()->getLibraryHistory();
    // The id is written in lower case on purpose, as the library's own is C02: the jump must find
    // the collection regardless of case. Six seconds after the last entry is beyond the five
    // within which an entry is replaced, so PSA stays in the list.
    list->addItem(std::make_shared<rizezivor::Reference>(u"c02", u"RUT", 2),
                  *list->get(list->size() - 1)->getDate() + std::chrono::seconds(6));
    // SetUp's three entries and the new one make four, so the code is "I-3", the newest.
    const common::String code = common::String::fromUtf8("I-" + std::to_string(list->size() - 1));
    EXPECT_EQ(tapItem(code.str().c_str()), NavigationDecision::Cancel);
    EXPECT_EQ(app::LayoutSettings::sharedInstance()->getCurrentLayout(), app::Constants::SINGLE_PANE);
    // Compared in lower case, so the test does not settle which spelling of the id ends up as the
    // current one.
    EXPECT_EQ(context->getBookManager().getCurrentBookCollectionIds().front().toLowerCase(), u"c02");
    ASSERT_EQ(reader->references.size(), 1u);
    EXPECT_EQ(reader->references[0].getChapterNumber(), 2);
}

// A code naming no item, a page moving elsewhere or a tapped link never replace the list.
TEST_F(HistoryPageTest, CodesOfNoItemAndOtherNavigationsAreCancelledAndTheListStays) {
    FakeExternalOpener opener;
    // "I-3" is one past the last of the three items. The form submission names a real item, yet
    // the kind of navigation alone rules it out. Of the two activated links only the https one
    // leaves the app; the file link is dropped.
    const struct {
        const char16_t* url;
        NavigationType type;
    } cases[] = {{u"file:///page/I-3", NavigationType::Other},   {u"file:///page/I-99", NavigationType::Other},
                 {u"file:///page/I-x", NavigationType::Other},   {u"file:///etc/passwd", NavigationType::Other},
                 {u"https://example.org/", NavigationType::LinkActivated},
                 {u"file:///home/", NavigationType::LinkActivated}, {u"file:///page/I-1", NavigationType::FormSubmitted}};
    for (const auto& c : cases) {
        EXPECT_EQ(page->webView_decidePolicyFor(request(c.url, c.type)), NavigationDecision::Cancel)
            << common::String(c.url).toUtf8();
    }
    // Checked once after all the cases: a single jump or return in any of them would show here.
    EXPECT_TRUE(reader->references.empty());
    EXPECT_EQ(reader->returns, 0);
    EXPECT_EQ(stack->topViewController(), page);
    ASSERT_EQ(opener.launched.size(), 1u) << "only the web link goes out";
    EXPECT_EQ(opener.launched[0], u"https://example.org/");
}

TEST_F(HistoryPageTest, ClearEmptiesAndSavesTheHistoryAndBackKeepsIt) {
    // Going back is a return without a jump, and it leaves the list as it was.
    page->backButtonPressed();
    EXPECT_EQ(reader->returns, 1);
    EXPECT_TRUE(reader->references.empty());
    EXPECT_FALSE(app::History::sharedInstance()->isEmpty());

    // A second page over the same reader, so the count of returns goes on from 1 and Clear brings
    // it to 2.
    auto again = std::make_shared<app::HistoryViewController>();
    again->rizezivorController = reader;
    stack->pushViewController(again, false);
    ASSERT_NE(again->navigationItem().rightBarButtonItem, nullptr);
    // The button's action is called directly, as a press would do; the check before it keeps a
    // page without the button from crashing the test.
    again->navigationItem().rightBarButtonItem->action();
    EXPECT_TRUE(app::History::sharedInstance()->isEmpty());
    EXPECT_EQ(reader->returns, 2);
    EXPECT_TRUE(reader->references.empty()) << "no jump";
    // The new instance holds only what loading gives it, so the last check speaks for what is
    // stored and not for the list in memory.
    app::History::resetSharedInstance();
    app::History::sharedInstance()->loadHistoryFromFile();
    EXPECT_TRUE(app::History::sharedInstance()->isEmpty()) << "the empty list was saved";
}

}  // namespace

// The verse-by-verse layout page: the three entries' ids, its link codes and navigations, and a
// choice coming back from the collection list.
#include "../support/ReaderPagesFixture.h"

#include "layouts/LayoutSelectorViewController.h"
#include "books/LayoutSettings.h"
#include "webpanes/VerseByVerseViewController.h"
#include "platform/ui/Url.h"

namespace {

using app::VerseByVerseViewController;
using common::String;
using namespace std::chrono_literals;

class VerseByVersePageTest : public readerpages::ReaderPagesFixture {
protected:
    void SetUp() override {
        ReaderPagesFixture::SetUp();
        // A skip in the base set-up returns only from that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        auto settings = app::LayoutSettings::sharedInstance();
        // The settings object is shared by all tests in the process; ids saved by an earlier one
        // would otherwise replace the defaults expected here.
        settings->lastVerseByVerse1 = settings->lastVerseByVerse2 = settings->lastVerseByVerse3 = u"";
    }
    std::shared_ptr<VerseByVerseViewController> makePage() {
        auto page = std::make_shared<VerseByVerseViewController>();
        // The parent is set before loading; the collection list is later presented on it, which is
        // where openList looks.
        page->parentVC = layoutScreen;
        page->loadViewIfNeeded();
        return page;
    }
    // This is the newest web view, or null before one is made. A test that goes on to open the
    // list should keep the page's pointer first.
    platform::FakeWebView* fake() { return screenViews().empty() ? nullptr : screenViews().back(); }
    // Codes are resolved against the sample folder, the same address the page is loaded with, as a
    // relative link in the page would be.
    String codeAddress(const char16_t* code) const {
        return platform::Url::fromFilePath(sample().string() + "/") + code;
    }
    // Null when nothing is presented or when the presented screen is of another type.
    std::shared_ptr<app::LayoutSelectorViewController> openList() const {
        return std::dynamic_pointer_cast<app::LayoutSelectorViewController>(layoutScreen->presentedScreen());
    }

    std::shared_ptr<platform::Screen> layoutScreen = std::make_shared<platform::Screen>();
};

TEST_F(VerseByVersePageTest, EntriesTakeTheChoiceThenTheSavedIdThenTheirDefaultCollection) {
    auto settings = app::LayoutSettings::sharedInstance();
    auto page = makePage();
    EXPECT_EQ(page->getNumberOfRows(), 3);
    // An empty selection means that no choice was made, so the lookup goes on to the saved id and
    // then to the default.
    EXPECT_EQ(page->selections, (std::vector<String>{u"", u"", u""}));
    // No saved ids, three collections: the first, the second, none.
    EXPECT_EQ(page->getBookCollectionId_entry(0), u"C01");
    EXPECT_EQ(page->getBookCollectionId_entry(1), u"C02");
    // The third entry has no default, even though a third collection exists.
    EXPECT_EQ(page->getBookCollectionId_entry(2), u"");
    settings->lastVerseByVerse2 = u"gone";
    // The saved id is matched ignoring case.
    settings->lastVerseByVerse3 = u"c03";
    EXPECT_EQ(page->getBookCollectionId_entry(1), u"gone") << "an id of no collection is kept";
    EXPECT_EQ(page->getBookCollectionId_entry(2), u"C03") << "the collection's own spelling";
    page->selections[2] = u"C02";
    EXPECT_EQ(page->getBookCollectionId_entry(2), u"C02") << "the page's choice wins";
    // Entries outside 0 to 2 give an empty id instead of reaching past the three selections.
    EXPECT_EQ(page->getBookCollectionId_entry(3), u"");
    EXPECT_EQ(page->getBookCollectionId_entry(-1), u"");
}

TEST_F(VerseByVersePageTest, LinkCodesNameEntriesZeroToTwoOnly) {
    struct Case {
        const char16_t* code;
        std::optional<int> entry;
    };
    // The number is what counts, so "I-02" is entry 2, while the prefix must match in case.
    // 4294967296 is 2^32, which cut to 32 bits would become 0 and wrongly name the first entry.
    for (const Case& c : {Case{u"I-0", 0}, Case{u"I-2", 2}, Case{u"I-02", 2}, Case{u"I-3", std::nullopt},
                          Case{u"I-7", std::nullopt}, Case{u"I-x", std::nullopt}, Case{u"I--1", std::nullopt},
                          Case{u"I-", std::nullopt}, Case{u"I- 1", std::nullopt}, Case{u"i-1", std::nullopt},
                          Case{u"I-4294967296", std::nullopt}, Case{u"I-99999999999", std::nullopt}}) {
        EXPECT_EQ(VerseByVerseViewController::entryOfLinkCode(String(c.code)), c.entry) << String(c.code).toUtf8();
    }
}

TEST_F(VerseByVersePageTest, ThePageMovingToACodeOpensTheListForThatEntryAndNothingElseLeaves) {
    using platform::NavigationDecision;
    using platform::NavigationType;
    auto page = makePage();
    ASSERT_TRUE(fake());
    ASSERT_EQ(fake()->loads().size(), 1u);
    const auto& load = fake()->loads().front();
    EXPECT_EQ(load.location, platform::Url::fromFilePath(sample().string() + "/"));
    EXPECT_TRUE(load.content.contains(u"id=\"bc0\"") && load.content.contains(u"id=\"bc1\""));
    // The page's own load passes through the same decision as its links; cancelling it would leave
    // the view blank.
    EXPECT_EQ(fake()->navigate(scripted(load.location)), NavigationDecision::Allow) << "its own load";

    struct Case {
        platform::NavigationRequest request;
        bool opens;
    };
    // A valid code is not enough: "I-1" is refused when tapped or sent by a form, and opens the
    // list only when the page's script moves there.
    const Case refused[] = {
        {scripted(codeAddress(u"I-7")), false},
        {scripted(codeAddress(u"I-x")), false},
        {tap(codeAddress(u"I-1")), false},
        {tap(u"https://example.org/"), false},
        {scripted(u"https://example.org/"), false},
        {scripted(codeAddress(u"I-1"), NavigationType::FormSubmitted), false},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(fake()->navigate(c.request), NavigationDecision::Cancel) << c.request.url.toUtf8();
        // Cancel is also the answer to a code that works, so only the absence of a presented list
        // shows that the request was refused.
        EXPECT_FALSE(layoutScreen->presentedScreen()) << c.request.url.toUtf8();
    }
    // Refused web addresses are not handed to the system to open either.
    EXPECT_TRUE(opener.launched.empty());

    // Saved before the list opens, because the list receives the entry's current id at that
    // moment.
    app::LayoutSettings::sharedInstance()->lastVerseByVerse3 = u"C03";
    // The code is a signal, not a page, so the move is cancelled even though it opens the list.
    EXPECT_EQ(fake()->navigate(scripted(codeAddress(u"I-2"))), NavigationDecision::Cancel);
    auto list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->index, 2);
    EXPECT_EQ(list->selectedBookCollectionId, u"C03");
    EXPECT_EQ(list->layoutMode, rizezivor::LayoutMode::VERSE_BY_VERSE);
    EXPECT_EQ(list->modalPresentationStyle, platform::PresentationStyle::Popover);
    EXPECT_EQ(list->parentVC, page);
}

// A choice is stored on the page, which draws itself again; the list closes a moment later, and
// entries 0 and 1 never show the same collection.
TEST_F(VerseByVersePageTest, AChosenCollectionRedrawsThePageAndKeepsTheFirstTwoEntriesApart) {
    auto page = makePage();
    // Kept before the list opens, so the loads counted below are those of the page's own view.
    platform::FakeWebView* pageView = fake();
    pageView->navigate(scripted(codeAddress(u"I-1")));
    auto list = openList();
    ASSERT_TRUE(list);
    // The list was opened by "I-1", so its choice goes to entry 1.
    list->setReturn_bcID(u"C03");
    EXPECT_EQ(page->selections[1], u"C03");
    EXPECT_EQ(pageView->loads().size(), 2u) << "drawn again";
    EXPECT_TRUE(layoutScreen->presentedScreen()) << "the list stays a moment";
    // The closing waits on the main queue, whose time is virtual here; without this step the list
    // would stay open.
    queue().advance(100ms);
    EXPECT_FALSE(layoutScreen->presentedScreen());

    // Entry 1 already holds C03, so giving it to entry 0 causes a clash, and the entry not being
    // set is the one that gives way.
    page->setEntry_entryNumber_bcId(0, u"C03");
    EXPECT_EQ(page->getBookCollectionId_entry(0), u"C03");
    EXPECT_EQ(page->getBookCollectionId_entry(1), u"C01") << "the first collection takes the other entry";
    // The clash is found despite the different case: entry 0 gives up C03 and takes C01, which
    // entry 1 has just left.
    page->setEntry_entryNumber_bcId(1, u"c03");
    EXPECT_EQ(page->getBookCollectionId_entry(0), u"C01");
}

TEST_F(VerseByVersePageTest, ChoosingThePageTabShowsTheVerseByVerseLayout) {
    auto settings = app::LayoutSettings::sharedInstance();
    auto page = makePage();
    // The base class version is called by name first, so the setting is known to be "single" and
    // the override's change can be seen.
    page->CommonLayoutConfigViewController::tabSelected();
    EXPECT_EQ(settings->currentDisplayed, u"single");
    page->tabSelected();
    EXPECT_EQ(settings->currentDisplayed, u"verse-by-verse");
}

}  // namespace

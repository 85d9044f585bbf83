// The compare-versions page over a fake web view: the page it writes, its card addresses, what
// each navigation does, the text size after a load, and how the reading screen opens it.
#include "../support/ReaderPagesFixture.h"

#include "webpanes/CompareVersionsViewController.h"
#include "LaterPlatform.h"
#include "YouVersion/YouVersionManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Url.h"

namespace {

using app::CompareVersionsViewController;
using common::String;
using platform::NavigationDecision;

class CompareVersionsTest : public readerpages::ReaderPagesFixture {
protected:
    /// The page for Ruth 1:1 and 1:2, shown at the top of a navigation stack over a first screen.
    std::shared_ptr<CompareVersionsViewController> makeComparePage() {
        auto page = std::make_shared<CompareVersionsViewController>();
        page->bookId = String(u"RUT");
        page->chapterNumber = 1;
        page->selectedItemIds = {u"1", u"2"};
        page->rizezivorPageDelegate = referenceReader;
        stack = platform::NavigationController::create(std::make_shared<platform::Screen>());
        stack->pushViewController(page, false);
        return page;
    }
    platform::FakeWebView* fake() { return screenViews().empty() ? nullptr : screenViews().back(); }
    bool shown(const std::shared_ptr<CompareVersionsViewController>& page) const {
        return stack->topViewController() == page;
    }

    std::shared_ptr<platform::NavigationController> stack;
};

TEST_F(CompareVersionsTest, CardAddressesGiveTheirDecodedPassage) {
    struct Case {
        const char16_t* address;
        bool card;
        const char16_t* collection;
        const char16_t* book;
        int chapter;
        const char16_t* verses;
    };
    const Case cases[] = {
        {u"compare-verse:///ENG/JHN/3/16", true, u"ENG", u"JHN", 3, u"16"},
        {u"COMPARE-VERSE:///ENG/JHN/3/16", true, u"ENG", u"JHN", 3, u"16"},
        {u"compare-verse:///ENG/JHN/three/16", true, u"ENG", u"JHN", 0, u"16"},
        {u"compare-verse:///ENG/JHN/-3/16", true, u"ENG", u"JHN", 0, u"16"},
        {u"compare-verse:///ENG/JHN/2147483648/16", true, u"ENG", u"JHN", 0, u"16"},
        // Every piece is decoded after the split: an encoded "/" stays inside its piece.
        {u"compare-verse:///my%20bible%2F2/GEN/1/1-3%2C%205", true, u"my bible/2", u"GEN", 1, u"1-3, 5"},
        {u"compare-verse:///%D7%A8%D7%95%D7%AA/RUT/1/3-4%2C%206", true, u"\u05e8\u05d5\u05ea", u"RUT", 1, u"3-4, 6"},
        {u"compare-verse:///a+b/GEN/1/1", true, u"a+b", u"GEN", 1, u"1"},
        {u"compare-verse:///JHN/3", false, u"", u"", 0, u""},
        {u"compare-verse:///ENG/JHN/3/%ZZ", false, u"", u"", 0, u""},
        {u"compare-verse:///ENG/JHN/3/%C3", false, u"", u"", 0, u""},
        {u"https://example.org/ENG/JHN/3/16", false, u"", u"", 0, u""},
    };
    for (const Case& c : cases) {
        auto card = CompareVersionsViewController::parseCardAddress(String(c.address));
        ASSERT_EQ(card.has_value(), c.card) << String(c.address).toUtf8();
        if (!card) continue;
        EXPECT_EQ(card->collectionId, String(c.collection)) << String(c.address).toUtf8();
        EXPECT_EQ(card->bookId, String(c.book));
        EXPECT_EQ(card->chapter, c.chapter) << String(c.address).toUtf8();
        EXPECT_EQ(card->verses, String(c.verses));
    }
}

TEST_F(CompareVersionsTest, ThePageComparesTheVersesInEveryCollectionUnderItsTitle) {
    auto page = makeComparePage();
    ASSERT_TRUE(fake());
    EXPECT_EQ(page->navigationItem().title, u"Compare Versions");
    ASSERT_TRUE(page->customBackButton);
    ASSERT_EQ(fake()->loads().size(), 1u);
    const auto& load = fake()->loads().front();
    EXPECT_EQ(load.location, platform::Url::fromFilePath(sample().string() + "/"));
    EXPECT_FALSE(load.content.contains(u"<head><style>")) << "the head was given its viewport line";
    EXPECT_TRUE(load.content.contains(CompareVersionsViewController::ViewportMeta.view()));
    // The sample's three collections all hold Ruth 1.
    for (const char16_t* id : {u"C01", u"C02", u"C03"}) {
        EXPECT_TRUE(load.content.contains(String(u"compare-verse:///") + id + u"/RUT/1/1")) << String(id).toUtf8();
        EXPECT_TRUE(load.content.contains(String(u"compare-verse:///") + id + u"/RUT/1/2")) << String(id).toUtf8();
    }
    EXPECT_EQ(fake()->navigate(scripted(load.location)), NavigationDecision::Allow) << "its own load";
    EXPECT_EQ(fake()->navigate(scripted(load.location)), NavigationDecision::Cancel) << "only once";
}

TEST_F(CompareVersionsTest, ATappedCardGoesToItsPassageWithoutHighlightAndClosesThePage) {
    auto page = makeComparePage();
    EXPECT_EQ(fake()->navigate(tap(u"compare-verse:///C02/RUT/1/3-4%2C%206")), NavigationDecision::Cancel);
    ASSERT_EQ(referenceReader->references.size(), 1u);
    const rizezivor::Reference& reference = referenceReader->references.front();
    EXPECT_EQ(reference.getBookCollectionId(), u"C02");
    EXPECT_EQ(reference.getBookId(), u"RUT");
    EXPECT_EQ(reference.getChapterNumber(), 1);
    EXPECT_EQ(reference.getFromVerse(), 3);
    EXPECT_EQ(referenceReader->calls.back(), "gotoReference false");
    EXPECT_EQ(referenceReader->audio.calls, std::vector<std::string>{"resetAudioIfNeeded"});
    EXPECT_FALSE(shown(page)) << "popped";
    EXPECT_TRUE(opener.launched.empty());

    // Without the reading screen the card still closes the page.
    auto orphan = makeComparePage();
    orphan->rizezivorPageDelegate.reset();
    EXPECT_EQ(fake()->navigate(tap(u"compare-verse:///C01/RUT/1/1")), NavigationDecision::Cancel);
    EXPECT_FALSE(shown(orphan));
    EXPECT_EQ(referenceReader->references.size(), 1u);
}

// The stack held the page's last reference: it and its web view outlive the navigation they
// are deciding, and go on the queue's next turn.
TEST_F(CompareVersionsTest, APageClosedByItsCardOutlivesTheNavigationItDecides) {
    std::weak_ptr<CompareVersionsViewController> weak;
    platform::FakeWebView* view = nullptr;
    {
        auto page = makeComparePage();
        weak = page;
        view = fake();
    }
    ASSERT_FALSE(weak.expired()) << "on the stack";
    EXPECT_EQ(view->navigate(tap(u"compare-verse:///C01/RUT/1/1")), NavigationDecision::Cancel);
    EXPECT_FALSE(weak.expired()) << "still there while the view returns its decision";
    queue().runPending();
    EXPECT_TRUE(weak.expired());
}

// Every other navigation is cancelled; only tapped web, mail and telephone links reach the
// desktop, and the page stays.
TEST_F(CompareVersionsTest, OtherNavigationsAreCancelledAndOnlyWebMailAndPhoneLinksLeave) {
    using platform::NavigationType;
    struct Case {
        platform::NavigationRequest request;
        bool launched;
    };
    const Case cases[] = {
        {tap(u"https://example.org/notes"), true},
        {tap(u"mailto:reader@example.org"), true},
        {tap(u"tel:+15550100"), true},
        {tap(u"compare-verse:///RUT/1"), false},
        {tap(u"compare-verse:///C01/RUT/1/%ZZ"), false},
        {tap(u"file:///etc/passwd"), false},
        {tap(u"javascript:alert(1)"), false},
        {scripted(u"https://example.org/elsewhere"), false},
        {scripted(u"compare-verse:///C01/RUT/1/1"), false},
        {scripted(u"https://example.org/form", NavigationType::FormSubmitted), false},
        {scripted(u"https://www.youtube.com/embed/abc"), false},
    };
    auto page = makeComparePage();
    for (const Case& c : cases) {
        opener.launched.clear();
        EXPECT_EQ(fake()->navigate(c.request), NavigationDecision::Cancel) << c.request.url.toUtf8();
        EXPECT_EQ(opener.launched.size(), c.launched ? 1u : 0u) << c.request.url.toUtf8();
    }
    EXPECT_TRUE(shown(page));
    EXPECT_TRUE(referenceReader->references.empty());
}

TEST_F(CompareVersionsTest, AfterEachLoadTheTextLocksAndTakesTheStoredSize) {
    auto page = makeComparePage();
    fake()->finishLoad();
    EXPECT_EQ(fake()->scripts().size(), 2u) << "selection and callout off, no size without a stored one";
    defaults().set(app::Constants::FontSizeKey, platform::Value(String(u"24")));
    page->updateHtmlSize();
    EXPECT_EQ(fake()->scripts().size(), 2u) << "a text is no stored size";
    defaults().set(app::Constants::FontSizeKey, platform::Value(std::int64_t{24}));
    context()->getConfig().setFontSize(23);
    fake()->finishLoad();
    ASSERT_EQ(fake()->scripts().size(), 5u);
    EXPECT_TRUE(fake()->scripts().back().contains(u".style.fontSize = '23px'")) << fake()->scripts().back().toUtf8();
}

// The reading screen's entry: pushed onto its stack, or at the root of a stack of its own whose
// back button still closes it.
TEST_F(CompareVersionsTest, TheReadingScreenOpensThePageOnItsStackOrOverItself) {
    const rizezivor::Reference reference(u"C01", u"RUT", 1, u"1-2");
    auto first = std::make_shared<platform::Screen>();
    auto navigation = platform::NavigationController::create(first);
    auto pushed = CompareVersionsViewController::showCompareVersions(*first, referenceReader, reference, {u"1", u"2"});
    ASSERT_TRUE(pushed);
    EXPECT_EQ(navigation->topViewController(), pushed);
    EXPECT_EQ(pushed->bookId, String(u"RUT"));
    EXPECT_EQ(pushed->chapterNumber, 1);
    EXPECT_EQ(pushed->selectedItemIds, (std::vector<String>{u"1", u"2"}));
    EXPECT_EQ(pushed->rizezivorPageDelegate.lock(), referenceReader);
    pushed->customBackButton->tap();
    EXPECT_EQ(navigation->topViewController(), first);

    auto alone = std::make_shared<platform::Screen>();
    auto presented = CompareVersionsViewController::showCompareVersions(*alone, referenceReader, reference, {u"1"});
    ASSERT_TRUE(presented);
    ASSERT_TRUE(alone->presentedScreen());
    presented->customBackButton->tap();
    EXPECT_FALSE(alone->presentedScreen()) << "the back button of a page at the root dismisses it";
}

// Chapters of added Bibles are fetched while the page shows what it has: it is written at once,
// written again when a chapter came (not when all failed), and a page left meanwhile drops the
// answers.
TEST_F(CompareVersionsTest, ThePageIsWrittenAtOnceAndAgainWhenTheFetchedChaptersCome) {
    struct Case {
        const char* name;
        bool fetched;
        bool leaveFirst;
        std::size_t loadsAfter;
    };
    const Case cases[] = {
        {"fetched", true, false, 2},
        {"refused", false, false, 1},
        {"page left", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LaterPlatform platform;
        app::YouVersionManager::setShared(&platform);
        const std::shared_ptr<void> unshare(nullptr, [](void*) { app::YouVersionManager::setShared(nullptr); });
        std::weak_ptr<CompareVersionsViewController> weak;
        platform::FakeWebView* view = nullptr;
        {
            auto page = makeComparePage();
            weak = page;
            view = fake();
        }
        ASSERT_TRUE(view);
        EXPECT_EQ(view->loads().size(), 1u) << "the page is written before any chapter came";
        EXPECT_FALSE(platform.pending.empty());
        if (c.leaveFirst) {
            stack.reset();
            queue().runPending();
            ASSERT_TRUE(weak.expired());
        }
        platform.answerAll(c.fetched, String(u"refused"));
        queue().runPending();
        if (!c.leaveFirst) {
            EXPECT_EQ(view->loads().size(), c.loadsAfter);
        }
    }
}

}  // namespace

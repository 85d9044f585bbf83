// The compare-versions page in a real window with WebKit: run under `xvfb-run -a`; skips without
// a display. The sample's three collections all hold Ruth 1.
#include "../support/ReaderPagesFixture.h"
#include "../support/WidgetPicture.h"

#include "webpanes/CompareVersionsViewController.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/NavigationController.h"


namespace {

using common::String;

using CompareWindowTest = readerpages::WindowFixture<readerpages::ReaderPagesFixture>;

TEST_F(CompareWindowTest, TheVerseShowsInEveryCollectionAndATappedCardGoesToItsPassage) {
    auto page = std::make_shared<app::CompareVersionsViewController>();
    page->bookId = String(u"RUT");
    page->chapterNumber = 1;
    page->selectedItemIds = {u"1"};
    page->rizezivorPageDelegate = referenceReader;
    auto stack = platform::NavigationController::create(std::make_shared<platform::Screen>());
    {
        platform::GtkScreenWindow window(stack);
        window.show();
        stack->pushViewController(page, false);
        ASSERT_NE(page->webView(), nullptr);
        bool loaded = false;
        page->webView()->setLoadFinished([&] {
            page->webView_didFinish();
            loaded = true;
        });
        page->displayComparisonPage();
        ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return loaded; }, GuardMilliseconds));

        // One card per collection, each holding Ruth 1:1 and its collection's reference.
        auto cards = evaluate(*page->webView(),
                              u"JSON.stringify(Array.from(document.querySelectorAll('a.verse-card'))"
                              u".map(a => [a.getAttribute('href'), a.innerText]))");
        ASSERT_TRUE(cards);
        for (const char16_t* id : {u"C01", u"C02", u"C03"}) {
            EXPECT_TRUE(cards->contains(String(u"compare-verse:///") + id + u"/RUT/1/1")) << cards->toUtf8();
        }
        auto text = evaluate(*page->webView(), u"document.body.innerText");
        ASSERT_TRUE(text);
        int verses = 0;
        for (int at = text->indexOf(u"there was a famine in the land"); at >= 0;
             at = text->indexOf(u"there was a famine in the land", at + 1)) {
            ++verses;
        }
        EXPECT_EQ(verses, 3) << text->toUtf8();
        auto selectable = evaluate(*page->webView(), u"document.documentElement.style.webkitUserSelect");
        EXPECT_EQ(selectable.value_or(u""), u"\"none\"");

        readerpages::saveWindowPicture(window.nativeWindow(), "compare-versions.png");

        // A tap on the second collection's card: the engine's click of the anchor.
        evaluate(*page->webView(), u"document.querySelector(\"a[href^='compare-verse:///C02/']\").click(); 1");
        platform::GtkScreenWindow::processEventsUntil([&] { return !referenceReader->references.empty(); }, GuardMilliseconds);
        ASSERT_EQ(referenceReader->references.size(), 1u);
        EXPECT_EQ(referenceReader->references.front().getBookCollectionId(), u"C02");
        EXPECT_EQ(referenceReader->references.front().getBookId(), u"RUT");
        EXPECT_EQ(referenceReader->references.front().getChapterNumber(), 1);
        EXPECT_NE(stack->topViewController(), page) << "the page closed";
    }
    queue().runPending();
}

}  // namespace

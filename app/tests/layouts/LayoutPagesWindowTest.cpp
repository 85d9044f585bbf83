// The layout chooser's pages in real windows with WebKit: collection texts as a hostile
// publication writes them run nothing and move no address, and the pages' scripts and links
// reach the app as the codes they stand for. Skips without a display.
#include "../support/ReaderPagesFixture.h"

#include "layouts/LayoutSelectorViewController.h"
#include "layouts/SinglePaneViewController.h"
#include "layouts/TwoPaneViewController.h"
#include "ios/AppLibraryIOS.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Url.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

namespace {

using common::String;

class LayoutPagesWindowTest : public readerpages::WindowFixture<readerpages::ReaderPagesFixture> {
protected:
    void TearDown() override {
        for (auto& [collection, name, description] : mSaved) {
            collection->getName() = name;
            collection->setDescription(description);
        }
        if (mCatalogue) {
            mCatalogue->setYouVersionBibleId(0);
            mCatalogue->getFirstBook()->setBookSourceType(std::nullopt);
        }
        WindowFixture::TearDown();
    }

    /// Gives a sample collection this name and description for the test.
    void retext(const char16_t* id, const String& name, const String& description) {
        auto collection = context()->getLibrary()->getBookCollectionFromId(id);
        mSaved.emplace_back(collection, collection->getName(), collection->getDescription().getFirstText());
        collection->getName().clear();
        collection->getName().add(u"en", name);
        collection->setDescription(description);
    }

    /// Waits until the view shows a layout page whose blocks are there and whose pictures
    /// have loaded or failed.
    static bool waitForPage(platform::WebView* view) {
        if (!view) return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (evaluate(*view, u"document.readyState === 'complete' && !!document.getElementById('bc0')") ==
                String(u"true")) {
                return true;
            }
            platform::GtkScreenWindow::processEventsUntil([] { return false; }, 100);
        }
        return false;
    }
    /// What a payload would have changed: a mark it set, the page's base address, base elements.
    static std::optional<String> payloadTrace(platform::WebView& view) {
        return evaluate(view, u"JSON.stringify([window.kavRan || null, document.baseURI,"
                              u" document.querySelectorAll('base').length])");
    }
    String expectedTrace() const {
        return String(u"\"[null,\\\"") + platform::Url::fromFilePath(sample().string() + "/") + u"\\\",0]\"";
    }

    std::shared_ptr<rizezivor::BookCollection> mCatalogue;

private:
    std::vector<std::tuple<std::shared_ptr<rizezivor::BookCollection>, common::Translations, String>> mSaved;
};

TEST_F(LayoutPagesWindowTest, HostileCollectionTextsRunNothingOnTheLayoutAndListPages) {
    const String name = u"<script>window.kavRan='script'</script>WEB"
                        u"<img src=\"missing.png\" onerror=\"window.kavRan='img'\">";
    const String description = u"<base href=\"https://evil.example/\">Hostile"
                               u"<svg onload=\"window.kavRan='svg'\"></svg><a href=\"javascript:window.kavRan='a'\">x</a>";
    retext(u"C01", name, description);
    retext(u"C02", description, name);
    {
        auto single = std::make_shared<app::SinglePaneViewController>();
        platform::GtkScreenWindow window(platform::NavigationController::create(single));
        window.show();
        ASSERT_TRUE(waitForPage(single->mPaneWebView()));
        EXPECT_EQ(payloadTrace(*single->mPaneWebView()), expectedTrace());
    }
    auto chooser = std::make_shared<platform::Screen>();
    auto page = std::make_shared<app::TwoPaneViewController>();
    page->parentVC = chooser;
    auto stack = platform::NavigationController::create(chooser);
    {
        platform::GtkScreenWindow window(stack);
        window.show();
        stack->pushViewController(page, false);
        ASSERT_TRUE(waitForPage(page->mPaneWebView()));
        EXPECT_EQ(payloadTrace(*page->mPaneWebView()), expectedTrace());

        // The list of the two-pane page, opened by the page's own script.
        ASSERT_TRUE(evaluate(*page->mPaneWebView(), u"document.querySelector('#bc0').click(); 1"));
        ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return chooser->presentedScreen() != nullptr; },
                                                                  10000));
        auto list = std::dynamic_pointer_cast<app::LayoutSelectorViewController>(chooser->presentedScreen());
        ASSERT_TRUE(list);
        ASSERT_TRUE(waitForPage(list->mPaneWebView()));
        EXPECT_EQ(payloadTrace(*list->mPaneWebView()), expectedTrace());
        chooser->dismiss(false);
    }
    queue().runPending();
}

// A block tapped on the single-pane page arrives as its script's code, a menu link as a tapped
// link: the first chooses, the second only asks the reader.
TEST_F(LayoutPagesWindowTest, ABlockChoosesAndTheMenuOnlyAsksToRemove) {
    mCatalogue = context()->getLibrary()->getBookCollectionFromId(u"C03");
    mCatalogue->setYouVersionBibleId(7);
    // The sample's books have no explicit source: the first one's marks an added Bible.
    ASSERT_FALSE(mCatalogue->getFirstBook()->hasExplicitBookSourceType());
    mCatalogue->getFirstBook()->setBookSourceType(rizezivor::BookSourceType::YOUVERSION);
    auto page = std::make_shared<app::SinglePaneViewController>();
    auto stack = platform::NavigationController::create(page);
    {
        platform::GtkScreenWindow window(stack);
        window.show();
        platform::WebView* view = page->mPaneWebView();
        ASSERT_TRUE(waitForPage(view));
        ASSERT_TRUE(evaluate(*view, u"document.querySelector('#bc1 .layout-text-block').click(); 1"));
        EXPECT_TRUE(platform::GtkScreenWindow::processEventsUntil([&] { return page->selections[0] == u"C02"; }, 10000));
        ASSERT_TRUE(evaluate(*view, u"document.querySelector('a[href=\"R-2\"]').click(); 1"));
        EXPECT_TRUE(platform::GtkScreenWindow::processEventsUntil(
            [&] { return std::dynamic_pointer_cast<platform::AlertController>(page->presentedScreen()) != nullptr; },
            10000));
        EXPECT_EQ(page->selections[0], u"C02") << "the menu link is no tap on the block";
        if (auto ask = std::dynamic_pointer_cast<platform::AlertController>(page->presentedScreen())) ask->choose(0);
    }
    queue().runPending();
}

}  // namespace

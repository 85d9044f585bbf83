// The popups a page's links open over the reading screen: only while the page whose link asked
// is the one shown. A link's content can come once the reader has turned the page (a key on a
// footnote, then a page key): its popup would point at a page that has gone and cover the page
// turned to. A popup shown closes once another page is shown in place of the one under it.
#include "../support/PresentedFixture.h"

#include "annotations/AnnotationViewController.h"
#include "pages/RizezivorPageViewController.h"
#include "reading/ReadingLinkPopups.h"
#include "webpanes/ImageAnnotationViewController.h"
#include "webpanes/WebPaneViewController.h"
#include "platform/ui/Label.h"
#include "rizezivor/library/Links.h"

namespace presentedtest {
namespace {

using app::ReadingLinkPopups;

std::shared_ptr<app::WebPaneViewController> paneShowing(std::int64_t book, int chapter) {
    auto pane = std::make_shared<app::WebPaneViewController>();
    pane->bookNumber = book;
    pane->chapterNumber = chapter;
    return pane;
}

class ReadingLinkPopupsScreenTest : public PresentedFixture {};

// A link's popup opens for the page shown only, pane 2's too (its page needs the application's
// context, which the fixture makes).
TEST_F(ReadingLinkPopupsScreenTest, APopupOpensOnlyForThePageShown) {
    struct Case {
        const char* name;
        bool fromPane;
        std::int64_t book;
        int chapter;
        /// The link is pane 2's, whose page's pane 1 shows `book` and `chapter`; pane 2 numbers
        /// the same book in its own collection (0).
        bool pane2;
        bool opens;
    };
    // The screen shows book 3, chapter 22.
    const Case cases[] = {
        {"a link of the page shown", true, 3, 22, false, true},
        {"a link of the page turned away from", true, 3, 21, false, false},
        {"a link of another book's page of the same chapter number", true, 4, 22, false, false},
        {"a link of pane 2 of the page shown", true, 3, 22, true, true},
        {"a link of pane 2 of the page turned away from", true, 3, 21, true, false},
        {"the screen itself, no pane's page", false, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pane = c.fromPane ? paneShowing(c.book, c.chapter) : nullptr;
        std::shared_ptr<app::RizezivorPageViewController> page;
        std::shared_ptr<app::WebPaneViewController> pane2;
        if (c.pane2) {
            page = std::make_shared<app::RizezivorPageViewController>();
            pane2 = paneShowing(0, c.chapter);
            page->webPaneView1 = pane;
            page->webPaneView2 = pane2;
            pane->delegate = page;
            pane2->delegate = page;
        }
        const auto asker = ReadingLinkPopups::askerOf(c.pane2 ? pane2.get() : pane.get(), 3, 22);
        EXPECT_EQ(asker.fromPane, c.fromPane);
        EXPECT_EQ(ReadingLinkPopups::opens(asker), c.opens);
    }
}

// The reading screen asked for a footnote's popup and a picture link's viewer by a pane that
// shows another chapter than the screen: nothing is presented; by the pane of the chapter shown,
// both are.
TEST_F(ReadingLinkPopupsScreenTest, TheScreenPresentsNoPopupForAPageThatHasGone) {
    auto link = std::make_shared<platform::Label>();
    auto links = std::make_shared<rizezivor::Links>();
    const auto present = [&](const std::shared_ptr<app::WebPaneViewController>& asking, bool picture) {
        if (picture) {
            screen->createImageAnnotationPopover(link.get(), platform::Rect{0, 0, 400, 800}, u"<img src=\"a.png\">", asking);
        } else {
            screen->createAnnotationPopover(link.get(), platform::Rect{10, 20, 9, 23}, links, u"<p>note</p>", u"C01",
                                            u"footnote", app::PopoverArrowUp, nullptr, nullptr, asking);
        }
        return screen->presentedScreen();
    };
    for (bool picture : {false, true}) {
        SCOPED_TRACE(picture ? "the picture viewer" : "the footnote's popup");
        auto gone = paneShowing(screen->getBookNumber(), screen->getChapterNumber() + 1);
        EXPECT_EQ(present(gone, picture), nullptr);
        auto shown = present(paneShowing(screen->getBookNumber(), screen->getChapterNumber()), picture);
        auto wrapper = std::dynamic_pointer_cast<platform::NavigationController>(shown);
        ASSERT_TRUE(wrapper);
        auto top = wrapper->viewControllers().front();
        if (picture) {
            EXPECT_TRUE(std::dynamic_pointer_cast<app::ImageAnnotationViewController>(top));
        } else {
            EXPECT_TRUE(std::dynamic_pointer_cast<app::AnnotationViewController>(top));
        }
        top->dismiss(false);
        ASSERT_EQ(screen->presentedScreen(), nullptr);
    }
}

// A footnote's popup and a picture link's viewer, each shown over the first pane of a page of
// the chapter shown; then a page is shown: the popup stays over its own page shown again, and
// closes when another page, or its page with other text, is shown in its place.
TEST_F(ReadingLinkPopupsScreenTest, APopupClosesWhenThePageUnderItIsReplaced) {
    struct Case {
        const char* name;
        /// What is shown after the popup opened: another page, and its book and chapter moved on.
        bool otherPage;
        int bookStep;
        int chapterStep;
        bool picture;
        bool stays;
    };
    const Case cases[] = {
        {"its page shown again", false, 0, 0, false, true},
        {"the next chapter's page", true, 0, 1, false, false},
        {"another book's page of the same chapter number", true, 1, 0, false, false},
        {"its page written anew for another chapter", false, 0, 1, false, false},
        {"another page of the same chapter (a layout or collection changed)", true, 0, 0, false, false},
        {"the picture viewer, its page shown again", false, 0, 0, true, true},
        {"the picture viewer, the previous chapter's page", true, 0, -1, true, false},
    };
    auto link = std::make_shared<platform::Label>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = std::make_shared<app::RizezivorPageViewController>();
        auto asking = paneShowing(screen->getBookNumber(), screen->getChapterNumber());
        asking->pane1 = true;
        asking->delegate = page;
        if (c.picture) {
            screen->createImageAnnotationPopover(link.get(), platform::Rect{0, 0, 400, 800}, u"<img src=\"a.png\">", asking);
        } else {
            screen->createAnnotationPopover(link.get(), platform::Rect{10, 20, 9, 23}, std::make_shared<rizezivor::Links>(),
                                            u"<p>note</p>", u"C01", u"footnote", app::PopoverArrowUp, nullptr, nullptr, asking);
        }
        auto popup = screen->presentedScreen();
        ASSERT_TRUE(popup);
        auto otherPage = std::make_shared<app::RizezivorPageViewController>();
        auto shown = c.otherPage ? paneShowing(asking->bookNumber, asking->chapterNumber) : asking;
        if (c.otherPage) shown->delegate = otherPage;
        shown->bookNumber += c.bookStep;
        shown->chapterNumber += c.chapterStep;
        ReadingLinkPopups::pageShown(*screen, *shown);
        EXPECT_EQ(screen->presentedScreen() == popup, c.stays);
        if (screen->presentedScreen()) screen->dismiss(false);
        ASSERT_EQ(screen->presentedScreen(), nullptr);
    }
}

}  // namespace
}  // namespace presentedtest

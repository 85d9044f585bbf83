/*
 * Link popups go through one gate and one exit. A caller builds an Asker from the pane that asked,
 * and both open methods test it before creating a screen, so a refused request costs only a log
 * line and a status report. An accepted one fills a screen from the storybook, wraps it and hands
 * the wrapper to present, which notes it in a record shared across the process. When a page is
 * shown later, pageShown compares that page with the record and dismisses the popup if they
 * differ.
 */
#include "reading/ReadingLinkPopups.h"

#include "ApplicationCommon/Views/Storyboard.h"
#include "annotations/AnnotationViewController.h"
#include "context/Constants.h"
#include "pages/BasePageViewController.h"
#include "reading/RizezivorViewController.h"
#include "webpanes/ImageAnnotationViewController.h"
#include "webpanes/WebPaneViewController.h"
#include "common/lang/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusReport.h"

namespace app {

namespace {

/// The popup's screen of the storybook's scene; none (logged) when the scene is another screen.
template <typename T>
std::shared_ptr<T> popupScreen(const common::String& identifier) {
    // A failed cast and an empty result from the storybook both end here as null, so callers need
    // just one check.
    auto screen = std::dynamic_pointer_cast<T>(Storyboard::instantiate(Constants::RizezivorPageStorybook, identifier));
    if (!screen) KAV_LOG_ERROR("ReadingLinkPopups: the scene " + identifier.toUtf8() + " is not the expected screen");
    return screen;
}

/// The popup presented last and the page it was shown over; the reading screen presents one at a
/// time, and the popup it holds is the one shown while it is the screen's presented screen.
struct ShownPopup {
    // Weak pointers keep the record from prolonging the life of a popup or page; a closed popup
    // that has been freed simply locks to null.
    std::weak_ptr<platform::Screen> popup;
    std::weak_ptr<WebPaneDelegate> page;
    std::int64_t book = 0;
    int chapter = 0;
    bool overAPage = false;
};

// One record serves the whole process, and each new popup overwrites it.
ShownPopup& shownPopup() {
    static ShownPopup shown;
    return shown;
}

}  // namespace

ReadingLinkPopups::Asker ReadingLinkPopups::askerOf(const WebPaneViewController* pane, std::int64_t shownBook,
                                                    int shownChapter) {
    if (!pane) return Asker{};
    // Pane 2 numbers its book in its own collection: its page is the one shown when that page's
    // pane 1 shows the book and chapter shown, and that pane's numbers are the page's.
    const WebPaneViewController* measure = pane;
    // Holds pane 1 alive until the return, since measure is a bare pointer into it.
    std::shared_ptr<WebPaneViewController> first;
    auto page = std::dynamic_pointer_cast<BasePageViewController>(pane->delegate.lock());
    if (page && page->webPaneView2.lock().get() == pane) {
        first = std::dynamic_pointer_cast<WebPaneViewController>(page->webPaneView1.lock());
        measure = first.get();
    }
    // Pane 1 is gone, so nothing can be compared: the asker counts as not shown and its popup is
    // refused.
    if (!measure) return Asker{true, false, pane->delegate};
    // With the screen at book 40, chapter 3, a pane 2 that calls the book 12 still matches if its
    // pane 1 holds 40 and 3. The asker then carries 40, not 12, which is what pageShown later
    // compares with the first pane's numbers.
    return Asker{true, measure->bookNumber == shownBook && measure->chapterNumber == shownChapter, pane->delegate,
                 measure->bookNumber, measure->chapterNumber};
}

bool ReadingLinkPopups::opens(const Asker& asker) { return !asker.fromPane || asker.showsThePageShown; }

void ReadingLinkPopups::openAnnotation(RizezivorViewController& screen, const Annotation& popup, const Asker& asker) {
    if (!opens(asker)) {
        reportDropped("annotation");
        return;
    }
    auto annotation = popupScreen<AnnotationViewController>(Constants::AnnotationViewControllerID);
    if (!annotation) return;
    annotation->rizezivorPageDelegate = std::dynamic_pointer_cast<RizezivorPageDelegate>(screen.shared_from_this());
    annotation->links = popup.links;
    annotation->html = popup.html;
    annotation->bcId = popup.collectionId;
    annotation->annotationType = popup.type;
    if (popup.reference) annotation->reference = *popup.reference;
    annotation->currentBc = popup.currentCollection;
    const bool popover = screen.getTraitCollection().isRegularInBoth();
    annotation->setIsPopover(popover);
    // This becomes the wrapper, not the annotation itself; the record must hold the same object
    // the screen reports as presented.
    std::shared_ptr<platform::Screen> shown;
    if (popover) {
        shown = platform::NavigationController::create(annotation);
        shown->modalPresentationStyle = platform::PresentationStyle::Popover;
        auto settings = shown->popoverPresentationController();
        settings->delegate = std::dynamic_pointer_cast<platform::PopoverPresentationDelegate>(screen.shared_from_this());
        if (popup.sourceView) settings->sourceView = popup.sourceView->weak_from_this();
        settings->sourceRect = popup.sourceRect;
        settings->permittedArrowDirections = popup.arrowDirection;
    } else {
        shown = screen.presentationController(annotation, platform::AdaptiveStyle::FullScreen);
        shown->modalPresentationStyle = platform::PresentationStyle::FullScreen;
    }
    present(screen, shown, asker);
}

void ReadingLinkPopups::openPicture(RizezivorViewController& screen, const common::String& html, const Asker& asker) {
    if (!opens(asker)) {
        reportDropped("picture");
        return;
    }
    auto viewer = popupScreen<ImageAnnotationViewController>(Constants::ImageAnnotationViewControllerID);
    if (!viewer) return;
    viewer->html = html;
    auto shown = screen.presentationController(viewer, platform::AdaptiveStyle::FullScreen);
    shown->modalPresentationStyle = platform::PresentationStyle::Automatic;
    present(screen, shown, asker);
}

void ReadingLinkPopups::present(RizezivorViewController& screen, const std::shared_ptr<platform::Screen>& shown,
                                const Asker& asker) {
    // Recorded before presenting, so the record already describes this popup once the screen
    // reports it. A popup the screen itself asked for gets overAPage false, and pageShown leaves
    // it open.
    shownPopup() = ShownPopup{shown, asker.page, asker.book, asker.chapter, asker.fromPane};
    screen.present(shown, true);
}

void ReadingLinkPopups::pageShown(RizezivorViewController& screen, const WebPaneViewController& pane) {
    const ShownPopup& shown = shownPopup();
    auto popup = shown.popup.lock();
    // The identity check matters because dismiss acts on whatever the screen presents: without it,
    // an old record could close an unrelated screen.
    if (!shown.overAPage || !popup || screen.presentedScreen() != popup) return;
    // The numbers are needed as well as the page, because one page object can move from chapter 3
    // to 4. A freed page locks to null and so differs from a live one.
    const bool samePage = shown.page.lock() == pane.delegate.lock() && shown.book == pane.bookNumber &&
                          shown.chapter == pane.chapterNumber;
    if (samePage) return;
    KAV_LOG_INFO("ReadingLinkPopups: the page under the popup was replaced: the popup closes");
    // Its closing gives the keyboard back to the page shown.
    screen.dismiss(false);
}

void ReadingLinkPopups::reportDropped(const char* kind) {
    KAV_LOG_INFO(std::string("ReadingLinkPopups: the page that asked for a ") + kind + " popup is no longer shown");
    if (platform::StatusReport::enabled()) platform::StatusReport::report("popup-dropped", {{"kind", kind}});
}

}  // namespace app

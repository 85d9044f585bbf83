/*
 * Builds, attaches and releases a page's web panes, follows the page as it appears, is laid out
 * and disappears, and opens the layout chooser. The page owns its panes through mChildren, while
 * webPaneView1 and webPaneView2 are weak, so code locks them at each use and passes over a missing
 * one. A page made as a neighbour holds its panes' loading back through deferPaneLoads until
 * loadPanesNow clears it. On appearing, viewAppeared has to be set before the layout pass, which
 * measures the top image with adjustStoryBookView and hands the height on through
 * applyImageHeight. Book and reading screen are looked up afresh each time and may be absent.
 */
#include "pages/BasePageViewController.h"

#include "ApplicationCommon/LibraryNumber.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "settings/PageLayoutViewController.h"
#include "interfaces/TabPageDelegate.h"
#include "webpanes/KenBurnsTransition.h"
#include "webpanes/WebPaneViewController.h"
#include "common/lang/Log.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace app {

using common::String;

namespace {

std::atomic<int>& livePages() {
    static std::atomic<int> count{0};
    return count;
}

std::atomic<uint64_t>& serials() {
    static std::atomic<uint64_t> serial{0};
    return serial;
}

// Incrementing first gives the first page serial 1. As each constructor takes one number, the same
// counter also serves as madeCount, which never falls.
uint64_t nextSerial() { return ++serials(); }

}  // namespace

int64_t wholePoints(double height) {
    if (!std::isfinite(height) || height <= 0) return 0;
    // The cap comes before the cast, as converting a double too large for the integer type is
    // undefined. So 300.7 gives 300 and 3e9 gives 2147483647, while infinity has already given 0
    // above.
    if (height >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int64_t>(std::trunc(height));
}

BasePageViewController::BasePageViewController()
    : selectedTextItems(std::make_shared<rizezivor::SelectedTextItems>()), mSerial(nextSerial()) {
    ++livePages();
}

BasePageViewController::~BasePageViewController() {
    // These locals keep both panes alive until the destructor ends, even after mChildren has
    // dropped them. In the log line "true" means that the pane was already gone.
    auto pane1 = webPaneView1.lock();
    auto pane2 = webPaneView2.lock();
    KAV_LOG_INFO(String(u"BasePageViewController: **** DEINIT **** ") + String(pane1 ? u"false" : u"true") +
                 String(u" ") + String(pane2 ? u"false" : u"true"));
    removeChildViewController(pane1);
    webPaneView1.reset();
    removeChildViewController(pane2);
    webPaneView2.reset();
    // Drops panes that were attached with setWebPane but are in neither weak slot.
    mChildren.clear();
    --livePages();
}

int BasePageViewController::liveCount() { return livePages(); }

uint64_t BasePageViewController::madeCount() { return serials(); }

std::shared_ptr<WebPaneViewController> BasePageViewController::getWebPaneViewController(
    const std::shared_ptr<BookCollection>& collection, bool showBorders, int chapter) {
    auto pane = std::make_shared<WebPaneViewController>();
    pane->bookCollection = collection;
    pane->html = u"";
    pane->startingVerseNumber = verseRange1;
    pane->showBorders = showBorders;
    pane->libraryChapter = libraryChapter;
    pane->chapterNumber = chapter;
    // The flag is copied when the pane is made. Changing deferPaneLoads later does not reach this
    // pane, which is why loadPanesNow and becomeNeighbourAgain also call the panes themselves.
    pane->deferredLoad = deferPaneLoads;
    return pane;
}

void BasePageViewController::loadPanesNow() {
    // Cleared first, so that a pane made from here on, including during attachPaneContent, is not
    // deferred. The loop then wakes the panes that already exist.
    deferPaneLoads = false;
    attachPaneContent();
    for (const auto& weak : {webPaneView1, webPaneView2}) {
        if (auto pane = std::dynamic_pointer_cast<WebPaneViewController>(weak.lock())) pane->pageCameIntoView();
    }
}

void BasePageViewController::reportLoadedPanes() {
    for (const auto& weak : {webPaneView1, webPaneView2}) {
        if (auto pane = std::dynamic_pointer_cast<WebPaneViewController>(weak.lock())) pane->reportLoadedPageShown();
    }
}

void BasePageViewController::becomeNeighbourAgain() {
    resetSelectedText();
    // Set for panes still to be made; the loop tells the existing ones.
    deferPaneLoads = true;
    for (const auto& weak : {webPaneView1, webPaneView2}) {
        if (auto pane = std::dynamic_pointer_cast<WebPaneViewController>(weak.lock())) pane->becomeNeighbourAgain();
    }
}

void BasePageViewController::prepareNeighbourPanes() {
    // The view is loaded before attachPaneContent, so that the panes made in loading it are there
    // to be taken in.
    loadViewIfNeeded();
    attachPaneContent();
}

void BasePageViewController::letWebViewsGo() {
    for (const auto& weak : {webPaneView1, webPaneView2}) {
        // The panes stay in mChildren and keep their parent. The destructor cleans up those still
        // alive again, so cleanupBeforeRemoval has to bear a second call.
        if (auto pane = weak.lock()) pane->cleanupBeforeRemoval();
    }
}

bool BasePageViewController::panesScrolling() const {
    // The page's own flags answer first; the panes are asked only when neither flag is set.
    if (pane1Scrolling || pane2Scrolling) return true;
    for (const auto& weak : {webPaneView1, webPaneView2}) {
        if (auto pane = std::dynamic_pointer_cast<WebPaneViewController>(weak.lock()); pane && pane->scrollUnderWay()) {
            return true;
        }
    }
    return false;
}

// Takes ownership of the pane and prepares it, but does not fill webPaneView1 or webPaneView2. The
// caller must do that, or the loops over the two slots will miss the pane. The page must already
// be held by a shared_ptr, because shared_from_this is used, so this cannot be called from a
// constructor.
void BasePageViewController::setWebPane(const std::shared_ptr<BasePaneViewController>& pane,
                                        const std::shared_ptr<platform::View>& containerView,
                                        std::optional<int64_t> paneBookNumber) {
    if (!pane) return;
    mChildren.push_back(pane);
    pane->delegate = std::static_pointer_cast<BasePageViewController>(shared_from_this());
    pane->rizezivorPageDelegate = rizezivorPageDelegate;
    // -1 stands for no book number.
    pane->bookNumber = paneBookNumber.value_or(-1);
    pane->tabNumber = tabNumber;
    // The pane fills its container: it takes the container's frame.
    if (containerView) pane->view->frame = {0, 0, containerView->frame.width, containerView->frame.height};
    pane->setParent(shared_from_this());
    // Loading comes last, so the pane already has its delegates, numbers, frame and parent when
    // its view is made.
    pane->loadViewIfNeeded();
}

void BasePageViewController::removeChildViewController(const std::shared_ptr<BasePaneViewController>& pane) {
    if (!pane) return;
    pane->cleanupBeforeRemoval();
    pane->setParent(nullptr);
    // Erases every entry for the pane, so one attached twice leaves nothing behind.
    std::erase_if(mChildren, [&](const std::shared_ptr<platform::Screen>& child) { return child == pane; });
}

std::shared_ptr<BookCollection> BasePageViewController::getBookCollection() const {
    return rizezivor->getBookManager().getCurrentBookCollection();
}

String BasePageViewController::getBookCollectionId() const {
    auto collection = getBookCollection();
    return collection ? collection->getBCId() : String(u"");
}

bool BasePageViewController::pageDelegateLoaded() const { return !rizezivorPageDelegate.expired(); }

// The lookup goes through the current collection each time, so the same page can yield another
// book, or none, after the collection changes. A missing book or tab number gives null.
std::shared_ptr<Book> BasePageViewController::pageBook() const {
    auto collection = getBookCollection();
    const std::optional<int> book = libraryIndex(bookNumber);
    const std::optional<int> tab = libraryIndex(tabNumber);
    if (!collection || !book || !tab) return nullptr;
    return collection->getBook_tab(*book, *tab);
}

std::optional<int> BasePageViewController::pageChapter() const {
    return chapterNumber && *chapterNumber >= 0 ? chapterNumber : std::nullopt;
}

void BasePageViewController::applyImageHeight(double height) {
    setImageHeightConstraint(static_cast<double>(wholePoints(height)));
}

void BasePageViewController::viewDidAppear(bool animated) {
    // viewAppeared is set below only for a page with motion that has arrived. Until then a
    // repeated call runs the whole method again.
    if (viewAppeared) return;
    if (imageMotion) {
        auto screen = reader();
        auto tabs = tabPageDelegate.lock();
        // The page counts as arrived when the appearance is animated, when the reader is loading,
        // or when its chapter is the one being switched to, such as chapter 5 while
        // switchingToChapterNum is 5. Otherwise viewAppeared stays false and a pending motion
        // keeps waiting.
        bool arrived = animated || (screen && screen->loading()) ||
                       (screen && chapterNumber && tabs && *chapterNumber == tabs->switchingToChapterNum());
        if (arrived) {
            // The switch is over; clearing its target keeps a later appearance from matching it.
            if (tabs) tabs->setSwitchingToChapterNum(-1);
            viewAppeared = true;
            viewDidLayoutSubviews();
        }
        applyImageHeight(adjustStoryBookView(motionImageSize.value_or(Size{})));
    }
    if (auto pane = webPaneView1.lock()) pane->updateVersePositionCheck();
    if (auto pane = webPaneView2.lock()) pane->updateVersePositionCheck();
}

void BasePageViewController::viewDidDisappear(bool animated) {
    CommonViewController::viewDidDisappear(animated);
    // Makes the next appearance pass through viewDidAppear again, and makes startMotion wait until
    // then.
    viewAppeared = false;
    if (auto screen = reader()) screen->hideColorBar(true);
}

void BasePageViewController::viewDidLayoutSubviews() {
    // Zeroed first, so that the early returns below leave no room for an image.
    setImageHeightConstraint(0);
    if (!chapterNumber) return;
    auto book = pageBook();
    if (!book) return;
    double height = 0;
    // A number that names no chapter (below -1) asks for none.
    const int chapter = *chapterNumber < 0 ? -1 : *chapterNumber;
    if (book->hasTopImage(chapter)) {
        if (imageMotion) {
            height = adjustStoryBookView(motionImageSize.value_or(Size{}));
            if (motionStartPending && viewAppeared) {
                imageMotion->startAnimation(false);
            } else if (!imageMotion->animationInProgress() && viewAppeared) {
                // A motion that is not running is put back to its first picture, while one in
                // progress is left undisturbed by the layout.
                imageMotion->setInitialImage();
            }
        } else if (topImageView && topImageView->image) {
            height = adjustStoryBookView({static_cast<double>(topImageView->image->width()),
                                          static_cast<double>(topImageView->image->height())});
            adjustImageView();
        }
    }
    applyImageHeight(height);
}

void BasePageViewController::adjustImageView() {
    auto scrollView = topUIScrollView.lock();
    if (!scrollView || !chapterNumber) return;
    auto book = pageBook();
    // With a moving picture there is no still view to fit, so a double tap or a layout pass
    // changes nothing here.
    if (!book || !book->hasTopImage(*chapterNumber) || imageMotion || !topImageView) return;
    topImageView->frame = {0, 0, scrollView->frame.width, scrollView->frame.height};
}

void BasePageViewController::layoutButtonPressed() {
    if (!config.getLayoutsConfig().hasEnabledLayout()) return;
    auto anchor = topAnchorLabel.lock();
    if (!anchor) return;
    presentLayoutChooser(anchor);
}

void BasePageViewController::presentLayoutChooser(const std::shared_ptr<platform::View>& anchor) {
    auto chooser = std::dynamic_pointer_cast<PageLayoutViewController>(
        Storyboard::instantiate(Constants::PageLayoutStoryboard, Constants::LayoutPageLayoutControllerID));
    // A storyboard result of another type casts to null, and nothing is presented.
    if (!chooser) return;
    chooser->pageViewDelegate = rizezivorPageDelegate;
    chooser->preferredContentWidth = 400;
    chooser->preferredContentHeight = 600;
    auto wrapper = platform::NavigationController::create(chooser);
    wrapper->modalPresentationStyle = platform::PresentationStyle::Popover;
    auto popover = wrapper->popoverPresentationController();
    if (!popover) return;
    popover->permittedArrowDirections = platform::PopoverArrowDirectionUp;
    popover->sourceView = anchor;
    // The rectangle is in the anchor's own coordinates and covers all of it, hence the origin of
    // 0, 0.
    popover->sourceRect = {0, 0, anchor->frame.width, anchor->frame.height};
    // The page is its own popover delegate, so its adaptivePresentationStyle and
    // presentationController decide how the chooser is shown.
    popover->delegate = std::dynamic_pointer_cast<platform::PopoverPresentationDelegate>(shared_from_this());
    present(wrapper, true);
}

void BasePageViewController::setConfigButton(platform::Button& button, const String& title,
                                              const String& configButtonFont, const String& buttonStyleName) {
    button.title = title;
    if (!configButtonFont.isEmpty()) {
        // A font not installed leaves the title in the toolkit's font.
        const double size = rizezivor->getFontSizeFromStyle_defaultValue(buttonStyleName, 12);
        if (auto font = platform::Font::make(configButtonFont, size)) button.titleAttributes.font = *font;
    }
    button.cornerRadius = 5;
    button.borderWidth = 1;
    // Setting up a button also reveals it, so call this only for one that should be visible.
    button.hidden = false;
}

void BasePageViewController::singleTapImage() {
    if (auto screen = reader()) screen->handleSingleTapImage();
}

void BasePageViewController::backButtonPressed() {
    if (auto screen = reader()) {
        screen->setDisplayingContents(false);
        // Runs after the flag is cleared, so the refresh sees that the contents are no longer
        // displayed.
        screen->updateUI();
    }
}

}  // namespace app

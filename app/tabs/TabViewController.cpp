#include "tabs/TabViewController.h"

#include "audio/AudioManager.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "reading/RizezivorPageDelegate.h"
#include "tabs/TabPageViewController.h"
#include "platform/ui/ScreenRenderer.h"

namespace app {

TabViewController::TabViewController() = default;

void TabViewController::setRizezivorPageDelegate(const std::weak_ptr<RizezivorPageDelegate>& delegate) {
    mReader = delegate;
}

std::shared_ptr<RizezivorPageDelegate> TabViewController::getRizezivorPageDelegate() const { return mReader.lock(); }

void TabViewController::setHighlightVerse(bool highlight) {
    mHighlightVerse = highlight;
    if (mPager) mPager->highlightVerse = highlight;
}

std::shared_ptr<TabVCDelegate> TabViewController::getSelectedTab() const { return mPager; }

void TabViewController::makePager() {
    mPager = std::make_shared<TabPageViewController>();
    mPager->tabPageDelegate = std::static_pointer_cast<TabViewController>(shared_from_this());
    mPager->tabNumber = 0;
    mPager->highlightVerse = mHighlightVerse;
    mPager->setParent(shared_from_this());
}

void TabViewController::bookChanged(const std::shared_ptr<BookCollection>&, const std::shared_ptr<Book>&) {
    // The pager stays (the window shows it); its pages of the old book go when the next
    // chapter is shown, as they no longer match the current book.
    if (!mPager) makePager();
    mSelectedTabNumber = 0;
}

void TabViewController::gotoViewAtReference(int64_t pageIndex, const common::String& verseNumber, bool) {
    if (!mPager) makePager();
    mPager->highlightVerse = mHighlightVerse;
    mPager->gotoViewAtReference(pageIndex, verseNumber);
    mHighlightVerse = false;
}

void TabViewController::pauseAudioAndMotion() {
    if (mPager) mPager->stopMotion();
    if (auto reader = mReader.lock()) reader->getAudioManager().pauseItem();
}

void TabViewController::disablePageScrolling(bool disable) {
    if (mPager) mPager->scrollingDisabled = disable;
}

void* TabViewController::nativeContentWidget() {
    if (!mPager) makePager();
    auto* renderer = Screen::renderer();
    return renderer ? renderer->contentWidgetFor(*mPager) : nullptr;
}

std::shared_ptr<platform::Screen> TabViewController::shownChildScreen() const { return mPager; }

}  // namespace app

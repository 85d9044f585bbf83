// What the reading screen does for the buttons of its navigation bar (search, text size,
// layout, full screen, audio on and off, More, home and its long press, the contents title, the
// chapter title) and for the choices that the book selector, the chapter grid and the other
// screens it opens hand back.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingPanels.h"

#include "reading/ReadingTopBar.h"

#include "reading/NavMoreDropDownTableViewController.h"
#include "reading/ReadingScreenNavBar.h"

#include "ApplicationCommon/Views/Storyboard.h"
#include "bookselector/BookCollectionViewController.h"
#include "bookselector/ChapterCollectionViewController.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "contents/Contents.h"
#include "plans/PlansManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "screenkit/FontManager.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"

namespace app {

namespace {

constexpr double kMoreRowFontSize = 16;

/// The flat index of the collection's current book among all its books; -1 without one.
std::int64_t currentBookIndex(const BookCollection& collection) {
    auto current = collection.getCurrentBook();
    const auto all = collection.getBooks();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == current) return static_cast<std::int64_t>(i);
    }
    return -1;
}

}  // namespace

// ---- The bar's buttons ----

void RizezivorViewController::navSearchPressed() {
    hideStandardToolbar(false, true);
    showSearch();
}

void RizezivorViewController::navFontPressed() { panels().displayTextSizePopover(); }

void RizezivorViewController::navLayoutPressed() {
    if (auto tab = selectedTab()) tab->layoutButtonPressed();
}

void RizezivorViewController::fullScreenButtonPressed() { setFullscreen(true, true); }

void RizezivorViewController::afterPresentedDismissed(std::function<void(RizezivorViewController&)> action) {
    if (!presentedScreen()) {
        action(*this);
        return;
    }
    dismiss(true, [weak = weakSelf(), action = std::move(action)] {
        if (auto screen = weak.lock()) action(*screen);
    });
}

void RizezivorViewController::audioButtonPressed() {
    afterPresentedDismissed([](RizezivorViewController& screen) {
        screen.mAudioOffPressed = false;
        screen.turnAudioOn();
    });
}

void RizezivorViewController::audioButtonOffPressed() {
    afterPresentedDismissed([](RizezivorViewController& screen) {
        screen.mAudioOffPressed = true;
        screen.turnAudioOff();
    });
}

void RizezivorViewController::turnAudioOff() {
    auto current = book();
    auto ctx = context();
    if (current && current->isQuizBook() && ctx) {
        ctx->getConfig().setQuizAudioOn(false);
    } else {
        setAudioOn(false);
        resetAudio();
    }
    updateNavBar();
}

void RizezivorViewController::resetAudio() { getAudioManager().resetAudio(); }

void RizezivorViewController::moreNavButtonPressed() {
    if (!topBar().navBar() || topBar().navBar()->moreDropdownText.empty() || presentedScreen()) return;
    auto dropdown = std::make_shared<NavMoreDropDownTableViewController>();
    dropdown->modalPresentationStyle = platform::PresentationStyle::Popover;
    const auto rows = topBar().navBar()->moreDropdownText.size();
    dropdown->preferredContentWidth = NavMoreDropDownTableViewController::width;
    dropdown->preferredContentHeight = NavMoreDropDownTableViewController::rowHeight * static_cast<double>(rows + 1) +
                                       NavMoreDropDownTableViewController::contentInsetTop;
    platform::Font font = platform::Font::systemFont(kMoreRowFontSize);
    if (auto ctx = context(); ctx && ctx->getLibrary()) {
        if (auto named = platform::Font::make(ctx->getFontManager().getUIDrawerFontName(), kMoreRowFontSize)) font = *named;
    }
    // The rows are the items as they are now; the handler holds the drop-down weakly.
    std::weak_ptr<NavMoreDropDownTableViewController> weakDropdown = dropdown;
    dropdown->setDataSource(std::make_unique<NavMoreDropdownDataSource>(
        topBar().navBar()->moreDropdownText, font, [weakDropdown](const NavRightButton& item) {
            auto shown = weakDropdown.lock();
            if (!shown) return;
            auto button = item.button;
            shown->dismiss(true, [button] {
                if (button) button->tap();
            });
        }));
    if (auto popover = dropdown->popoverPresentationController()) {
        popover->sourceView = topBar().navBar()->navMoreButton;
        popover->permittedArrowDirections = platform::PopoverArrowDirectionUp;
        popover->delegate = std::static_pointer_cast<platform::PopoverPresentationDelegate>(self());
    }
    topBar().navBar()->moreDropdown = dropdown;
    present(dropdown, true);
}

void RizezivorViewController::fullStop() {
    if (!mCurrentChapterHasAudio) return;
    pauseAudioAndMotion();
    getAudioManager().backgroundPlayerPause();
    cancelDownload(true);
}

void RizezivorViewController::shortStop() {
    if (!mCurrentChapterHasAudio) return;
    pauseAudioAndMotion();
    cancelDownload(true);
}

void RizezivorViewController::homeButtonPressed() {
    fullStop();
    if (PlansManager::sharedInstance().showBackButtonForPlan()) {
        viewPlan();
    } else if (isSongBook() && !mSongbookListShown) {
        createSongbookIndexView(true);
    } else {
        displayContents();
    }
}

void RizezivorViewController::homeButtonLongPressed() {
    fullStop();
    if (contents && contents->hasContentsScreen() && contents->contentsShowArrow()) {
        if (mTabPageDelegate) mTabPageDelegate->setSelectedTabNumber(0);
        setDisplayingContents(true);
        mContentsScreen = contents->getFirstScreen();
        updateUI();
        return;
    }
    if (PlansManager::sharedInstance().showBackButtonForPlan()) {
        viewPlan();
    } else if (isSongBook() && !mSongbookListShown) {
        createSongbookIndexView(true);
    }
}

void RizezivorViewController::contentsTitlePressed() {
    setDisplayingContents(false);
    forceReload = true;
    const int chapter = mChapterNumber;
    const int64_t bookNumber = mBookNumber;
    setInitialChapter = false;
    setBookNumber(bookNumber);
    loadChapter(chapter);
}

void RizezivorViewController::navChapterButtonPressed() {
    auto ctx = context();
    if (!ctx || !ctx->getLibrary() || !topBar().navBar() || presentedScreen() ||
        !ctx->configHasFeature(rizezivor::RizezivorFeatureName::SHOW_CHAPTER_SELECTOR)) {
        return;
    }
    auto collection = ctx->getBookManager().getCurrentBookCollection();
    auto current = collection ? collection->getCurrentBook() : nullptr;
    if (!current) return;
    // The grid lists the current book's chapters: it is given the book itself.
    auto grid = ChapterCollectionViewController::presentChapterGrid(
        *this, current, getTraitCollection().isRegularInBoth(), topBar().navBar()->navChapterButton,
        std::static_pointer_cast<platform::PopoverPresentationDelegate>(self()));
    if (grid) grid->bookIndex = currentBookIndex(*collection);
}

// ---- The returns ----

void RizezivorViewController::selectChapter(int chapter, std::int64_t verse) {
    shortStop();
    PlansManager::sharedInstance().setShowBackButton(false);
    if (verse != 0) mVerseNumber = common::String::number(verse);
    // A chapter the book cannot show leaves no verse waiting for a later move.
    if (!loadChapter(chapter != 0 ? chapter : mChapterNumber)) mVerseNumber = u"";
    resetOrientation(book());
}

void RizezivorViewController::selectBookAndChapter(std::int64_t bookIndex, int chapter) {
    // The book selector's grid hands the introduction on as chapter 0.
    if (chapter == 0) {
        selectBookAndIntroduction(bookIndex);
    } else {
        selectBookAndChapterVerse(bookIndex, chapter, 0);
    }
}

void RizezivorViewController::selectBookAndChapterVerse(std::int64_t bookIndex, int chapter,
                                                        std::int64_t verse) {
    shortStop();
    PlansManager::sharedInstance().setShowBackButton(false);
    resetScrollOffsets();
    setInitialChapter = false;
    setBookNumber(bookIndex);
    if (verse != 0) mVerseNumber = common::String::number(verse);
    if (!loadChapter(chapter != 0 ? chapter : mChapterNumber)) mVerseNumber = u"";
}

void RizezivorViewController::selectIntroduction() {
    PlansManager::sharedInstance().setShowBackButton(false);
    setChapterNumber(0);
}

void RizezivorViewController::selectBookAndIntroduction(std::int64_t bookIndex) {
    shortStop();
    resetScrollOffsets();
    // The book change does not open the first chapter first: the page is built once.
    setInitialChapter = false;
    setBookNumber(bookIndex);
    setChapterNumber(0);
}

void RizezivorViewController::selectBook(const BookCollectionViewController& source) {
    fullStop();
    PlansManager::sharedInstance().setShowBackButton(false);
    resetScrollOffsets();
    setInitialChapter = true;
    setBookNumber(source.bookIndex);
}

void RizezivorViewController::signInComplete() {
    if (auto ctx = context()) ctx->replaceDisplayWriter();
    // Built again as every covering screen's return builds it: at the verse that was in view.
    forceChapterReload();
}

}  // namespace app

#include "tabs/TabPageViewController.h"

#include "audio/AudioManager.h"
#include "webpanes/KenBurnsTransition.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "pages/RizezivorPageViewController.h"
#include "pages/StorybookPageViewController.h"
#include "reading/RizezivorPageDelegate.h"
#include "tabs/TabPageDelegate.h"
#include "common/lang/Log.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Timing.h"

#include <limits>
#include <vector>

namespace app {

using common::String;

namespace {

bool fitsInt(int64_t value) { return value >= 0 && value <= std::numeric_limits<int>::max(); }

/// The book's pages in order, by chapter number: the introduction (0) first when it has one.
std::vector<int64_t> pageChapters(const Book& book) {
    std::vector<int64_t> chapters;
    if (book.hasIntroduction()) chapters.push_back(0);
    for (const auto& chapter : book.getChapters()) {
        if (chapter && chapter->getChapterNumber() >= 1) chapters.push_back(chapter->getChapterNumber());
    }
    return chapters;
}

}  // namespace

TabPageViewController::TabPageViewController() {
    dataSource = this;
    delegate = this;
}

std::shared_ptr<RizezivorPageDelegate> TabPageViewController::rizezivorPageDelegate() const {
    auto tabs = tabPageDelegate.lock();
    return tabs ? tabs->getRizezivorPageDelegate() : nullptr;
}

TabPageViewController::Place TabPageViewController::currentPlace() const {
    Place place;
    auto context = Vedodurod::sharedInstance();
    auto reader = rizezivorPageDelegate();
    if (!context || !reader) return place;
    place.collection = context->getBookManager().getCurrentBookCollection();
    place.bookIndex = reader->getBookNumber();
    if (place.collection && fitsInt(place.bookIndex) && fitsInt(tabNumber)) {
        place.book = place.collection->getBook_tab(static_cast<int>(place.bookIndex), static_cast<int>(tabNumber));
        if (place.book) place.collection->loadBookIfNotAlready(place.book);
    }
    return place;
}

std::shared_ptr<BasePageViewController> TabPageViewController::viewControllerAtReference(
    int64_t index, const String& verseNumber, int64_t bookIndex, const std::shared_ptr<Book>& viewBook,
    const std::shared_ptr<Book>&, bool, int64_t tab, std::optional<int64_t> mainChapterNumber) {
    // A storybook's chapters are picture pages with their narration's captions.
    std::shared_ptr<BasePageViewController> page;
    if (viewBook && viewBook->isStorybook()) {
        page = std::make_shared<StorybookPageViewController>();
    } else {
        page = std::make_shared<RizezivorPageViewController>();
    }
    auto tabs = tabPageDelegate.lock();
    page->pageIndex = index;
    page->highlight = highlightVerse;
    highlightVerse = false;
    page->rizezivorPageDelegate = rizezivorPageDelegate();
    page->tabPageDelegate = tabPageDelegate;
    page->tabNumber = tab;
    page->rizezivorPageControllerDelegate =
        std::static_pointer_cast<TabPageViewController>(shared_from_this());
    page->bookNumber = bookIndex;
    page->chapterNumber = index;
    if (tab != 0) {
        page->isTab = true;
        page->libraryChapter = viewBook && fitsInt(index) ? viewBook->getChapter(static_cast<int>(index)) : nullptr;
        page->mainChapterNumber = mainChapterNumber;
    }
    page->isEmpty = viewBook && index > 0 && fitsInt(index) && !viewBook->canGetChapter(static_cast<int>(index));
    Place place;
    place.collection = viewBook ? viewBook->getBookCollection() : nullptr;
    place.book = viewBook;
    place.bookIndex = bookIndex;
    fillPanes(*page, place, index, verseNumber);
    if (tabs) {
        page->saveStorybookPage = tabs->getSaveStorybookPage();
        tabs->setSaveStorybookPage(u"");
    }
    page->setParent(shared_from_this());
    return page;
}

void TabPageViewController::fillPanes(BasePageViewController& page, const Place& place, int64_t chapter,
                                      const String& verse) const {
    page.verseRange1 = verse;
    page.chapterNumber1 = chapter;
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->isTwoPaneView() || !place.book) return;
    auto collection2 = context->getBookManager().getPane2BookCollection();
    if (!collection2) return;
    // Pane 2 shows the same book of the second collection, when it has it.
    if (!collection2->hasBookArray()) collection2->getBookArray();
    auto book2 = collection2->getBookById(place.book->getBookId());
    if (!book2 || !book2->getIndex()) return;
    collection2->loadBookIfNotAlready(book2);
    page.verseRange2 = verse;
    page.bookNumber2 = *book2->getIndex();
    page.chapterNumber2 = chapter;
}

void TabPageViewController::gotoViewAtReference(int64_t pageIndex, const String& verseNumber) {
    if (auto shown = currentPage(); shown && shown->chapterNumber == pageIndex) {
        auto place = currentPlace();
        if (shown->bookNumber == place.bookIndex) {
            if (!verseNumber.isEmpty()) shown->goToVerse(verseNumber, true);
            return;
        }
    }
    auto place = currentPlace();
    if (!place.book) {
        KAV_LOG_WARNING(u"TabPageViewController: no book to show");
        return;
    }
    auto page = viewControllerAtReference(pageIndex, verseNumber, place.bookIndex, place.book, nullptr, false,
                                          tabNumber, std::nullopt);
    mInTransition = true;
    std::weak_ptr<TabPageViewController> weak = std::static_pointer_cast<TabPageViewController>(shared_from_this());
    setViewControllers({page}, Direction::Forward, false, [weak](bool) {
        if (auto pager = weak.lock()) pager->mInTransition = false;
    });
}

std::shared_ptr<BasePageViewController> TabPageViewController::currentPage() const {
    if (viewControllers().empty()) return nullptr;
    return std::dynamic_pointer_cast<BasePageViewController>(viewControllers().front());
}

std::shared_ptr<platform::Screen> TabPageViewController::neighbour(const std::shared_ptr<platform::Screen>& screen,
                                                                   bool after) {
    auto page = std::dynamic_pointer_cast<BasePageViewController>(screen);
    if (scrollingDisabled || !page || !page->chapterNumber) return nullptr;
    auto place = currentPlace();
    if (!place.book || page->bookNumber != place.bookIndex) return nullptr;
    const auto chapters = pageChapters(*place.book);
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        if (chapters[i] != *page->chapterNumber) continue;
        const bool exists = after ? i + 1 < chapters.size() : i > 0;
        if (!exists) return nullptr;
        // Its panes load after the page shown has had its turn.
        auto neighbourPage = viewControllerAtReference(chapters[after ? i + 1 : i - 1], u"", place.bookIndex,
                                                       place.book, nullptr, false, tabNumber, std::nullopt);
        neighbourPage->deferPaneLoads = true;
        return neighbourPage;
    }
    return nullptr;
}

std::shared_ptr<platform::Screen> TabPageViewController::pageBefore(platform::PageViewController&,
                                                                    const std::shared_ptr<platform::Screen>& page) {
    return neighbour(page, false);
}

std::shared_ptr<platform::Screen> TabPageViewController::pageAfter(platform::PageViewController&,
                                                                   const std::shared_ptr<platform::Screen>& page) {
    return neighbour(page, true);
}

void TabPageViewController::didFinishAnimating(platform::PageViewController&, bool, const Pages&, bool completed) {
    mInTransition = false;
    auto page = currentPage();
    if (!completed || !page || !page->chapterNumber) return;
    page->loadPanesNow();
    page->referenceUpdated();
    if (auto tabs = tabPageDelegate.lock()) tabs->setSwitchingToChapterNum(*page->chapterNumber);
    if (auto reader = rizezivorPageDelegate()) reader->loadChapter(*page->chapterNumber);
}

void TabPageViewController::layoutButtonPressed() {
    if (auto page = currentPage()) page->layoutButtonPressed();
}

std::shared_ptr<rizezivor::Timing> TabPageViewController::moveAndHighlight(
    const std::shared_ptr<rizezivor::Timing>& newTiming, const std::shared_ptr<rizezivor::Timing>& previousTiming,
    AudioManager& audioManager) {
    if (audioManager.checkRepeatAudio(newTiming)) {
        audioManager.repeatAudioSelectionAfterDelay();
        return nullptr;
    }
    auto page = currentPage();
    auto context = Vedodurod::sharedInstance();
    // A storybook page shows the timing's text as its caption (none clears it).
    if (page) page->displaySubtitleText(newTiming);
    if (!page || !newTiming || !context) return newTiming;
    if (previousTiming) page->highlightVerse(previousTiming->getLabel(), u"");
    page->goToVerse(newTiming->getLabel(), true);
    page->highlightVerse(newTiming->getLabel(), context->getHighlightColor());
    return newTiming;
}

void TabPageViewController::clearHighlight_timing(const std::shared_ptr<rizezivor::Timing>& timing) {
    auto page = currentPage();
    if (page && timing) page->highlightVerse(timing->getLabel(), u"");
}

void TabPageViewController::startMotion() {
    if (auto page = currentPage()) page->startMotion();
}

void TabPageViewController::stopMotion() {
    auto page = currentPage();
    if (page && page->imageMotion) page->imageMotion->pauseAnimation();
}

std::shared_ptr<rizezivor::SelectedTextItems> TabPageViewController::getSelectedTextItems() const {
    auto page = currentPage();
    return page ? page->selectedTextItems : nullptr;
}

std::shared_ptr<rizezivor::Annotation> TabPageViewController::getSavedNoteAnnotation() const {
    auto page = std::dynamic_pointer_cast<RizezivorPageViewController>(currentPage());
    return page ? page->savedNoteAnnotation : nullptr;
}

}  // namespace app

#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <memory>

namespace app {

class BookCollection;
class Book;
class RizezivorPageDelegate;
class TabVCDelegate;

/// The reading screen's tab container as the screen, the book and audio managers, the chapter
/// pager and the chapter pages reach it. The screen holds it strongly; the container holds the
/// screen weakly. Main thread only.
class TabPageDelegate {
public:
    virtual ~TabPageDelegate() = default;

    /// Hands the reading screen to the container (kept weakly); done once when the screen loads.
    virtual void setRizezivorPageDelegate(const std::weak_ptr<RizezivorPageDelegate>& delegate) = 0;
    /// The reading screen; precondition: it was handed over and is alive.
    virtual std::shared_ptr<RizezivorPageDelegate> getRizezivorPageDelegate() const = 0;

    /// Whether the next chapter shown highlights the verse it goes to.
    virtual void setHighlightVerse(bool highlight) = 0;
    virtual void setSelectedTabNumber(int64_t tabNumber) = 0;
    /// The tab page now selected; none before the container has pages.
    virtual std::shared_ptr<TabVCDelegate> getSelectedTab() const = 0;
    /// Records the chapter the pager is switching to; a page passes -1 once it has arrived.
    virtual void setSwitchingToChapterNum(int64_t chapterNumber) = 0;
    /// The chapter the pager is switching to; -1 when no switch is under way.
    virtual int64_t switchingToChapterNum() const = 0;
    /// The book of the collection changed: the container drops its tab pages and lays them out again.
    virtual void bookChanged(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book) = 0;
    /// Records that the text size changed, so that other pages refresh theirs when shown.
    virtual void setFontSizeChanged(bool changed) = 0;
    /// The story-book page to return to.
    virtual common::String getSaveStorybookPage() const = 0;
    /// Records the story-book page to return to; the pager clears it once a page has taken it.
    virtual void setSaveStorybookPage(const common::String& page) = 0;
    /// Moves the tab pager to the page (a chapter number, 0 for the contents screen).
    virtual void gotoViewAtReference(int64_t pageIndex, const common::String& verseNumber, bool displayingSongList) = 0;
    /// Turns the pager's swiping off (true) or on again, while a pane divider is dragged.
    virtual void disablePageScrolling(bool disable) = 0;
    /// The number of the selected tab (0 for the main tab).
    virtual int64_t getSelectedTabNumber() const { return 0; }
    /// Stops the main tab page's image motion, then pauses the audio through the reading
    /// screen's audio controller.
    virtual void pauseAudioAndMotion() {}
};

}  // namespace app

#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace rizezivor {
class Reference;
class TabType;
}  // namespace rizezivor

namespace app {

class BookCollection;
class Book;
class RizezivorPageDelegate;
class TabVCDelegate;

/// The reading screen's tab container as the screen, the book and audio managers, the chapter
/// pager, the chapter pages and the text-size page reach it. The screen holds it strongly; the
/// container holds the screen weakly, and its pages hold it weakly. The tab container is the
/// one implementer; the bodies given are the answers of a container without tabs. Main thread
/// only.
class TabPageDelegate {
public:
    /// The references last handed to the assistant: the chapter's or selection's, and the
    /// selection's alone.
    using AssistantReferences = std::pair<std::optional<rizezivor::Reference>, std::optional<rizezivor::Reference>>;

    virtual ~TabPageDelegate() = default;

    /// Hands the reading screen to the container (kept weakly); done once when the screen loads.
    virtual void setRizezivorPageDelegate(const std::weak_ptr<RizezivorPageDelegate>& delegate) = 0;
    /// The reading screen; precondition: it was handed over and is alive.
    virtual std::shared_ptr<RizezivorPageDelegate> getRizezivorPageDelegate() const = 0;

    // Text size and line height: the pages built later apply a change made meanwhile.
    virtual bool isFontSizeChanged() const { return false; }
    /// Records that the text size changed; the pager clears it after a swipe or a jump.
    virtual void setFontSizeChanged(bool changed) = 0;
    /// Applies the text size to the contents page when shown, else to the selected tab.
    virtual void updateHtmlSize() {}
    virtual bool isLineHeightChanged() const { return false; }
    virtual void setLineHeightChanged(bool changed) { (void)changed; }
    /// Applies the line spacing to the selected tab; nothing while the contents page is shown.
    virtual void updateHtmlLineSpacing() {}

    /// The story-book page to return to.
    virtual common::String getSaveStorybookPage() const = 0;
    /// Records the story-book page to return to; the pager clears it once a page has taken it.
    virtual void setSaveStorybookPage(const common::String& page) = 0;
    /// Whether the next chapter shown highlights the verse it goes to (passed to the main pager).
    virtual void setHighlightVerse(bool highlight) = 0;
    /// The chapter the pager is switching to; -1 when no switch is under way.
    virtual int switchingToChapterNum() const = 0;
    /// Records the chapter being switched to and, unless -1, moves the further tabs' books to it.
    virtual void setSwitchingToChapterNum(int chapterNumber) = 0;
    /// The jump to a page index (with the verse) across all tabs, or the contents page.
    virtual void gotoViewAtReference(int64_t pageIndex, const common::String& verseNumber, bool displayingSongList) = 0;
    /// Turns the main pager's swiping off (true) or on again.
    virtual void disablePageScrolling(bool disable) = 0;
    /// Pauses the selected tab's image motion and the reading screen's audio.
    virtual void pauseAudioAndMotion() {}
    /// The book of the collection changed: the container rebuilds its tabs for it.
    virtual void bookChanged(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book) = 0;
    /// Shows the tab bar when the book has tabs and the contents are not displayed, else hides it.
    virtual void setTabBarVisible() {}
    /// The number of pages of the main tab's book (1 while the contents are displayed).
    virtual int64_t mainTabBookPageCount() const { return 0; }
    /// The page index the main pager shows.
    virtual int64_t mainTabIndex() const { return 0; }
    virtual int64_t getSelectedTabNumber() const { return 0; }
    /// Selects a tab as if its button were tapped; a number that names no tab is ignored.
    virtual void setSelectedTabNumber(int64_t tabNumber) = 0;
    /// The page index in the further tab that corresponds to chapter chapterNumber of the main tab.
    virtual int64_t getTabsCorrespondingIndex(int64_t tab, int chapterNumber) {
        (void)tab;
        return chapterNumber;
    }
    /// The page of the selected tab (the main pager for tab 0); none before the container has pages.
    virtual std::shared_ptr<TabVCDelegate> getSelectedTab() const = 0;
    /// The references last handed to the assistant.
    virtual AssistantReferences getAssistantReferences() const;
    /// Whether the current tabs include an assistant page.
    virtual bool displayingAssistantTab() const { return false; }
    /// Selects the assistant page; nothing without one.
    virtual void displayAssistantTab() {}
    /// The tab type of the assistant's tab; none when the publication has no tab types.
    virtual std::shared_ptr<rizezivor::TabType> getAssistantTabType() { return nullptr; }
};

}  // namespace app

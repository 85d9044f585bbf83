#pragma once

#include "pages/RizezivorPageControllerDelegate.h"
#include "tabs/TabVCDelegate.h"
#include "common/text/String.h"
#include "platform/ui/PageViewController.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace app {

class BasePageViewController;
class Book;
class BookCollection;
class RizezivorPageDelegate;
class TabPageDelegate;

/// The chapter pager of a tab: one chapter page at a time, the previous and next chapters of
/// the current book on either side. It fills each page's state when it makes it, and a settled
/// swipe asks the reading screen to load the chapter swiped to. Holds the tab container weakly.
/// Main thread only.
class TabPageViewController : public platform::PageViewController,
                              public platform::PageViewController::DataSource,
                              public platform::PageViewController::Delegate,
                              public RizezivorPageControllerDelegate,
                              public TabVCDelegate {
public:
    TabPageViewController();

    std::weak_ptr<TabPageDelegate> tabPageDelegate;
    int64_t tabNumber = 0;
    /// Whether the next page made highlights the verse it goes to; cleared by that page.
    bool highlightVerse = false;
    /// While true the reader cannot swipe (a pane divider is being dragged).
    bool scrollingDisabled = false;

    /// The reading screen, through the tab container; none when either is gone.
    std::shared_ptr<RizezivorPageDelegate> rizezivorPageDelegate() const;

    /// Makes the page of the chapter (index: its chapter number, 0 the introduction) of the book
    /// at bookIndex in the current collection, filled as the pager fills every page.
    virtual std::shared_ptr<BasePageViewController> viewControllerAtReference(
        int64_t index, const common::String& verseNumber, int64_t bookIndex, const std::shared_ptr<Book>& viewBook,
        const std::shared_ptr<Book>& pane2Book, bool updateLibrary, int64_t tab, std::optional<int64_t> mainChapterNumber);
    /// Shows the chapter of the reading screen's book, starting at the verse; keeps the page shown
    /// when it already is that chapter.
    virtual void gotoViewAtReference(int64_t pageIndex, const common::String& verseNumber);
    /// The page shown, when it is a chapter page.
    std::shared_ptr<BasePageViewController> currentPage() const;

    // RizezivorPageControllerDelegate.
    bool isInTransition() const override { return mInTransition; }

    // TabVCDelegate.
    void layoutButtonPressed() override;
    std::shared_ptr<rizezivor::Timing> moveAndHighlight(const std::shared_ptr<rizezivor::Timing>& newTiming,
                                                        const std::shared_ptr<rizezivor::Timing>& previousTiming,
                                                        AudioManager& audioManager) override;
    void moveToAndHighlightPetal(const common::String&, const common::String&) override {}
    void clearHighlight_timing(const std::shared_ptr<rizezivor::Timing>& timing) override;
    void startMotion() override;
    /// Stops the image motion of the page shown.
    void stopMotion();
    std::shared_ptr<rizezivor::SelectedTextItems> getSelectedTextItems() const override;
    std::shared_ptr<rizezivor::Annotation> getSavedNoteAnnotation() const override;
    // The selection actions (TabPageSelectionActions.cpp).
    void textOnImagePressed() override;
    void bookmarkPressed() override;
    bool itemsAreSelected() const override;
    void noteCreated(const common::String& noteText,
                     const std::shared_ptr<rizezivor::SelectedTextItems>& selectedTextItems) override;
    void highlightSelectedText(const common::String& colourIndex) override;
    void removeHighlightingFromSelectedText() override;
    void copySelectedText() override;
    void shareSelectedText() override;
    std::optional<rizezivor::Reference> getSelectedReference() const override;

    // DataSource and Delegate.
    std::shared_ptr<platform::Screen> pageBefore(platform::PageViewController& pager,
                                                 const std::shared_ptr<platform::Screen>& page) override;
    std::shared_ptr<platform::Screen> pageAfter(platform::PageViewController& pager,
                                                const std::shared_ptr<platform::Screen>& page) override;
    void didFinishAnimating(platform::PageViewController& pager, bool finished, const Pages& previous,
                            bool completed) override;

private:
    struct Place {
        std::shared_ptr<BookCollection> collection;
        std::shared_ptr<Book> book;
        int64_t bookIndex = -1;
    };
    /// The current collection and the reading screen's book in it.
    Place currentPlace() const;
    std::shared_ptr<platform::Screen> neighbour(const std::shared_ptr<platform::Screen>& page, bool after);
    void fillPanes(BasePageViewController& page, const Place& place, int64_t chapter, const common::String& verse) const;

    bool mInTransition = false;
};

}  // namespace app

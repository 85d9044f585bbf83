#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "layouts/LayoutDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rizezivor {
class LayoutMode;
}

namespace app {

class BookCollection;
class CommonLayoutConfigViewController;
class RizezivorPageDelegate;

/// The layout chooser, opened from a chapter page's collection button as a popover: one tab
/// per layout the definition enables (single pane, two panes, verse by verse), each showing
/// that layout's configuration page. The confirm button ("LayoutOK") stays disabled until the
/// reader changes something; confirming applies the layout of the tab shown with the
/// collections its page reports and moves the reading screen to the same book in the new first
/// collection. The back button closes the chooser without applying anything. Main thread only.
class PageLayoutViewController : public CommonViewController, public LayoutDelegate {
public:
    PageLayoutViewController();
    ~PageLayoutViewController() override;

    /// The reading screen the chosen layout goes to.
    std::weak_ptr<RizezivorPageDelegate> pageViewDelegate;
    /// The tab of each layout's page; -1 when the layout has none.
    int singlePaneIndex = -1;
    int twoPaneIndex = -1;
    int verseByVerseIndex = -1;

    /// The layout pages in tab order.
    const std::vector<std::shared_ptr<CommonLayoutConfigViewController>>& layoutVCs() const { return mLayoutVCs; }
    /// The tab shown; -1 while none is.
    int selectedTab() const { return mSelectedTab; }
    /// The tab strip is hidden when there is only one tab.
    bool tabStripHidden() const { return mLayoutVCs.size() <= 1; }
    bool checkButtonEnabled() const;
    bool backButtonEnabled() const;

    /// The reader picked a tab: confirming is possible from now on; the tab's page is shown.
    virtual void tabValueChanged(int index);
    /// Shows the page of that tab (which records its layout as the displayed one) and hides
    /// the others; an index of no page hides them all.
    virtual void showSelectedView(int index);
    /// Applies the choice and closes the chooser.
    virtual void checkButtonPressed();
    /// Closes the chooser; nothing is applied.
    void backButtonPressedReturn() override;
    /// Applies the displayed layout with the collections of its page.
    virtual void resetView();
    /// Replaces the items of the mode's layout in the configuration.
    virtual void saveLayoutConfigBcId(const rizezivor::LayoutMode& layoutMode, const common::String& bcID1,
                                      const common::String& bcID2 = u"", const common::String& bcID3 = u"");
    /// Moves the reading screen to the book in the collection (its first book, chapter 1, when
    /// the collection lacks it).
    virtual void resetReference(const common::String& bookId, const std::shared_ptr<BookCollection>& bc);
    /// The add-Bible button (shown when the publication lets the reader add Bibles): the
    /// language picker is pushed, the first step of adding a Bible of the platform.
    virtual void addBiblePressed();
    /// "layoutValueChanged": confirming is possible from now on.
    virtual void layoutValueChanged();

    // The single-pane page's requests.
    /// Pushes the information page of the collection at that place of the single-pane list;
    /// nothing for a place outside it.
    void showMoreInfo_link(std::int32_t link) override;
    /// Drops every page and builds the tabs and pages anew.
    void refreshContent() override;
    void disableBackButton() override;

    void viewDidLoad() override;
    void* nativeContentWidget() override;
    /// The page of the tab shown: gestures reach it first.
    std::shared_ptr<platform::Screen> shownChildScreen() const override;

private:
    void setButtons();
    void setTabs();
    void setSelected();
    void setCheckEnabled(bool enabled);
    /// The first pane switched to the id (the display writer replaced), further panes added.
    void switchPanes(const std::vector<common::String>& ids);
    void syncNative();
    void releaseNative();

    std::vector<std::shared_ptr<CommonLayoutConfigViewController>> mLayoutVCs;
    std::shared_ptr<platform::BarButtonItem> mCheckButton;
    int mSelectedTab = -1;
    std::uint64_t mValueObserver = 0;
    void* mNative = nullptr;
};

}  // namespace app

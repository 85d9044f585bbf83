#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "screenkit/LayoutConstraint.h"
#include "tabs/TabBarViews.h"
#include "interfaces/TabPageDelegate.h"
#include "common/text/String.h"
#include "platform/core/NotificationObservation.h"
#include "platform/ui/Image.h"
#include "rizezivor/library/Reference.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace rizezivor {
class TabType;
}

namespace app {

class TabPageViewController;

/// The content area of the reading screen: the main chapter pager (tab 0), one chapter pager
/// per further book tab of the current book (tabs 1 to n), the assistant page after them when
/// the book offers it, or instead of all of these the contents page; above them the tab bar,
/// one button per tab. It answers TabPageDelegate and reaches its pages only through
/// TabVCDelegate; it owns its pages, which hold it weakly, and holds the reading screen weakly.
/// Main thread only.
class TabViewController : public CommonViewController, public TabPageDelegate {
public:
    /// The storyboard of the contents and assistant pages and their identifiers.
    inline static const common::String TabStoryboard{u"RizezivorTab"};
    inline static const common::String AssistantTabVC{u"AssistantTabVC"};

    TabViewController();
    ~TabViewController() override;

    // State; see the tab-bar, tab and assistant sources for how each changes.
    std::weak_ptr<RizezivorPageDelegate> rizezivorPageDelegate;
    std::shared_ptr<TabBarStack> tabBarStack;
    std::vector<std::shared_ptr<TabBarButton>> tabBarButtons;
    std::shared_ptr<platform::View> tabBarContainer;
    /// The main pager, tab 0; made when the view loads.
    std::shared_ptr<TabVCDelegate> pageViewController;
    /// The pages of tabs 1, 2, ...: element k is tab k + 1.
    std::vector<std::shared_ptr<TabVCDelegate>> tabPageViewControllers;
    /// The contents page while it is shown.
    std::shared_ptr<TabVCDelegate> contentsViewController;
    bool fontSizeChanged = false;
    bool lineHeightChanged = false;
    common::String saveStorybookPage{u""};
    int switchingToChapterNumber = -1;
    /// The current book has tabs (further book tabs or the assistant).
    bool tabsActive = false;
    /// The main pager's top at the container's top, or under the tab bar; one is active once
    /// the bar's visibility has been set.
    LayoutConstraint paneTopConstraintWithoutTabs{0, false};
    LayoutConstraint paneTopConstraintWithTabs{0, false};
    int64_t selectedTab = 0;
    std::optional<::rizezivor::Reference> lastAssistReference;
    std::optional<::rizezivor::Reference> lastAssistantSelectedReference;
    bool activeAssistantTab = false;

    /// Makes the main pager, the tab bar, and observes the colour theme.
    void viewDidLoad() override;
    /// The bar's corner radius again after every layout.
    virtual void viewDidLayoutSubviews();

    /// The main pager as its class; none before the view has loaded.
    std::shared_ptr<TabPageViewController> pager() const;
    /// Whether the page's screen is hidden (a page the container does not hold counts as hidden).
    bool isPageHidden(const std::shared_ptr<TabVCDelegate>& page) const;

    // TabPageDelegate.
    void setRizezivorPageDelegate(const std::weak_ptr<RizezivorPageDelegate>& delegate) override;
    std::shared_ptr<RizezivorPageDelegate> getRizezivorPageDelegate() const override;
    bool isFontSizeChanged() const override { return fontSizeChanged; }
    void setFontSizeChanged(bool changed) override { fontSizeChanged = changed; }
    void updateHtmlSize() override;
    bool isLineHeightChanged() const override { return lineHeightChanged; }
    void setLineHeightChanged(bool changed) override { lineHeightChanged = changed; }
    void updateHtmlLineSpacing() override;
    common::String getSaveStorybookPage() const override { return saveStorybookPage; }
    void setSaveStorybookPage(const common::String& page) override { saveStorybookPage = page; }
    void setHighlightVerse(bool highlight) override;
    int switchingToChapterNum() const override { return switchingToChapterNumber; }
    void setSwitchingToChapterNum(int chapterNumber) override;
    void gotoViewAtReference(int64_t pageIndex, const common::String& verseNumber, bool displayingSongList) override;
    void disablePageScrolling(bool disable) override;
    void pauseAudioAndMotion() override;
    void bookChanged(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book) override;
    void setTabBarVisible() override;
    int64_t mainTabBookPageCount() const override;
    int64_t mainTabIndex() const override;
    int64_t getSelectedTabNumber() const override { return selectedTab; }
    void setSelectedTabNumber(int64_t tabNumber) override;
    int64_t getTabsCorrespondingIndex(int64_t tab, int chapterNumber) override;
    std::shared_ptr<TabVCDelegate> getSelectedTab() const override;
    AssistantReferences getAssistantReferences() const override;
    bool displayingAssistantTab() const override { return activeAssistantTab; }
    void displayAssistantTab() override;
    std::shared_ptr<::rizezivor::TabType> getAssistantTabType() override;

    // Tabs (TabViewControllerTabs.cpp).
    /// The page index in the tab of the reading screen's chapter.
    virtual int64_t getTabsCorrespondingIndex(int64_t tab);
    virtual void clearTabControllers();
    virtual void setTabContents(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book);
    virtual void initializeTabParameters(const std::shared_ptr<TabVCDelegate>& tab, int64_t tabNumber, bool activeTab);
    virtual void handleTabSelection(int64_t tab);
    virtual bool hasSelectedTextItems() const;

    // The tab bar and the placing of pages (TabViewControllerBar.cpp).
    virtual void setPageViewConstraints();
    virtual void setTabBarConstraints();
    virtual void setTabBarContents(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book);
    virtual void applyTabButtonDividers();
    virtual std::shared_ptr<TabBarButton> makeTabButton(const common::String& title,
                                                        const std::shared_ptr<platform::Image>& image, int64_t index);
    virtual void selectTabButton(int64_t index);
    virtual void tabButtonTapped(const TabBarButton& button);
    virtual void addBookTab(const std::shared_ptr<::rizezivor::TabType>& tabType, int64_t index);
    virtual void updateTabColors();
    /// Recolours the tab bar for the colour theme now in use.
    virtual void applyTheme();
    /// Adds the page hidden, as a child below the bar (the contents page from the top).
    virtual void initializeTabConstraints(const std::shared_ptr<TabVCDelegate>& tab);

    // The contents and assistant pages (TabViewControllerAssistant.cpp).
    virtual void displayContentsTab(bool show);
    virtual bool needAssistantTab(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book);
    virtual AssistantReferences getReferenceForAssistant();
    bool contentsTabActive() const { return contentsViewController != nullptr; }

    // Drawing (TabViewControllerGtk.cpp).
    /// The screens the gestures reach first: the page of the selected tab, or the contents page.
    std::shared_ptr<platform::Screen> shownChildScreen() const override;
    /// The bar over the pages, drawn by the window's renderer.
    void* nativeContentWidget() override;

private:
    struct PlacedPage {
        std::shared_ptr<platform::Screen> screen;
        bool hidden = true;
        /// Filling the container from its top (the contents page), else under the bar.
        bool fromTop = false;
    };
    class Native;

    void setPageHidden(const std::shared_ptr<TabVCDelegate>& page, bool hidden);
    /// Removes the page from the container's children and from the screen.
    void removePage(const std::shared_ptr<TabVCDelegate>& page);
    /// The page index in the tab's own book for a chapter number of the main book.
    int64_t pageIndexInTab(int64_t tab, int chapterNumber) const;
    /// Tells the drawn bar and pages that the model changed.
    void contentChanged();

    std::vector<PlacedPage> mPlaced;
    platform::NotificationObservation mThemeObservation;
    std::unique_ptr<Native> mNative;
};

}  // namespace app

#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "interfaces/ShareRequest.h"
#include "interfaces/WebPaneDelegate.h"
#include "common/text/String.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopoverPresentation.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace rizezivor {
class Chapter;
class SelectedTextItems;
class Timing;
}  // namespace rizezivor

namespace app {

class KenBurnsTransition;
class RizezivorPageControllerDelegate;
class RizezivorPageDelegate;
class TabPageDelegate;

/// The base of every page of a tab's chapter pager: what the pager told it (book, chapter, the
/// verse and chapter of each pane, tab, index), the objects it reports to, the web panes it
/// shows as child screens (it owns them; its own references are weak), the chapter's top image,
/// the text size by pinching, verse moves, the reader's selection and the events its panes
/// report. The reading screen, the tab container and the pager are held weakly, so that a page
/// let go by the pager goes away with its panes. Counts its live instances. Main thread only.
class BasePageViewController : public CommonViewController,
                               public WebPaneDelegate,
                               public platform::PopoverPresentationDelegate {
public:
    struct Size {
        double width = 0;
        double height = 0;
    };

    BasePageViewController();
    ~BasePageViewController() override;

    // What the pager fills in before the page is shown.
    std::weak_ptr<RizezivorPageDelegate> rizezivorPageDelegate;
    std::weak_ptr<TabPageDelegate> tabPageDelegate;
    std::weak_ptr<RizezivorPageControllerDelegate> rizezivorPageControllerDelegate;
    std::shared_ptr<rizezivor::Chapter> libraryChapter;
    std::optional<int64_t> bookNumber;
    std::optional<int64_t> bookNumber2;
    std::optional<int> chapterNumber;
    int chapterNumber1 = -1;
    int chapterNumber2 = -1;
    std::optional<int> mainChapterNumber;
    std::optional<int64_t> pageIndex;
    common::String verseRange1{u""};
    common::String verseRange2{u""};
    common::String saveStorybookPage{u""};
    bool isTab = false;
    std::optional<int64_t> tabNumber;
    bool highlight = false;
    std::weak_ptr<BasePaneViewController> webPaneView1;
    /// The pager made this page as a neighbour of the one shown: its panes load a moment later.
    bool deferPaneLoads = false;
    /// The page came into view: its panes load now if they have not yet, and its drawn content
    /// takes in the panes it lacks.
    void loadPanesNow();
    /// The drawn content takes in the panes' content it lacks; nothing by default.
    virtual void attachPaneContent() {}
    /// The page is the one shown: each pane whose page had loaded before is measured and
    /// reported as loaded now (the others report when their load ends).
    void reportLoadedPanes();
    /// The page, shown before, is handed out as a neighbour again: no selection, its panes at
    /// their tops and loading as a neighbour's, as a page built now would be.
    void becomeNeighbourAgain();
    /// The page is a neighbour the reader may turn to next: it makes its panes (which load as a
    /// neighbour's) and its drawn content takes them in.
    void prepareNeighbourPanes();
    /// The page goes for good: its panes let their web views go now, before the next page makes
    /// its own, instead of when the page itself goes. Its panes show nothing after.
    void letWebViewsGo();
    /// A pane of the page leads a linked scroll or its page has not come to rest yet.
    bool panesScrolling() const;
    std::weak_ptr<BasePaneViewController> webPaneView2;
    std::weak_ptr<platform::View> topUIScrollView;
    std::weak_ptr<platform::View> shareAnchorView;
    std::weak_ptr<platform::View> topAnchorLabel;
    std::shared_ptr<platform::ImageView> topImageView;
    std::shared_ptr<KenBurnsTransition> imageMotion;
    bool isEmpty = false;
    std::optional<Size> motionImageSize;
    bool motionStartPending = false;
    bool pane1Scrolling = false;
    bool pane2Scrolling = false;
    double pinchBeginFontSize = 0;
    const std::shared_ptr<rizezivor::SelectedTextItems> selectedTextItems;
    bool webLinkOutstanding = false;
    bool viewAppeared = false;
    /// The page's own area (its frame gives the page size).
    const std::shared_ptr<platform::View> view = std::make_shared<platform::View>();

    /// Pages alive in the process now.
    static int liveCount();
    /// Pages made in the process so far.
    static uint64_t madeCount();
    /// The page's child screens (its panes), in the order attached.
    const std::vector<std::shared_ptr<platform::Screen>>& children() const { return mChildren; }

    // Panes, layout and life cycle.
    virtual void singleTapImage();
    virtual std::shared_ptr<WebPaneViewController> getWebPaneViewController(
        const std::shared_ptr<BookCollection>& collection, bool showBorders, int chapterNumber);
    virtual void backButtonPressed();
    virtual void layoutButtonPressed();
    virtual std::shared_ptr<BookCollection> getBookCollection() const;
    virtual common::String getBookCollectionId() const;
    virtual bool pageDelegateLoaded() const;
    virtual bool isPane1Selected() const { return true; }
    virtual void setWebPane(const std::shared_ptr<BasePaneViewController>& pane,
                            const std::shared_ptr<platform::View>& containerView, std::optional<int64_t> bookNumber);
    virtual void adjustImageView();
    virtual void setConfigButton(platform::Button& button, const common::String& title,
                                 const common::String& configButtonFont, const common::String& buttonStyleName);
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    virtual void viewDidLayoutSubviews();

    // Top image, text size and verse moves.
    /// Gives the subtitle view the book selector's font of the current collection, at the size
    /// of that style (20 points without one); nothing changes when the style names no font.
    virtual void setViewFont(platform::Label* subtitleView);
    virtual void setTopImage();
    virtual double adjustStoryBookView(Size imageSize);
    virtual void displaySubtitleText(const std::shared_ptr<rizezivor::Timing>&) {}
    virtual void setImageHeightConstraint(double) {}
    virtual void goToVerse(const common::String& verseId, bool smoothScroll);
    virtual void updateSectionHeadings();
    virtual void highlightVerse(const common::String& verseId, const common::String& backgroundColour);
    virtual void startMotion();
    virtual void updateHtmlSize();
    virtual void updateHtmlLineSpacing();
    virtual void checkScrollDirection(const PaneScrollView& scrollView);
    virtual void updateVersePositions();
    virtual void needToUpdateVersePositions();
    virtual void referenceUpdated();
    double getLastContentOffset() const { return mLastContentOffset; }
    bool isDragging() const { return mDragging; }

    // Selection and sharing.
    virtual std::shared_ptr<BasePaneViewController> selectedWebPane() const;
    virtual std::shared_ptr<BookCollection> selectedBookCollection() const;
    virtual void resetSelectedText();
    virtual void deselectSelectedText(const std::shared_ptr<BasePaneViewController>& pane);
    virtual void copySelectedText();
    virtual void shareSelectedText();
    virtual std::optional<rizezivor::Reference> getSelectedReference() const;
    virtual void shareSelectedMedia(MediaShareTypes action);
    virtual void shareMedia(const std::vector<common::String>& items, MediaShareTypes action);
    /// Where the share sheet points: the page's share anchor.
    virtual void pointShareAt(ShareRequest& request);

    // Screens the page presents as popovers.
    using SizeClass = platform::SizeClass;
    /// How a presented screen shows: as it is (none), full screen or in the page's context.
    using AdaptiveStyle = platform::AdaptiveStyle;
    /// The presented screen as shown: a navigation screen unchanged, else wrapped in one whose
    /// first screen has a Cancel button that dismisses it.
    virtual std::shared_ptr<platform::Screen> presentationController(const std::shared_ptr<platform::Screen>& presented);
    /// The style for the size classes the window offers; app screens learn whether they are compact.
    AdaptiveStyle adaptivePresentationStyle(platform::Screen& presented, SizeClass horizontal,
                                            SizeClass vertical) override;
    /// The page's wrapper, whatever the style (as a popover delegate).
    std::shared_ptr<platform::Screen> presentationController(const std::shared_ptr<platform::Screen>& presented,
                                                             AdaptiveStyle) override {
        return presentationController(presented);
    }
    virtual void didDismissPresentedView();

    // What the panes report (WebPaneDelegate).
    void singleTapHandler(const TapGesture&, const std::shared_ptr<WebPaneViewController>&,
                          const common::String&) override {}
    void doubleTapHandler() override;
    void adjustFontSize(const PinchGesture& recognizer) override;

    // The desktop's forms of the page's gestures: page keys turn the chapter at the end of the
    // page they point to, a pinch (Ctrl+wheel, Ctrl+plus/minus) changes the text size.
    bool pageKey(platform::PageKey key) override;
    bool pinchBegan(double scale) override;
    bool pinchChanged(double scale) override;
    bool pinchEnded(double scale) override;
    /// Ctrl+0: the text size the run had before its first pinch.
    bool pinchReset() override;
    // Pane theme and text settings: line spacing from the keyboard (Ctrl+Alt+plus/minus), in
    // steps of LineSpacingStep percent within the configuration's range; stored and applied
    // to the page's panes. Not offered without the line-height feature or on the contents.
    static constexpr std::int32_t LineSpacingStep = 10;
    bool lineSpacingStep(bool wider) override;
    /// Sets the text size (the configuration keeps it within its range), stores it and
    /// restyles the panes.
    void setFontSizeAndApply(std::int32_t size);
    void setAnnotationInfo(const common::String&, const std::shared_ptr<rizezivor::Links>&, const common::String&,
                           const std::shared_ptr<rizezivor::Reference>&,
                           const std::shared_ptr<BookCollection>&) override {}
    void setWebLinkOutstanding(bool outstanding) override { webLinkOutstanding = outstanding; }
    void setSavedNoteAnnotation(const std::shared_ptr<rizezivor::Annotation>&) override {}
    void setPane1Scrolling(bool scrolling) override { pane1Scrolling = scrolling; }
    void annotationSegueWhenReady(const common::String&, const std::shared_ptr<BasePaneViewController>&,
                                  const common::String&) override {}
    void addSelectedText(const common::String&, const std::shared_ptr<WebPaneViewController>&) override {}
    void removeSelectedText(const common::String&, const std::shared_ptr<WebPaneViewController>&) override {}
    void clearSelectedTextItems() override;
    /// The selection has changed: the reading screen is told (it tells assistive technology),
    /// and the test build writes its "selection" line, the ids of the verses selected in order.
    void selectionChanged() const;
    void scrollViewDidScroll(const PaneScrollView& scrollView, bool pane1) override;
    void scrollViewWillBeginDragging(const PaneScrollView& scrollView, bool pane1) override;
    void scrollViewDidEndDragging(bool willDecelerate, const PaneScrollView& scrollView, bool pane1) override;
    void scrollViewDidEndDecelerating(const PaneScrollView&, bool) override {}
    void scrollViewDidEndScrollingAnimation(const PaneScrollView&, bool) override {}
    void setOrientation(bool isLandscape, bool canRotate) override;
    void homeButtonPressed() override;
    void gotoReference(const rizezivor::Reference& reference, bool highlight) override;
    void setAudioToVerse(const common::String& verseNumber, const std::shared_ptr<Book>& referencedBook) override;
    bool isDisplayingContents() const override;
    void onVerseLinkAnnotation(const common::String& verseLabel) override;
    void resetAudioIfNeeded() override;
    void playAssetAudio(const common::String& fileName) override;
    void showVideoDownloadAlert(const std::shared_ptr<VideoDownloadItem>& video,
                                const std::shared_ptr<WebPaneViewController>& webPane,
                                const std::shared_ptr<rizezivor::Links>& links) override;
    void playAudioClip(const std::shared_ptr<Book>& book, const AudioInfo& audioInfo, bool quizClip = false) override;
    common::String getSaveStorybookPage() const override;
    bool isInTransition() const override;
    /// A serial number of the page ("page-" and the number), never its address.
    common::String getMemoryAddress() const override;
    bool isMainTab() const override { return !isTab; }

protected:
    /// Shows the share sheet; the desktop has none, so the request is logged and dropped.
    virtual void presentShareSheet(const ShareRequest& request);
    /// Opens the layout chooser as a popover pointing up at the anchor.
    virtual void presentLayoutChooser(const std::shared_ptr<platform::View>& anchor);
    /// The page's book: the current collection's book of bookNumber in tabNumber.
    std::shared_ptr<Book> pageBook() const;
    /// The page's chapter; none without one or for a negative number (no chapter).
    std::optional<int> pageChapter() const;
    /// Applies an image height cut toward zero to whole points (0 for none or a bad value).
    void applyImageHeight(double height);
    /// The text copied or shared for the selection of the pane; none when there is nothing to act on.
    std::optional<common::String> selectionText(const std::shared_ptr<BasePaneViewController>& pane);
    std::shared_ptr<RizezivorPageDelegate> reader() const { return rizezivorPageDelegate.lock(); }

private:
    void removeChildViewController(const std::shared_ptr<BasePaneViewController>& pane);
    double mLastContentOffset = 0;
    bool mDragging = false;
    std::vector<std::shared_ptr<platform::Screen>> mChildren;
    const uint64_t mSerial;
};

/// Cuts a height toward zero to whole points: 0 for a negative, NaN or infinite value, at most INT32_MAX.
int64_t wholePoints(double height);

}  // namespace app

#pragma once

#include "common/text/String.h"
#include "interfaces/Utils.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace rizezivor {
class AudioRepeatMode;
class Links;
class PlanInfo;
class Reference;
class SelectedTextItems;
class Timing;
}  // namespace rizezivor

namespace app {

class AudioDownloadItem;
class AudioManager;
class Book;
class BookCollection;
struct TraitCollection;
class VideoDownloadItem;
class WebPaneViewController;

/// Arrow directions a popover may point in, as bits.
enum PopoverArrowDirection : unsigned {
    PopoverArrowUp = 1,
    PopoverArrowDown = 2,
    PopoverArrowLeft = 4,
    PopoverArrowRight = 8,
    PopoverArrowAny = 15,
};

/// The one way in which chapter pages, web panes, the tab container and its pager, the book and
/// audio managers, annotation popups and the screens opened from the reading screen reach it.
/// The reading screen is the only implementer. Holders keep it weakly (std::weak_ptr), except
/// where a short-lived screen is documented to hold it strongly; a call through an expired
/// reference is skipped and a query then gives the caller's own fallback. Main thread only.
///
/// The requirements keep their order; each is implemented by the reading screen's member of the
/// same name. Chapter numbers are `int`, the library's; book, tab and page numbers are 64-bit.
class RizezivorPageDelegate {
public:
    virtual ~RizezivorPageDelegate() = default;

    virtual bool adjustRTLOrientation(bool force) = 0;
    virtual void handleSingleTapImage() = 0;
    virtual void handleTap() = 0;
    virtual void editNoteAnnotation() = 0;
    virtual bool isDisplayingContents() const = 0;
    virtual int getChapterNumber() const = 0;
    virtual int64_t getBookNumber() const = 0;
    virtual common::String getContentsScreen() const = 0;
    /// The page of the contents screen the contents page moved to by itself (a screen link), so
    /// that a rebuild of the contents shows that screen.
    virtual void setContentsScreen(const common::String& page) = 0;
    virtual std::shared_ptr<rizezivor::Timing> getCurrentTiming() const = 0;
    virtual bool loading() const = 0;
    virtual void setToolbarHidden(bool hidden) = 0;
    virtual void setOrientation(const common::String& lockWord, InterfaceOrientation orientation, unsigned mask,
                                bool rotate) = 0;
    virtual void setForceReload(bool forceReload) = 0;
    virtual void setChapterNumber(int chapterNumber) = 0;
    virtual void setFullscreen(bool fullscreen) = 0;
    virtual void setBookNumber(int64_t bookNumber) = 0;
    virtual void setDisplayingContents(bool displayingContents) = 0;
    virtual void setSetInitialChapter(bool setInitialChapter) = 0;
    virtual void hideColorBar(bool hide) = 0;
    virtual void hideBottomNavigationBar(bool hide) = 0;
    virtual void updateBottomNavigationBarCaptions() = 0;
    virtual bool portraitView() const = 0;
    virtual void homeButtonPressed() = 0;
    virtual void updateActionBar(const std::shared_ptr<BookCollection>& bookCollection) = 0;
    virtual void hideActionBar(bool hide) = 0;
    /// The action bar's share button while the bar shows, where the selection's share menu
    /// opens; none without one.
    virtual std::shared_ptr<platform::View> selectionShareAnchor() const { return nullptr; }
    /// The bar shown for the selection (the action bar, or the colour bar in its place) takes
    /// the keyboard. Nothing by default.
    virtual void giveSelectionBarTheKeyboard() {}
    /// The verses selected on a page have changed (the reading screen tells assistive
    /// technology). Nothing by default.
    virtual void selectionChanged() {}
    /// Whether a selection bar that shows has the keyboard: the arrows move it over the bar's
    /// buttons there and turn no page. False by default.
    virtual bool selectionBarHasKeyboard() const { return false; }
    virtual void dismissMediaCreationInProgress() = 0;
    virtual void showMediaCreationInProgress() = 0;
    virtual void displayContentsScreen() = 0;
    virtual void rizezivorPageFunction(const common::String& functionName, const common::String& parameter) = 0;
    virtual const TraitCollection& getTraitCollection() const = 0;
    virtual void updateUI() = 0;
    virtual void gotoReference(const rizezivor::Reference& reference, bool highlight) = 0;
    virtual void onVerseLinkAnnotation(const common::String& verseLabel) = 0;
    virtual void showVideoDownloadAlert(const std::shared_ptr<VideoDownloadItem>& video,
                                        const std::shared_ptr<WebPaneViewController>& webPane,
                                        const std::shared_ptr<rizezivor::Links>& links) = 0;
    virtual bool loadChapter(int chapter) = 0;
    virtual bool loadNextChapter() = 0;
    virtual bool loadPreviousChapter() = 0;
    virtual void resetOrientation(const std::shared_ptr<Book>& book) = 0;
    /// Runs the repeat check, then has the selected tab page highlight the timing (the very
    /// timing of the chapter's list); the timing the tab page answers becomes current.
    virtual void moveAndHighlight(const std::shared_ptr<rizezivor::Timing>& timing) = 0;
    virtual void moveAndHighlightPetalBook() = 0;
    virtual void dismissDownloadPopover() = 0;
    virtual void displayErrorAlert(const common::String& message, const common::String& title) = 0;
    virtual void enableAudioButtons(bool enable) = 0;
    virtual void enableAudioPlayerButtons() = 0;
    virtual void showDownloadAlert(bool background, int64_t alertType,
                                   const std::shared_ptr<AudioDownloadItem>& audioDownload) = 0;
    virtual void turnAudioOn() = 0;
    virtual void updateAudioToolBar(bool showPlay) = 0;
    virtual void updateNavBar() = 0;
    virtual void updateStorybookControls(int64_t positionSeconds) = 0;
    virtual void updateProgressPopover(float percent) = 0;
    virtual void updateRepeat() = 0;
    virtual void segueTo(const common::String& segueIdentifier) = 0;
    virtual void planViewSelected(const rizezivor::PlanInfo& plan) = 0;
    virtual bool audioIsOn() const = 0;
    virtual bool getCurrentChapterHasAudio() const = 0;
    virtual void setCurrentChapterHasAudio(bool hasAudio) = 0;
    virtual void setPosAudioLengthText(const common::String& text) = 0;
    virtual void setPosPlayedText(const common::String& text) = 0;
    virtual void setPositionSliderValue(float value) = 0;
    virtual bool getAudioSliderDragging() const = 0;
    virtual std::shared_ptr<rizezivor::SelectedTextItems> getSelectedTextItemsForRepeat() const = 0;
    virtual void setSelectedTextItemsForRepeat(const std::shared_ptr<rizezivor::SelectedTextItems>& items) = 0;
    virtual const rizezivor::AudioRepeatMode& getRepeatMode() const = 0;
    virtual AudioManager& getAudioManager() = 0;
    virtual void setAudioForChapter(const std::shared_ptr<Book>& book) = 0;
    virtual void setAudioControls() = 0;
    /// The popups of a link: `askingPane` is the pane whose page holds the link (none when no
    /// pane's link asks); the popup opens only while that page is the one shown, as a link's
    /// content can come after the reader has turned the page.
    virtual void createImageAnnotationPopover(platform::View* sourceView, const platform::Rect& sourceRect,
                                              const common::String& html,
                                              const std::shared_ptr<WebPaneViewController>& askingPane) = 0;
    virtual void createAnnotationPopover(platform::View* sourceView, const platform::Rect& sourceRect,
                                         const std::shared_ptr<rizezivor::Links>& links, const common::String& html,
                                         const common::String& collectionId, const common::String& annotationType,
                                         unsigned arrowDirection, const rizezivor::Reference* reference,
                                         const std::shared_ptr<BookCollection>& currentCollection,
                                         const std::shared_ptr<WebPaneViewController>& askingPane) = 0;
    /// The page server's address (plain HTTP on the loopback host, no path); null when none runs.
    virtual common::String getLocalServerURL() const = 0;
    /// Whether the page server is starting: its address, or its failure, is on its way.
    virtual bool isLocalServerStarting() const { return false; }
    virtual void createTextOnImage() = 0;
    virtual void openAssistantChat(const rizezivor::Reference* reference) = 0;
    virtual void displayContents() = 0;

    // Desktop additions, after the phone's requirements.
    /// One page on or back as a swipe turns it: past a book's end into the neighbouring book;
    /// false when there is nothing to turn to. Only a reading screen crosses books. `toEnd`: the
    /// page turned to is shown from its end (Page Up at a chapter's top).
    virtual bool turnPage(bool next, bool toEnd = false) {
        (void)toEnd;
        return next ? loadNextChapter() : loadPreviousChapter();
    }
    /// The chapter set next opens at the verse kept as the one in view (after a restart, in
    /// another layout) rather than at its top.
    virtual void keepVerseInView() {}
    /// A pane's page came to rest after a scroll.
    virtual void paneCameToRest(const WebPaneViewController& pane) { (void)pane; }
    /// GNOME's back on the page (Alt+Left), before the pager turns it: the reading screen's own way
    /// back (to the search results from the chapter their hit opened); false when it has none.
    virtual bool goBackFromPage() { return false; }
};

}  // namespace app

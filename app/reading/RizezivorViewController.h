#pragma once

#include "context/Constants.h"
#include "ApplicationCommon/Views/StoryboardSegue.h"
#include "ApplicationCommon/Views/UnwindSegue.h"
#include "actionbar/ActionBarSupport.h"
#include "ApplicationCommon/Views/TraitCollection.h"
#include "annotations/EditNoteDelegate.h"
#include "audio/AudioManager.h"
#include "books/AudioRepeatButtonModel.h"
#include "bookselector/BookSelectionUnwind.h"
#include "CustomNavBar/NavRightButton.h"
#include "reading/CarriedSelection.h"
#include "reading/ChapterTurns.h"
#include "reading/ErrorAlertQueue.h"
#include "reading/FullScreenWindow.h"
#include "reading/ReadingBanner.h"
#include "reading/ReadingColorBar.h"
#include "reading/ReadingKeyboard.h"
#include "reading/ReadingRepeatHint.h"
#include "reading/ReadingScreenAudioBar.h"
#include "reading/VerseRestore.h"
#include "deeplinks/DeepLinkingDelegate.h"
#include "drawer/SlideMenuDelegate.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/SettingsHost.h"
#include "rizezivor/config/AudioRepeatMode.h"
#include "sharing/MediaTypeDelegate.h"
#include "shortcuts/ShortcutTable.h"
#include "songbook/SongBookIndexDelegate.h"
#include "webpanes/ActionBarDelegate.h"
#include "webpanes/ActionOverflowDelegate.h"
#include "common/text/String.h"
#include "rizezivor/library/Reference.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationObservation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopoverPresentation.h"
#include "platform/ui/Screen.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <optional>
#include <vector>

namespace common {
class Features;
class NavigationMenuItem;
}
namespace rizezivor {
class Annotation;
}
namespace platform {
class NotificationCenterDelegate;
class SerialQueue;
class WebKitWebView;
}

namespace app {

class AnnotationSyncPacer;
class BookCollectionViewController;
class BottomNavigationSupport;
class BookManager;
class Contents;
class DownloadProgressViewController;
class MediaCreationInProgressViewController;
class RizezivorAudioTimerSetting;
class NavBarButton;
class ReadingAudioControls;
class ReadingAudioToolbar;
class ReadingDrawerActions;
class ReadingNotificationPermission;
class ReadingPageFunctions;
class ReadingPanels;
class ReadingScreenViews;
class ReadingSelectionActions;
class ReadingTopBar;
struct ReadingScreenNavBar;
class SettingsViewController;
class SearchReturn;
struct NoteDraft;
struct KeptNoteDraft;
class SimpleLocalWebServer;
class SlideMenuViewController;
class SongListViewController;
class TabPageDelegate;
class TabVCDelegate;
class Vedodurod;
class WebPaneViewController;

/// The reading screen: the root of the app's navigation. When its view loads it makes its tab
/// container and hands itself to it and to the book and audio managers, restores the last book
/// and chapter (or opens the layout chooser, the contents screen or the publication's start
/// reference), listens to its notifications and starts the loopback page server. Afterwards it
/// keeps the current book and chapter and moves the reader between chapters and to references.
///
/// The state and the decisions live here, without a window; the tab container (reached through
/// TabPageDelegate) shows the pages. Made with std::make_shared. Main thread only, except that
/// "showErrorBannerNotification" may be posted from any thread.
///
/// Assigning the book number runs the book change (setBookNumber); the constructor sets 0
/// without running it. The bars and menus are another part of the same screen: their members
/// here have their least form (they keep the state they imply, or do nothing).
class RizezivorViewController : public platform::Screen,
                                public RizezivorPageDelegate,
                                public SlideMenuDelegate,
                                public EditNoteDelegate,
                                public SongBookIndexDelegate,
                                public MediaTypeDelegate,
                                public ActionOverflowDelegate,
                                public DeepLinkingDelegate,
                                public ActionBarDelegate,
                                public BookSelectionUnwind,
                                public UnwindSegueReceiver,
                                public SettingsHost,
                                public platform::PopoverPresentationDelegate {
public:
    // ---- Notifications ------------------------------------------------------------------------
    /// Posted by the annotation list when it goes away: the current chapter is reloaded.
    inline static const common::String AnnotationViewExitNotification{u"annotationViewExitNotification"};
    /// Posted (from any thread) with the user-info text "error": shown in the error banner.
    inline static const common::String ShowErrorBannerNotification = Constants::ErrorBannerNotification;
    inline static const common::String ErrorKey = Constants::ErrorBannerTextKey;
    /// The application's life events and the defaults store's change notice, as the platform
    /// layer posts them.
    inline static const common::String UserDefaultsDidChangeNotification{u"UserDefaultsDidChangeNotification"};
    inline static const common::String ApplicationWillResignActiveNotification{
        u"ApplicationWillResignActiveNotification"};
    inline static const common::String ApplicationDidBecomeActiveNotification{
        u"ApplicationDidBecomeActiveNotification"};

    // ---- The tab container --------------------------------------------------------------------
    /// The tab container as the screen reaches it: its TabPageDelegate role and the screen that
    /// shows it, added as the reading screen's child. Either may be none.
    struct TabContainer {
        std::shared_ptr<TabPageDelegate> delegate;
        std::shared_ptr<platform::Screen> screen;
    };
    using TabContainerFactory = std::function<TabContainer()>;
    /// Installs what makes the tab container of every reading screen loaded from now on; an
    /// empty function removes it. Without one the screen shows the current chapter page in a
    /// single web view of its own.
    static void setTabContainerFactory(TabContainerFactory factory);

    RizezivorViewController();
    ~RizezivorViewController() override;

    // ---- Life cycle ---------------------------------------------------------------------------
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    /// What the screen does when it leaves the navigation for good: stops the sleep timer and the
    /// page server, and takes itself back from the holders that keep it strongly (the deep-link
    /// support, the slide menu) and its tab container from the managers. Runs once; also called
    /// when the screen is removed in a way it is not told of (resetApp).
    void teardown();

    /// Sets the process-wide reset flag and dismisses the reading screen (with its navigation
    /// screen) without animation, so that the start-up screen comes into view again.
    void resetApp();

    /// The page of the current book's current chapter (its introduction at 0), as the screen
    /// shows it without a tab container; null when there is no loaded context, book or page.
    static common::String currentPageHtml();

    /// Called every time a page of a reading screen has finished loading in its own web view;
    /// true when it was a chapter page, false for the empty page shown when there is none.
    static void setPageLoadedObserver(std::function<void(bool chapterPage)> observer);
    void* nativeContentWidget() override;
    /// The gestures reach the drawer while it shows, else the tab container and its pages first.
    std::shared_ptr<platform::Screen> shownChildScreen() const override;
    /// A swipe (Alt+arrows, a flick) that no page took: the next or previous chapter; on the
    /// contents screens, back to the screen before (contentsSwipe).
    bool didSwipe(platform::SwipeDirection direction) override;
    /// What covered the screen has gone: the text of the chapter shown takes the keyboard again.
    bool takeKeyboard() override;
    /// The one owner of the screen's keyboard, which every closing over the page asks.
    ReadingKeyboard& keyboard();
    bool contentsSwipe(platform::SwipeDirection direction);
    /// Moves to the next book's first chapter or the previous book's last; false at the ends of
    /// the collection.
    bool moveToNeighbouringBook(bool next);
    /// The next or previous chapter, else the neighbouring book (swipes and page keys alike).
    /// Turns pressed while the page of an earlier one loads wait, added up (ChapterTurns).
    bool turnPage(bool next, bool toEnd = false) override;
    /// The page of the chapter shown has loaded: the turns that waited for it act now as one
    /// move, which passes the chapters on the way without showing them.
    void turnedPageLoaded();
    /// The same for the page of that pane, which is shown from its end when the turns asked.
    void turnedPageLoaded(WebPaneViewController& pane);
    /// The longest a turn waits for its page before the turns pressed meanwhile act anyway (a
    /// page that never reports holds no turn back).
    static constexpr std::chrono::milliseconds TurnedPageWait{2000};
    /// The chapter set next opens at the verse kept in the reader's defaults as the one in view.
    void keepVerseInView() override;
    /// Pane 1 of the chapter shown keeps its first verse in view as the place read.
    void paneCameToRest(const WebPaneViewController& pane) override;

    // ---- State shared with other parts of the app ----------------------------------------------
    /// When true at the moment the book number is assigned, the book change opens the book's
    /// initial chapter; the book change sets it back to true at its end.
    bool setInitialChapter = true;
    /// The next book change reloads the book; the book change clears it.
    bool forceReload = false;
    /// The verse to go to at the next refresh (updateUI empties it).
    common::String mVerseNumber{u""};
    /// True while the loading step of viewDidLoad runs.
    bool isLoading = false;
    /// The shared contents model, set while the view loads.
    std::shared_ptr<Contents> contents;
    bool bottomBarHidden = false;
    static constexpr double audioViewHiddenConstraintValue = -40;
    static constexpr double audioViewVisibleConstraintValue = 0;

    /// What the screen's views show of its state, kept here for the views (another unit) and
    /// for tests: the audio and storybook bars' texts and sliders, the book button's title and
    /// the last error alert.
    struct Shown {
        float positionSliderValue = 0;
        common::String posPlayedText{u""};
        common::String posAudioLengthText{u""};
        float imageAudioSliderValue = 0;
        common::String imageAudioProgressText{u""};
        common::String bookButtonTitle{u""};
        /// The picture-book title bar's text: the book's full name.
        common::String imageTitleText{u""};
        /// Title and message of the last error alert; empty before any.
        common::String alertTitle{u""};
        common::String alertMessage{u""};
    };
    const Shown& shown() const { return mShown; }

    /// The reading position offsets kept across chapter moves.
    struct ScrollOffsets {
        double next = 0;
        double previous = 0;
        double load = 0;
    };
    const ScrollOffsets& scrollOffsets() const { return mScrollOffsets; }

    // ---- Start-up -----------------------------------------------------------------------------
    /// Restores the saved book and chapter; true when it did.
    bool restoreReference();
    /// Starts the page server on the run-time assets folder once; nothing without that folder.
    void startLocalWebServerIfNeeded();
    /// True when a layout chooser is to open once start-up has finished.
    bool showLayoutScreen() const { return mShowLayoutScreen; }
    /// Builds the current chapter again (same book and chapter) at the verse that was in view:
    /// every screen that covers the reading screen and has it built again on its way out goes
    /// through here, so that none gives the page back at the chapter's top.
    void forceChapterReload();

    // ---- Navigation state ---------------------------------------------------------------------
    /// The book change: loads the book of that position in the current collection, tells the
    /// tab container, resets the offsets and the audio position, saves "book-number" and, unless
    /// setInitialChapter was cleared, opens the book's initial chapter. A number that names no
    /// book of the collection is not kept: the book actually loaded (the first) is recorded.
    void setBookNumber(int64_t bookNumber) override;
    int64_t getBookNumber() const override { return mBookNumber; }
    void setChapterNumber(int chapterNumber) override;
    int getChapterNumber() const override { return mChapterNumber; }
    /// The book manager of the shared context; precondition: a context exists.
    BookManager& getBookManager() const;
    /// The current book of pane 1 (pane 2); none without a context.
    std::shared_ptr<Book> book() const;
    std::shared_ptr<Book> bookPane2() const;
    bool displayingSongList() const { return mSongbookListShown; }
    bool fullscreen() const { return mFullscreen; }
    /// True only on a phone, not in portrait, with a bottom navigation bar.
    bool shouldShowSideNavBar() const;
    bool audioOn() const;
    void setAudioOn(bool on);

    // ---- Chapters and references --------------------------------------------------------------
    bool loadChapter(int chapter) override;
    bool loadNextChapter() override;
    bool loadPreviousChapter() override;
    void gotoReference(const rizezivor::Reference& reference, bool highlight) override;
    /// Opens the search entry screen over this screen (Ctrl+F), on the last query searched; a
    /// chosen result comes back through gotoReference. (RizezivorViewControllerSearch.cpp)
    void showSearch();
    /// From the chapter a search hit opened, Alt+Left goes back to the search's results, kept with
    /// their place, over the entry screen on their query; false anywhere else.
    bool returnToSearchResults();
    bool goBackFromPage() override { return returnToSearchResults(); }
    /// Whether Alt+Left goes back to search results from the chapter shown.
    bool searchResultsBehind() const;
    void goToDeepLinkReference(const rizezivor::Reference& reference, bool audioOn) override;
    void goToVerseOfDayReference(const common::String& identifier) override;
    void goToPlanReference(const common::String& identifier) override;
    void displayContents() override;
    void moveAndHighlight(const std::shared_ptr<rizezivor::Timing>& timing) override;
    void moveAndHighlightPetalBook() override;

    // ---- Page functions and what they open ----------------------------------------------------
    void rizezivorPageFunction(const common::String& functionName, const common::String& parameter) override;
    /// The functions a contents item asks for by name (ReadingPageFunctions).
    ReadingPageFunctions& pageFunctions() { return *mPageFunctions; }
    /// Performs an item of the bottom or side bar (pressed on the radio screen too).
    void handleButtonPress(const std::shared_ptr<common::NavigationMenuItem>& item);
    void planButtonPressed();
    /// The identifier of the last segue asked for; empty before any.
    const common::String& lastSegue() const { return mLastSegue; }
    /// The lists and panels the screen opens over itself (ReadingPanels).
    ReadingPanels& panels() { return *mPanels; }
    /// The screen's drawn root widget; null until the window has drawn it.
    void* drawnRootWidget() const;

    // ---- Segues and presented screens (RizezivorViewControllerPresented.cpp) -------------------
    /// Whether the segue may run: the chapter selector only with its feature, the book selector
    /// also not when the book list is disabled; any other segue may.
    bool shouldPerformSegue(const common::String& identifier, const platform::View* sender = nullptr) const;
    /// Hands the screen's data to the segue's destination (when it is of the expected class).
    void prepare(const StoryboardSegue& segue, const platform::View* sender = nullptr);
    /// What a popover presented by this screen becomes in those size classes.
    platform::AdaptiveStyle adaptivePresentationStyle(platform::Screen& presented, platform::SizeClass horizontal,
                                                      platform::SizeClass vertical) override;
    /// An adapted screen is shown as the root of a new navigation controller.
    std::shared_ptr<platform::Screen> presentationController(const std::shared_ptr<platform::Screen>& presented,
                                                             platform::AdaptiveStyle style) override;
    /// Any popover the reader closes forgets the download panel.
    void popoverPresentationControllerDidDismissPopover(platform::PopoverPresentationController& popover) override;
    /// The download progress panel while it shows, and the media-creation panel.
    const std::shared_ptr<DownloadProgressViewController>& getDownloadPopover() const { return downloadPopover; }
    const std::shared_ptr<MediaCreationInProgressViewController>& getMediaCreationInProgress() const {
        return mediaCreationInProgressVC;
    }
    /// Sets the traits the screen lays out under (tests, and the window part): from then on they
    /// are not taken from the window's size any more.
    void setTraitCollection(const TraitCollection& traits);

    // ---- Popovers, notes, lists and taps (RizezivorViewControllerPresented.cpp) ----------------
    void createNoteAnnotation();
    /// Opens the note editor on that stored note, as its popup's edit link does.
    void editNote(const std::shared_ptr<rizezivor::Annotation>& note);
    /// Gives back in the note editor the text an earlier run kept unsaved (NoteDraft), once a
    /// chapter page is shown with nothing over it: a new note's once its chapter is shown (gone to
    /// first).
    void giveBackNoteDraft();
    void openGivenBackNote(const NoteDraft& draft);
    /// The selected tab page of the tab container; none without one.
    std::shared_ptr<TabVCDelegate> getSelectedTab() const { return selectedTab(); }
    /// In a scripted run, sets the contents' "title-type" feature from the launch options.
    void setTestFeatures();
    /// The label the text-size popover points at; the bars part sets it when it builds the bar.
    std::shared_ptr<platform::Label> anchorLabel;
    /// The views' state (made when the view loads); none before.
    ReadingScreenViews* views();

    // ---- Bars and menus in their least form ---------------------------------------------------
    /// Hands the text to the banner (ReadingBanner: one notice at a time, none of the reader's
    /// text replaced) and logs it.
    void showErrorBanner(const common::String& message, ReadingBanner::Kind kind = ReadingBanner::Kind::Routine);
    /// Takes the notice away at once, shown or waiting (what it said no longer holds).
    void withdrawErrorBanner(const common::String& message);
    /// The banner's notices: the one shown, and those waiting.
    const ReadingBanner& banner() const { return mBanner; }
    void resetScrollOffsets();
    /// The selected tab's reading position as a fraction of its height, as last measured.
    double getOffset() const { return mLastMeasuredOffset; }
    void pauseAudioAndMotion();
    void cancelDownload(bool cancel);
    void pauseAllAudio();
    bool isSongBook() const;
    /// The song selector over the page area. `overSongRead`: the song under it is the one the
    /// reader read (the home button), so the way back leaves the list for that song; otherwise
    /// the way back goes to the place read before the song book.
    void createSongbookIndexView(bool overSongRead = false);
    void removeSongbookView();
    /// The song selector's way back (its back button, Escape, Alt+Left): to the place read
    /// before the song book when the list came with the book, else to the song under it.
    void songListBack() override;
    void hideImageAudioBar(bool hide);
    void hideImageTitleBar(bool hide);
    void buildBottomNavigationBar();
    void setupSideNavigationBar();
    void setEdgeViewColor();
    void setupColorBar();
    void updateNavigationBarLayout();
    void hideStandardToolbar(bool hide, bool animated);
    void showSlideMenu();
    /// Played time (or the played label's text), " / " and the current book's total duration.
    common::String getPlayedAndDurationString(const std::optional<common::String>& played) const;

    // ---- The navigation bar, its buttons and the returns to this screen ---------------------
    // (ReadingTopBar, RizezivorViewControllerReturns.cpp, ...FullScreen.cpp)
    /// The bar, its buttons and titles (ReadingTopBar).
    ReadingTopBar& topBar() { return *mTopBar; }
    const ReadingTopBar& topBar() const { return *mTopBar; }
    /// What the shortcuts window lists over this screen: the keys that act in this publication
    /// on the screen shown, and the highlight bar's colours (RizezivorViewControllerKeys.cpp).
    ShortcutTable::ShownKeys shownKeys();
    /// Whether the action's keys act now; `highlightCleared`: the highlight bar can clear.
    bool keyActs(ShortcutAction action, bool highlightCleared) const;
    /// The screen presented or pushed over this one; none while this one is shown.
    std::shared_ptr<platform::Screen> screenOverPage() const;
    /// Whether the action's keys act on `over`, a screen over this one: the window's keys and
    /// that screen's own.
    bool keyActsOver(const std::shared_ptr<platform::Screen>& over, ShortcutAction action) const;
    /// A desktop window is never a narrow multitasking window of its screen.
    bool isMultitasking() const { return false; }
    /// Leaves full screen when the bar is hidden, else enters it.
    void toggleFullscreen();
    void turnAudioOff();
    void resetAudio();
    // The bar's buttons.
    void navSearchPressed();
    void navFontPressed();
    void navLayoutPressed();
    void fullScreenButtonPressed();
    void moreNavButtonPressed();
    void audioButtonPressed();
    void audioButtonOffPressed();
    void homeButtonLongPressed();
    void contentsTitlePressed();
    /// The chapter grid of the current book, a popover at the chapter button in a wide window.
    void navChapterButtonPressed();
    // The returns of the screens this screen opens.
    /// A chapter (and a verse, 0 for none) of the current book picked in the chapter grid; a
    /// chapter of 0 keeps the current one ("unwindChapter").
    void selectChapter(int chapter, std::int64_t verse);
    /// A book and its chapter and verse picked through the book selector ("unwindBookAndChapter").
    void selectBookAndChapterVerse(std::int64_t bookIndex, int chapter, std::int64_t verse);
    /// The introduction of the current book ("unwindIntroduction"), and of a book picked
    /// through the book selector ("unwindBookAndIntroduction").
    void selectIntroduction();
    void selectBookAndIntroduction(std::int64_t bookIndex);
    void searchResultSelected() { resetAudio(); }
    void annotationGoToReference() { resetAudio(); }
    void historyGoToReference() { resetAudio(); }
    void signInComplete();
    // The unwinds of the chapter grid and the history page (RizezivorViewControllerUnwinds.cpp):
    // each lands in its handler above, with the choice read from the returning screen.
    bool canPerformUnwindSegueAction(const common::String& identifier, const platform::Screen& source) const override;
    void performUnwindSegueAction(const StoryboardSegue& segue) override;

    // ---- The audio bar (RizezivorViewControllerAudio.cpp) -------------------------------------
    /// What the audio bar shows.
    const ReadingScreenAudioBar& audioBar() const { return mAudioBar; }
    /// The audio bar's controls and the sleep timer (ReadingAudioControls).
    ReadingAudioControls& audioControls() { return *mAudioControls; }

    void updateColorThemeRespectingDarkMode(bool useConfigDefault);
    /// The reader picked a theme in the text appearance panel: it is loaded, and kept as the
    /// dark-appearance override while the system is dark.
    void overrideLightDarkModeAutoColorTheme(const common::String& theme) override;
    bool isPortrait() const;
    bool isLandscapeStorybook() const;

    // ---- The page interface -------------------------------------------------------------------
    bool adjustRTLOrientation(bool force) override;
    void handleSingleTapImage() override;
    void handleTap() override;
    void editNoteAnnotation() override;
    bool isDisplayingContents() const override { return mDisplayingContents; }
    common::String getContentsScreen() const override { return mContentsScreen; }
    void setContentsScreen(const common::String& page) override { mContentsScreen = page; }
    std::shared_ptr<rizezivor::Timing> getCurrentTiming() const override;
    bool loading() const override { return isLoading; }
    void setToolbarHidden(bool hide) override;
    void setOrientation(const common::String& lockWord, InterfaceOrientation orientation, unsigned mask,
                        bool rotate) override;
    void setForceReload(bool value) override { forceReload = value; }
    void setFullscreen(bool value) override;
    /// The same, `byReader` when the reader asked (F11, the button, a double tap): the window
    /// goes full screen with it (FullScreenWindow).
    void setFullscreen(bool value, bool byReader);
    /// The desktop gave the window back from full screen: full-screen mode ends when it held it.
    void windowLeftFullscreen();
    void setDisplayingContents(bool value) override;
    void setSetInitialChapter(bool value) override { setInitialChapter = value; }
    void hideColorBar(bool hide) override;
    void hideBottomNavigationBar(bool hide) override;
    void updateBottomNavigationBarCaptions() override {}
    bool portraitView() const override { return isPortrait(); }
    void homeButtonPressed() override;
    void updateActionBar(const std::shared_ptr<BookCollection>& bookCollection) override;
    void hideActionBar(bool hide) override;
    std::shared_ptr<platform::View> selectionShareAnchor() const override;
    void giveSelectionBarTheKeyboard() override;
    bool selectionBarHasKeyboard() const override;
    /// Tells assistive technology the verses now selected (SpokenSelection).
    void selectionChanged() override;
    void dismissMediaCreationInProgress() override;
    void showMediaCreationInProgress() override;
    void displayContentsScreen() override;
    /// The screen's traits: the size classes follow the window's size until setTraitCollection.
    const TraitCollection& getTraitCollection() const override;
    platform::SizeClasses presentationSizeClasses() const override;
    /// Moves the tab pager to the current chapter with the pending verse (page 0 on the contents
    /// screen); without a tab container, shows the chapter page in the screen's own web view.
    void updateUI() override;
    /// A tapped verse number: with audio on and timings, the audio goes to that verse.
    void onVerseLinkAnnotation(const common::String& verseLabel) override;
    /// Asks before a page's video is downloaded (Yes the default, Enter; No by Escape); on Yes
    /// the manager fetches it and, once it is stored, the pane plays it from its file; a failure
    /// shows one alert with its text.
    void showVideoDownloadAlert(const std::shared_ptr<VideoDownloadItem>& video,
                                const std::shared_ptr<WebPaneViewController>& webPane,
                                const std::shared_ptr<rizezivor::Links>& links) override;
    /// Starts the video's download and plays it in the pane once it is stored.
    void downloadThenPlayVideo(const std::shared_ptr<VideoDownloadItem>& video,
                               const std::weak_ptr<WebPaneViewController>& webPane,
                               const std::shared_ptr<rizezivor::Links>& links);
    void resetOrientation(const std::shared_ptr<Book>& book) override;
    void dismissDownloadPopover() override;
    /// Shows an alert with the title and message (after dismissing a screen shown over this one);
    /// while one of these alerts is up, the failure waits and is told once the reader has
    /// closed it, with the others of its title that came meanwhile.
    void displayErrorAlert(const common::String& message, const common::String& title) override;
    void enableAudioButtons(bool enable) override;
    void enableAudioPlayerButtons() override;
    /// Asks whether to download the audio (its size shown); Yes downloads it.
    void showDownloadAlert(bool play, int64_t alertType, const std::shared_ptr<AudioDownloadItem>& item) override;
    void turnAudioOn() override;
    /// Refreshes the audio bar: the repeat button, the speed and the timer, and the play button
    /// (showPlay) or the pause button.
    void updateAudioToolBar(bool showPlay) override;
    /// The bar refresh: the button set for the state, the left group and, later, the right.
    void updateNavBar() override;
    void updateStorybookControls(int64_t positionSeconds) override;
    void updateProgressPopover(float progress) override;
    void updateRepeat() override;
    void segueTo(const common::String& segueIdentifier) override;
    void planViewSelected(const rizezivor::PlanInfo& plan) override;
    bool audioIsOn() const override { return audioOn(); }
    bool getCurrentChapterHasAudio() const override { return mCurrentChapterHasAudio; }
    void setCurrentChapterHasAudio(bool hasAudio) override { mCurrentChapterHasAudio = hasAudio; }
    void setPosAudioLengthText(const common::String& text) override;
    void setPosPlayedText(const common::String& text) override;
    void setPositionSliderValue(float value) override { mShown.positionSliderValue = value; }
    bool getAudioSliderDragging() const override { return mAudioSliderDragging; }
    std::shared_ptr<rizezivor::SelectedTextItems> getSelectedTextItemsForRepeat() const override {
        return mSelectedTextItemsForAudioRepeat;
    }
    void setSelectedTextItemsForRepeat(const std::shared_ptr<rizezivor::SelectedTextItems>& items) override {
        mSelectedTextItemsForAudioRepeat = items;
    }
    const rizezivor::AudioRepeatMode& getRepeatMode() const override;
    /// The application context's audio manager (a screen of its own without a context).
    AudioManager& getAudioManager() override;
    AudioManager& getAudioManager() const;
    void setAudioForChapter(const std::shared_ptr<Book>& book) override;
    /// Prepares the chapter's audio and the audio bar.
    void setAudioControls() override;
    /// A link's popup and a picture link's viewer (ReadingLinkPopups).
    void createImageAnnotationPopover(platform::View* sourceView, const platform::Rect& sourceRect,
                                      const common::String& html,
                                      const std::shared_ptr<WebPaneViewController>& askingPane) override;
    void createAnnotationPopover(platform::View* sourceView, const platform::Rect& sourceRect,
                                 const std::shared_ptr<rizezivor::Links>& links, const common::String& html,
                                 const common::String& collectionId, const common::String& annotationType,
                                 unsigned arrowDirection, const rizezivor::Reference* reference,
                                 const std::shared_ptr<BookCollection>& currentCollection,
                                 const std::shared_ptr<WebPaneViewController>& askingPane) override;
    /// The running page server's address; null when none runs.
    common::String getLocalServerURL() const override;
    bool isLocalServerStarting() const override;
    void createTextOnImage() override;
    /// The full-screen chat with the assistant about the passage, pushed without animation.
    void openAssistantChat(const rizezivor::Reference* reference) override;

    // ---- The selection action bar (ReadingSelectionActions, RizezivorViewControllerSelectionBar.cpp)
    /// The bar and what its buttons do.
    ReadingSelectionActions& selectionActions() { return *mSelectionActions; }
    /// Escape: a verse selection is cleared, with its action and colour bars; the song selector
    /// goes back. The drawer and full screen keep their own Escape.
    bool didGoBack() override;
    /// Ends the selected tab page's verse selection: its marks, its list and both its bars go.
    /// Run when a screen has taken the selected verses and covers the page (any screen pushed
    /// over the reading screen, the text-over-image editor): the page shown again keeps no
    /// selection without its bar, which a click would only have taken away. False when nothing
    /// was selected (nothing changes then).
    bool endSelection();

    // ---- Drawer, book and song selectors (RizezivorViewControllerNavigation.cpp) ---------------
    /// The drawer, made when the view loads with a loaded publication; none before.
    std::shared_ptr<SlideMenuViewController> slideMenu() const;
    bool slideMenuVisible() const;
    /// The drawer's button in the header bar; F9 and a drag from the leading edge do the same.
    void slideMenuButtonPressed();
    bool didEdgePan() override;
    /// Slides the drawer out over 0.3 s and takes it away; then the completion runs.
    void hideSlideMenu(std::function<void()> completion);
    /// The book button in the header bar and Ctrl+B: the book selector, a popover in a wide
    /// window, over the whole window in a narrow one.
    void navBookButtonPressed();
    /// The book selector's choice ("unwindBook"): that book, opened at its start.
    void selectBook(const BookCollectionViewController& source) override;
    /// The chapter grid's choice ("unwindBookAndChapter"; 0: the introduction).
    void selectBookAndChapter(std::int64_t bookIndex, int chapter) override;
    /// The song selector shown over the page area; none while no song index shows.
    std::shared_ptr<SongListViewController> songbookList() const;

    // ---- The small callback interfaces --------------------------------------------------------
    void hideSlideMenu() override;
    void menuButtonPressed(const common::String& functionName, std::int64_t menuIndex) override;
    bool settingsNeeded() override;
    bool noteCreated(const common::String& noteText,
                     const std::shared_ptr<rizezivor::SelectedTextItems>& selectedTextItems) override;
    void editNoteCompleted() override;
    void deleteNoteCompleted() override;
    void entrySelected(int songNumber) override { setChapterNumber(songNumber); }
    void shareMedia(MediaShareTypes type) override;
    void overflowActionSelected(ActionOverflowTypes action) override;
    std::int64_t getAudioTimeoutValue() override;
    bool actionShowPlay() override;
    std::int64_t actionSelectedTabNumber() override;
    bool actionDisplayingAssistantTab() override;
    bool actionSelectionBookmarked() override;
    bool actionSelectionInOtherVersions() override;

    // ---- Selection bar and bottom bar ---------------------------------------------------------
    // (RizezivorViewControllerSelectionBar.cpp, ...BottomBar.cpp, ...BottomBarGtk.cpp,
    // ...NoteReturns.cpp)
    /// Shows the action bar exactly while the selected tab page has verses selected.
    void actionBarVisibleUpdate();
    /// Plays the selected verses' audio.
    void playAudioFromSelectedText();
    /// The drawer's rows' actions and the launchers (ReadingDrawerActions).
    ReadingDrawerActions& drawerActions() { return *mDrawerActions; }
    /// The bottom bar's items and their buttons; made when the view loads.
    BottomNavigationSupport* bottomNavBarSupport() const { return mBottomNav.get(); }
    /// The item of a tapped bottom-bar button: pauses the audio, then acts on it.
    void bottomNavItemPressed(const std::shared_ptr<common::NavigationMenuItem>& item);
    /// The runtime value under which a book item with a link keeps the place to come back to.
    inline static const common::String SavedCurrentRefKey{u"saved-current-ref"};
    /// The unwind that edits the page's saved note, a moment later.
    void editNoteSelected();

    // ---- Bars and toolbars (RizezivorViewControllerToolbars.cpp, ...ColorBar.cpp) ----
    /// The selected book: pane 1's book of the selected tab, else the current book.
    std::shared_ptr<Book> selectedBook() const;
    /// The picture-book audio bar leaves 3 s later when audio is playing then.
    void delayedHideAudioBar();
    /// Measures the selected page's reading position as a fraction of its scroll height; the
    /// answer (0 when the page cannot tell) comes later and is also kept for getOffset.
    void measureOffset(std::function<void(double)> answer = {});
    /// The fraction from the page's answers (JSON numbers): 0 unless both are finite numbers
    /// and the height is above 0.
    static double offsetFraction(const std::optional<common::String>& heightJson,
                                 const std::optional<common::String>& positionJson);
    /// Scrolls the selected page to that fraction; nothing without a tab container or tab.
    void setOffset(double offset);
    /// The colour bar's items, built once when the view loads.
    const ColorBarItems& colorBarItems() const;

    // ---- The repeat mode's hint ---------------------------------------------------------------
    ReadingRepeatHint& repeatHint() { return mRepeatHint; }

    // ---- Notification permission -------------------------------------------------------------
    /// The permission step run while the screen loads (ReadingNotificationPermission).
    ReadingNotificationPermission& notificationPermission() { return *mNotificationPermission; }

    // ---- Settings and plan returns (RizezivorViewControllerSettingsReturn.cpp) ---------------
    /// The settings screens' return ("SettingsComplete"): the notifications planned again off
    /// the main thread, the text direction, the idle lock and a new page writer applied, and the
    /// current chapter (or the contents) shown again. A changed direction is applied to the
    /// screen in place: the desktop has no scene whose window would take a new root.
    void settingsComplete() override;
    /// A font was picked in the text appearance panel ("fontChangeComplete"): a new page
    /// writer, and the current chapter built again in the new font.
    void fontChangeComplete() override;
    /// The plan the reader is in, from the home button while its back button is on.
    void viewPlan();

protected:
    /// The reference text of the stored verse-of-the-day reminder with that identifier (from the
    /// notification lists), and the reading of a reading-plan reminder (from the plans service);
    /// none when they keep nothing for it.
    virtual std::optional<common::String> verseOfDayReferenceText(const common::String& identifier) const;
    virtual std::optional<rizezivor::Reference> planNotificationReference(const common::String& identifier) const;

private:
    std::shared_ptr<RizezivorViewController> self();
    /// True the first time it is asked: the layout chooser opens once per load of the screen,
    /// whichever of the start-up and the permission step comes to it first.
    bool claimLayoutScreenPress() { return !mLayoutScreenPressClaimed.exchange(true); }
    std::atomic<bool> mLayoutScreenPressClaimed{false};
    friend class ReadingNotificationPermission;
    std::unique_ptr<ReadingNotificationPermission> mNotificationPermission;
    // Layout chooser: Ctrl+Shift+L presses the layout button from the keyboard.
    void addLayoutKey(void* root);
    std::weak_ptr<RizezivorViewController> weakSelf();
    static std::shared_ptr<Vedodurod> context();

    // Start-up.
    void makeTabContainer();
    void loadLibraryIfNeeded();
    void chooseFirstThingToShow(bool restored);
    void setObservers();
    void onShowErrorBanner(const platform::Notification& notification);
    /// Tells the reader, in an alert, that the reader's database was damaged and recovered and
    /// where the damaged file is kept; once per recovery, nothing when there was none.
    void showDatabaseRecovery();
    bool leavingForGood();

    // Book change and chapters.
    /// Opens the initial chapter of the collection's current book (its first chapter, else its
    /// introduction); false when it has neither.
    bool openInitialChapter();
    /// The neighbouring chapter of the current book: the next (previous) one listed.
    std::optional<int> neighbouringChapter(bool next) const;
    /// One turn: the next or previous chapter, else the neighbouring book; false at the ends.
    bool stepChapter(bool next);
    /// That many turns (forward positive) with one page shown, the last one's; false when none moved.
    bool moveChapters(int turns);
    /// Gives the page now awaited for a turn at most TurnedPageWait.
    void awaitTurnedPage();
    /// After the reader's turn: audio that was playing when it was pressed plays on, the new
    /// chapter's from its start (as a swipe of the pager and a chapter's end carry it on).
    void playOnAfterTurn(bool wasPlaying);
    /// The collection a reference leads to and its book there; none when that book is missing.
    struct Target {
        std::shared_ptr<BookCollection> collection;
        std::shared_ptr<Book> book;
    };
    std::optional<Target> resolve(const rizezivor::Reference& reference) const;
    /// The selected tab page; none without a tab container.
    std::shared_ptr<TabVCDelegate> selectedTab() const;
    /// Reports a book that cannot be opened on screen and in the log.
    void reportUnreadableBook(const std::shared_ptr<Book>& book);
    void showPageInOwnWebView();
    void pageLoaded();

    // Navigation state.
    int64_t mBookNumber = 0;
    int mChapterNumber = 0;
    bool mDisplayingContents = false;
    common::String mContentsScreen{u""};
    common::String mCurrentElementId{u""};
    ScrollOffsets mScrollOffsets;
    bool mShowLayoutScreen = false;
    ChapterTurns mTurns;
    /// While moveChapters passes chapters, updateUI only notes that a page is asked for.
    bool mDeferPageShow = false;
    bool mPageShowAsked = false;
    /// The last search, and its results kept for a return to them.
    std::shared_ptr<SearchReturn> mSearchReturn;
    /// The kept note draft: not looked for yet, its new note's chapter asked for, or done with.
    enum class NoteDraftLook { NotYet, WentToPlace, Done } mNoteDraftLook = NoteDraftLook::NotYet;
    /// The draft given back, held with its place until an editor takes it.
    std::shared_ptr<KeptNoteDraft> mKeptNoteDraft;

    // Audio state.
    bool mCurrentChapterHasAudio = false;
    bool mAudioOffPressed = false;
    bool mAudioSliderDragging = false;
    std::shared_ptr<rizezivor::SelectedTextItems> mSelectedTextItemsForAudioRepeat;
    AudioRepeatButtonModel mRepeatButtonModel;
    mutable std::shared_ptr<AudioManager> mOwnAudioManager;

    // Children, servers and observers.
    std::shared_ptr<TabPageDelegate> mTabPageDelegate;
    std::shared_ptr<platform::Screen> mTabScreen;
    /// The views' state, the orientation and layout direction, and the colour theme, made when
    /// the view loads (RizezivorViewControllerAppearance.cpp).
    struct Appearance;
    std::shared_ptr<Appearance> mAppearance;
    void makeAppearance();
    /// The audio toolbar's tints from the colour theme in use.
    void tintAudioToolbar();
    /// The screen's GTK content: the page area under the error banner (RizezivorViewControllerGtk.cpp).
    struct Native;
    std::shared_ptr<Native> mNative;
    void* makeNativeContent(void* pageArea);
    void updateErrorBannerView();
    /// The drawn size of the screen's content; zero before it is drawn.
    std::pair<int, int> nativeContentSize() const;
    /// A pane of the tab container has loaded its page: the first pane of the shown chapter
    /// counts as the chapter page shown.
    void paneLoaded(WebPaneViewController& pane);
    std::unique_ptr<SimpleLocalWebServer> mLocalWebServer;
    /// Synchronises the annotations at an interval and on the window's return, so that another
    /// installation's changes reach the open page.
    std::unique_ptr<AnnotationSyncPacer> mSyncPacer;
    std::vector<platform::NotificationObservation> mObservations;
    bool mSongbookListShown = false;
    /// The chapters made current last and the one before it (a book change makes the new book's
    /// chapter current before its song list shows), for the song selector's way back.
    std::optional<rizezivor::Reference> mPlaceShown;
    std::optional<rizezivor::Reference> mPlaceShownBefore;
    /// Where the song selector's way back goes; none: to the song under the list.
    std::optional<rizezivor::Reference> mSongListReturn;
    bool mFullscreen = false;
    FullScreenWindow mFullScreenWindow;
    /// Makes the window full screen or gives it back, and ends full-screen mode when the
    /// desktop gives it back (RizezivorViewControllerFullScreenGtk.cpp).
    void fullscreenWindow(bool on);
    bool mTornDown = false;
    friend class ReadingPageFunctions;
    std::unique_ptr<ReadingPageFunctions> mPageFunctions;
    common::String mLastSegue{u""};
    std::shared_ptr<DownloadProgressViewController> downloadPopover;
    std::shared_ptr<MediaCreationInProgressViewController> mediaCreationInProgressVC;
    bool mTraitsFixed = false;
    friend class ReadingPanels;
    std::unique_ptr<ReadingPanels> mPanels;
    /// Pushes the screen on the reading screen's navigation controller; nothing without one.
    void pushOnNavigation(const std::shared_ptr<platform::Screen>& screen, bool animated);
    /// The storybook audio bar leaves again after a picture tap while audio plays.
    void hideImageAudioBarIfPlaying();

    // The navigation bar and its titles.
    friend class ReadingTopBar;
    std::unique_ptr<ReadingTopBar> mTopBar;
    /// Runs the action at once, or once a screen shown over this one has gone.
    void afterPresentedDismissed(std::function<void(RizezivorViewController&)> action);
    void fullStop();
    void shortStop();
    bool mBottomBarHiddenByFullscreen = false;
    ReadingBanner mBanner;

    Shown mShown;
    /// The failures told in alerts, one alert at a time.
    ErrorAlertQueue mErrorAlerts;
    /// Shows the next failure waiting, unless one of the alerts is up.
    void showNextErrorAlert();
    mutable TraitCollection mTraits;

    // The drawer, the header bar's buttons and the song selector (RizezivorViewControllerNavigation.cpp).
    struct Navigation;
    std::shared_ptr<Navigation> mNavigation;
    Navigation& navigation();
    friend class ReadingDrawerActions;
    std::unique_ptr<ReadingDrawerActions> mDrawerActions;
    /// Adds the drawer's and the song selector's layers and the keys to the screen's content.
    void attachNavigationWidgets(void* root);
    /// Brings the layers in line with the drawer's and the song selector's state.
    void navigationWidgetsDidChange();

    // The selection action bar, its view and its drawing.
    friend class ReadingSelectionActions;
    std::unique_ptr<ReadingSelectionActions> mSelectionActions;

    // The bottom navigation bar and its drawing (RizezivorViewControllerBottomBar*.cpp).
    std::shared_ptr<BottomNavigationSupport> mBottomNav;
    struct BottomBarNative;
    std::shared_ptr<BottomBarNative> mBottomBarNative;
    void* makeBottomBarWidget();
    void updateBottomBarView();
    void pressBookItem(const common::NavigationMenuItem& item);
    void pressContentsItem(const common::NavigationMenuItem& item);

    // The audio bar and the sleep timer (RizezivorViewControllerAudio.cpp), and their GTK part
    // (RizezivorViewControllerAudioGtk.cpp).
    ReadingScreenAudioBar mAudioBar;
    friend class ReadingAudioToolbar;
    std::unique_ptr<ReadingAudioToolbar> mAudioToolbar;
    friend class ReadingAudioControls;
    std::unique_ptr<ReadingAudioControls> mAudioControls;
    void refreshAudioBar();
    struct AudioBarNative;
    std::shared_ptr<AudioBarNative> mAudioBarNative;
    void* makeAudioBarWidget();
    void updateAudioBarView();
    /// Status lines of the test build: the highlight, the audio bar, and where the verse
    /// numbers of the page shown lie in the window.
    void reportHighlight(const std::shared_ptr<rizezivor::Timing>& timing);
    /// The sentence of an illustrated book highlighted while its recording plays.
    void reportSentenceHighlight(const common::String& elementId);
    void reportAudioBar();
    void reportVerseLinks();
    void rememberShownPane(const WebPaneViewController& pane);
    /// Pane 1 of the chapter shown, last loaded: the text that takes the keyboard back.
    std::weak_ptr<WebPaneViewController> mKeyboardPane;
    /// The web view (a GtkWidget*) of that pane while it shows the chapter shown; null else.
    void* keyboardPageText() const;
    /// The selection bars for the keyboard's owner: a focus in one shown stays there.
    std::vector<ReadingKeyboard::Host::Bar> keyboardBars();
    std::unique_ptr<ReadingKeyboard> mKeyboard;
    /// Binds a verse asked to be kept to the chapter just set (else drops it) and keeps the
    /// verse the chapter opens at as its place until its page rests.
    void placeVerseInView();
    /// Scrolls the loaded page of the chapter shown to the verse kept for it, once.
    void restoreVerseInView(WebPaneViewController& pane);
    /// The verse a rebuilt page goes back to once loaded: asked for by keepVerseInView, bound
    /// to the chapter set next.
    VerseRestore mVerseRestore;
    /// The verses selected on the page shown, kept as it is replaced for the page that
    /// replaces it (CarriedSelection).
    CarriedSelection mCarriedSelection;
    void keepSelectionOfPageShown();
    /// Selects on the page of that pane, just loaded, the verses kept for it.
    void selectCarriedVerses(WebPaneViewController& pane);

    // Bars and toolbars.
    double mLastMeasuredOffset = 0;
    /// The highlight colour bar, made on first use (RizezivorViewControllerColorBar.cpp).
    std::unique_ptr<ReadingColorBar> mColorBar;
    ReadingColorBar& colorBar();
    ReadingRepeatHint mRepeatHint;

    // The screen's own web view, without a tab container.
    std::unique_ptr<platform::WebKitWebView> mWebView;
    common::String mPageFileName;
    bool mChapterPage = false;
};

}  // namespace app

#pragma once

#include "ApplicationCommon/Views/TraitCollection.h"
#include "audio/AudioManager.h"
#include "reading/RizezivorPageDelegate.h"
#include "rizezivor/config/AudioRepeatMode.h"
#include "common/text/String.h"
#include "platform/ui/Screen.h"

#include <functional>
#include <memory>

namespace platform {
class WebKitWebView;
}

namespace app {

/// The reading screen in its least form: the current book's first chapter page in a web view
/// that fills the screen, nothing more (no menus, no tabs, no link handling). The start-up screen
/// presents it inside a navigation screen.
class RizezivorViewController : public platform::Screen, public RizezivorPageDelegate {
public:
    RizezivorViewController();
    ~RizezivorViewController() override;

    /// The page to show: the chapter last asked for of the current collection's current book
    /// (else its first book), else the book's first chapter, else its introduction. Null when
    /// there is no loaded context, collection, book or page.
    static common::String firstPageHtml();

    /// Sets the process-wide reset flag and dismisses the reading screen (with its navigation
    /// screen) without animation, so that the start-up screen comes into view again.
    void resetApp();

    // The reading screen's requirements, each in its least form until the screen grows them.
    bool adjustRTLOrientation(bool) override { return false; }
    void handleSingleTapImage() override {}
    void handleTap() override {}
    void editNoteAnnotation() override {}
    bool isDisplayingContents() const override { return false; }
    int64_t getChapterNumber() const override { return 0; }
    int64_t getBookNumber() const override { return 0; }
    common::String getContentsScreen() const override { return common::String::null(); }
    std::shared_ptr<rizezivor::Timing> getCurrentTiming() const override { return nullptr; }
    bool loading() const override { return false; }
    void setToolbarHidden(bool) override {}
    void setOrientation(const common::String&, InterfaceOrientation, unsigned, bool) override {}
    void setForceReload(bool) override {}
    void setChapterNumber(int64_t) override {}
    void setFullscreen(bool) override {}
    void setBookNumber(int64_t) override {}
    void setDisplayingContents(bool) override {}
    void setSetInitialChapter(bool) override {}
    void hideColorBar(bool) override {}
    void hideBottomNavigationBar(bool) override {}
    void updateBottomNavigationBarCaptions() override {}
    bool portraitView() const override { return false; }
    void homeButtonPressed() override {}
    void updateActionBar(const std::shared_ptr<BookCollection>&) override {}
    void hideActionBar(bool) override {}
    void dismissMediaCreationInProgress() override {}
    void showMediaCreationInProgress() override {}
    void displayContentsScreen() override {}
    void rizezivorPageFunction(const common::String&, const common::String&) override {}
    const TraitCollection& getTraitCollection() const override { return mTraits; }
    void updateUI() override {}
    void gotoReference(const rizezivor::Reference&, bool) override {}
    void onVerseLinkAnnotation(const common::String&) override {}
    void showVideoDownloadAlert(const std::shared_ptr<VideoDownloadItem>&, const std::shared_ptr<WebPaneViewController>&, const std::shared_ptr<rizezivor::Links>&) override {}
    bool loadChapter(int64_t) override { return false; }
    bool loadNextChapter() override { return false; }
    bool loadPreviousChapter() override { return false; }
    void resetOrientation(const std::shared_ptr<Book>&) override {}
    void moveAndHighlight(const rizezivor::Timing&) override {}
    void moveAndHighlightPetalBook() override {}
    void dismissDownloadPopover() override {}
    void displayErrorAlert(const common::String&, const common::String&) override {}
    void enableAudioButtons(bool) override {}
    void enableAudioPlayerButtons() override {}
    void showDownloadAlert(bool, int64_t, const std::shared_ptr<AudioDownloadItem>&) override {}
    void turnAudioOn() override {}
    void updateAudioToolBar(bool) override {}
    void updateNavBar() override {}
    void updateStorybookControls(int64_t) override {}
    void updateProgressPopover(float) override {}
    void updateRepeat() override {}
    void segueTo(const common::String&) override {}
    void planViewSelected(const rizezivor::PlanInfo&) override {}
    bool audioIsOn() const override { return false; }
    bool getCurrentChapterHasAudio() const override { return false; }
    void setCurrentChapterHasAudio(bool) override {}
    void setPosAudioLengthText(const common::String&) override {}
    void setPosPlayedText(const common::String&) override {}
    void setPositionSliderValue(float) override {}
    bool getAudioSliderDragging() const override { return false; }
    std::shared_ptr<rizezivor::SelectedTextItems> getSelectedTextItemsForRepeat() const override { return nullptr; }
    void setSelectedTextItemsForRepeat(const std::shared_ptr<rizezivor::SelectedTextItems>&) override {}
    const rizezivor::AudioRepeatMode& getRepeatMode() const override { return rizezivor::AudioRepeatMode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE; }
    AudioManager& getAudioManager() override { return mAudioManager; }
    void setAudioForChapter(const std::shared_ptr<Book>&) override {}
    void setAudioControls() override {}
    void createImageAnnotationPopover(platform::View*, const platform::Rect&, const common::String&) override {}
    void createAnnotationPopover(platform::View*, const platform::Rect&, const std::shared_ptr<rizezivor::Links>&, const common::String&, const common::String&, const common::String&, unsigned, const rizezivor::Reference*, const std::shared_ptr<BookCollection>&) override {}
    common::String getLocalServerURL() const override { return common::String::null(); }
    void createTextOnImage() override {}
    void openAssistantChat(const rizezivor::Reference*) override {}
    void displayContents() override {}

    /// Called every time a page of a reading screen has finished loading in its web view; true
    /// when it was a chapter page, false for the empty page shown when there is none.
    static void setPageLoadedObserver(std::function<void(bool chapterPage)> observer);

    void* nativeContentWidget() override;

private:
    void pageLoaded();

    std::unique_ptr<platform::WebKitWebView> mWebView;
    TraitCollection mTraits;
    AudioManager mAudioManager;
    common::String mPageFileName;
    bool mChapterPage = false;
};

}  // namespace app

#pragma once

#include "ApplicationCommon/Views/TraitCollection.h"
#include "audio/AudioManager.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "rizezivor/config/AudioRepeatMode.h"

namespace testsupport {

/// A reading screen that does nothing: every request is ignored and every query answers the
/// plain fallback. Tests derive from it and override what they record.
class FakeRizezivorPageDelegate : public app::RizezivorPageDelegate {
public:
    bool adjustRTLOrientation(bool) override { return false; }
    void handleSingleTapImage() override {}
    void handleTap() override {}
    void editNoteAnnotation() override {}
    bool isDisplayingContents() const override { return false; }
    int getChapterNumber() const override { return 0; }
    int64_t getBookNumber() const override { return 0; }
    common::String getContentsScreen() const override { return common::String::null(); }
    void setContentsScreen(const common::String&) override {}
    std::shared_ptr<rizezivor::Timing> getCurrentTiming() const override { return nullptr; }
    bool loading() const override { return false; }
    void setToolbarHidden(bool) override {}
    void setOrientation(const common::String&, app::InterfaceOrientation, unsigned, bool) override {}
    void setForceReload(bool) override {}
    void setChapterNumber(int) override {}
    void setFullscreen(bool) override {}
    void setBookNumber(int64_t) override {}
    void setDisplayingContents(bool) override {}
    void setSetInitialChapter(bool) override {}
    void hideColorBar(bool) override {}
    void hideBottomNavigationBar(bool) override {}
    void updateBottomNavigationBarCaptions() override {}
    bool portraitView() const override { return false; }
    void homeButtonPressed() override {}
    void updateActionBar(const std::shared_ptr<app::BookCollection>&) override {}
    void hideActionBar(bool) override {}
    void dismissMediaCreationInProgress() override {}
    void showMediaCreationInProgress() override {}
    void displayContentsScreen() override {}
    void rizezivorPageFunction(const common::String&, const common::String&) override {}
    const app::TraitCollection& getTraitCollection() const override { return mTraits; }
    void updateUI() override {}
    void gotoReference(const rizezivor::Reference&, bool) override {}
    void onVerseLinkAnnotation(const common::String&) override {}
    void showVideoDownloadAlert(const std::shared_ptr<app::VideoDownloadItem>&, const std::shared_ptr<app::WebPaneViewController>&, const std::shared_ptr<rizezivor::Links>&) override {}
    bool loadChapter(int) override { return false; }
    bool loadNextChapter() override { return false; }
    bool loadPreviousChapter() override { return false; }
    void resetOrientation(const std::shared_ptr<app::Book>&) override {}
    void moveAndHighlight(const std::shared_ptr<rizezivor::Timing>&) override {}
    void moveAndHighlightPetalBook() override {}
    void dismissDownloadPopover() override {}
    void displayErrorAlert(const common::String&, const common::String&) override {}
    void enableAudioButtons(bool) override {}
    void enableAudioPlayerButtons() override {}
    void showDownloadAlert(bool, int64_t, const std::shared_ptr<app::AudioDownloadItem>&) override {}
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
    app::AudioManager& getAudioManager() override { return mAudioManager; }
    void setAudioForChapter(const std::shared_ptr<app::Book>&) override {}
    void setAudioControls() override {}
    void createImageAnnotationPopover(platform::View*, const platform::Rect&, const common::String&,
                                      const std::shared_ptr<app::WebPaneViewController>&) override {}
    void createAnnotationPopover(platform::View*, const platform::Rect&, const std::shared_ptr<rizezivor::Links>&, const common::String&, const common::String&, const common::String&, unsigned, const rizezivor::Reference*, const std::shared_ptr<app::BookCollection>&,
                                 const std::shared_ptr<app::WebPaneViewController>&) override {}
    common::String getLocalServerURL() const override { return common::String::null(); }
    void createTextOnImage() override {}
    void openAssistantChat(const rizezivor::Reference*) override {}
    void displayContents() override {}

protected:
    app::TraitCollection mTraits;
    app::AudioManager mAudioManager;
};

}  // namespace testsupport

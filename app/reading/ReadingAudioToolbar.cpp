// Which parts of the reading screen's audio toolbar show, and their pictures.

#include "reading/ReadingAudioToolbar.h"

#include "reading/RizezivorViewController.h"

#include "books/AudioInfo.h"
#include "books/Book.h"
#include "context/RizezivorSettings.h"
#include "context/Vedodurod.h"
#include "screenkit/ReadingScreenViews.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/WidgetReport.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorPrefs.h"

#include <chrono>

namespace app {

ReadingAudioToolbar::ReadingAudioToolbar(RizezivorViewController& screen) : mScreen(screen) {}

void ReadingAudioToolbar::updateAudioToolBar(bool showPlay) {
    // Set before the book is looked up, so the bar switches between play and pause even when no
    // book is selected.
    mScreen.mAudioBar.showsPlay = showPlay;
    if (auto selected = mScreen.selectedBook()) {
        // The repeat model is brought up to date before setToolbarImages, which takes the repeat
        // icon from it; the other way round the icon would lag one refresh behind.
        selected->updateAudioRepeatButton_buttonModel(mScreen.mRepeatButtonModel);
        setToolbarImages();
        hidePlay(!showPlay);
        hideTimingPosition(!selected->hasTimings());
        hideAudioRepeatButton(selected);
        hideMoreButton(!(addAudioSpeedOption() || addAudioTimeoutOption()));
    }
    mScreen.refreshAudioBar();
    mScreen.updateAudioBarView();
    mScreen.reportAudioBar();
    if (showPlay && platform::WidgetReport::installed()) {
        // Once a page's scrolling to the verse highlighted last has settled.
        platform::mainQueue().postDelayed(std::chrono::milliseconds(800), [weak = mScreen.weakSelf()] {
            if (auto screen = weak.lock()) screen->reportVerseLinks();
        });
    }
}

void ReadingAudioToolbar::setToolbarImages() {
    auto ctx = mScreen.context();
    ReadingScreenViews* shown = mScreen.views();
    if (!shown || !ctx || !ctx->getLibrary()) return;
    shown->setPlayPauseButtonStyle(ctx->getPlayPauseButtonStyle());
    mScreen.mAudioBar.repeatIcon = mScreen.mRepeatButtonModel.getIconImageId();
    // The new pictures take the theme's tints; loading the whole theme again would recolour
    // every page on each refresh.
    mScreen.tintAudioToolbar();
}

// There are three outcomes, not two: with hide false the toolbar and the position bar are still
// hidden for a landscape storybook or while mAudioOffPressed is set. The image audio bar is never
// shown from here, only hidden or left as it is.
void ReadingAudioToolbar::setToolbarHidden(bool hide) {
    auto current = mScreen.book();
    const bool landscapeStorybook = mScreen.isLandscapeStorybook();
    if (hide) {
        hideAudioToolbar(true);
        hideAudioPositionBar(true);
        // A landscape picture book keeps its own audio bar except on the contents screen.
        if (!(landscapeStorybook && current && current->hasAudioNoInfoCheck()) || mScreen.mDisplayingContents) {
            mScreen.hideImageAudioBar(true);
        }
    } else if (landscapeStorybook || mScreen.mAudioOffPressed) {
        hideAudioToolbar(true);
        hideAudioPositionBar(true);
    } else {
        hideAudioToolbar(false);
        // The position bar is for one file of chapter audio without timings; with timings the
        // timing buttons step instead.
        auto selected = mScreen.selectedBook();
        // The conditional makes a temporary; binding it to the const reference keeps it alive for
        // the rest of the branch.
        const auto& audio = selected ? selected->getAudio() : nullptr;
        // With no book selected the bar hides. A book without timings shows it when its audio is
        // null or has a single file, and hides it when there are several.
        hideAudioPositionBar(!selected || selected->hasTimings() || (audio && audio->hasMultipleAudioFiles()));
        mScreen.hideImageAudioBar(true);
    }
    mScreen.refreshAudioBar();
    mScreen.updateAudioBarView();
    mScreen.reportAudioBar();
}

// Without a library the play button size falls back to NORMAL. The edge colour is set again even
// when there are no views to hide anything in.
void ReadingAudioToolbar::hideAudioToolbar(bool hide) {
    auto ctx = mScreen.context();
    if (ReadingScreenViews* shown = mScreen.views()) {
        shown->hideAudioToolbar(hide, ctx && ctx->getLibrary() ? ctx->getPlayPauseButtonSize()
                                                                : common::PlayPauseButtonSize::NORMAL);
    }
    mScreen.setEdgeViewColor();
}

// Like the hide methods below, this does nothing while the screen has no views; the choice is not
// remembered here, so it has to be made again once they exist.
void ReadingAudioToolbar::hideAudioPositionBar(bool hide) {
    if (ReadingScreenViews* shown = mScreen.views()) shown->hideAudioPositionBar(hide);
}

void ReadingAudioToolbar::hidePlay(bool hide) {
    if (ReadingScreenViews* shown = mScreen.views()) shown->hidePlay(hide);
}

void ReadingAudioToolbar::hideTimingPosition(bool hide) {
    if (ReadingScreenViews* shown = mScreen.views()) shown->hideTimingPosition(hide);
}

void ReadingAudioToolbar::hideMoreButton(bool hide) {
    if (ReadingScreenViews* shown = mScreen.views()) shown->btnMoreHidden = hide;
}

void ReadingAudioToolbar::hideAudioRepeatButton(const std::shared_ptr<Book>& forBook) {
    auto ctx = mScreen.context();
    // A missing context, library or book, a feature that is off, or a storybook is each enough to
    // keep the button hidden.
    const bool show = ctx && ctx->getLibrary() && forBook &&
                      ctx->getConfig().getFeatures().hasFeature(rizezivor::RizezivorFeatureName::AUDIO_REPEAT_MODE_BUTTON) &&
                      !forBook->isStorybook();
    if (ReadingScreenViews* shown = mScreen.views()) shown->btnRepeatAudioHidden = !show;
}

// Needs both the feature and the preference itself, since audioSpeedStep returns without a change
// when that preference is missing.
bool ReadingAudioToolbar::addAudioSpeedOption() const {
    auto ctx = mScreen.context();
    if (!ctx || !ctx->getLibrary()) return false;
    return ctx->getUserPreferenceSettings().getSettingByKey(rizezivor::RizezivorPrefs::PREF_AUDIO_SPEED) &&
           ctx->configHasFeature(rizezivor::RizezivorFeatureName::SETTINGS_AUDIO_SPEED);
}

bool ReadingAudioToolbar::addAudioTimeoutOption() const {
    auto ctx = mScreen.context();
    return ctx && ctx->getLibrary() &&
           ctx->getConfig().getFeatures().hasFeature(rizezivor::RizezivorFeatureName::AUDIO_SLEEP_TIMER_BUTTON);
}

}  // namespace app

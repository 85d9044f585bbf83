// The repeat modes the audio bar's repeat button offers for the chapter shown.

#include "books/Book.h"

#include "ApplicationCommon/Extensions/AppendIfNotContains.h"
#include "context/Vedodurod.h"
#include "books/AudioRepeatButtonModel.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/AudioRepeatMode.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"

#include <mutex>
#include <vector>

namespace app {

using rizezivor::AudioRepeatMode;

// Also gates updateAudioRepeatButton_buttonModel: with the feature off, or in a story book, that
// method returns before it touches the model.
bool Book::hasAudioRepeatButton() const {
    return configHasFeature(rizezivor::RizezivorFeatureName::AUDIO_REPEAT_MODE_BUTTON) && !isStorybook();
}

// The button's own mode is the fallback three times over: without a context, when nothing is
// stored, and when the stored text names no mode.
AudioRepeatMode Book::getAudioRepeatModeFromConfig(const AudioRepeatButtonModel& model) const {
    const AudioRepeatMode current = model.getRepeatMode();
    auto ctx = context();
    if (!ctx) return current;
    const common::String stored =
        ctx->getConfig().getRuntimeValues().getString(rizezivor::Config::RUNTIME_REPEAT_MODE, current.getText());
    // Only texts the configuration itself wrote should be there; anything else keeps the
    // button's own mode rather than failing.
    return AudioRepeatMode::fromString(stored).value_or(current);
}

void Book::updateAudioRepeatButton_buttonModel(AudioRepeatButtonModel& model) const {
    if (!hasAudioRepeatButton()) return;
    std::vector<AudioRepeatMode> modes;
    auto ctx = context();
    ChapterPtr chapter = getCurrentChapterOrIntroduction();
    if (ctx && ctx->getLibrary()) {
        // The library's default goes in first, so it heads the list, and the appends below skip a
        // mode already there: a default of REPEAT_PAGE gives REPEAT_PAGE, then
        // REPEAT_OFF_STOP_AT_END_OF_PAGE, with no second REPEAT_PAGE.
        modes.push_back(ctx->getLibrary()->getDefaultAudioRepeatModeForChapter(mBook.get(), chapter.get()));
    }
    appendIfNotContains(modes, AudioRepeatMode::REPEAT_OFF_STOP_AT_END_OF_PAGE);
    appendIfNotContains(modes, AudioRepeatMode::REPEAT_PAGE);
    if (chapter && mBook) {
        // Held for the two chapter queries only; it is released before the model is changed below.
        std::scoped_lock lock(mBook->getLock());
        if (chapter->hasVerseNumbers() && chapter->hasAudioTimings()) {
            appendIfNotContains(modes, AudioRepeatMode::REPEAT_SELECTION);
        }
    }
    model.setRepeatMode(getAudioRepeatModeFromConfig(model));
    model.setAvailableRepeatModes(std::move(modes));
}

}  // namespace app

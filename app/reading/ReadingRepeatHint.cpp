// The repeat mode's hint: its text, colours and font from the publication, and its time.

#include "reading/ReadingRepeatHint.h"

#include "context/Vedodurod.h"
#include "screenkit/FontManager.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/config/AudioRepeatMode.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/StyleName.h"

#include <chrono>
#include <utility>

namespace app {

namespace {

constexpr std::chrono::milliseconds kRepeatHintShown{1500};
constexpr double kRepeatHintDefaultFontSize = 18;

}  // namespace

void ReadingRepeatHint::show(const rizezivor::AudioRepeatMode& mode) {
    auto ctx = Vedodurod::sharedInstance();
    if (!ctx || !ctx->getLibrary() ||
        !ctx->getConfig().getFeatures().hasFeature(rizezivor::RizezivorFeatureName::AUDIO_REPEAT_MODE_HINT)) {
        return;
    }
    // "repeat-off-stop" is shown by the string "Audio_Repeat_Off_Stop" (ids match without case).
    const common::String id = u"Audio_" + mode.getText().replace(u'-', u'_');
    mShown.text = ctx->getString(id);
    mShown.background = ctx->getAudioRepeatHintBackgroundColor();
    mShown.textColour = ctx->getAudioRepeatTextColor();
    FontManager& fonts = ctx->getFontManager();
    const common::String fontName = fonts.getFontNameForStyle(rizezivor::StyleName::UI_AUDIO_HINT_TEXT, nullptr, nullptr);
    if (!fontName.isEmpty()) {
        const double size =
            fonts.getFontSizeForStyle(rizezivor::StyleName::UI_AUDIO_HINT_TEXT, kRepeatHintDefaultFontSize, nullptr, nullptr, true);
        if (auto font = platform::Font::make(fontName, size)) mShown.font = *font;
    }
    mShown.shown = true;
    if (mShownChanged) mShownChanged(true);
    updateView();
    // Each hint stays its full time: an earlier hint's timer does not take a later one away.
    const unsigned long generation = ++mGeneration;
    platform::mainQueue().postDelayed(kRepeatHintShown, [alive = std::weak_ptr<ReadingRepeatHint*>(mAlive), generation] {
        auto kept = alive.lock();
        if (!kept) return;
        ReadingRepeatHint& hint = **kept;
        if (hint.mGeneration != generation) return;
        hint.mShown.shown = false;
        if (hint.mShownChanged) hint.mShownChanged(false);
        hint.updateView();
    });
}

}  // namespace app

#pragma once

#include "context/RizezivorSetting.h"

#include <cstdint>
#include <memory>

namespace app {

/// The audio sleep timer as a list setting: Off, 1, 5, 10, 15, 20, 30 or 40 minutes. The chosen
/// value lives in this object only (never in the user defaults: every reading screen starts
/// with the timer off); the reading screen counts secondsRemaining down and stops the audio at
/// the end.
class RizezivorAudioTimerSetting : public RizezivorSetting {
public:
    inline static const common::String KEY{u"audio_timer"};

    /// Made over the shared application context.
    RizezivorAudioTimerSetting();

    /// "Off", "1 minute", or "%d minutes" with the number, in the interface language.
    static common::String getAudioTimerDisplayName(const common::String& minutes);
    /// The value texts of the list, in order.
    static const common::StringList& values();
    /// The value after `value` in the list, back to "0" after the last (or for an unknown one).
    static common::String nextValue(const common::String& value);

    common::String getValue() const override { return mSelectedValue; }
    void setValue(const common::String& value, bool defaultSetting = false) override;
    bool configHasFeature(const common::String& feature) const override;
    void configSetFeature(const common::String& feature, const common::String& value) override;

    /// Seconds until the timer stops the audio; 0 while no timer runs.
    std::int64_t secondsRemaining = 0;

private:
    common::String mSelectedValue{u"0"};
};

}  // namespace app

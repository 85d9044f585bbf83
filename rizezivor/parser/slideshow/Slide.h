/*
 * Carries the data of one slide from the code that sets it to the code that reads it. Values are
 * stored as given, with no checks, and the has methods tell whether an optional part is set. What
 * counts as unset differs by kind: an empty optional for references and rectangles, a negative
 * number for timings and volume, 0 or less for durations, and blank text for file names.
 */
#pragma once

#include "common/config/Translations.h"
#include "common/media/ImageRect.h"
#include "common/text/String.h"
#include "rizezivor/library/Reference.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace rizezivor {

/// One slide of a story slideshow: its pictures by language, narration clip and background
/// audio, the passage it narrates, pan-and-zoom motion, duration and transition.
class Slide {
public:
    // NONE is the starting value of mBackgroundAudioAction. The action's setter takes any string,
    // so nothing limits it to these three.
    static const common::String CONTINUE;
    static const common::String PLAY;
    static const common::String NONE;

    Slide() = default;

    const std::optional<Reference>& getRefStart() const noexcept { return mRefStart; }
    void setRefStart(std::optional<Reference> reference) { mRefStart = std::move(reference); }
    // Leaves a reference set whatever the text says, so hasRefStart is true afterwards; to clear
    // it, pass std::nullopt to the other overload.
    void setRefStart(const common::String& text) { mRefStart = Reference(text); }
    const std::optional<Reference>& getRefEnd() const noexcept { return mRefEnd; }
    void setRefEnd(std::optional<Reference> reference) { mRefEnd = std::move(reference); }
    void setRefEnd(const common::String& text) { mRefEnd = Reference(text); }
    bool hasRefStart() const noexcept { return mRefStart.has_value(); }
    bool hasRefEnd() const noexcept { return mRefEnd.has_value(); }
    // One end is enough, so code that needs both must ask for each.
    bool hasNarration() const noexcept { return hasRefStart() || hasRefEnd(); }

    std::int32_t getTimingStart() const noexcept { return mTimingStart; }
    void setTimingStart(std::int32_t value) noexcept { mTimingStart = value; }
    std::int32_t getTimingEnd() const noexcept { return mTimingEnd; }
    void setTimingEnd(std::int32_t value) noexcept { mTimingEnd = value; }
    // 0 is a real start time, hence the default of -1 and the test that lets 0 pass.
    bool hasTimingStart() const noexcept { return mTimingStart >= 0; }
    bool hasTimingEnd() const noexcept { return mTimingEnd >= 0; }
    std::int32_t getDuration() const noexcept { return mDuration; }
    void setDuration(std::int32_t milliseconds) noexcept { mDuration = milliseconds; }
    // Here 0 means unset, unlike the timings.
    bool hasDuration() const noexcept { return mDuration > 0; }

    const common::String& getSourceAudioFilename() const noexcept { return mSourceAudioFilename; }
    void setSourceAudioFilename(const common::String& name) { mSourceAudioFilename = name; }
    const common::String& getClipAudioFilename() const noexcept { return mClipAudioFilename; }
    void setClipAudioFilename(const common::String& name) { mClipAudioFilename = name; }
    bool hasSourceAudioFilename() const;
    bool hasClipAudioFilename() const;
    // True for either file name; it does not tell which one is set.
    bool hasAudio() const { return hasClipAudioFilename() || hasSourceAudioFilename(); }

    /// The pictures by language, created empty on first call.
    common::Translations& getImage();
    // May refer to a null pointer, as it does not create the list. The reference is valid only as
    // long as the slide.
    const std::shared_ptr<common::Translations>& findImage() const noexcept { return mImage; }
    bool hasImage() const;

    const std::optional<common::ImageRect>& getMotionStart() const noexcept { return mMotionStart; }
    void setMotionStart(std::optional<common::ImageRect> rect) noexcept { mMotionStart = rect; }
    const std::optional<common::ImageRect>& getMotionEnd() const noexcept { return mMotionEnd; }
    void setMotionEnd(std::optional<common::ImageRect> rect) noexcept { mMotionEnd = rect; }
    // Both rectangles are needed; a slide with only a start or only an end counts as having no
    // motion.
    bool hasMotion() const noexcept { return mMotionStart && mMotionEnd; }

    const common::String& getTransitionType() const noexcept { return mTransitionType; }
    void setTransitionType(const common::String& type) { mTransitionType = type; }
    std::int32_t getTransitionDuration() const noexcept { return mTransitionDuration; }
    void setTransitionDuration(std::int32_t milliseconds) noexcept { mTransitionDuration = milliseconds; }
    /// A transition duration above 0 and a name.
    bool hasTransition() const;

    const common::String& getBackgroundAudioFilename() const noexcept { return mBackgroundAudioFilename; }
    void setBackgroundAudioFilename(const common::String& name) { mBackgroundAudioFilename = name; }
    bool hasBackgroundAudioFilename() const;
    const common::String& getBackgroundAudioAction() const noexcept { return mBackgroundAudioAction; }
    void setBackgroundAudioAction(const common::String& action) { mBackgroundAudioAction = action; }
    std::int32_t getBackgroundVolume() const noexcept { return mBackgroundVolume; }
    void setBackgroundVolume(std::int32_t volume) noexcept { mBackgroundVolume = volume; }
    // A volume of 0 is a set value; only negative ones count as unset.
    bool hasBackgroundVolume() const noexcept { return mBackgroundVolume >= 0; }

private:
    std::optional<Reference> mRefStart;
    std::optional<Reference> mRefEnd;
    std::int32_t mTimingStart = -1;
    std::int32_t mTimingEnd = -1;
    std::int32_t mDuration = 0;
    common::String mSourceAudioFilename;
    common::String mClipAudioFilename;
    // Null until getImage is first called. Slides copied after that share the list and see each
    // other's changes; slides copied before it each make their own.
    std::shared_ptr<common::Translations> mImage;
    std::optional<common::ImageRect> mMotionStart;
    std::optional<common::ImageRect> mMotionEnd;
    common::String mTransitionType;
    std::int32_t mTransitionDuration = 0;
    common::String mBackgroundAudioFilename;
    common::String mBackgroundAudioAction = NONE;
    std::int32_t mBackgroundVolume = -1;
};

} // namespace rizezivor

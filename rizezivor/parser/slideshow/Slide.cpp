/*
 * Defines the slide's text constants and the checks that need more than a number comparison; a
 * file name or transition type of only white space counts as missing.
 */
#include "rizezivor/parser/slideshow/Slide.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::StringUtils;

const common::String Slide::CONTINUE(u"continue");
const common::String Slide::PLAY(u"play");
const common::String Slide::NONE(u"none");

bool Slide::hasSourceAudioFilename() const { return StringUtils::isNotBlank(mSourceAudioFilename); }
bool Slide::hasClipAudioFilename() const { return StringUtils::isNotBlank(mClipAudioFilename); }
bool Slide::hasBackgroundAudioFilename() const { return StringUtils::isNotBlank(mBackgroundAudioFilename); }

common::Translations& Slide::getImage() {
    if (!mImage) mImage = std::make_shared<common::Translations>();
    return *mImage;
}

// Asks without creating the picture list, unlike getImage; a list without text counts as no image.
bool Slide::hasImage() const { return mImage && mImage->hasText(); }

bool Slide::hasTransition() const { return mTransitionDuration > 0 && StringUtils::isNotBlank(mTransitionType); }

} // namespace rizezivor

/*
 * Either constructor leaves the section with a file record of its own, the second by delegating to
 * the first; a blank picture name counts as none.
 */
#include "rizezivor/audio/AudioSection.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

AudioSection::AudioSection() : mAudioFile(std::make_shared<common::AudioFileInfo>()) {}

AudioSection::AudioSection(std::shared_ptr<Reference> reference) : AudioSection() {
    mReference = std::move(reference);
}

bool AudioSection::hasImageFilename() const noexcept { return common::StringUtils::isNotBlank(mImageFilename); }

} // namespace rizezivor

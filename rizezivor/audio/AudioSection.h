#pragma once

#include "common/media/AudioFileInfo.h"
#include "common/text/String.h"

#include <memory>

namespace rizezivor {

class Reference;

/// A stretch of a book's audio tied to a reference, with its own audio file and picture.
/// Shared by the book's section list and the audio info of the chapter that plays it.
class AudioSection {
public:
    AudioSection();
    explicit AudioSection(std::shared_ptr<Reference> reference);

    /// The section's file record; changed in place, never replaced.
    const std::shared_ptr<common::AudioFileInfo>& getAudioFile() const noexcept { return mAudioFile; }

    const std::shared_ptr<Reference>& getReference() const noexcept { return mReference; }
    void setReference(std::shared_ptr<Reference> reference) { mReference = std::move(reference); }
    bool hasReference() const noexcept { return mReference != nullptr; }

    const common::String& getImageFilename() const noexcept { return mImageFilename; }
    void setImageFilename(const common::String& filename) { mImageFilename = filename; }
    bool hasImageFilename() const noexcept;

private:
    std::shared_ptr<Reference> mReference;
    std::shared_ptr<common::AudioFileInfo> mAudioFile;
    common::String mImageFilename;
};

} // namespace rizezivor

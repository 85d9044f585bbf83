#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <memory>

namespace common {
class ImageMotion;
} // namespace common

namespace rizezivor {

/// The settings of one chapter of a book given in the app definition: published chapter
/// character, picture and picture motion. New chapters take their values from it.
class ChapterConfig {
public:
    explicit ChapterConfig(std::int32_t chapterNum) : mChapterNum(chapterNum) {}

    std::int32_t getChapterNum() const noexcept { return mChapterNum; }
    const common::String& getPublishedCharacter() const noexcept { return mPublishedCharacter; }
    void setPublishedCharacter(const common::String& character) { mPublishedCharacter = character; }
    bool hasPublishedCharacter() const noexcept;
    const common::String& getImageFilename() const noexcept { return mImageFilename; }
    void setImageFilename(const common::String& filename) { mImageFilename = filename; }
    /// Held and passed on unchanged; may be none.
    const std::shared_ptr<common::ImageMotion>& getImageMotion() const noexcept { return mImageMotion; }
    void setImageMotion(std::shared_ptr<common::ImageMotion> motion) { mImageMotion = std::move(motion); }

private:
    std::int32_t mChapterNum;
    common::String mPublishedCharacter;
    common::String mImageFilename;
    std::shared_ptr<common::ImageMotion> mImageMotion;
};

} // namespace rizezivor

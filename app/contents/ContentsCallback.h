#pragma once

#include "common/text/String.h"
#include "rizezivor/writer/ContentsDisplayWriter.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace rizezivor {
class ContentsScreen;
}

namespace app {

/// The app's side of the contents pages' verse-of-the-day card: the picture as a data URI (the
/// JPEG of "verseOfDayImage.jpg" in the "vod" support folder, encoded anew at quality 88), the
/// reference text of the last verse of the day, and the share icon's colour. Nothing is given
/// while the contents model's last picture build failed, whatever file lies there.
///
/// The writer asks on the thread that writes the page while the contents model may build a new
/// picture: the model replaces the file in one step (replaceVerseOfDayImage) and records the
/// build's result under its own lock, so an answer is built from one whole picture.
class ContentsCallback : public rizezivor::ContentsDisplayWriter::VerseOfTheDayDisplayCallback {
public:
    static constexpr int JpegQuality = 88;

    void setScreen(std::shared_ptr<rizezivor::ContentsScreen> screen);
    std::shared_ptr<rizezivor::ContentsScreen> screen() const;

    /// "data:image/jpeg;base64," and the picture; "" when there is none to give.
    common::String getImageDataUri() override;
    /// The last verse of the day's reference text; "" while the last build failed.
    common::String getReferenceText() override;
    common::String getShareIconColor() override { return u"#FFFFFF"; }

    /// The "vod" folder, made when missing; none when there is no support folder.
    static std::optional<std::filesystem::path> getVerseOfDayImageFolder();
    /// The picture's place in it (the file is never made here).
    static std::optional<std::filesystem::path> getVerseOfDayImageUrl();
    /// Puts the picture's bytes in place of the old file at once (a new file renamed over it);
    /// false (logged) when that failed, and the old picture stays.
    static bool replaceVerseOfDayImage(const std::vector<std::uint8_t>& jpeg);

private:
    bool lastVodUpdateSuccessful() const;

    mutable std::mutex mMutex;
    std::shared_ptr<rizezivor::ContentsScreen> mScreen;
};

}  // namespace app

/*
 * Finds, numbers, copies and snapshots the videos of a list. Lookup goes through getVideo, which
 * getDefaultId reaches by way of hasVideo, so whatever counts as a match there also blocks a new
 * id. Saving and restoring both go through copyFrom, so a snapshot and the live list share no
 * video objects.
 */
#include "common/media/Videos.h"

#include "common/text/StringUtils.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace common {

namespace {

bool isAsciiText(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

char16_t foldAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Equal ignoring case. ASCII texts, the usual case, are compared in place (case folding of ASCII
// is exactly this); only others need a copy for the full comparison.
bool textAnswersTo(std::u16string_view text, const String& name) {
    const std::u16string_view wanted = name.view();
    if (isAsciiText(text) && isAsciiText(wanted)) {
        return text.size() == wanted.size() &&
               std::equal(text.begin(), text.end(), wanted.begin(),
                          [](char16_t a, char16_t b) { return foldAscii(a) == foldAscii(b); });
    }
    return String(text).equalsIgnoreCase(name);
}

// The file name without its folders.
std::u16string_view nameWithoutFolders(const String& filename) {
    // Both separators count, so "films\a/clip.mp4" gives "clip.mp4". The result is a view into the
    // filename's text and must not outlive it.
    const std::u16string_view path = filename.view();
    const std::size_t slash = path.find_last_of(u"/\\");
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

bool videoAnswersTo(const Video& video, const String& name) {
    if (video.hasId() && textAnswersTo(video.getId().view(), name)) return true;
    if (video.hasVideoFilename() && textAnswersTo(nameWithoutFolders(video.getVideoFilename()), name)) return true;
    return video.hasOnlineVideoUrl() && textAnswersTo(video.getOnlineVideoUrl().view(), name);
}

} // namespace

Videos::Ptr Videos::getVideo(const String& name) const {
    if (name.isNull()) return nullptr;
    for (const auto& video : *this) {
        if (videoAnswersTo(*video, name)) return video;
    }
    return nullptr;
}

String Videos::getDefaultId(int number) const {
    // With V1 and V3 in the list and offset 1, add asks for 2 + 1 = 3; V3 is taken, so the result
    // is V4.
    String id = u"V" + String::fromUtf8(std::to_string(number));
    while (hasVideo(id)) id = u"V" + String::fromUtf8(std::to_string(++number));
    return id;
}

Videos::Ptr Videos::add() {
    auto video = std::make_shared<Video>();
    // The id is chosen before the video joins the list, so the size does not count it yet: with
    // the default offset an empty list starts at V1.
    video->setId(getDefaultId(size() + mStartIndexOffset));
    ObjectList<Video>::add(video);
    return video;
}

void Videos::copyFrom(const Videos* other) {
    // Without this test, copying a list onto itself would clear the videos before they could be
    // copied.
    if (other == this) return;
    clear();
    if (other == nullptr) return;
    for (const auto& video : *other) ObjectList<Video>::add(std::make_shared<Video>(*video));
}

void Videos::setSaved(bool saved) {
    for (const auto& video : mItems) video->setSaved(saved);
}

void Videos::saveState() {
    auto saved = std::make_unique<Videos>();
    saved->copyFrom(this);
    // The copy is finished before it replaces the earlier one, so an exception while copying
    // leaves the old snapshot in place.
    mSavedVideos = std::move(saved);
}

StringList Videos::getUsedFilenames() const {
    StringList names;
    for (const auto& video : mItems) {
        if (video->hasThumbnailFilename()) names.push_back(StringUtils::filenameWithoutPath(video->getThumbnailFilename()));
        if (video->hasVideoFilename()) names.push_back(StringUtils::filenameWithoutPath(video->getVideoFilename()));
    }
    return names;
}

bool Videos::hasHlsVideo() const {
    for (const auto& video : mItems) {
        const VideoType type = video->getOnlineVideoType();
        if (type == VideoType::HLS_PLAYLIST || type == VideoType::GOSPEL_FILM) return true;
    }
    return false;
}

} // namespace common

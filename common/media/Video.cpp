/*
 * Copies videos, classifies online addresses and rewrites them into player addresses. The kind of
 * an address is not stored: getOnlineVideoType works it out from the text at each call, and
 * getEmbeddedVideoUrl uses that kind to choose a helper. The helpers extract an id with a pattern
 * or a text search and build a new address around it; the YouTube and Vimeo ones return the
 * address unchanged when no id is found. Placements are created lazily and belong to one video,
 * which is why copying is written by hand.
 */
#include "common/media/Video.h"

#include "common/features/CommonFeatureName.h"
#include "common/features/Features.h"
#include "common/media/MediaFileVisit.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

// kYouTubeShortHost, kArclightHost and kGospelFilmHost are searched for inside addresses; the
// other hosts are used to build them.
constexpr std::u16string_view kYouTubeHost = u"www.youtube.com";
constexpr std::u16string_view kYouTubeShortHost = u"youtu.be";
constexpr std::u16string_view kVimeoPlayerHost = u"player.vimeo.com";
constexpr std::u16string_view kArclightHost = u"api.arclight.org";
constexpr std::u16string_view kGospelFilmHost = u"gospelfilm";
constexpr std::u16string_view kYouTubePictureHost = u"img.youtube.com";
constexpr std::u16string_view kDailymotionHost = u"www.dailymotion.com";

// Compiled once, on first use. Group 1 is the id, and "v" must be the first parameter after the
// question mark.
const Regex& youTubeWatchPattern() {
    static const Regex pattern =
        Regex::compile(u"https://(?:www\\.)?youtube\\.\\w+/watch\\?v=([a-zA-Z0-9_-]+)(?:&\\S*)?");
    return pattern;
}

const Regex& youTubeShortPattern() {
    static const Regex pattern = Regex::compile(u"https://(?:www\\.)?youtu\\.be/([a-zA-Z0-9_-]+)(?:&\\S*)?");
    return pattern;
}

// Group 1 is the domain ending and group 2 the video number, so callers must ask for group 2.
const Regex& vimeoPattern() {
    static const Regex pattern = Regex::compile(u"https://(?:www\\.)?vimeo\\.(\\w+)/([0-9]+)");
    return pattern;
}

const Regex& dailymotionShortPattern() {
    static const Regex pattern = Regex::compile(u"https?://dai\\.ly/(.+)");
    return pattern;
}

// Dailymotion's short links and its own video pages. The embed rule had a form for short links,
// but no address was ever recognised as Dailymotion's, so frames were written on the page address.
bool isDailymotionUrl(const String& url) {
    return url.contains(u"://dai.ly/") || url.contains(u"dailymotion.com/video/");
}

// Gives the chosen group of the first match anywhere in the text, or a null string without a
// match, which callers test with isNull.
String firstGroup(const Regex& pattern, const String& text, int group) {
    Matcher matcher = pattern.matcher(text);
    return matcher.find() ? matcher.group(group) : String();
}

String embeddedYouTubeUrl(const String& url, bool autoplay, const Features* features) {
    String id = Video::getYouTubeVideoId(url);
    if (StringUtils::isBlank(id)) return url;
    String result = String(u"https://") + kYouTubeHost + u"/embed/" + id;
    if (autoplay) result += u"?autoplay=1";
    if (features != nullptr && features->hasFeature(CommonFeatureName::VIDEO_YOUTUBE_RELATED_SAME_CHANNEL)) {
        // The first parameter needs "?" and a later one "&": both options give
        // "?autoplay=1&rel=0", the second alone "?rel=0".
        result += autoplay ? u"&" : u"?";
        result += u"rel=0";
    }
    return result;
}

String embeddedVimeoUrl(const String& url, bool autoplay) {
    String videoNumber = firstGroup(vimeoPattern(), url, 2);
    if (videoNumber.isNull()) return url;
    String result = String(u"https://") + kVimeoPlayerHost + u"/video/" + videoNumber;
    if (autoplay) result += u"?autoplay=1";
    return result;
}

String embeddedDailymotionUrl(const String& url) {
    String id = firstGroup(dailymotionShortPattern(), url, 1);
    if (id.isNull()) {
        const int start = url.indexOf(u"dailymotion.com/video/");
        id = url.substring(start + static_cast<int>(std::u16string_view(u"dailymotion.com/video/").size()));
    }
    return String(u"https://") + kDailymotionHost + u"/embed/video/" + id;
}

// The Arclight player's parameters; an address without a query gets them as its query.
String embeddedArclightUrl(const String& url) {
    // Leaves an address that already names a player style alone, so converting twice does not add
    // the parameters twice.
    if (url.contains(u"playerStyle")) return url;
    return url + (url.contains(u'?') ? u"&" : u"?") + u"playerStyle=default&player=bc.vanilla5";
}

} // namespace

// Goes through copyFrom because a memberwise assignment would make both videos share one
// Placements object.
Video& Video::operator=(const Video& other) {
    if (this != &other) copyFrom(&other);
    return *this;
}

// A field added to the class must be added here too, as both the copy constructor and assignment
// rely on this list.
void Video::copyFrom(const Video* other) {
    if (other == nullptr || other == this) return;
    mId = other->mId;
    mTitle = other->mTitle;
    mSourceId = other->mSourceId;
    mVideoFilename = other->mVideoFilename;
    mObfVideoFilename = other->mObfVideoFilename;
    mExternalFilePath = other->mExternalFilePath;
    mOnlineVideoUrl = other->mOnlineVideoUrl;
    mWidth = other->mWidth;
    mHeight = other->mHeight;
    mThumbnailFilename = other->mThumbnailFilename;
    mThumbnailFrameNumber = other->mThumbnailFrameNumber;
    if (other->hasPlacements()) {
        getPlacements().copyFrom(*other->mPlacements);
    } else {
        // Frees the old list, so references obtained earlier from getPlacements() must not be used
        // after a copy.
        mPlacements.reset();
    }
    mDownloadUrl = other->mDownloadUrl;
    mFound = other->mFound;
    mSaved = other->mSaved;
}

bool Video::hasDownloadUrl() const noexcept {
    return StringUtils::isNotBlank(mDownloadUrl);
}

// Both sides are cast first to avoid whole-number division: 1920 by 1080 gives about 1.78, not 1.
float Video::getWidthHeightRatio() const noexcept {
    return mHeight <= 0 ? 0.0f : static_cast<float>(mWidth) / static_cast<float>(mHeight);
}

// "My Clip 1" becomes "my_clip_1"; a null id stays null.
String Video::getRawResourceId() const {
    return mId.isNull() ? String() : mId.toLowerCase().replace(u' ', u'_');
}

String Video::getYouTubeVideoImageUrlForFilename(const String& filename) const {
    if (!isYouTubeVideo()) return String(u"");
    return String(u"https://") + kYouTubePictureHost + u"/vi/" + getYouTubeVideoId() + u"/" + filename;
}

bool Video::hasId() const noexcept {
    return StringUtils::isNotBlank(mId);
}

bool Video::hasTitle() const noexcept {
    return StringUtils::isNotBlank(mTitle);
}

bool Video::hasSourceId() const noexcept {
    return StringUtils::isNotBlank(mSourceId);
}

bool Video::hasVideoFilename() const noexcept {
    return StringUtils::isNotBlank(mVideoFilename);
}

bool Video::hasOnlineVideoUrl() const noexcept {
    return StringUtils::isNotBlank(mOnlineVideoUrl);
}

bool Video::hasThumbnailFilename() const noexcept {
    return StringUtils::isNotBlank(mThumbnailFilename);
}

// The order decides: sites are tested before file endings, so a YouTube address ending in ".mp4"
// is still YOUTUBE. Site names are matched in the case given, endings in lower case.
VideoType Video::getOnlineVideoType(const String& url) {
    if (StringUtils::isBlank(url)) return VideoType::NONE;
    if (url.contains(u"youtube") || url.contains(kYouTubeShortHost)) return VideoType::YOUTUBE;
    if (url.contains(u"vimeo")) return VideoType::VIMEO;
    if (url.contains(kArclightHost)) return VideoType::JESUS;
    if (url.contains(kGospelFilmHost)) return VideoType::GOSPEL_FILM;
    if (isDailymotionUrl(url)) return VideoType::DAILY_MOTION;
    String lower = url.toLowerCase();
    // MP4 must be the very end, while ".m3u8" may be followed by a query: "a.m3u8?x=1" is a
    // playlist, but "a.mp4?x=1" is NONE.
    if (lower.endsWith(u".mp4")) return VideoType::MP4;
    if (lower.contains(u".m3u8")) return VideoType::HLS_PLAYLIST;
    return VideoType::NONE;
}

String Video::getYouTubeVideoId(const String& url) {
    if (url.isNull()) return String(u"");
    String id = firstGroup(youTubeWatchPattern(), url, 1);
    if (id.isNull()) id = firstGroup(youTubeShortPattern(), url, 1);
    return id.isNull() ? String(u"") : id;
}

// Autoplay affects only YouTube and Vimeo, and features only YouTube. A YouTube or Vimeo player
// address built here matches no id pattern, so passing it in again returns it unchanged.
String Video::getEmbeddedVideoUrl(const String& url, bool autoplay, const Features* features) {
    VideoType type = getOnlineVideoType(url);
    if (type == VideoType::YOUTUBE) return embeddedYouTubeUrl(url, autoplay, features);
    if (type == VideoType::VIMEO) return embeddedVimeoUrl(url, autoplay);
    if (type == VideoType::JESUS) return embeddedArclightUrl(url);
    if (type == VideoType::DAILY_MOTION) return embeddedDailymotionUrl(url);
    return url;
}

FileVisitResult Video::visit(FileVisitor<Video>& visitor, FilePathResolver& resolver) {
    return visitMediaFile(*this, visitor, resolver, "Video::visit");
}

} // namespace common

namespace common {

// Creating the list does not make hasPlacements true; that needs an entry in it.
Placements& Video::getPlacements() {
    if (!mPlacements) mPlacements = std::make_shared<Placements>();
    return *mPlacements;
}

// Reading a const video allocates no list for it; videos without one share this single empty
// object.
const Placements& Video::getPlacements() const {
    static const Placements kNone;
    return mPlacements ? *mPlacements : kNone;
}

} // namespace common

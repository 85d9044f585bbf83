/*
 * Supplies the verse-of-the-day card with its picture and reference text, and replaces the picture
 * file. Both answers depend on the shared Contents reporting that the last build succeeded; the
 * picture is then read from disk, encoded again and given as a data URI. The mutex guards only the
 * screen pointer.
 */
#include "contents/ContentsCallback.h"

#include "ApplicationCommon/SupportFolders.h"
#include "context/Constants.h"
#include "colors/ImageFile.h"
#include "contents/Contents.h"
#include "common/io/FileReplacer.h"
#include "common/lang/Log.h"

#include <glib.h>

namespace app {

void ContentsCallback::setScreen(std::shared_ptr<rizezivor::ContentsScreen> screen) {
    std::scoped_lock lock(mMutex);
    mScreen = std::move(screen);
}

// The pointer is returned as a copy made under the lock, so the caller's screen stays alive when
// setScreen puts another in its place.
std::shared_ptr<rizezivor::ContentsScreen> ContentsCallback::screen() const {
    std::scoped_lock lock(mMutex);
    return mScreen;
}

std::optional<std::filesystem::path> ContentsCallback::getVerseOfDayImageFolder() {
    return getCreateSupportDirectory(Constants::VerseOfDayDirectory, false);
}

std::optional<std::filesystem::path> ContentsCallback::getVerseOfDayImageUrl() {
    auto folder = getVerseOfDayImageFolder();
    if (!folder) return std::nullopt;
    return *folder / "verseOfDayImage.jpg";
}

bool ContentsCallback::replaceVerseOfDayImage(const std::vector<std::uint8_t>& jpeg) {
    auto file = getVerseOfDayImageUrl();
    if (!file) return false;
    std::string error;
    if (!common::FileReplacer::replace(file->string(), jpeg.data(), jpeg.size(), error)) {
        KAV_LOG_WARNING("VOD: the picture was not replaced: " + error);
        return false;
    }
    return true;
}

bool ContentsCallback::lastVodUpdateSuccessful() const {
    const bool successful = Contents::sharedInstance()->getVodSuccessful();
    KAV_LOG_INFO(std::string("VOD: lastVodUpdateSuccessful ") + (successful ? "true" : "false"));
    return successful;
}

common::String ContentsCallback::getImageDataUri() {
    auto file = getVerseOfDayImageUrl();
    if (!file || !lastVodUpdateSuccessful()) return u"";
    // The overload with an error code turns a file that cannot be examined into a "no" instead of
    // an exception.
    std::error_code error;
    if (!std::filesystem::is_regular_file(*file, error)) return u"";
    // The picture is replaced by a rename: every open of the file finds one whole picture.
    auto picture = ImageFile::read(*file);
    if (!picture) return u"";
    auto jpeg = ImageFile::encodeJpeg(*picture, JpegQuality);
    if (!jpeg) return u"";
    // GLib allocates this text, so it has to go back through g_free, after it was appended. JPEG
    // bytes FF D8 FF become "/9j/", the start of the data part.
    gchar* base64 = g_base64_encode(jpeg->data(), jpeg->size());
    common::String uri(u"data:image/jpeg;base64,");
    uri += common::String::fromAscii(base64);
    g_free(base64);
    return uri;
}

common::String ContentsCallback::getReferenceText() {
    if (!lastVodUpdateSuccessful()) return u"";
    return Contents::sharedInstance()->getVodReferenceText();
}

}  // namespace app

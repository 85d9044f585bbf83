#include "common/media/AudioSource.h"

#include "common/text/StringUtils.h"

namespace common {

AudioSource::AudioSource(const String& id) : mId(id) {}

bool AudioSource::hasId() const noexcept {
    return StringUtils::isNotBlank(mId);
}

bool AudioSource::needsStoragePermissionForVozoDownload() const {
    return isType(AudioSourceType::VOZO) && hasAccessMethod(MediaAccessMethod::DOWNLOAD);
}

bool AudioSource::needsReadStoragePermission() const {
    return isType(AudioSourceType::DOWNLOAD) || isType(AudioSourceType::FOLDER) ||
           needsStoragePermissionForVozoDownload();
}

bool AudioSource::needsWriteStoragePermission() const {
    return isType(AudioSourceType::DOWNLOAD) || needsStoragePermissionForVozoDownload();
}

bool AudioSource::needsInternetPermission() const {
    return isType(AudioSourceType::DOWNLOAD) || isType(AudioSourceType::VOZO);
}

bool AudioSource::isValidSourceForVideos() const {
    return !isType(AudioSourceType::VOZO);
}

bool operator==(const AudioSource& a, const AudioSource& b) {
    return a.mName == b.mName && a.mFolderName == b.mFolderName && a.mHttpAddress == b.mHttpAddress &&
           a.mVozoDbtKey == b.mVozoDbtKey && a.mVozoDamId == b.mVozoDamId && a.mDefault == b.mDefault &&
           a.mAccessMethods == b.mAccessMethods && a.mSourceType == b.mSourceType;
}

} // namespace common

// The library's answers about the app as a whole for building and packaging it: Android
// permissions, notification reasons, the minimum Android level, and the audio queries and walks.
#include "rizezivor/applibrary/AppLibrary.h"

#include "common/android/AndroidMinSDKs.h"
#include "common/appdef/AppConfig.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "common/media/StorageLocation.h"
#include "common/text/StringUtils.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/audio/AudioSections.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Footer.h"

#include <functional>

namespace rizezivor {

using common::AndroidPermission;
using common::AudioFileInfo;
using common::AudioSource;
using common::AudioSourceType;
using common::FileVisitResult;
using common::MediaAccessMethod;
using common::String;
using common::StringList;

namespace {

/// Which place an audio file holds in its book.
enum class AudioFileRole { MAIN, BACKGROUND, SECTION };

/// Answers true to stop the walk.
using AudioFileCallback = std::function<bool(const AudioFileInfo& file, AudioFileRole role)>;

/// Hands every audio file of the collections to the callback: per book, each audio info's main
/// file and its background file when present, then each audio section's file. True when the
/// callback stopped the walk.
bool forEachAudioFile(const AppLibrary::BookCollections& collections, const AudioFileCallback& callback) {
    // The order is fixed: all audio infos of a book come before its sections, and a stop from the
    // callback leaves all the loops at once, so later files are not visited.
    for (const auto& collection : collections) {
        for (const auto& book : collection->getBooks()) {
            for (const auto& info : book->getAudioInfoList()) {
                // The null test comes first in the condition, so the callback can rely on a real
                // file.
                if (auto main = info->findAudioFile(); main && callback(*main, AudioFileRole::MAIN)) return true;
                const auto& background = info->findBackgroundAudioFile();
                if (background && callback(*background, AudioFileRole::BACKGROUND)) return true;
            }
            if (!book->hasAudioSection()) continue;
            for (const auto& section : book->getAudioSections()) {
                const auto& file = section->getAudioFile();
                if (file && callback(*file, AudioFileRole::SECTION)) return true;
            }
        }
    }
    return false;
}

/// The file's source type; a first character that names no type counts as none.
AudioSourceType sourceTypeOf(const AudioFileInfo& file) {
    return file.getAudioSourceType().value_or(AudioSourceType::NONE);
}

bool offersDownload(const AudioSource& source) {
    return source.getAccessMethods().count(MediaAccessMethod::DOWNLOAD) != 0;
}

/// A download or streaming-service source from which files may be downloaded.
bool isRemoteDownloadSource(const AudioSource& source) {
    // Both conditions count: a folder source that lists DOWNLOAD among its access methods is still
    // not remote, and a streaming source without that method is not downloadable.
    const auto& type = source.getType();
    return (type == AudioSourceType::DOWNLOAD || type == AudioSourceType::VOZO) && offersDownload(source);
}

bool isTelephoneLink(const String& text) {
    // The text is lowered first, so HREF="TEL:123" matches too. The double quote directly before
    // "tel:" is part of the match.
    return !text.isNull() && text.toLowerCase().contains(u"href=\"tel:");
}

} // namespace

// ----- Permissions -----

void AppLibrary::addPermissions(StringList& permissions) {
    common::AppConfig& config = getAppConfig();
    const std::optional<common::StorageLocation> webmLocation = config.getAudioStorageLocationWebM();
    // Worked out once for the whole walk; a WebM location that is not set counts as not being in
    // the media store.
    const bool webmToMediaStore = webmLocation && webmLocation->isMediaStore();
    forEachAudioFile(mBookCollections, [&](const AudioFileInfo& file, AudioFileRole) {
        addPermissionsForAudioFile(permissions, file, webmToMediaStore);
        // Answering false keeps the walk going to the last file, because files with different
        // sources need different permissions.
        return false;
    });

    // One video from a source outside the assets is enough, hence the break. Videos that need no
    // source, and those whose source id is not found, do not count.
    if (config.getVideoStorageLocation().isMediaStore()) {
        for (const auto& video : getVideos()) {
            if (!video->needsSource()) continue;
            std::shared_ptr<AudioSource> source = config.getAudioSources().getFromId(video->getSourceId());
            if (source && source->getType() != AudioSourceType::ASSETS) {
                addPermission(permissions, AndroidPermission::READ_MEDIA_VIDEO);
                break;
            }
        }
    }

    const bool textOnImage = config.hasFeature(RizezivorFeatureName::TEXT_ON_IMAGE);
    // A single collection that allows sharing audio or video is enough to ask for storage access
    // for the whole app.
    bool sharing = false;
    for (const auto& collection : mBookCollections) {
        const common::Features& features = collection->getFeatures();
        if (features.hasFeature(RizezivorFeatureName::BC_ALLOW_SHARE_AUDIO) ||
            features.hasFeature(RizezivorFeatureName::BC_ALLOW_SHARE_VIDEO)) {
            sharing = true;
            break;
        }
    }
    if (textOnImage || sharing) {
        addPermission(permissions, AndroidPermission::READ_EXTERNAL_STORAGE);
        addPermission(permissions, AndroidPermission::WRITE_EXTERNAL_STORAGE);
    }
    // Sharing alone asks for the two storage permissions but not for notifications; text on image
    // asks for all three.
    if (textOnImage) addPermission(permissions, AndroidPermission::POST_NOTIFICATIONS);

    if (config.hasFeature(RizezivorFeatureName::VERSE_OF_THE_DAY) ||
        config.hasFeature(RizezivorFeatureName::DAILY_REMINDER)) {
        addPermission(permissions, AndroidPermission::POST_NOTIFICATIONS);
        // Android forgets alarms when the device restarts, so scheduled notifications need the
        // boot signal to be set up again, besides the right to exact alarms.
        addPermission(permissions, AndroidPermission::RECEIVE_BOOT_COMPLETED);
        addPermission(permissions, AndroidPermission::SCHEDULE_EXACT_ALARM);
    }
    if (hasRadioStation()) addPermission(permissions, AndroidPermission::INTERNET);
    if (getAssistant().isEnabled()) addPermission(permissions, AndroidPermission::INTERNET);
    if (getYouVersionConfig().isAddBiblesInAppEnabled()) addPermission(permissions, AndroidPermission::INTERNET);
}

// The source type decides. A folder needs reading only, a download source needs network, reading
// and writing, and VOZO needs the network and adds storage only when its source permits downloads.
// Other types, such as assets or none, add nothing.
void AppLibrary::addPermissionsForAudioFile(StringList& permissions, const AudioFileInfo& file, bool webmToMediaStore) {
    auto addStorageRead = [&] {
        // Newer Android versions split the broad storage permission by media type, so the old and
        // the new permission are requested together.
        addPermission(permissions, AndroidPermission::READ_EXTERNAL_STORAGE);
        addPermission(permissions, AndroidPermission::READ_MEDIA_AUDIO);
        // WebM is also a video container, so a WebM file kept in the media store asks for video
        // access on top of audio access.
        if (webmToMediaStore && file.getFileType() == common::FileType::MEDIA_WEBM) {
            addPermission(permissions, AndroidPermission::READ_MEDIA_VIDEO);
        }
    };
    auto addNetwork = [&] {
        addPermission(permissions, AndroidPermission::INTERNET);
        addPermission(permissions, AndroidPermission::ACCESS_NETWORK_STATE);
    };
    const AudioSourceType type = sourceTypeOf(file);
    if (type == AudioSourceType::FOLDER) {
        addStorageRead();
    } else if (type == AudioSourceType::DOWNLOAD) {
        addNetwork();
        addStorageRead();
        addPermission(permissions, AndroidPermission::WRITE_EXTERNAL_STORAGE);
    } else if (type == AudioSourceType::VOZO) {
        addNetwork();
        // Playing a stream writes no file through this branch's permissions, so a source without
        // the download method ends with the two network permissions.
        if (isAudioDownloadAllowed(file)) {
            addStorageRead();
            addPermission(permissions, AndroidPermission::WRITE_EXTERNAL_STORAGE);
        }
    }
}

bool AppLibrary::isAudioDownloadAllowed(const AudioFileInfo& file) {
    // Looks only at the source's access methods, not at its type; the caller has already settled
    // the type. An id with no source answers false.
    std::shared_ptr<AudioSource> source = getAppConfig().getAudioSources().getFromId(file.getAudioSourceId());
    return source && offersDownload(*source);
}

// ----- Notification reasons and minimum Android level -----

StringList AppLibrary::getNotificationReasons() {
    // The base's push-notification reason is added here in its place, as the last reason.
    StringList reasons;
    // The list is built in a fixed order: verse of the day, daily reminders, push notifications.
    // The verse reason needs both its feature and isQelmo(), while each of the others rests on one
    // test. With none of them the list is empty.
    common::AppConfig& config = getAppConfig();
    if (config.hasFeature(RizezivorFeatureName::VERSE_OF_THE_DAY) && getConfig().isQelmo()) {
        reasons.push_back(RizezivorStringId::NOTIFICATION_REASON_VERSE_OF_THE_DAY);
    }
    if (config.hasFeature(RizezivorFeatureName::DAILY_REMINDER)) {
        reasons.push_back(RizezivorStringId::NOTIFICATION_REASON_DAILY_REMINDERS);
    }
    if (config.getFirebaseConfig().isUsingFirebaseMessaging()) {
        reasons.push_back(common::CommonStringId::NOTIFICATION_REASON_PUSH_NOTIFICATIONS);
    }
    return reasons;
}

std::shared_ptr<common::AndroidMinSDK> AppLibrary::getRequiredMinSdkVersion() {
    // The first entry of the highest level wins, so the base's entry comes first.
    common::AndroidMinSDKs sdks;
    // The base may have no requirement of its own, so its entry is added only when there is one;
    // the app's extra requirements then compete with it on level.
    if (auto base = common::AppDefinition::getRequiredMinSdkVersion()) sdks.add(base);
    if (isUsingPetalPlayer()) sdks.add(PETAL_PLAYER_MIN_SDK_VERSION, String(u"Petal Player"));
    // This test runs a full walk over the audio files and goes by file name, unlike the external
    // WebM query below, which goes by file type.
    if (hasWebmAudio()) sdks.add(WEBM_AUDIO_MIN_SDK_VERSION, String(u"WebM Audio"));
    return sdks.getMaxSDK();
}

// ----- Audio sources -----

bool AppLibrary::isAudioSourceUsed(const String& sourceId) {
    for (const auto& collection : mBookCollections) {
        if (collection->isAudioSourceUsed(sourceId)) return true;
    }
    return false;
}

// The app definition and every collection hold references to sources, so both levels must be
// updated together; leaving one out would keep references to the old id.
void AppLibrary::updateAudioSourceId(const String& oldId, const String& newId) {
    common::AppDefinition::updateAudioSourceId(oldId, newId);
    for (const auto& collection : mBookCollections) collection->updateAudioSourceId(oldId, newId);
}

bool AppLibrary::hasContentAudio() {
    for (const auto& collection : mBookCollections) {
        if (collection->hasAudioFiles()) return true;
    }
    return false;
}

AppLibrary::BookCollections AppLibrary::getBookCollectionsWithAudioFiles() const {
    BookCollections result;
    for (const auto& collection : mBookCollections) {
        if (collection->hasAudioFiles()) result.add(collection);
    }
    return result;
}

// ----- Downloadable and external WebM audio -----

namespace {

// The cache spares a lookup in the source list for each further file of the same source. A null id
// skips the cache and goes straight to the source list.
std::shared_ptr<AudioSource> findSource(common::AudioSources& sources, const AudioFileInfo& file,
                                        AppLibrary::AudioSourceCache& cache) {
    const String& id = file.getAudioSourceId();
    if (!id.isNull()) {
        if (auto found = cache.find(id); found != cache.end()) return found->second;
    }
    std::shared_ptr<AudioSource> source = sources.getFromId(id);
    // Only sources that were found are stored, so a cached entry is never null; an unknown id is
    // looked up again for each file that names it.
    if (source) cache[id] = source;
    return source;
}

} // namespace

bool AppLibrary::hasDownloadableAudioFiles() {
    // The cache lives for one query only, so a later call sees sources that were changed in
    // between.
    AudioSourceCache cache;
    return forEachAudioFile(mBookCollections, [&](const AudioFileInfo& file, AudioFileRole role) {
        // A background file does not count by itself: a book whose main file is in the assets and
        // whose background is downloadable does not make the answer true. The first main or
        // section file that qualifies ends the walk.
        return role != AudioFileRole::BACKGROUND && isDownloadableAudio(file, cache);
    });
}

bool AppLibrary::isDownloadableAudio(const AudioFileInfo& file, AudioSourceCache& cache) {
    // A file whose source id is not found counts as not downloadable.
    std::shared_ptr<AudioSource> source = findSource(getAppConfig().getAudioSources(), file, cache);
    return source && isRemoteDownloadSource(*source);
}

bool AppLibrary::hasExternalWebMAudioFiles() {
    AudioSourceCache cache;
    // Background files count here, unlike in hasDownloadableAudioFiles, so the role is ignored.
    return forEachAudioFile(mBookCollections, [&](const AudioFileInfo& file, AudioFileRole) {
        return isExternalWebMAudio(file, cache);
    });
}

bool AppLibrary::isExternalWebMAudio(const AudioFileInfo& file, AudioSourceCache& cache) {
    // The cheap type test comes first, so other audio never causes a source lookup.
    if (file.getFileType() != common::FileType::MEDIA_WEBM) return false;
    std::shared_ptr<AudioSource> source = findSource(getAppConfig().getAudioSources(), file, cache);
    // External means read from a folder or downloadable from a remote source. A WebM file in the
    // assets is not external, nor is one that can only be streamed.
    return source && (source->getType() == AudioSourceType::FOLDER || isRemoteDownloadSource(*source));
}

// ----- Telephone links -----

bool AppLibrary::hasPhoneNumberLink() {
    // The about text is tried first, then each footer text of each collection; the first link
    // found settles the answer.
    if (isTelephoneLink(getAbout().getText())) return true;
    for (const auto& collection : mBookCollections) {
        for (const auto& translation : collection->getFooter()) {
            if (isTelephoneLink(translation->getText())) return true;
        }
    }
    return false;
}

// ----- Walking the audio files -----

namespace {

/// Notes whether any visited file is WebM; always lets the walk go on.
class WebmAudioVisitor : public common::FileVisitor<AudioFileInfo> {
public:
    FileVisitResult visitFile(AudioFileInfo& file, common::FilePathResolver&) override {
        // The extension is compared without regard to case, so "intro.WEBM" counts. The flag is
        // never set back to false, so each query needs a new visitor.
        if (common::StringUtils::getFilenameExt(file.getFilename()).equalsIgnoreCase(String(u"webm"))) found = true;
        return FileVisitResult::CONTINUE;
    }
    // A file that cannot be visited is passed over, so one failure does not hide a WebM file
    // further on.
    FileVisitResult visitFileFailed(AudioFileInfo&, common::FilePathResolver&, const common::IOException&) override {
        return FileVisitResult::CONTINUE;
    }
    bool found = false;
};

/// The WebM test looks at file names only.
class EmptyPathResolver : public common::FilePathResolver {
public:
    String getFullFilename(const String&) override { return String(u""); }
};

} // namespace

FileVisitResult AppLibrary::walkAudioFiles(common::FileVisitor<AudioFileInfo>& visitor,
                                           common::FilePathResolver& resolver) {
    // The app's own clips first; their answer does not stop the collections' walk.
    common::AppDefinition::walkAudioFiles(visitor, resolver);
    // The first collection that answers anything but CONTINUE ends the walk, and its answer is
    // returned. Without collections the result is CONTINUE, whatever the app's own clips answered.
    FileVisitResult result = FileVisitResult::CONTINUE;
    for (const auto& collection : mBookCollections) {
        result = collection->walkAudioFiles(visitor, resolver);
        if (result != FileVisitResult::CONTINUE) break;
    }
    return result;
}

// The walk's result is ignored because the visitor keeps its finding in its own flag. Going
// through walkAudioFiles takes in the app's own clips, which forEachAudioFile does not visit.
bool AppLibrary::hasWebmAudio() {
    WebmAudioVisitor visitor;
    EmptyPathResolver resolver;
    walkAudioFiles(visitor, resolver);
    return visitor.found;
}

} // namespace rizezivor

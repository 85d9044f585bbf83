// The media lists of an app definition: audio sources of files, streaming selection, source-id
// renaming and the walks over the audio and video files.

#include "common/appdef/AppDefinition.h"

#include "common/appdef/AppConfig.h"
#include "common/features/CommonFeatureName.h"
#include "common/media/AudioSource.h"
#include "common/media/MediaAccessMethod.h"

namespace common {

namespace {

/// Visits the items of a list in order; the walk stops after an item answers TERMINATE.
/// The walk goes over a snapshot, so a visitor that changes the list does not upset it.
template <typename List, typename Item>
FileVisitResult walkFiles(const List& list, FileVisitor<Item>& visitor, FilePathResolver& resolver) {
    const auto items = list.items();
    FileVisitResult result = FileVisitResult::CONTINUE;
    for (const auto& item : items) {
        result = item->visit(visitor, resolver);
        if (result == FileVisitResult::TERMINATE) break;
    }
    return result;
}

} // namespace

std::shared_ptr<AudioSource> AppDefinition::getAudioSource(const AudioFileInfo* file) {
    if (file == nullptr) return nullptr;
    return getAppConfig().getAudioSources().getFromId(file->getAudioSourceId());
}

bool AppDefinition::isStreamingSelected(const AudioSource* source, AudioVideoType type) {
    if (source == nullptr) return false;
    const auto& sourceType = source->getType();
    if (sourceType != AudioSourceType::DOWNLOAD && sourceType != AudioSourceType::VOZO) return false;
    const MediaAccessMethods& methods = source->getAccessMethods();
    if (methods.count(MediaAccessMethod::STREAM) == 0) return false;
    if (methods.count(MediaAccessMethod::DOWNLOAD) == 0) return true;
    // Both are offered: the configuration chooses, downloading unless it says otherwise.
    const String& featureName =
        type.isVideo() ? CommonFeatureName::VIDEO_ACCESS_METHOD : CommonFeatureName::AUDIO_ACCESS_METHOD;
    String selected = getAppConfig().getFeatures().getValueOrDefault(featureName,
                                                                     MediaAccessMethod::DOWNLOAD.getText());
    return MediaAccessMethod::fromString(selected) == MediaAccessMethod::STREAM;
}

bool AppDefinition::isAudioSourceUsed(const String& /*sourceId*/) {
    return false;
}

void AppDefinition::updateAudioSourceId(const String& oldId, const String& newId) {
    for (const auto& video : mVideos) {
        const String& sourceId = video->getSourceId();
        if (!sourceId.isNull() && sourceId == oldId) video->setSourceId(newId);
    }
}

FileVisitResult AppDefinition::walkAudioFiles(FileVisitor<AudioFileInfo>& visitor, FilePathResolver& resolver) {
    return walkFiles(mAudioClips, visitor, resolver);
}

FileVisitResult AppDefinition::walkVideoFiles(FileVisitor<Video>& visitor, FilePathResolver& resolver) {
    return walkFiles(mVideos, visitor, resolver);
}

} // namespace common

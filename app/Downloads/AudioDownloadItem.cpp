#include "Downloads/AudioDownloadItem.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "common/text/StringUtils.h"

namespace app {

AudioDownloadItem::AudioDownloadItem(common::String filename, common::String sourceId,
                                     std::shared_ptr<common::AudioSource> audioSource,
                                     common::AppDefinition* definition)
    : mFilename(std::move(filename)), mSourceId(std::move(sourceId)), mAudioSource(std::move(audioSource)),
      mDefinition(definition) {}

bool AudioDownloadItem::hasDownloadUrl() const { return common::StringUtils::isNotBlank(mDownloadUrl); }

common::String AudioDownloadItem::getSourceId() const {
    if (mAudioSource) return mAudioSource->getId();
    return mSourceId.isNull() ? common::String(u"") : mSourceId;
}

std::shared_ptr<common::AudioSource> AudioDownloadItem::getAudioSource() const {
    if (mAudioSource) return mAudioSource;
    if (!mDefinition) return nullptr;
    return mDefinition->getAppConfig().getAudioSources().getFromId(getSourceId());
}

common::String AudioDownloadItem::getFilenameExtension() const {
    const std::u16string_view name = mFilename.view();
    const auto slash = name.find_last_of(u'/');
    const std::u16string_view last = slash == std::u16string_view::npos ? name : name.substr(slash + 1);
    const auto dot = last.find_last_of(u'.');
    if (dot == std::u16string_view::npos) return u"";
    return common::String(std::u16string(last.substr(dot + 1)));
}

bool AudioDownloadItem::isFileStreamable() const {
    const common::String extension = getFilenameExtension();
    for (const char16_t* blocked : nonStreamableExtensions) {
        if (extension == common::String(blocked)) return false;
    }
    return true;
}

bool AudioDownloadItem::isAudioStreamingSelected_ignoreExt(bool ignoreExt) const {
    if (!ignoreExt && !isFileStreamable()) return false;
    const auto source = getAudioSource();
    return source && mDefinition && mDefinition->isStreamingSelected(source.get(), common::AudioVideoType::AUDIO);
}

}  // namespace app

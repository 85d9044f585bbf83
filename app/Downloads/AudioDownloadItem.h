#pragma once

#include "common/media/DownloadItem.h"

#include <array>
#include <memory>

namespace common {
class AppDefinition;
class AudioSource;
}  // namespace common

namespace app {

/// The download of one audio file: its file name, the id of its source and, when known, the
/// source itself. Answers whether the file is to be streamed rather than downloaded.
class AudioDownloadItem : public common::DownloadItem {
public:
    /// Extensions of files the player cannot stream (compared exactly).
    static constexpr std::array<const char16_t*, 2> nonStreamableExtensions{u"webm", u"m4a"};

    /// The app definition resolves a source id when no source is given and decides the access
    /// method; it must outlive the item.
    AudioDownloadItem(common::String filename, common::String sourceId,
                      std::shared_ptr<common::AudioSource> audioSource, common::AppDefinition* definition);

    /// The stored source's id, else the given source id.
    common::String getSourceId() const override;
    common::String getFilename() const override { return mFilename; }
    common::String getDownloadUrl() const override { return mDownloadUrl; }
    bool hasDownloadUrl() const override;
    void setDownloadUrl(const common::String& url) override { mDownloadUrl = url; }
    /// The stored source, else the configured source with getSourceId(); none otherwise.
    std::shared_ptr<common::AudioSource> getAudioSource() const;

    /// The text after the last "." of the last path component; empty when there is none.
    common::String getFilenameExtension() const;
    /// False for a file whose extension is one of nonStreamableExtensions.
    bool isFileStreamable() const;
    /// Whether the item's audio is to be streamed (the definition's rule for its source); unless
    /// ignoreExt, a file that cannot be streamed never is.
    bool isAudioStreamingSelected_ignoreExt(bool ignoreExt = false) const;

private:
    common::String mFilename;
    common::String mSourceId;
    common::String mDownloadUrl;
    std::shared_ptr<common::AudioSource> mAudioSource;
    common::AppDefinition* mDefinition;
};

}  // namespace app

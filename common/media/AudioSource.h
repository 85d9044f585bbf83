#pragma once

#include "common/media/AudioSourceType.h"
#include "common/media/MediaAccessMethod.h"
#include "common/text/String.h"

#include <optional>

namespace common {

/// One place from which the app gets chapter audio: the packaged assets, a folder, a web
/// address to download from, or the Faith Comes By Hearing service (key and DAM id).
/// Sources are shared by reference between the list that owns them and their readers.
class AudioSource {
public:
    explicit AudioSource(const String& id);
    /// A copy of every field. The copy owns its own access-method set.
    AudioSource(const AudioSource& other) = default;
    AudioSource& operator=(const AudioSource& other) = default;

    const String& getId() const noexcept { return mId; }
    void setId(const String& id) { mId = id; }
    /// True when the id is not blank.
    bool hasId() const noexcept;

    const String& getName() const noexcept { return mName; }
    void setName(const String& name) { mName = name; }

    bool isDefault() const noexcept { return mDefault; }
    void setDefault(bool isDefault) noexcept { mDefault = isDefault; }

    /// The kind of source; none only when a caller stored none.
    const std::optional<AudioSourceType>& getType() const noexcept { return mSourceType; }
    void setType(const std::optional<AudioSourceType>& type) noexcept { mSourceType = type; }

    /// The access methods, for reading and changing in place.
    MediaAccessMethods& getAccessMethods() noexcept { return mAccessMethods; }
    const MediaAccessMethods& getAccessMethods() const noexcept { return mAccessMethods; }
    void setAccessMethods(const MediaAccessMethods& accessMethods) { mAccessMethods = accessMethods; }

    const String& getFolderName() const noexcept { return mFolderName; }
    void setFolderName(const String& folderName) { mFolderName = folderName; }

    const String& getHttpAddress() const noexcept { return mHttpAddress; }
    void setHttpAddress(const String& httpAddress) { mHttpAddress = httpAddress; }

    /// The access key of the Faith Comes By Hearing service.
    const String& getDbtKey() const noexcept { return mVozoDbtKey; }
    void setDbtKey(const String& key) { mVozoDbtKey = key; }

    /// The Faith Comes By Hearing DAM id of the recording.
    const String& getDamId() const noexcept { return mVozoDamId; }
    void setDamId(const String& damId) { mVozoDamId = damId; }

    bool needsStoragePermissionForVozoDownload() const;
    bool needsReadStoragePermission() const;
    bool needsWriteStoragePermission() const;
    bool needsInternetPermission() const;
    bool isValidSourceForVideos() const;

    /// All fields but the id compared: texts exactly, the default flag, the access-method
    /// sets by their members and the type by constant.
    friend bool operator==(const AudioSource& a, const AudioSource& b);

private:
    bool isType(const AudioSourceType& type) const noexcept { return mSourceType == type; }
    bool hasAccessMethod(const MediaAccessMethod& method) const { return mAccessMethods.count(method) != 0; }

    String mId;
    String mName{u""};
    bool mDefault = false;
    std::optional<AudioSourceType> mSourceType = AudioSourceType::NONE;
    MediaAccessMethods mAccessMethods;
    String mFolderName{u""};
    String mHttpAddress{u""};
    String mVozoDbtKey{u""};
    String mVozoDamId{u""};
};

} // namespace common

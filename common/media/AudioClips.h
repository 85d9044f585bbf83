#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/AudioFileInfo.h"

#include <memory>
#include <unordered_map>

namespace common {

/// The short audio clips that pages play when a link is tapped, found by the file name in
/// the link. Successful lookups are cached by decoded name; lookups therefore change the list.
class AudioClips : public ObjectList<AudioFileInfo> {
public:
    using ObjectList<AudioFileInfo>::add;

    AudioClips() = default;

    /// Appends a new clip of that file name (not cached) and returns it.
    std::shared_ptr<AudioFileInfo> addAudioClip(const String& filename);

    /// The clip for a link's file name: the name is URL-decoded, then compared without path
    /// and extension, ignoring case, with each clip's file name, else its obfuscated name.
    /// Null when no clip matches.
    std::shared_ptr<AudioFileInfo> getAudioClipForFilename(const String& name);
    bool hasAudioClipFilename(const String& name) { return getAudioClipForFilename(name) != nullptr; }

    /// Form-data URL decoding: "+" becomes a space and runs of "%" with two hexadecimal
    /// digits become UTF-8 bytes. "" for blank text; text with a broken escape is returned
    /// unchanged.
    static String decodeUtf8Url(const String& text);

    /// Empties the lookup cache; the clips stay.
    void clearCache() { mAudioClipLookup.clear(); }

private:
    std::shared_ptr<AudioFileInfo> findByBaseName(const String& baseName) const;

    std::unordered_map<String, std::shared_ptr<AudioFileInfo>> mAudioClipLookup;
};

} // namespace common

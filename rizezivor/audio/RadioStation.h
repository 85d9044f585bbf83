#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// An internet radio station that the radio screen plays: its name, picture and stream.
class RadioStation {
public:
    explicit RadioStation(const common::String& id) : mId(id) {}

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }

    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& name) { mName = name; }
    bool hasName() const noexcept;

    const common::String& getImageFilename() const noexcept { return mImageFilename; }
    /// The obfuscated picture file name when the flag is set, else the plain one.
    const common::String& getImageFilename(bool obfuscated) const noexcept {
        return obfuscated ? mObfImageFilename : mImageFilename;
    }
    void setImageFilename(const common::String& filename) { mImageFilename = filename; }
    void setImageFilename(const common::String& filename, bool obfuscated);
    /// Whether the plain picture file name is set.
    bool hasImageFilename() const noexcept;

    const common::String& getStreamUrl() const noexcept { return mStreamUrl; }
    void setStreamUrl(const common::String& url) { mStreamUrl = url; }
    bool hasStreamUrl() const noexcept;

private:
    common::String mId;
    common::String mName;
    common::String mImageFilename;
    common::String mObfImageFilename;
    common::String mStreamUrl;
};

} // namespace rizezivor

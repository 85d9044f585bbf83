#pragma once

#include "common/text/String.h"

namespace common {

/// One film of the gospel-film streaming catalogue.
class GospelFilm {
public:
    GospelFilm() = default;

    /// The film's fileset on the streaming service.
    const String& getFilesetId() const noexcept { return mFilesetId; }
    void setFilesetId(const String& id) { mFilesetId = id; }
    const String& getName() const noexcept { return mName; }
    void setName(const String& name) { mName = name; }
    /// The second name the catalogue gives beside the name.
    const String& getVName() const noexcept { return mVName; }
    void setVName(const String& name) { mVName = name; }

private:
    String mFilesetId;
    String mName;
    String mVName;
};

} // namespace common

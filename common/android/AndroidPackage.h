#pragma once

#include "common/android/AndroidArchive.h"
#include "common/lang/ObjectList.h"

#include <memory>

namespace common {

/// One package of the Android SDK repository manifest with its downloadable archives.
class AndroidPackage {
public:
    AndroidPackage() = default;

    const String& getPath() const { return mPath; }
    void setPath(const String& path) { mPath = path; }
    const String& getDisplayName() const { return mDisplayName; }
    void setDisplayName(const String& name) { mDisplayName = name; }
    bool isObsolete() const { return mObsolete; }
    void setObsolete(bool obsolete) { mObsolete = obsolete; }

    /// The package's own list, in the order added.
    ObjectList<AndroidArchive>& getArchives() { return mArchives; }
    const ObjectList<AndroidArchive>& getArchives() const { return mArchives; }
    /// Appends a new empty archive and returns it for the caller to fill.
    std::shared_ptr<AndroidArchive> addArchive();

    /// The first archive for that host (ignoring case), else the first archive for every
    /// host, else null.
    std::shared_ptr<AndroidArchive> getArchive(const String& hostOs) const;
    /// The URL of getArchive; null when there is no archive.
    String getArchiveUrl(const String& hostOs) const;

private:
    String mPath;
    String mDisplayName;
    ObjectList<AndroidArchive> mArchives;
    bool mObsolete = false;
};

} // namespace common

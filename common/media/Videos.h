#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/Video.h"

#include <memory>

namespace common {

/// The videos of an app definition, in insertion order.
class Videos : public ObjectList<Video> {
public:
    Videos() = default;

    using ObjectList<Video>::add;
    /// Appends a new video with the id getDefaultId(size + start index offset); returns it.
    Ptr add();

    /// "V" and the number, raised by one while some video answers to that name (hasVideo).
    String getDefaultId(int number) const;

    /// The first video whose id, file name without folder, or online address equals the
    /// name ignoring case; null when none does or the name is null.
    Ptr getVideo(const String& name) const;
    bool hasVideo(const String& name) const { return getVideo(name) != nullptr; }

    /// Empties this list, then appends a copy of each of the other's videos (nothing more for
    /// a null list). The saved copy and the start index offset stay this list's own.
    void copyFrom(const Videos* other);

    int getStartIndexOffset() const noexcept { return mStartIndexOffset; }
    void setStartIndexOffset(int offset) noexcept { mStartIndexOffset = offset; }

    /// Sets the saved flag of every video.
    void setSaved(bool saved);
    /// Keeps a copy of the list as it is now, replacing an earlier one.
    void saveState();
    /// Makes the list a copy of the saved one again (empty when nothing was saved).
    void restoreState() { copyFrom(mSavedVideos.get()); }

    /// For each video in order: its thumbnail's file name without folders, then its video
    /// file's, each only when present.
    StringList getUsedFilenames() const;
    /// True when a video streams an HLS playlist or a gospel film.
    bool hasHlsVideo() const;

private:
    std::unique_ptr<Videos> mSavedVideos;
    int mStartIndexOffset = 1;
};

} // namespace common

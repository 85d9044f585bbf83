#pragma once

#include "common/text/String.h"

namespace common {

/// An RSS feed the app can show: its id and title, the address it is fetched from, the copy
/// packaged with the app and the HTTP validators (entity tag and last-modified date) of the
/// last download, kept as the server sent them.
class Feed {
public:
    /// All texts absent.
    Feed() = default;

    const String& getId() const noexcept { return mId; }
    void setId(const String& id) { mId = id; }

    const String& getTitle() const noexcept { return mTitle; }
    void setTitle(const String& title) { mTitle = title; }
    bool hasTitle() const noexcept;

    /// The address of the RSS feed.
    const String& getFeedUrl() const noexcept { return mFeedUrl; }
    void setFeedUrl(const String& url) { mFeedUrl = url; }
    bool hasFeedUrl() const noexcept;

    /// The file name of the copy packaged with the app.
    const String& getAssetsFilename() const noexcept { return mAssetsFilename; }
    void setAssetsFilename(const String& filename) { mAssetsFilename = filename; }
    bool hasAssetsFilename() const noexcept;

    const String& getEtag() const noexcept { return mEtag; }
    void setEtag(const String& etag) { mEtag = etag; }
    bool hasEtag() const noexcept;

    const String& getLastModified() const noexcept { return mLastModified; }
    void setLastModified(const String& lastModified) { mLastModified = lastModified; }
    bool hasLastModified() const noexcept;

private:
    String mId;
    String mTitle;
    String mFeedUrl;
    String mAssetsFilename;
    String mEtag;
    String mLastModified;
};

} // namespace common

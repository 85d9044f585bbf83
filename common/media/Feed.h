#pragma once

#include "common/media/FeedItems.h"
#include "common/text/String.h"

namespace common {

/// An RSS feed the app can show: its id and title, the address it is fetched from, the
/// website its document names, its items, the copy packaged with the app and the HTTP
/// validators (entity tag and last-modified date) of the last download, kept as the server
/// sent them. The feed owns its items; copies are deep.
class Feed {
public:
    /// All texts absent, no items.
    Feed() = default;
    /// A deep copy of the other feed.
    Feed(const Feed& other) { copyFrom(&other); }
    Feed& operator=(const Feed& other) {
        copyFrom(&other);
        return *this;
    }

    const String& getId() const noexcept { return mId; }
    void setId(const String& id) { mId = id; }
    bool hasId() const noexcept;
    /// True for a non-empty id of ASCII letters, digits, "_" and "-" only: the ids that may
    /// name files and stand in pages.
    static bool isSafeId(const String& id) noexcept;

    const String& getTitle() const noexcept { return mTitle; }
    void setTitle(const String& title) { mTitle = title; }
    bool hasTitle() const noexcept;

    /// The address of the RSS feed.
    const String& getFeedUrl() const noexcept { return mFeedUrl; }
    void setFeedUrl(const String& url) { mFeedUrl = url; }
    bool hasFeedUrl() const noexcept;

    /// The text of the document's last "link" outside its items.
    const String& getWebsiteUrl() const noexcept { return mWebsiteUrl; }
    void setWebsiteUrl(const String& url) { mWebsiteUrl = url; }
    bool hasWebsiteUrl() const noexcept;

    FeedItems& getItems() noexcept { return mItems; }
    const FeedItems& getItems() const noexcept { return mItems; }
    /// Replaces the item list (its entries are shared, not copied).
    void setItems(const FeedItems& items);
    bool isEmpty() const noexcept { return mItems.isEmpty(); }

    /// The file name of the copy packaged with the app (possibly with a path).
    const String& getAssetsFilename() const noexcept { return mAssetsFilename; }
    void setAssetsFilename(const String& filename) { mAssetsFilename = filename; }
    bool hasAssetsFilename() const noexcept;

    const String& getEtag() const noexcept { return mEtag; }
    void setEtag(const String& etag) { mEtag = etag; }
    bool hasEtag() const noexcept;

    const String& getLastModified() const noexcept { return mLastModified; }
    void setLastModified(const String& lastModified) { mLastModified = lastModified; }
    bool hasLastModified() const noexcept;

    /// The id when it is safe (isSafeId); none otherwise, so that no file is named from it.
    String getBaseFilename() const;
    /// The base file name + ".xml"; none for an unsafe id.
    String getFilename() const;
    /// The assets file name without folder and extension, else the base file name, + "i";
    /// none when that name is not safe (isSafeId).
    String getAssetsImagesDir() const;

    /// Copies every text and a deep copy of the items; nothing for none.
    void copyFrom(const Feed* other);
    /// Id, title, feed address, website and items equal; the packaged file and the HTTP
    /// validators take no part.
    bool isEqual(const Feed* other) const noexcept;

private:
    String mId;
    String mTitle;
    String mFeedUrl;
    String mWebsiteUrl;
    FeedItems mItems;
    String mAssetsFilename;
    String mEtag;
    String mLastModified;
};

} // namespace common

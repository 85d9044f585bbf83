#pragma once

#include "common/text/String.h"

namespace common {

/// One item of a news feed: its id, title, link, summary and full content (HTML fragments),
/// the publication date as the document wrote it, and the address of its picture.
class FeedItem {
public:
    /// Every text absent.
    FeedItem() = default;
    FeedItem(const FeedItem& other) { copyFrom(&other); }
    FeedItem& operator=(const FeedItem& other) {
        copyFrom(&other);
        return *this;
    }
    /// Title, link and description set; the other texts absent.
    FeedItem(const String& title, const String& link, const String& description);

    const String& getId() const noexcept { return mId; }
    void setId(const String& id) { mId = id; }
    bool hasId() const noexcept;
    const String& getTitle() const noexcept { return mTitle; }
    void setTitle(const String& title) { mTitle = title; }
    bool hasTitle() const noexcept;
    const String& getLink() const noexcept { return mLink; }
    void setLink(const String& link) { mLink = link; }
    bool hasLink() const noexcept;
    const String& getDescription() const noexcept { return mDescription; }
    void setDescription(const String& description) { mDescription = description; }
    bool hasDescription() const noexcept;
    const String& getContentEncoded() const noexcept { return mContentEncoded; }
    void setContentEncoded(const String& content) { mContentEncoded = content; }
    bool hasContentEncoded() const noexcept;
    /// Never parsed or reformatted.
    const String& getPubDate() const noexcept { return mPubDate; }
    void setPubDate(const String& date) { mPubDate = date; }
    bool hasPubDate() const noexcept;
    const String& getImageUrl() const noexcept { return mImageUrl; }
    void setImageUrl(const String& url) { mImageUrl = url; }
    bool hasImageUrl() const noexcept;
    bool hasImage() const noexcept { return hasImageUrl(); }

    /// Copies all seven texts; nothing for none.
    void copyFrom(const FeedItem* other);
    /// All seven texts equal, an absent text equal only to an absent one.
    bool isEqual(const FeedItem* other) const noexcept;

private:
    String mId;
    String mTitle;
    String mLink;
    String mDescription;
    String mContentEncoded;
    String mPubDate;
    String mImageUrl;
};

} // namespace common

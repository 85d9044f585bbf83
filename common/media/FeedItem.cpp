#include "common/media/FeedItem.h"

#include "common/text/StringUtils.h"

namespace common {

FeedItem::FeedItem(const String& title, const String& link, const String& description)
    : mTitle(title), mLink(link), mDescription(description) {}

bool FeedItem::hasId() const noexcept { return StringUtils::isNotBlank(mId); }
bool FeedItem::hasTitle() const noexcept { return StringUtils::isNotBlank(mTitle); }
bool FeedItem::hasLink() const noexcept { return StringUtils::isNotBlank(mLink); }
bool FeedItem::hasDescription() const noexcept { return StringUtils::isNotBlank(mDescription); }
bool FeedItem::hasContentEncoded() const noexcept { return StringUtils::isNotBlank(mContentEncoded); }
bool FeedItem::hasPubDate() const noexcept { return StringUtils::isNotBlank(mPubDate); }
bool FeedItem::hasImageUrl() const noexcept { return StringUtils::isNotBlank(mImageUrl); }

void FeedItem::copyFrom(const FeedItem* other) {
    if (!other || other == this) return;
    mId = other->mId;
    mTitle = other->mTitle;
    mLink = other->mLink;
    mDescription = other->mDescription;
    mContentEncoded = other->mContentEncoded;
    mPubDate = other->mPubDate;
    mImageUrl = other->mImageUrl;
}

bool FeedItem::isEqual(const FeedItem* other) const noexcept {
    if (!other) return false;
    return mId == other->mId && mTitle == other->mTitle && mLink == other->mLink &&
           mDescription == other->mDescription && mContentEncoded == other->mContentEncoded &&
           mPubDate == other->mPubDate && mImageUrl == other->mImageUrl;
}

} // namespace common

#include "common/media/Feed.h"

#include "common/text/StringUtils.h"

namespace common {

bool Feed::hasId() const noexcept { return StringUtils::isNotBlank(mId); }
bool Feed::hasTitle() const noexcept { return StringUtils::isNotBlank(mTitle); }
bool Feed::hasFeedUrl() const noexcept { return StringUtils::isNotBlank(mFeedUrl); }
bool Feed::hasWebsiteUrl() const noexcept { return StringUtils::isNotBlank(mWebsiteUrl); }
bool Feed::hasAssetsFilename() const noexcept { return StringUtils::isNotBlank(mAssetsFilename); }
bool Feed::hasEtag() const noexcept { return StringUtils::isNotBlank(mEtag); }
bool Feed::hasLastModified() const noexcept { return StringUtils::isNotBlank(mLastModified); }

bool Feed::isSafeId(const String& id) noexcept {
    if (id.isNull() || id.isEmpty()) return false;
    for (char16_t c : id.view()) {
        bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        bool digit = c >= u'0' && c <= u'9';
        if (!letter && !digit && c != u'_' && c != u'-') return false;
    }
    return true;
}

void Feed::setItems(const FeedItems& items) {
    if (&items == &mItems) return;
    mItems.clear();
    for (const auto& item : items) mItems.add(item);
}

String Feed::getBaseFilename() const { return isSafeId(mId) ? mId : String(); }

String Feed::getFilename() const {
    String base = getBaseFilename();
    return base.isNull() ? String() : base + u".xml";
}

String Feed::getAssetsImagesDir() const {
    String base = hasAssetsFilename() ? StringUtils::filenameWithoutPathAndExt(mAssetsFilename) : getBaseFilename();
    return isSafeId(base) ? base + u"i" : String();
}

void Feed::copyFrom(const Feed* other) {
    if (!other || other == this) return;
    mId = other->mId;
    mTitle = other->mTitle;
    mFeedUrl = other->mFeedUrl;
    mWebsiteUrl = other->mWebsiteUrl;
    mAssetsFilename = other->mAssetsFilename;
    mEtag = other->mEtag;
    mLastModified = other->mLastModified;
    mItems.copyFrom(&other->mItems);
}

bool Feed::isEqual(const Feed* other) const noexcept {
    if (!other) return false;
    return mId == other->mId && mTitle == other->mTitle && mFeedUrl == other->mFeedUrl &&
           mWebsiteUrl == other->mWebsiteUrl && mItems.isEqual(&other->mItems);
}

} // namespace common

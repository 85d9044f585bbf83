/*
 * Looks up feeds and their items by id, proposes an unused id for a new feed and sets the picture
 * cache defaults.
 */
#include "common/media/Feeds.h"

#include "common/text/StringUtils.h"

namespace common {

Feeds::Feeds() {
    mFeatures.add(FEED_IMAGES_RESIZE, String(u"true"));
    mFeatures.add(FEED_IMAGES_RESIZE_WIDTH, DEFAULT_IMAGE_RESIZE_WIDTH);
}

std::shared_ptr<Feed> Feeds::getFromId(const String& id) const {
    if (id.isNull()) return nullptr;
    for (const auto& feed : *this) {
        if (feed && feed->hasId() && feed->getId() == id) return feed;
    }
    return nullptr;
}

String Feeds::getNextAvailableId() const {
    // With two feeds the first try is F003; if a feed already has it, F004 is next.
    int n = size() + 1;
    String id = u"F" + StringUtils::padWithInitialZeros(n, 3);
    while (getFromId(id)) {
        ++n;
        id = u"F" + StringUtils::padWithInitialZeros(n, 3);
    }
    return id;
}

std::shared_ptr<FeedItem> Feeds::getFeedItem(const String& feedId, std::int32_t index) const {
    auto feed = getFromId(feedId);
    // Checked before get(), so an index past the end yields null.
    if (!feed || index < 0 || index >= feed->getItems().size()) return nullptr;
    return feed->getItems().get(index);
}

} // namespace common

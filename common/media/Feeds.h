#pragma once

#include "common/features/Features.h"
#include "common/lang/ObjectList.h"
#include "common/media/Feed.h"

#include <cstdint>
#include <memory>

namespace common {

/// The news feeds of an app definition, in definition order, with the settings of the feed
/// picture cache ("feed-images-resize" true and "feed-images-resize-width" 1080 to begin with).
class Feeds : public ObjectList<Feed> {
public:
    inline static const String FEED_IMAGES_RESIZE{u"feed-images-resize"};
    inline static const String FEED_IMAGES_RESIZE_WIDTH{u"feed-images-resize-width"};
    static constexpr std::int32_t DEFAULT_IMAGE_RESIZE_WIDTH = 1080;

    Feeds();

    Features& getFeatures() noexcept { return mFeatures; }
    const Features& getFeatures() const noexcept { return mFeatures; }

    /// The first feed with a non-blank id equal to the given one (case counts); none otherwise.
    std::shared_ptr<Feed> getFromId(const String& id) const;
    /// "F" + the number of feeds plus one in at least three digits, counted on while a feed
    /// has that id.
    String getNextAvailableId() const;
    /// The item at the index of the feed with the id; none for an unknown id or an index
    /// outside its items.
    std::shared_ptr<FeedItem> getFeedItem(const String& feedId, std::int32_t index) const;

private:
    Features mFeatures;
};

} // namespace common

#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/Image.h"

#include <cstdint>
#include <memory>

namespace common {

/// A list of pictures of one kind (launcher icons, illustrations, ...), in the order added.
/// The kind is "" for a list made without one.
class Images : public ObjectList<Image> {
public:
    using ObjectList<Image>::add;

    Images() = default;
    explicit Images(const String& type) : mType(type) {}

    const String& getType() const noexcept { return mType; }

    /// Appends a new empty picture and returns it.
    std::shared_ptr<Image> add();

    /// The first picture of that width and, unless the height is -1, that height; none when
    /// there is none.
    std::shared_ptr<Image> getMatchingImage(std::int32_t width, std::int32_t height) const;
    /// The picture wider or taller than each one before it, walked in list order from a width
    /// and height of 0; none when no picture has a positive width or height.
    std::shared_ptr<Image> getBiggest() const;

private:
    String mType{u""};
};

} // namespace common

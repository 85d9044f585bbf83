#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/Image.h"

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

private:
    String mType{u""};
};

} // namespace common

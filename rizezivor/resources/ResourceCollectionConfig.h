#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// The reader's setting of one resource collection: offered (available) and shown (displayed).
class ResourceCollectionConfig {
public:
    explicit ResourceCollectionConfig(const common::String& id) : mId(id) {}

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }
    bool isAvailable() const noexcept { return mAvailable; }
    void setAvailable(bool available) noexcept { mAvailable = available; }
    bool isDisplayed() const noexcept { return mDisplayed; }
    void setDisplayed(bool displayed) noexcept { mDisplayed = displayed; }

private:
    common::String mId;
    bool mAvailable = true;
    bool mDisplayed = false;
};

} // namespace rizezivor

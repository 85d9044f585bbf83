#pragma once

#include "common/text/String.h"
#include "rizezivor/contents/ContentsItems.h"

namespace rizezivor {

/// One screen of the contents menu: its id and the items it shows, in order. The items are the
/// objects of the contents' master list, shared, not copies.
class ContentsScreen {
public:
    explicit ContentsScreen(const common::String& id) : mId(id) {}

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }

    ContentsItems& getItems() noexcept { return mItems; }
    const ContentsItems& getItems() const noexcept { return mItems; }
    bool hasItems() const noexcept { return !mItems.isEmpty(); }

private:
    common::String mId;
    ContentsItems mItems;
};

} // namespace rizezivor

#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/parser/slideshow/PhotoStageFieldItem.h"

#include <cstdint>
#include <memory>

namespace rizezivor {

/// The items of a PhotoStage project field, in order. After the slides are put in showing
/// order it may hold empty (null) entries where the order names an item that does not exist.
class PhotoStageFieldItems : public common::ObjectList<PhotoStageFieldItem> {
public:
    /// A new item from the line, appended.
    Ptr addItem(const common::String& line);
    /// The first item with the index; null when none.
    Ptr getItem(std::int32_t index) const;
    /// The last entry (which may be empty); null for an empty list.
    Ptr getLastItem() const { return isEmpty() ? nullptr : get(size() - 1); }
};

} // namespace rizezivor

#pragma once

#include "common/features/Features.h"
#include "common/text/String.h"
#include "rizezivor/parser/slideshow/PhotoStageFieldItems.h"

#include <cstdint>
#include <memory>

namespace rizezivor {

/// One field of a PhotoStage project: its line's pairs (the first is the field's name and
/// value) and the numbered items that follow it.
class PhotoStageField {
public:
    explicit PhotoStageField(const common::String& line);

    /// The first pair's name and value; "" when the field has no pair.
    common::String getName() const;
    common::String getValue() const;
    /// Sets the first pair's value; nothing when the field has no pair.
    void setValue(const common::String& value);
    void setValue(std::int32_t value) { setValue(common::String::number(value)); }
    bool isRelativePath() const;
    void setRelativePath(bool relative);
    common::Features& getFeatures() noexcept { return mFeatures; }
    const common::Features& getFeatures() const noexcept { return mFeatures; }

    /// The items, created empty on first call.
    PhotoStageFieldItems& getItems();
    bool hasItems() const noexcept { return mItems && !mItems->isEmpty(); }
    const std::shared_ptr<PhotoStageFieldItems>& findItems() const noexcept { return mItems; }
    void setItems(std::shared_ptr<PhotoStageFieldItems> items) { mItems = std::move(items); }
    PhotoStageFieldItems::Ptr getItem(std::int32_t index) const;
    /// Adds or modifies the pair on the item with the index; nothing when there is none.
    void setItemValue(std::int32_t index, const common::String& name, const common::String& value);
    PhotoStageFieldItems::Ptr addItem(const common::String& line);
    /// A new item with only its index, appended; the field's value becomes the item count.
    PhotoStageFieldItems::Ptr addItem(std::int32_t index);
    common::String getAsQueryString() const;

private:
    common::Features mFeatures;
    std::shared_ptr<PhotoStageFieldItems> mItems;
};

} // namespace rizezivor

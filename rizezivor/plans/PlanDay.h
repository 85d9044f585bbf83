#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/plans/PlanItem.h"

#include <cstdint>
#include <memory>

namespace rizezivor {

class Reference;

/// One day of a reading plan: its number and its items (readings, notes and headings) in
/// file order.
class PlanDay {
public:
    PlanDay() = default;
    explicit PlanDay(std::int32_t day) noexcept : mDay(day) {}

    std::int32_t getDay() const noexcept { return mDay; }
    void setDay(std::int32_t day) noexcept { mDay = day; }

    common::ObjectList<PlanItem>& getItems() noexcept { return mItems; }
    const common::ObjectList<PlanItem>& getItems() const noexcept { return mItems; }

    /// Appends a reading of the reference.
    std::shared_ptr<PlanItem> addReferenceItem(std::shared_ptr<Reference> reference);
    /// Appends a reading of the reference read from the text; a text that does not read as a
    /// reference still gives a reading (its reference has no book).
    std::shared_ptr<PlanItem> addReferenceItem(const common::String& referenceText);
    /// Appends a notes item without title or notes.
    std::shared_ptr<PlanItem> addNotesItem();
    /// Appends a heading item without title.
    std::shared_ptr<PlanItem> addHeadingItem();

    /// Every item is completed (headings count as completed).
    bool isCompleted() const;
    /// The first uncompleted item after the given one, going on from the day's start after its
    /// end; never the given item itself. None when the item is not in the day or no other item
    /// is uncompleted.
    std::shared_ptr<PlanItem> getNextUncompletedItem(const std::shared_ptr<PlanItem>& item) const;

private:
    std::shared_ptr<PlanItem> addItem(const PlanItemType& type);

    std::int32_t mDay = 0;
    common::ObjectList<PlanItem> mItems;
};

} // namespace rizezivor

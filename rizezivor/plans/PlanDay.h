#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/plans/PlanItem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rizezivor {

class Reference;

/// One day of a reading plan: its number and its items (readings, notes and headings) in
/// file order.
class PlanDay {
public:
    PlanDay() = default;
    explicit PlanDay(std::int32_t day) noexcept : mDay(day) {}
    /// A copy of the other day with copies of its items.
    PlanDay(const PlanDay& other);
    PlanDay& operator=(const PlanDay&) = delete;

    /// Takes the other's number and copies of its items, in order, in place of this day's items.
    void copyFrom(const PlanDay& other);
    /// Number 0 and no items.
    void clear();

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

    /// True when every item is completed; a day without items is completed.
    bool isCompleted() const;
    int getCompletedItemCount() const;
    int getUncompletedItemCount() const { return mItems.size() - getCompletedItemCount(); }
    /// The first item that is not completed; null when there is none.
    std::shared_ptr<PlanItem> getNextUncompletedItem() const;
    /// The first uncompleted item other than the given one after it in the day, wrapping to
    /// the start of the day; null when the item is not in this day or no other is uncompleted.
    std::shared_ptr<PlanItem> getNextUncompletedItem(const std::shared_ptr<PlanItem>& item) const;
    /// A new list of the items that are not completed, in order.
    std::vector<std::shared_ptr<PlanItem>> getUncompletedItems() const;
    /// Clears the completed mark of every item (headings still count as completed).
    void clearCompletedItems();

private:
    std::shared_ptr<PlanItem> addItem(const PlanItemType& type);

    std::int32_t mDay = 0;
    common::ObjectList<PlanItem> mItems;
};

} // namespace rizezivor

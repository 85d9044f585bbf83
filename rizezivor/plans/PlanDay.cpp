/*
 * Holds the items of one plan day and works out progress from their marks on each call, with no
 * stored count to keep in step. Copying a day copies its items, while the getters and add methods
 * hand out the day's own objects, so marking a returned item changes the day.
 */
#include "rizezivor/plans/PlanDay.h"

#include "rizezivor/library/Reference.h"

namespace rizezivor {

PlanDay::PlanDay(const PlanDay& other) { copyFrom(other); }

void PlanDay::copyFrom(const PlanDay& other) {
    // Copying a day onto itself would otherwise empty the list before it is read.
    if (this == &other) return;
    mItems.clear();
    mDay = other.mDay;
    // Each item goes through PlanItem's copy constructor, so later marks on the copy leave the
    // other day alone. The items must not be null.
    for (const auto& item : other.mItems) mItems.add(std::make_shared<PlanItem>(*item));
}

void PlanDay::clear() {
    mDay = 0;
    mItems.clear();
}

bool PlanDay::isCompleted() const { return getCompletedItemCount() == mItems.size(); }

int PlanDay::getCompletedItemCount() const {
    int count = 0;
    for (const auto& item : mItems) {
        // Headings count here: a heading, a completed reading and an open one give 2 of 3.
        if (item->isCompleted()) ++count;
    }
    return count;
}

std::shared_ptr<PlanItem> PlanDay::getNextUncompletedItem() const {
    for (const auto& item : mItems) {
        if (!item->isCompleted()) return item;
    }
    return nullptr;
}

std::shared_ptr<PlanItem> PlanDay::getNextUncompletedItem(const std::shared_ptr<PlanItem>& given) const {
    const PlanItem* item = given.get();
    const int position = item ? mItems.indexOf(item) : -1;
    if (position < 0) return nullptr;
    const int count = mItems.size();
    // After the item to the end, then from the start up to the item.
    for (int step = 1; step < count; ++step) {
        // With four items and the given one at position 2, the steps visit 3, 0 and 1.
        const auto& candidate = mItems.get((position + step) % count);
        // The pointer check matters when the same object stands in the day twice: it is never
        // offered as its own successor.
        if (candidate.get() != item && !candidate->isCompleted()) return candidate;
    }
    return nullptr;
}

std::vector<std::shared_ptr<PlanItem>> PlanDay::getUncompletedItems() const {
    std::vector<std::shared_ptr<PlanItem>> items;
    for (const auto& item : mItems) {
        if (!item->isCompleted()) items.push_back(item);
    }
    return items;
}

void PlanDay::clearCompletedItems() {
    for (const auto& item : mItems) item->setCompleted(false);
}

std::shared_ptr<PlanItem> PlanDay::addReferenceItem(std::shared_ptr<Reference> reference) {
    auto item = std::make_shared<PlanItem>();
    // Setting the reference also sets the kind, so no separate call for it is needed.
    item->setReference(std::move(reference));
    mItems.add(item);
    return item;
}

std::shared_ptr<PlanItem> PlanDay::addReferenceItem(const common::String& referenceText) {
    return addReferenceItem(std::make_shared<Reference>(referenceText));
}

std::shared_ptr<PlanItem> PlanDay::addNotesItem() { return addItem(PlanItemType::NOTES); }

std::shared_ptr<PlanItem> PlanDay::addHeadingItem() { return addItem(PlanItemType::HEADING); }

std::shared_ptr<PlanItem> PlanDay::addItem(const PlanItemType& type) {
    auto item = std::make_shared<PlanItem>();
    // Only the kind is set; title and notes are created when first requested.
    item->setItemType(type);
    mItems.add(item);
    return item;
}

} // namespace rizezivor

#include "rizezivor/plans/PlanDay.h"

#include "rizezivor/library/Reference.h"

namespace rizezivor {

std::shared_ptr<PlanItem> PlanDay::addReferenceItem(std::shared_ptr<Reference> reference) {
    auto item = std::make_shared<PlanItem>();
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
    item->setItemType(type);
    mItems.add(item);
    return item;
}

bool PlanDay::isCompleted() const {
    for (const auto& item : mItems) {
        if (item && !item->isCompleted()) return false;
    }
    return true;
}

std::shared_ptr<PlanItem> PlanDay::getNextUncompletedItem(const std::shared_ptr<PlanItem>& item) const {
    const int count = mItems.size();
    int at = -1;
    for (int i = 0; i < count && at < 0; ++i) {
        if (item && mItems.get(i) == item) at = i;
    }
    if (at < 0) return nullptr;
    for (int step = 1; step < count; ++step) {
        const auto& next = mItems.get((at + step) % count);
        if (next && next != item && !next->isCompleted()) return next;
    }
    return nullptr;
}

} // namespace rizezivor

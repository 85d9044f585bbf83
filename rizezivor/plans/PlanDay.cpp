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

} // namespace rizezivor

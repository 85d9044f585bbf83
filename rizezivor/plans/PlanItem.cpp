#include "rizezivor/plans/PlanItem.h"

#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

PlanItem::PlanItem() = default;
PlanItem::~PlanItem() = default;

void PlanItem::setReference(std::shared_ptr<Reference> reference) {
    mReference = std::move(reference);
    mItemType = PlanItemType::REFERENCE;
}

common::Translations& PlanItem::getTitle() {
    if (!mTitle) mTitle = std::make_unique<common::Translations>();
    return *mTitle;
}

Elements& PlanItem::getNotes() {
    if (!mNotes) mNotes = std::make_unique<Elements>();
    return *mNotes;
}

bool PlanItem::hasNotes() const { return mNotes && !mNotes->isEmpty(); }

std::shared_ptr<Element> PlanItem::addNotesElement(const common::String& marker, const common::String& content) {
    mItemType = PlanItemType::NOTES;
    return getNotes().addElement(marker, content);
}

} // namespace rizezivor

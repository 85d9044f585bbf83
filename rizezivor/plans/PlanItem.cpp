/*
 * Keeps a plan item's kind in step with its content: setting a reference or heading, or adding a
 * notes element, also switches the kind. Title and notes are created on demand, and copying
 * carries over only what belongs to the kind.
 */
#include "rizezivor/plans/PlanItem.h"

#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

// The constructors and destructor are defined here because destroying the notes pointer needs the
// complete Elements type, which the header only declares.
PlanItem::PlanItem() = default;
PlanItem::PlanItem(const PlanItem& other) { copyFrom(other); }
PlanItem::~PlanItem() = default;

void PlanItem::copyFrom(const PlanItem& other) {
    if (this == &other) return;
    mItemType = other.mItemType;
    // Everything is dropped first so that no content of the former kind survives. A reference
    // still held by a notes item is not copied.
    mReference = nullptr;
    mTitle = nullptr;
    mNotes = nullptr;
    if (mItemType == PlanItemType::REFERENCE) {
        // A new reference, read back from the text form, shares nothing with the other.
        if (other.mReference) mReference = std::make_shared<Reference>(other.mReference->getUsfmReferenceString());
    } else if (mItemType == PlanItemType::NOTES || mItemType == PlanItemType::HEADING) {
        getTitle().copyFrom(other.mTitle.get());
        if (mItemType == PlanItemType::NOTES && other.mNotes) getNotes().copyFrom(*other.mNotes);
    }
    mCompleted = other.isCompleted();
}

// Unlike setHeading, this leaves the kind as it is.
void PlanItem::setTitle(const common::String& text) { getTitle().addOrModify(common::Translations::DEFAULT(), text); }

void PlanItem::setHeading(const common::String& text) { setHeading(common::Translations::DEFAULT(), text); }

void PlanItem::setHeading(const common::String& language, const common::String& text) {
    mItemType = PlanItemType::HEADING;
    getTitle().addOrModify(language, text);
}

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

// Notes that were requested but never filled count as none.
bool PlanItem::hasNotes() const { return mNotes && !mNotes->isEmpty(); }

std::shared_ptr<Element> PlanItem::addNotesElement(const common::String& marker, const common::String& content) {
    mItemType = PlanItemType::NOTES;
    return getNotes().addElement(marker, content);
}

} // namespace rizezivor

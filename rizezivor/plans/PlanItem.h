#pragma once

#include "common/config/Translations.h"
#include "common/text/String.h"
#include "rizezivor/plans/PlanItemType.h"

#include <memory>
#include <optional>

namespace rizezivor {

class Element;
class Elements;
class Reference;

/// One item of a plan day: a reading (its reference), a block of notes (title by language and
/// marked text elements) or a heading (title by language). A new item has no kind.
class PlanItem {
public:
    PlanItem();
    /// A copy of the other item by its kind (see copyFrom).
    PlanItem(const PlanItem& other);
    PlanItem& operator=(const PlanItem&) = delete;
    ~PlanItem();

    /// Takes the other's kind and, by kind, a new reference read from its text (a reading), or
    /// copies of its notes and title (notes), or of its title (a heading); then its completion,
    /// so that a copied heading carries a set mark.
    void copyFrom(const PlanItem& other);

    const std::optional<PlanItemType>& getItemType() const noexcept { return mItemType; }
    void setItemType(const std::optional<PlanItemType>& itemType) noexcept { mItemType = itemType; }
    bool isHeadingItem() const noexcept { return mItemType == PlanItemType::HEADING; }
    /// Whether the reader has completed the item; a heading always counts as completed.
    bool isCompleted() const noexcept { return mCompleted || isHeadingItem(); }
    void setCompleted(bool completed) noexcept { mCompleted = completed; }

    const std::shared_ptr<Reference>& getReference() const noexcept { return mReference; }
    bool hasReference() const noexcept { return mReference != nullptr; }
    /// Holds the reference and makes this a reference item.
    void setReference(std::shared_ptr<Reference> reference);

    /// The title translations, made empty on first request.
    common::Translations& getTitle();
    /// The title, or null while none was requested.
    const common::Translations* findTitle() const noexcept { return mTitle.get(); }
    /// Sets the title's entry of the default language.
    void setTitle(const common::String& text);
    /// Makes this a heading and sets the title's default entry, or the entry of the language.
    void setHeading(const common::String& text);
    void setHeading(const common::String& language, const common::String& text);

    /// The notes elements, made empty on first request.
    Elements& getNotes();
    bool hasNotes() const;
    /// Makes this a notes item (a held reference stays) and appends an element to its notes.
    std::shared_ptr<Element> addNotesElement(const common::String& marker, const common::String& content);

private:
    std::optional<PlanItemType> mItemType;
    std::shared_ptr<Reference> mReference;
    std::unique_ptr<common::Translations> mTitle;
    std::unique_ptr<Elements> mNotes;
    bool mCompleted = false;
};

} // namespace rizezivor

#pragma once

#include "common/text/String.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"

#include <memory>

namespace rizezivor {

/// A sidebar: an element with the marker "esb" that holds its own element list
/// (type "Sidebar"), a title and a category.
class Sidebar : public Element {
public:
    static constexpr std::u16string_view MARKER = u"esb";
    static constexpr std::u16string_view SIDEBAR_ELEMENTS = u"Sidebar";

    Sidebar();
    /// A sidebar opened by a line whose content may name its category between "\\cat " and
    /// "\\cat*" (the first such pair; a blank category stays unset).
    explicit Sidebar(const common::String& content);

    /// Adds an element (right-to-left marks removed from the index) to the own list.
    std::shared_ptr<Element> addElement(const common::String& marker, const common::String& index,
                                        const common::String& content);

    /// The sidebar's own elements (never null).
    const std::shared_ptr<Elements>& getElements() const noexcept { return mElements; }

    const common::String& getTitle() const noexcept { return mTitle; }
    void setTitle(const common::String& title) { mTitle = title; }
    bool hasTitle() const noexcept;

    const common::String& getCategory() const noexcept { return mCategory; }
    void setCategory(const common::String& category) { mCategory = category; }
    bool hasCategory() const noexcept;

private:
    std::shared_ptr<Elements> mElements;
    common::String mTitle;
    common::String mCategory;
};

} // namespace rizezivor

#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/library/Element.h"

#include <memory>

namespace rizezivor {

/// An ordered list of elements with the kind of its owner ("Chapter", "Sidebar",
/// "Resource"). Elements are shared: one element may stand in several lists.
class Elements : public common::ObjectList<Element> {
public:
    Elements() = default;

    /// Empties this list, then appends a copy (plain Element) of each element of `other`.
    /// The type is not copied.
    void copyFrom(const Elements& other);

    std::shared_ptr<Element> addElement(const common::String& marker, const common::String& content);
    /// Appends a new element made from one line (see Element(line)).
    std::shared_ptr<Element> addElement(const common::String& line);

    /// The last element, or empty when the list is empty.
    std::shared_ptr<Element> getLastElement() const;

    /// True when any element's marker is exactly "v".
    bool hasVerses() const;
    /// True when any non-blank marker equals `marker` ignoring case.
    bool hasMarker(const common::String& marker) const;

    const common::String& getType() const noexcept { return mType; }
    void setType(const common::String& type) { mType = type; }
    bool hasType() const noexcept;
    bool isType(const common::String& type) const noexcept;

    /// Appends the SFM line(s) of one element to `lines`.
    static void addElementToLinesAsSfm(const Element& element, common::StringList& lines);
    void addToLinesAsSfm(common::StringList& lines) const;
    common::StringList getLines() const;

private:
    common::String mType;
};

} // namespace rizezivor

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

    /// The verse numbers of the verse markers (such as \v 5; right-to-left marks removed) in the
    /// text of a table row, in order.
    static common::StringList getVersesInTableRow(const common::String& rowText);
    /// True for an empty verse element that stands for a verse marker inside the "tr" row
    /// after it (after any more such verses). A verse that begins inside a table cell gets
    /// such an element before its row, so that it is a verse of the chapter for lookups,
    /// selections and search while its text and number stay in the cell; writers of pages
    /// and of USFM leave these elements out, the row carries the verse.
    bool isTableRowVerse(int index) const;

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

#pragma once

#include "common/text/String.h"
#include "rizezivor/library/Elements.h"

#include <cstdint>
#include <memory>

namespace rizezivor {

class Reference;

/// One item of a resource collection: ids, name, the passage it belongs to and its content
/// as elements (list type "Resource", created on first use).
class ResourceItem {
public:
    static constexpr std::u16string_view RESOURCE_ELEMENTS = u"Resource";

    ResourceItem() = default;

    std::int32_t getId() const noexcept { return mId; }
    void setId(std::int32_t id) noexcept { mId = id; }
    void setId(const common::String& id);
    bool hasId() const noexcept { return mId > 0; }
    std::int32_t getReferenceId() const noexcept { return mReferenceId; }
    void setReferenceId(std::int32_t id) noexcept { mReferenceId = id; }
    void setReferenceId(const common::String& id);
    bool hasReferenceId() const noexcept { return mReferenceId > 0; }
    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& name) { mName = name; }
    bool hasName() const noexcept;
    const std::shared_ptr<Reference>& getReference() const noexcept { return mReference; }
    void setReference(std::shared_ptr<Reference> reference) { mReference = std::move(reference); }
    bool hasReference() const noexcept { return mReference != nullptr; }
    const std::shared_ptr<Elements>& getElements();
    bool hasContent() const noexcept { return mElements && !mElements->isEmpty(); }
    /// One line per element, "\marker content" (or the content alone), joined by CR LF.
    common::String getContent() const;
    /// Replaces the elements with one per line of the text (marker before the first space).
    void setContent(const common::String& text);
    /// Appends the element of one line of marker text: the marker, without its backslash,
    /// before the first space, the content after it. Markers are stored as the page writers
    /// know them ("p", not "\\p"), so each line stays a paragraph of its own.
    static std::shared_ptr<Element> addContentLine(Elements& elements, const common::String& line);

private:
    std::int32_t mId = 0;
    std::int32_t mReferenceId = 0;
    common::String mName;
    std::shared_ptr<Reference> mReference;
    std::shared_ptr<Elements> mElements;
};

} // namespace rizezivor

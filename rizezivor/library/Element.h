#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace rizezivor {

/// One parsed line of marked-up scripture text: a marker name (without its backslash),
/// the number some markers carry (as text) and the text that follows.
/// Unset texts are null; every has-test treats null as blank.
class Element {
public:
    /// Empty marker, index and content.
    Element();
    Element(const common::String& marker, const common::String& index, const common::String& content);
    Element(const common::String& marker, std::int32_t index, const common::String& content);
    /// Marker and content; the index is "".
    Element(const common::String& marker, const common::String& content);
    /// Splits the line at its first U+0020 only: marker before, content after ("" without a
    /// space); the index stays unset. Nothing is trimmed, a leading backslash is kept.
    explicit Element(const common::String& line);
    Element(const Element& other);
    Element& operator=(const Element& other) = default;
    virtual ~Element() = default;

    const common::String& getMarker() const noexcept { return mMarker; }
    void setMarker(const common::String& marker) { mMarker = marker; }
    bool hasMarker() const noexcept;

    const common::String& getIndex() const noexcept { return mIndex; }
    bool hasIndex() const noexcept;

    const common::String& getContent() const noexcept { return mContent; }
    void setContent(const common::String& content) { mContent = content; }
    bool hasContent() const noexcept;
    /// Joins with one space onto non-blank content; otherwise replaces the content.
    void appendContent(const common::String& text);

    /// Backslash and marker, then " index" and " content" for those that are not blank.
    common::String getAsString() const;

private:
    common::String mMarker;
    common::String mIndex;
    common::String mContent;
};

} // namespace rizezivor

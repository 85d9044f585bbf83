#pragma once

#include "common/config/color/ColorMapping.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"

#include <memory>

namespace common {

/// One named colour ("TitlesColor") with its values per colour theme. The order of the mappings
/// is the order of fallback for a theme that has no colour of its own.
class ColorDef {
public:
    using Mappings = ObjectList<ColorMapping>;

    explicit ColorDef(const String& name) : mName(name) {}

    const String& getName() const noexcept { return mName; }

    /// Appends a mapping, even when the theme already has one.
    void addColorMapping(const String& theme, const String& color);
    /// Sets the colour of the theme's first mapping, or appends a mapping when there is none.
    void updateColorMapping(const String& theme, const String& color);
    /// The first mapping whose theme equals the given name exactly (case matters); null when none.
    std::shared_ptr<ColorMapping> getMapping(const String& theme) const;
    bool hasMapping(const String& theme) const { return getMapping(theme) != nullptr; }

    /// The colour for the theme: its own non-blank colour, else the nearest non-blank colour
    /// before its mapping; for a theme without a mapping, the last non-blank colour of all;
    /// the empty text when no mapping has a non-blank colour.
    String getColorString(const String& theme) const;

    bool isDefault() const noexcept { return mIsDefault; }
    void setIsDefault(bool isDefault) noexcept { mIsDefault = isDefault; }

    /// Read only: the mappings change through addColorMapping, updateColorMapping and
    /// ColorMapping::setColorString, each of which moves StyleGeneration on.
    const Mappings& getColorMappings() const noexcept { return mColorMappings; }
    /// Updates this definition with each of the other's mappings, in the other's order.
    void copyColorMappings(const ColorDef& other);

private:
    String mName;
    Mappings mColorMappings;
    bool mIsDefault = false;
};

} // namespace common

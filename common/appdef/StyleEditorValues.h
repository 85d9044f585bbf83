#pragma once

#include "common/text/String.h"

namespace common {

class ColorDefs;
class Fonts;

/// The fixed tables behind the style editor of an app configuration: which CSS properties to
/// offer for a style, chosen by the style's name, and which values to offer for a property.
/// Every name test compares exactly (letter case counts). AppConfig answers through these.
class StyleEditorValues {
public:
    /// A new list of the properties worth editing for a style of that name; empty for a name
    /// that no rule knows.
    static StringList getRelevantStyleProperties(const String& styleName);
    /// Appends "font-family", "font-size", "font-weight", "font-style", "text-decoration",
    /// "color" and "background-color".
    static void addFontProperties(StringList& properties);
    /// A new list of the values to offer for the property of a style of that name: the empty
    /// text first, then the property's values. Font families come from the fonts and colour
    /// variables from the colour definitions.
    static StringList getPossiblePropertyValues(const String& styleName, const String& propertyName,
                                                const Fonts& fonts, const ColorDefs& colorDefs);
};

} // namespace common

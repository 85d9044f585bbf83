#pragma once

#include "common/text/String.h"

namespace common {

/// The CSS property names that code reads or sets by name. "color-top", "color-bottom",
/// "theme-color", "font-features" and "font-language" are the app definition's own
/// properties; the declaration lists store and write them like any other.
class PropertyName {
public:
    PropertyName() = default;

    static const String BACKGROUND_COLOR;
    static const String COLOR;
    static const String COLOR_TOP;
    static const String COLOR_BOTTOM;
    static const String BORDER_COLOR;
    static const String THEME_COLOR;
    static const String DIRECTION;
    static const String FONT_FAMILY;
    static const String FONT_SIZE;
    static const String FONT_STYLE;
    static const String FONT_WEIGHT;
    static const String FONT_FEATURES;
    static const String FONT_LANGUAGE;
    static const String TEXT_TRANSFORM;
    static const String LINE_HEIGHT;
    static const String MARGIN_LEFT;
    static const String MARGIN_RIGHT;
    static const String MARGIN_TOP;
    static const String MARGIN_BOTTOM;
    static const String PADDING_LEFT;
    static const String PADDING_RIGHT;
    static const String TEXT_ALIGN;
    static const String FLOAT;
    static const String WIDTH;
    static const String HEIGHT;
};

} // namespace common

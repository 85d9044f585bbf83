#include "common/config/PropertyName.h"

namespace common {

const String PropertyName::BACKGROUND_COLOR{u"background-color"};
const String PropertyName::COLOR{u"color"};
const String PropertyName::COLOR_TOP{u"color-top"};
const String PropertyName::COLOR_BOTTOM{u"color-bottom"};
const String PropertyName::BORDER_COLOR{u"border-color"};
const String PropertyName::THEME_COLOR{u"theme-color"};
const String PropertyName::DIRECTION{u"direction"};
const String PropertyName::FONT_FAMILY{u"font-family"};
const String PropertyName::FONT_SIZE{u"font-size"};
const String PropertyName::FONT_STYLE{u"font-style"};
const String PropertyName::FONT_WEIGHT{u"font-weight"};
const String PropertyName::FONT_FEATURES{u"font-features"};
const String PropertyName::FONT_LANGUAGE{u"font-language"};
const String PropertyName::TEXT_TRANSFORM{u"text-transform"};
const String PropertyName::LINE_HEIGHT{u"line-height"};
const String PropertyName::MARGIN_LEFT{u"margin-left"};
const String PropertyName::MARGIN_RIGHT{u"margin-right"};
const String PropertyName::MARGIN_TOP{u"margin-top"};
const String PropertyName::MARGIN_BOTTOM{u"margin-bottom"};
const String PropertyName::PADDING_LEFT{u"padding-left"};
const String PropertyName::PADDING_RIGHT{u"padding-right"};
const String PropertyName::TEXT_ALIGN{u"text-align"};
const String PropertyName::FLOAT{u"float"};
const String PropertyName::WIDTH{u"width"};
const String PropertyName::HEIGHT{u"height"};

} // namespace common

#include "common/text/StringUtils.h"

namespace common {

const String StringUtils::UTF8_BOM(u"\uFEFF");
const String StringUtils::RIGHT_TO_LEFT_MARK(u"\u200F");
const String StringUtils::ARABIC_COMMA(u"\u060C");
const String StringUtils::COPYRIGHT_C_SYMBOL(u"\u00A9");
const String StringUtils::COPYRIGHT_P_SYMBOL(u"\u2117");
const String StringUtils::TRADEMARK_SYMBOL(u"\u2122");
const String StringUtils::REG_TRADEMARK_SYMBOL(u"\u00AE");

} // namespace common

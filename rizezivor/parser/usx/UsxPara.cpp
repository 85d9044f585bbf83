/*
 * Decides whether a paragraph's style holds more than blanks.
 */
#include "rizezivor/parser/usx/UsxPara.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

bool UsxPara::hasStyle() const { return common::StringUtils::isNotBlank(mStyle); }

} // namespace rizezivor

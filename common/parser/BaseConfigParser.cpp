#include "common/parser/BaseConfigParser.h"

#include "common/appdef/AppDefinition.h"

namespace common {

BaseConfigParser::BaseConfigParser() = default;
BaseConfigParser::~BaseConfigParser() = default;

} // namespace common

/*
 * Reports the last parse's problems by asking the kept handler, or an empty list while there is
 * none.
 */
#include "common/parser/BaseConfigParser.h"

#include "common/parser/ConfigHandler.h"

#include "common/appdef/AppDefinition.h"

namespace common {

BaseConfigParser::BaseConfigParser() = default;
BaseConfigParser::~BaseConfigParser() = default;

StringList BaseConfigParser::getProblems() const { return mHandler ? mHandler->getProblems() : StringList(); }

} // namespace common

#include "common/parser/config/ConfigAreas.h"

namespace common {

void registerSecurityElements(ConfigHandler::Registry& registry) { (void)registry; }

} // namespace common

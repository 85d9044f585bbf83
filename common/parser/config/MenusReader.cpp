#include "common/parser/config/ConfigAreas.h"

namespace common {

void registerMenusElements(ConfigHandler::Registry& registry) { (void)registry; }

} // namespace common

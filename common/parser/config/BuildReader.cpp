#include "common/parser/config/ConfigAreas.h"

namespace common {

void registerBuildElements(ConfigHandler::Registry& registry) { (void)registry; }

} // namespace common

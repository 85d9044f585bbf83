#include "common/parser/config/ConfigAreas.h"

namespace common {

void registerStylesElements(ConfigHandler::Registry& registry) { (void)registry; }

} // namespace common

#include "common/parser/config/ConfigAreas.h"

namespace common {

void registerColorsElements(ConfigHandler::Registry& registry) { (void)registry; }

} // namespace common

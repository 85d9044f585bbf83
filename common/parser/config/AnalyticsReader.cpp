#include "common/parser/config/ConfigAreas.h"

namespace common {

void registerAnalyticsElements(ConfigHandler::Registry& registry) { (void)registry; }

} // namespace common

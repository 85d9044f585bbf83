#include "common/parser/config/ConfigAreas.h"

namespace common {

void registerAboutElements(ConfigHandler::Registry& registry) { (void)registry; }

} // namespace common

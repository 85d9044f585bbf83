#include "common/parser/config/ConfigAreas.h"

namespace common {

void registerFilenamesElements(ConfigHandler::Registry& registry) { (void)registry; }

} // namespace common

#include "common/parser/config/ConfigAreas.h"

namespace common {

void registerWritingSystemsElements(ConfigHandler::Registry& registry) { (void)registry; }

} // namespace common

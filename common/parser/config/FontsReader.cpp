#include "common/parser/config/ConfigAreas.h"

namespace common {

void registerFontsElements(ConfigHandler::Registry& registry) { (void)registry; }

} // namespace common

#include "common/parser/config/ConfigAreas.h"

namespace common {

void registerVideosElements(ConfigHandler::Registry& registry) { (void)registry; }

} // namespace common

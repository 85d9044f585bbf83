#include "common/parser/config/ConfigAreas.h"

namespace common {

void registerImagesElements(ConfigHandler::Registry& registry) { (void)registry; }

} // namespace common

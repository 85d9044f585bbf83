#include "common/parser/config/ConfigAreas.h"

namespace common {

void registerFeaturesElements(ConfigHandler::Registry& registry) { (void)registry; }

} // namespace common

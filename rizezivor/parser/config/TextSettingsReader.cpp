#include "rizezivor/parser/config/ConfigAreas.h"

namespace rizezivor {

void registerTextSettingsElements(RizezivorConfigHandler::Registry& registry) { (void)registry; }

} // namespace rizezivor

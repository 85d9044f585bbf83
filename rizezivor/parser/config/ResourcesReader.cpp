#include "rizezivor/parser/config/ConfigAreas.h"

namespace rizezivor {

void registerResourcesElements(RizezivorConfigHandler::Registry& registry) { (void)registry; }

} // namespace rizezivor

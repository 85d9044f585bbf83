#include "rizezivor/parser/config/ConfigAreas.h"

namespace rizezivor {

void registerMarkersElements(RizezivorConfigHandler::Registry& registry) { (void)registry; }

} // namespace rizezivor

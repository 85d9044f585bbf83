#include "rizezivor/parser/config/ConfigAreas.h"

namespace rizezivor {

void registerCollectionsElements(RizezivorConfigHandler::Registry& registry) { (void)registry; }

} // namespace rizezivor

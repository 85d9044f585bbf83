#include "rizezivor/parser/config/ConfigAreas.h"

namespace rizezivor {

void registerLayoutsElements(RizezivorConfigHandler::Registry& registry) { (void)registry; }

} // namespace rizezivor

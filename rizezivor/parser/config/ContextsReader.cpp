#include "rizezivor/parser/config/ConfigAreas.h"

namespace rizezivor {

void registerContextsElements(RizezivorConfigHandler::Registry& registry) { (void)registry; }

} // namespace rizezivor

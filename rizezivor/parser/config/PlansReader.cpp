#include "rizezivor/parser/config/ConfigAreas.h"

namespace rizezivor {

void registerPlansElements(RizezivorConfigHandler::Registry& registry) { (void)registry; }

} // namespace rizezivor

#include "rizezivor/parser/config/ConfigAreas.h"

namespace rizezivor {

void registerEpubElements(RizezivorConfigHandler::Registry& registry) { (void)registry; }

} // namespace rizezivor

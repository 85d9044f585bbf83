#include "rizezivor/parser/config/ConfigAreas.h"

namespace rizezivor {

void registerPagesElements(RizezivorConfigHandler::Registry& registry) { (void)registry; }

} // namespace rizezivor

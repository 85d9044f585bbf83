#include "rizezivor/parser/config/ConfigAreas.h"

namespace rizezivor {

void registerBookDetailsElements(RizezivorConfigHandler::Registry& registry) { (void)registry; }

} // namespace rizezivor

#include "rizezivor/parser/config/ConfigAreas.h"

namespace rizezivor {

void registerAssistantElements(RizezivorConfigHandler::Registry& registry) { (void)registry; }

} // namespace rizezivor

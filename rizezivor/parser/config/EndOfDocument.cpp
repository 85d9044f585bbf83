#include "rizezivor/parser/config/ConfigAreas.h"

namespace rizezivor {

void registerEndOfDocumentElements(RizezivorConfigHandler::Registry& registry) { (void)registry; }

} // namespace rizezivor

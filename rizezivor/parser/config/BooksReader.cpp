#include "rizezivor/parser/config/ConfigAreas.h"

namespace rizezivor {

void registerBooksElements(RizezivorConfigHandler::Registry& registry) { (void)registry; }

} // namespace rizezivor

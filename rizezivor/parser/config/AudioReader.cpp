#include "rizezivor/parser/config/ConfigAreas.h"

namespace rizezivor {

void registerAudioElements(RizezivorConfigHandler::Registry& registry) { (void)registry; }

} // namespace rizezivor

#include "common/parser/config/ConfigAreas.h"

namespace common {

void registerOnboardingElements(ConfigHandler::Registry& registry) { (void)registry; }

} // namespace common

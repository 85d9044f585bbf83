#include "common/parser/config/ConfigAreas.h"

namespace common {

void registerTranslationsElements(ConfigHandler::Registry& registry) { (void)registry; }

} // namespace common

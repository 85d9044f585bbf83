#include "common/writer/config/ConfigSections.h"

namespace common {

void registerImagesSections(ConfigWriter::Registry& registry) { (void)registry; }

} // namespace common

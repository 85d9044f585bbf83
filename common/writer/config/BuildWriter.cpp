#include "common/writer/config/ConfigSections.h"

namespace common {

void registerBuildSections(ConfigWriter::Registry& registry) { (void)registry; }

} // namespace common

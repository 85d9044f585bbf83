#include "common/writer/config/ConfigSections.h"

namespace common {

void registerOnboardingSections(ConfigWriter::Registry& registry) { (void)registry; }

} // namespace common

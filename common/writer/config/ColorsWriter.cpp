#include "common/writer/config/ConfigSections.h"

namespace common {

void registerColorsSections(ConfigWriter::Registry& registry) { (void)registry; }

} // namespace common

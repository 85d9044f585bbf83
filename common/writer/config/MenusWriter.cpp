#include "common/writer/config/ConfigSections.h"

namespace common {

void registerMenusSections(ConfigWriter::Registry& registry) { (void)registry; }

} // namespace common

#include "common/writer/config/ConfigSections.h"

namespace common {

void registerSecuritySections(ConfigWriter::Registry& registry) { (void)registry; }

} // namespace common

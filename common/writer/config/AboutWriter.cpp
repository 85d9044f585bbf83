#include "common/writer/config/ConfigSections.h"

namespace common {

void registerAboutSections(ConfigWriter::Registry& registry) { (void)registry; }

} // namespace common

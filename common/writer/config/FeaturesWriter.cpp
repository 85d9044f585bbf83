#include "common/writer/config/ConfigSections.h"

namespace common {

void registerFeaturesSections(ConfigWriter::Registry& registry) { (void)registry; }

} // namespace common

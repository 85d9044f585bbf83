#include "common/writer/config/ConfigSections.h"

namespace common {

void registerAnalyticsSections(ConfigWriter::Registry& registry) { (void)registry; }

} // namespace common

#include "common/writer/config/ConfigSections.h"

namespace common {

void registerVideosSections(ConfigWriter::Registry& registry) { (void)registry; }

} // namespace common

#include "common/writer/config/ConfigSections.h"

namespace common {

void registerStylesSections(ConfigWriter::Registry& registry) { (void)registry; }

} // namespace common

#include "common/writer/config/ConfigSections.h"

namespace common {

void registerWritingSystemsSections(ConfigWriter::Registry& registry) { (void)registry; }

} // namespace common

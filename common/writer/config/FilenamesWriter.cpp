#include "common/writer/config/ConfigSections.h"

namespace common {

void registerFilenamesSections(ConfigWriter::Registry& registry) { (void)registry; }

} // namespace common

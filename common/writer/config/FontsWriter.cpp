#include "common/writer/config/ConfigSections.h"

namespace common {

void registerFontsSections(ConfigWriter::Registry& registry) { (void)registry; }

} // namespace common

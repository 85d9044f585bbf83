#include "common/writer/config/ConfigSections.h"

namespace common {

void registerTranslationsSections(ConfigWriter::Registry& registry) { (void)registry; }

} // namespace common

#include "rizezivor/writer/config/ConfigSections.h"

namespace rizezivor {

void registerTextSettingsSections(RizezivorConfigWriter::Registry& registry) { (void)registry; }

} // namespace rizezivor

#include "rizezivor/writer/config/ConfigSections.h"

namespace rizezivor {

void registerMarkersSections(RizezivorConfigWriter::Registry& registry) { (void)registry; }

} // namespace rizezivor

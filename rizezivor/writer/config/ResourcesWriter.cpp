#include "rizezivor/writer/config/ConfigSections.h"

namespace rizezivor {

void registerResourcesSections(RizezivorConfigWriter::Registry& registry) { (void)registry; }

} // namespace rizezivor

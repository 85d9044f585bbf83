#include "rizezivor/writer/config/ConfigSections.h"

namespace rizezivor {

void registerContextsSections(RizezivorConfigWriter::Registry& registry) { (void)registry; }

} // namespace rizezivor

#include "rizezivor/writer/config/ConfigSections.h"

namespace rizezivor {

void registerLayoutsSections(RizezivorConfigWriter::Registry& registry) { (void)registry; }

} // namespace rizezivor

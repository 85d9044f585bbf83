#include "rizezivor/writer/config/ConfigSections.h"

namespace rizezivor {

void registerPagesSections(RizezivorConfigWriter::Registry& registry) { (void)registry; }

} // namespace rizezivor

#include "rizezivor/writer/config/ConfigSections.h"

namespace rizezivor {

void registerBooksSections(RizezivorConfigWriter::Registry& registry) { (void)registry; }

} // namespace rizezivor

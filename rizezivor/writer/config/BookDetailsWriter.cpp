#include "rizezivor/writer/config/ConfigSections.h"

namespace rizezivor {

void registerBookDetailsSections(RizezivorConfigWriter::Registry& registry) { (void)registry; }

} // namespace rizezivor

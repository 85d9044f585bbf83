#include "rizezivor/writer/config/ConfigSections.h"

namespace rizezivor {

void registerPlansSections(RizezivorConfigWriter::Registry& registry) { (void)registry; }

} // namespace rizezivor

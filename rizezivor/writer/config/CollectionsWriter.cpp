#include "rizezivor/writer/config/ConfigSections.h"

namespace rizezivor {

void registerCollectionsSections(RizezivorConfigWriter::Registry& registry) { (void)registry; }

} // namespace rizezivor

#include "rizezivor/writer/config/ConfigSections.h"

namespace rizezivor {

void registerEpubSections(RizezivorConfigWriter::Registry& registry) { (void)registry; }

} // namespace rizezivor

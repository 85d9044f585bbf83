#include "rizezivor/writer/config/ConfigSections.h"

namespace rizezivor {

void registerAssistantSections(RizezivorConfigWriter::Registry& registry) { (void)registry; }

} // namespace rizezivor

#include "rizezivor/writer/config/ConfigSections.h"

namespace rizezivor {

void registerAudioSections(RizezivorConfigWriter::Registry& registry) { (void)registry; }

} // namespace rizezivor

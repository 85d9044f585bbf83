/*
 * Initialises an attribute's two fields straight from the arguments, without checks.
 */
#include "rizezivor/parser/sfm/SfmAttribute.h"

namespace rizezivor {

SfmAttribute::SfmAttribute(const common::String& name, const common::String& value) : mName(name), mValue(value) {}

} // namespace rizezivor

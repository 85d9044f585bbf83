#include "rizezivor/assistant/Assistant.h"

namespace rizezivor {

common::String Assistant::getTabTypeId() const { return mFeatures.getValue(common::String(u"tab-type")); }

} // namespace rizezivor

#include "contents/Contents.h"

#include "ApplicationCommon/Helpers/SharedInstanceSlot.h"

namespace app {

namespace {

SharedInstanceSlot<Contents>& slot() {
    static SharedInstanceSlot<Contents> shared;
    return shared;
}

}  // namespace

std::shared_ptr<Contents> Contents::sharedInstance() { return slot().getOrMake(); }

void Contents::resetSharedInstance() { slot().set(std::make_shared<Contents>()); }

}  // namespace app

#include "contents/Contents.h"

#include <mutex>

namespace app {

namespace {

struct SharedSlot {
    std::mutex mutex;
    std::shared_ptr<Contents> instance;
};

SharedSlot& slot() {
    static SharedSlot shared;
    return shared;
}

}  // namespace

std::shared_ptr<Contents> Contents::sharedInstance() {
    std::scoped_lock lock(slot().mutex);
    if (!slot().instance) slot().instance = std::make_shared<Contents>();
    return slot().instance;
}

void Contents::resetSharedInstance() {
    auto fresh = std::make_shared<Contents>();
    std::scoped_lock lock(slot().mutex);
    slot().instance = std::move(fresh);
}

}  // namespace app

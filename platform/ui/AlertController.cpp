/*
 * Runs an alert's chosen button and answers orientation questions from one policy shared by the
 * process. The two halves of the policy are independent: an empty function falls back to its own
 * default.
 */
#include "platform/ui/AlertController.h"

#include <utility>

namespace platform {

namespace {
struct Policy {
    std::function<bool()> shouldAutorotate;
    std::function<unsigned()> supportedOrientations;
};
Policy& policy() {
    static Policy value;
    return value;
}
}  // namespace

void AlertController::choose(std::size_t actionIndex) {
    if (actionIndex >= actions.size()) return;
    // The handler is copied and the alert held, because dismissing may drop the last other owner
    // and `actions` with it. For an alert not owned by a shared_ptr, keepAlive is simply null.
    auto handler = actions[actionIndex].handler;
    auto keepAlive = weak_from_this().lock();
    dismiss(true);
    if (handler) handler();
}

bool AlertController::shouldAutorotate() const {
    return policy().shouldAutorotate ? policy().shouldAutorotate() : true;
}

unsigned AlertController::supportedInterfaceOrientations() const {
    return policy().supportedOrientations ? policy().supportedOrientations() : 30u;
}

void AlertController::setOrientationPolicy(std::function<bool()> shouldAutorotate,
                                           std::function<unsigned()> supportedInterfaceOrientations) {
    policy() = Policy{std::move(shouldAutorotate), std::move(supportedInterfaceOrientations)};
}

}  // namespace platform

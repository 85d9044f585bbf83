#pragma once

#include "platform/core/UserDefaults.h"

#include <functional>

namespace app {

/// Clears what the previous publication of a container app left behind, before the next one is
/// put in place: the reader-data folders of the support folder (the Bibles the reader added with
/// their chapters among them, which the next start would load), the caches made from it (the
/// verse of the day's picture, the page server's log), its scheduled notifications and their
/// lists, every user preference except the registered reader's id, and (through the caller's
/// callback) the shared objects that hold the previous publication. Clears the container's
/// need-reset mark at the end and counts the reset there, so that the start-up screen starts the
/// next publication as a first start. Main thread only.
class PublicationReset {
public:
    /// Replaces the shared application context and the other shared models by fresh ones; the
    /// caller supplies it because those objects belong to other parts of the app.
    using ResetSharedObjects = std::function<void()>;

    /// Runs every step whatever the previous one did; nothing is reported to the caller.
    static void run(platform::UserDefaults& defaults, const ResetSharedObjects& resetSharedObjects);
};

}  // namespace app

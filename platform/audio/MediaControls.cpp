#include "platform/audio/MediaControls.h"

#include "platform/audio/MprisMediaControls.h"

#include <atomic>
#include <memory>

namespace platform {

namespace {

std::atomic<MediaControls*>& installedMediaControls() {
    static std::atomic<MediaControls*> installed{nullptr};
    return installed;
}

}  // namespace

void MediaControls::addHandler(Command command, Handler handler) {
    if (handler) mHandlers[slot(command)].push_back(std::move(handler));
}

void MediaControls::setEnabled(Command command, bool enabled) {
    if (mEnabled[slot(command)] == enabled) return;
    mEnabled[slot(command)] = enabled;
    enabledChanged();
}

bool MediaControls::isEnabled(Command command) const { return mEnabled[slot(command)]; }

MediaControls::CommandStatus MediaControls::send(Command command) {
    CommandStatus status = CommandStatus::CommandFailed;
    // A handler may add handlers: go by index over a list that may grow.
    auto& handlers = mHandlers[slot(command)];
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        Handler handler = handlers[i];
        if (handler() == CommandStatus::Success) status = CommandStatus::Success;
    }
    return status;
}

MediaControls& MediaControls::shared() {
    if (MediaControls* installed = installedMediaControls().load()) return *installed;
    // Kept for the life of the process: its bus name goes with the process.
    static MprisMediaControls* const mpris = new MprisMediaControls();
    return *mpris;
}

void MediaControls::setShared(MediaControls* controls) { installedMediaControls().store(controls); }

}  // namespace platform

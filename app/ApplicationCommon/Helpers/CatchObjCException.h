#pragma once

#include <functional>
#include <optional>
#include <stdexcept>

namespace app {

/// The exception the platform's services raise (the player's seek, for one).
class PlatformException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Runs the block and returns the PlatformException it raised; none when it returned normally
/// or there is no block. Exceptions of other types travel on to the caller.
std::optional<PlatformException> CatchObjCException(const std::function<void()>& block);

}  // namespace app

#include "ApplicationCommon/Helpers/CatchObjCException.h"

namespace app {

std::optional<PlatformException> CatchObjCException(const std::function<void()>& block) {
    if (!block) return std::nullopt;
    try {
        block();
    } catch (const PlatformException& exception) {
        return exception;
    }
    return std::nullopt;
}

}  // namespace app

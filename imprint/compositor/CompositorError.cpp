/*
 * Keeps the kind and the underlying error beside the message held by std::runtime_error.
 */
#include "imprint/compositor/CompositorError.h"

namespace imprint {

CompositorError::CompositorError(Kind kind, const std::string& message, std::string underlying)
    : std::runtime_error(message), mKind(kind), mUnderlying(std::move(underlying)) {}

}  // namespace imprint

#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace app {

/// How an AI request failed: a domain, a code and the description the page shows (null when
/// the error has none).
struct AIError {
    common::String domain;
    std::int64_t code = -1;
    common::String description;

    /// The description, or the domain and code when there is none.
    common::String message() const;
};

/// The end of an AI request: the answer text on success (empty for a streamed answer, which
/// reached the screens piece by piece), or the error.
struct AIResult {
    bool success = false;
    common::String text;
    AIError error;

    static AIResult ok(const common::String& text) { return {true, text, {}}; }
    static AIResult failed(AIError error) { return {false, common::String(u""), std::move(error)}; }
};

} // namespace app

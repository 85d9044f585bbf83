#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <string>

namespace app {

/// How an AI request failed: a domain, a code and the description the page shows (null when
/// the error has none).
struct AIError {
    common::String domain;
    std::int64_t code = -1;
    common::String description;

    /// The description, or the domain and code when there is none.
    common::String message() const;

    /// A transfer that failed below the service's answer (no connection, nothing listening, the
    /// connection cut or timed out): a sentence for the reader; the transport's own text goes
    /// to the log only.
    static AIError unreachable(const common::String& domain, const std::string& transportText);
    /// What the reader reads for such a request.
    static const char16_t* const UnreachableDescription;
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

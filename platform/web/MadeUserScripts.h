#pragma once

#include "common/text/String.h"

#include <cstddef>

typedef struct _WebKitUserScript WebKitUserScript;

namespace platform {

/// The engine's user scripts made lately, by source and injection time, so that a source every
/// web view is given (the panes' page scripts, some thousands of characters each) is converted to
/// UTF-8 and made once, not once per view: the engine's script is a fixed value that any number of
/// the views' content managers hold. The latest Kept sources are kept, the one asked for least
/// recently going first. Main thread only.
class MadeUserScripts {
public:
    static constexpr std::size_t Kept = 8;

    /// The engine's script for the source, injected at document end or start; held by the list
    /// (a caller that keeps it takes its own reference).
    static WebKitUserScript* of(const common::String& source, bool atDocumentEnd);
    /// How many scripts were made so far, not taken from the list.
    static std::size_t madeCount();
};

}  // namespace platform

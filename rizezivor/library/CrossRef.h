#pragma once

#include "rizezivor/library/Note.h"

namespace rizezivor {

/// A cross reference; it has no caller.
class CrossRef : public Note {
public:
    CrossRef() = default;
};

} // namespace rizezivor

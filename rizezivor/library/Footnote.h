#pragma once

#include "rizezivor/library/Note.h"

namespace rizezivor {

/// A footnote; the kind itself is what tells it from a cross reference.
class Footnote : public Note {
public:
    Footnote() = default;
};

} // namespace rizezivor

#pragma once

#include "rizezivor/library/Chapter.h"

namespace rizezivor {

/// A book's introduction: a chapter with index 0 and number 0 whose introduction flag is set.
class Introduction : public Chapter {
public:
    Introduction();
};

} // namespace rizezivor

#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/ArclightLanguage.h"

namespace common {

/// The languages of the Arclight media service; only what a caller adds.
class ArclightLanguages : public ObjectList<ArclightLanguage> {
public:
    ArclightLanguages() = default;

    /// By name without accents, ignoring case; unnamed languages last. Equal ones keep their order.
    void sort();
};

} // namespace common

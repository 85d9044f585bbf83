#pragma once

#include "common/config/Translations.h"

namespace rizezivor {

/// The page footer of a book or collection: one text per language.
class Footer : public common::Translations {
public:
    Footer() = default;
};

} // namespace rizezivor

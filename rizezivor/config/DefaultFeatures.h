#pragma once

#include "common/build/TomewrightProgram.h"

#include <memory>
#include <optional>

namespace common {
class Features;
} // namespace common

namespace rizezivor {

/// The built-in default features of a scripture or reading app. Rows are marked for the
/// scripture edition, the reading edition or both; the reading rows are chosen only for
/// TOLVE, every other edition (and none) takes the scripture rows. The tables are built once
/// and read-only afterwards. This form holds the book-collection table.
class DefaultFeatures {
public:
    DefaultFeatures() = delete;

    /// Appends the book-collection rows of the edition (a key already present is added again).
    static void addDefaultBookCollectionFeatures(const std::optional<common::TomewrightProgram>& edition,
                                                 common::Features& features);
    /// A new list holding the book-collection rows of the edition.
    static std::unique_ptr<common::Features>
    getDefaultBookCollectionFeatures(const std::optional<common::TomewrightProgram>& edition);
};

} // namespace rizezivor

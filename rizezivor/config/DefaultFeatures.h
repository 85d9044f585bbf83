#pragma once

#include "common/build/TomewrightProgram.h"
#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace common {
class Features;
} // namespace common

namespace rizezivor {

class Config;

/// The built-in default features of a scripture or reading app: the app table, the
/// book-collection table and the EPUB table, kept as data in tables/DefaultFeatures.tsv. Rows
/// are marked for the scripture edition, the reading edition or both; the reading rows are
/// chosen only for TOLVE, every other edition (and none) takes the scripture rows. The tables
/// are parsed once on first use, thread-safe, and read-only afterwards.
class DefaultFeatures {
public:
    DefaultFeatures() = delete;

    /// All selected-text toolbar buttons in declaration order, comma-joined without spaces;
    /// the default of "text-select-toolbar-order".
    static const common::String DEFAULT_TEXT_SELECT_TOOLBAR_ORDER;
    /// Greatest story-book picture height, in percent of the screen, when a book gives none.
    static constexpr std::int32_t DEFAULT_STORY_IMAGE_MAX_HEIGHT = 45;

    /// Appends the app rows of the configuration's own edition to its feature list.
    static void addDefaultFeatures(Config& config);
    /// Sets the app rows of the given edition in the configuration's feature list, replacing
    /// the values of keys already present.
    static void addOrModifyDefaultFeatures(Config& config, const std::optional<common::TomewrightProgram>& edition);
    /// A new list holding the app rows of the edition.
    static std::unique_ptr<common::Features>
    getDefaultFeatures(const std::optional<common::TomewrightProgram>& edition);
    /// Adds the app rows of the edition in table order: with modify set through addOrModify,
    /// otherwise appended even when the key is already present (lookups then find the new one).
    static void addDefaultFeatures(const std::optional<common::TomewrightProgram>& edition,
                                   common::Features& features, bool modify);

    /// Appends the book-collection rows of the edition (a key already present is added again).
    static void addDefaultBookCollectionFeatures(const std::optional<common::TomewrightProgram>& edition,
                                                 common::Features& features);
    /// A new list holding the book-collection rows of the edition.
    static std::unique_ptr<common::Features>
    getDefaultBookCollectionFeatures(const std::optional<common::TomewrightProgram>& edition);

    /// Appends the EPUB rows, the same for every edition.
    static void addDefaultEpubFeatures(common::Features& features);
};

} // namespace rizezivor

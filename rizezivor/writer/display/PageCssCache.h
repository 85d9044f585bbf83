#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace common {
class ColorDefs;
class Fonts;
class Styles;
} // namespace common

namespace rizezivor {

/// A 64-bit digest of page-CSS inputs too large to keep whole in a cache key (style lists,
/// colour definitions, fonts). Each value is mixed with its length and null state, so that
/// neighbouring texts cannot run into each other.
class CssInputDigest {
public:
    void add(const common::String& text);
    void add(std::uint64_t value) { mix(value); }
    /// Every style in order: name, category and each declaration as held.
    void addStyles(const common::Styles& styles);
    /// Each definition's name and colour in the theme, then those of the fallback definitions.
    void addColorDefs(const common::ColorDefs& colorDefs, const common::String& theme);
    /// What the page CSS reads of each font: family, language and Graphite features.
    void addFonts(const common::Fonts& fonts);
    std::uint64_t value() const noexcept { return mHash; }

private:
    void mix(std::uint64_t value) noexcept;

    std::uint64_t mHash = 0x9e3779b97f4a7c15ULL;
};

/// The page-style CSS of the last few distinct inputs, newest first. A key must name every
/// input the CSS is written from; an entry is found only under the identical key.
class PageCssCache {
public:
    static constexpr std::size_t CAPACITY = 4;

    /// The CSS stored under the key, or null.
    const common::String* find(const common::String& key);
    void store(const common::String& key, common::String css);
    void clear() noexcept { mEntries.clear(); }

private:
    std::vector<std::pair<common::String, common::String>> mEntries;
};

} // namespace rizezivor

#pragma once

#include <cstdint>

namespace common {

/// A count that moves on with every change of any style, style list, declaration, colour
/// definition, colour mapping or colour list, so that text written from them can be kept and
/// reused while the count stays where it was. One count for the whole program: a change anywhere
/// makes every kept text stale, which costs a rewrite and never serves an old page.
class StyleGeneration {
public:
    static std::uint64_t current() noexcept;
    static void advance() noexcept;
};

} // namespace common

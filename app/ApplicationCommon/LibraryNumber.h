#pragma once

// Numbers as the book library takes them. The screens carry chapter numbers as `int`, the
// library's, and book, tab and page numbers as 64-bit integers; stored settings and page indices
// arrive 64 bits wide. These are the one checked conversion, made where such a number enters: a
// number outside what the library can take names nothing and comes back as none, so callers
// refuse it as they refuse a number that names no chapter.

#include <cstdint>
#include <limits>
#include <optional>

namespace app {

/// The number as the library takes it; none when it lies outside `int`.
constexpr std::optional<int> libraryNumber(std::int64_t value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

/// As above; none stays none.
constexpr std::optional<int> libraryNumber(std::optional<std::int64_t> value) {
    return value ? libraryNumber(*value) : std::nullopt;
}

/// A position (a book's, a tab's, a link's, a chapter counted from 0) as the library takes it; none
/// when it is negative or lies outside `int`.
constexpr std::optional<int> libraryIndex(std::int64_t value) {
    return value < 0 ? std::nullopt : libraryNumber(value);
}

/// As above; none stays none.
constexpr std::optional<int> libraryIndex(std::optional<std::int64_t> value) {
    return value ? libraryIndex(*value) : std::nullopt;
}

}  // namespace app

#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace app {

/// A list's type-to-find, as GTK's lists have it: the characters typed within a moment of each
/// other make a text, and the first name that starts with it is found (letter case and spaces
/// aside, so "1j" finds "1 John"); the same one character typed again goes on to the next name
/// that starts with it. Plain state.
class TypeToFind {
public:
    /// How long after a character the next one still adds to the text.
    static constexpr std::int64_t PauseMilliseconds = 2000;

    /// The names of the list, in its order.
    explicit TypeToFind(std::vector<common::String> names);
    /// A character typed at `nowMilliseconds` (a steady clock's), the name with the keyboard
    /// being `current` (none: none has it): the name found, or none when no name starts so.
    std::optional<std::size_t> type(char32_t character, std::int64_t nowMilliseconds, std::optional<std::size_t> current);
    /// The text typed so far.
    const common::String& typed() const { return mTyped; }

private:
    bool startsWith(std::size_t name, const common::String& text) const;

    std::vector<common::String> mNames;
    common::String mTyped;
    std::optional<std::int64_t> mLastTyped;
};

}  // namespace app

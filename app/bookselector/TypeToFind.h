#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace app {

/// A list's type-to-find, as GTK's lists have it: the characters typed within a moment of each
/// other make a text, spaces included, and the first name that starts with it is found (letter
/// case aside; where none does, spaces aside too, so "1j" finds "1 John" as "1 j" does); the
/// same one character typed again goes on to the next name that starts with it. A space belongs
/// to the text only while one is being typed: alone it is the list's own key (it opens the
/// name with the keyboard). Plain state.
class TypeToFind {
public:
    /// How long after a character the next one still adds to the text.
    static constexpr std::int64_t PauseMilliseconds = 2000;

    /// The names of the list, in its order.
    explicit TypeToFind(std::vector<common::String> names);
    /// Whether the character typed at `nowMilliseconds` (a steady clock's) goes to the text: a
    /// space while a text is being typed, any other character but a control one always.
    bool takes(char32_t character, std::int64_t nowMilliseconds) const;
    /// A character typed at `nowMilliseconds`, the name with the keyboard being `current`
    /// (none: none has it): the name found, or none when no name starts so (or the list does not
    /// take the character).
    std::optional<std::size_t> type(char32_t character, std::int64_t nowMilliseconds, std::optional<std::size_t> current);
    /// The text typed so far.
    const common::String& typed() const { return mTyped; }

private:
    bool typing(std::int64_t nowMilliseconds) const;
    /// The first name that starts with the text, as written or else with spaces aside.
    std::optional<std::size_t> firstStartingWith(const common::String& text) const;

    std::vector<common::String> mNames;
    std::vector<common::String> mNamesWithoutSpaces;
    common::String mTyped;
    std::optional<std::int64_t> mLastTyped;
};

}  // namespace app

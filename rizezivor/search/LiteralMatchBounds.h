#pragma once

#include "common/text/Regex.h"
#include "common/text/String.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace rizezivor {

/// Tells, without running the search pattern over a text, whether the pattern matches at a place
/// where its literal stands, for a pattern that is the literal between zero-width conditions on
/// the one character before and the one character after (the whole-word bounds, or none).
///
/// The pattern itself is asked, once for each character met on either side, on a probe text of
/// that character and the literal; its answer is kept for the rest of the search. A probe whose
/// match is not exactly the literal, with the hit group on it and every other group empty, and
/// a surrogate on either side (a character of two units), leave the place to the pattern.
class LiteralMatchBounds {
public:
    enum class Answer : std::uint8_t { Unknown, Match, NoMatch, AskPattern };

    /// None when the pattern does not match the literal standing alone as said above.
    static std::unique_ptr<LiteralMatchBounds> forPattern(const common::Regex& pattern, const common::String& literal,
                                                          int hitGroup);

    /// Whether the pattern matches `text` from `at` for the literal's length, where the literal
    /// stands as the pattern compares it (the place must leave room for it).
    Answer at(std::u16string_view text, std::size_t at) {
        const Answer first = at == 0 ? Answer::Match : side(mBefore, text[at - 1], true);
        if (first == Answer::NoMatch) return first;
        const std::size_t end = at + mLiteral.size();
        const Answer second = end >= text.size() ? Answer::Match : side(mAfter, text[end], false);
        if (second == Answer::NoMatch) return second;
        return first == Answer::AskPattern ? first : second;
    }
    std::size_t length() const noexcept { return mLiteral.size(); }

private:
    LiteralMatchBounds(common::Regex pattern, common::String literal, int hitGroup);
    Answer side(std::array<Answer, 0x10000>& known, char16_t unit, bool before) {
        const Answer answer = known[unit];
        return answer != Answer::Unknown ? answer : learn(known, unit, before);
    }
    /// Asks the pattern about the unit on one side and keeps its answer.
    Answer learn(std::array<Answer, 0x10000>& known, char16_t unit, bool before);
    /// The pattern's answer at `start` of the probe text.
    Answer probe(const common::String& text, int start);

    common::Regex mPattern;
    common::String mLiteral;
    int mHitGroup;
    std::optional<common::Matcher> mProbe;
    std::array<Answer, 0x10000> mBefore{};
    std::array<Answer, 0x10000> mAfter{};
};

} // namespace rizezivor

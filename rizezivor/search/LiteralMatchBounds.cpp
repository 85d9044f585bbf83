#include "rizezivor/search/LiteralMatchBounds.h"

namespace rizezivor {

std::unique_ptr<LiteralMatchBounds> LiteralMatchBounds::forPattern(const common::Regex& pattern,
                                                                   const common::String& literal, int hitGroup) {
    if (literal.isNull() || literal.isEmpty() || !pattern.isValid()) return nullptr;
    // Both ends of the probes are ends of the text: the literal alone must pass both conditions.
    std::unique_ptr<LiteralMatchBounds> bounds(new LiteralMatchBounds(pattern, literal, hitGroup));
    if (bounds->probe(literal, 0) != Answer::Match) return nullptr;
    return bounds;
}

LiteralMatchBounds::LiteralMatchBounds(common::Regex pattern, common::String literal, int hitGroup)
    : mPattern(std::move(pattern)), mLiteral(std::move(literal)), mHitGroup(hitGroup) {
    // A surrogate is half a character: the pattern looks at the whole one, at the place itself.
    for (char32_t unit = 0xD800; unit <= 0xDFFF; ++unit) {
        mBefore[unit] = Answer::AskPattern;
        mAfter[unit] = Answer::AskPattern;
    }
}

LiteralMatchBounds::Answer LiteralMatchBounds::learn(std::array<Answer, 0x10000>& known, char16_t unit, bool before) {
    known[unit] = before ? probe(common::String::of(unit) + mLiteral, 1) : probe(mLiteral + common::String::of(unit), 0);
    return known[unit];
}

LiteralMatchBounds::Answer LiteralMatchBounds::probe(const common::String& text, int start) {
    if (mProbe) {
        mProbe->reset(text);
    } else {
        mProbe.emplace(mPattern.matcher(text));
    }
    common::Matcher& matcher = *mProbe;
    if (!matcher.lookingAt(start)) return Answer::NoMatch;
    const int end = start + mLiteral.length();
    if (mHitGroup > matcher.groupCount() || matcher.start() != start || matcher.end() != end ||
        matcher.start(mHitGroup) != start || matcher.end(mHitGroup) != end) {
        return Answer::AskPattern;
    }
    for (int group = 1; group <= matcher.groupCount(); ++group) {
        if (group != mHitGroup && matcher.start(group) != matcher.end(group)) return Answer::AskPattern;
    }
    return Answer::Match;
}

} // namespace rizezivor

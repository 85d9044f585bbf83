#include "bookselector/TypeToFind.h"

namespace app {

using common::String;

namespace {

bool isSpace(char16_t c) { return c == u' ' || c == u'\u00A0'; }

/// A name or a text as they are compared: in small letters, a no-break space as a space.
String folded(const String& text) {
    const String lower = text.toLowerCase();
    String kept;
    for (int i = 0; i < lower.length(); ++i) kept += isSpace(lower[i]) ? u' ' : lower[i];
    return kept;
}

String withoutSpaces(const String& text) {
    String kept;
    for (int i = 0; i < text.length(); ++i) {
        if (!isSpace(text[i])) kept += text[i];
    }
    return kept;
}

}  // namespace

TypeToFind::TypeToFind(std::vector<String> names) {
    mNames.reserve(names.size());
    mNamesWithoutSpaces.reserve(names.size());
    for (const String& name : names) {
        mNames.push_back(folded(name));
        mNamesWithoutSpaces.push_back(withoutSpaces(mNames.back()));
    }
}

bool TypeToFind::typing(std::int64_t nowMilliseconds) const {
    return !mTyped.isEmpty() && mLastTyped && nowMilliseconds - *mLastTyped <= PauseMilliseconds;
}

bool TypeToFind::takes(char32_t character, std::int64_t nowMilliseconds) const {
    if (character == U' ' || character == U'\u00A0') return typing(nowMilliseconds);
    // Return, Tab and the other control characters are keys, not text.
    return character >= 0x20 && character != 0x7F && character <= 0x10FFFF;
}

std::optional<std::size_t> TypeToFind::firstStartingWith(const String& text) const {
    for (std::size_t name = 0; name < mNames.size(); ++name) {
        if (mNames[name].startsWith(text.view())) return name;
    }
    const String bare = withoutSpaces(text);
    for (std::size_t name = 0; name < mNames.size(); ++name) {
        if (mNamesWithoutSpaces[name].startsWith(bare.view())) return name;
    }
    return std::nullopt;
}

std::optional<std::size_t> TypeToFind::type(char32_t character, std::int64_t nowMilliseconds,
                                            std::optional<std::size_t> current) {
    if (!takes(character, nowMilliseconds)) return std::nullopt;
    if (!typing(nowMilliseconds)) mTyped = String(u"");
    mLastTyped = nowMilliseconds;
    const String typedNow = folded(String::fromCodePoint(character));
    // The same character again, alone: the next name that starts with it, round to the first.
    const bool again = mTyped == typedNow;
    mTyped += typedNow;
    const std::size_t count = mNames.size();
    if (again && current && *current < count) {
        for (std::size_t step = 1; step <= count; ++step) {
            const std::size_t name = (*current + step) % count;
            if (mNames[name].startsWith(typedNow.view())) {
                mTyped = typedNow;
                return name;
            }
        }
        return std::nullopt;
    }
    return firstStartingWith(mTyped);
}

}  // namespace app

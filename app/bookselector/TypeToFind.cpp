#include "bookselector/TypeToFind.h"

namespace app {

using common::String;

namespace {

/// A name as typed text is compared with it: in small letters, without spaces.
String folded(const String& text) {
    const String lower = text.toLowerCase();
    String kept;
    for (int i = 0; i < lower.length(); ++i) {
        if (lower[i] != u' ' && lower[i] != u'\u00A0') kept += lower[i];
    }
    return kept;
}

}  // namespace

TypeToFind::TypeToFind(std::vector<String> names) {
    mNames.reserve(names.size());
    for (const String& name : names) mNames.push_back(folded(name));
}

bool TypeToFind::startsWith(std::size_t name, const String& text) const { return mNames[name].startsWith(text.view()); }

std::optional<std::size_t> TypeToFind::type(char32_t character, std::int64_t nowMilliseconds,
                                            std::optional<std::size_t> current) {
    if (!mLastTyped || nowMilliseconds - *mLastTyped > PauseMilliseconds) mTyped = String(u"");
    mLastTyped = nowMilliseconds;
    const String typedNow = folded(String::fromCodePoint(character));
    if (typedNow.isEmpty()) return std::nullopt;
    // The same character again, alone: the next name that starts with it, round to the first.
    const bool again = mTyped == typedNow;
    mTyped += typedNow;
    const std::size_t count = mNames.size();
    if (again && current && *current < count) {
        for (std::size_t step = 1; step <= count; ++step) {
            const std::size_t name = (*current + step) % count;
            if (startsWith(name, typedNow)) {
                mTyped = typedNow;
                return name;
            }
        }
        return std::nullopt;
    }
    for (std::size_t name = 0; name < count; ++name) {
        if (startsWith(name, mTyped)) return name;
    }
    return std::nullopt;
}

}  // namespace app

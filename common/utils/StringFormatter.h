#pragma once

#include "common/text/String.h"

#include <concepts>
#include <optional>
#include <vector>

namespace common {

/// Fills the placeholders of a printf-style interface text. Interface texts come from
/// publication files, so only these placeholders are understood: "%s" (an argument's text
/// form), "%d" (an integer argument), "%,d" (an integer with "," between groups of three
/// digits) and "%%" (a percent sign). Arguments are taken in order; extra ones are ignored.
class StringFormatter {
public:
    /// One argument: a text or an integer.
    class Argument {
    public:
        Argument(const String& text) : mText(text) {}
        Argument(const char16_t* text) : mText(text) {}
        template <std::integral T>
            requires(!std::same_as<T, bool>)
        Argument(T number) : mIsNumber(true), mNumber(static_cast<long long>(number)) {}

        bool isNumber() const { return mIsNumber; }
        long long getNumber() const { return mNumber; }
        /// The text, or the decimal form of a number; a null text gives "".
        String toText() const;

    private:
        String mText;
        bool mIsNumber = false;
        long long mNumber = 0;
    };

    /// The filled text; none when the text holds any other "%" sequence, ends in "%", asks
    /// for more arguments than given, or asks "%d" of a text argument.
    static std::optional<String> format(const String& pattern, const std::vector<Argument>& arguments);
};

} // namespace common

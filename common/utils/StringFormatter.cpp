/*
 * Fills a pattern in one left-to-right pass, copying ordinary characters and replacing
 * placeholders with the next argument in line. toText serves "%s" and writes numbers without
 * grouping, while the two integer forms call formatInteger directly. Any mismatch ends the pass at
 * once and drops the partly filled text, so a caller gets a whole result or none.
 */
#include "common/utils/StringFormatter.h"

#include <cstddef>

namespace common {

namespace {

/// The decimal form of the number, with "," between groups of three digits when grouped.
String formatInteger(long long number, bool grouped) {
    // Work on the magnitude as unsigned so that the smallest number has one too.
    unsigned long long magnitude = number < 0 ? 0ULL - static_cast<unsigned long long>(number)
                                              : static_cast<unsigned long long>(number);
    std::u16string digits;
    int count = 0;
    // The body runs at least once, so zero gives "0" and not an empty text.
    do {
        // Digits come lowest first: 1234567 builds "765,432,1", which the reversal turns into
        // "1,234,567". The separator goes in only when another digit follows, so 123 gets none.
        if (grouped && count > 0 && count % 3 == 0) digits.push_back(u',');
        digits.push_back(static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
        ++count;
    } while (magnitude != 0);
    // Added last because the reversal brings it to the front.
    if (number < 0) digits.push_back(u'-');
    return String(std::u16string(digits.rbegin(), digits.rend()));
}

} // namespace

String StringFormatter::Argument::toText() const {
    if (mIsNumber) return formatInteger(mNumber, false);
    return mText.isNull() ? String(u"") : mText;
}

std::optional<String> StringFormatter::format(const String& pattern, const std::vector<Argument>& arguments) {
    String result(u"");
    result.reserve(pattern.size());
    std::size_t nextArgument = 0;
    const std::u16string_view text = pattern.view();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            result.append(text[i]);
            continue;
        }
        if (++i >= text.size()) return std::nullopt;
        const char16_t conversion = text[i];
        // Handled before any argument is taken, so "%%" uses none up.
        if (conversion == u'%') {
            result.append(u'%');
            continue;
        }
        bool grouped = false;
        if (conversion == u',') {
            if (++i >= text.size() || text[i] != u'd') return std::nullopt;
            grouped = true;
        } else if (conversion != u's' && conversion != u'd') {
            return std::nullopt;
        }
        if (nextArgument >= arguments.size()) return std::nullopt;
        const Argument& argument = arguments[nextArgument++];
        // For "%,d" the index has already moved from the comma to the "d", so both integer forms
        // take the else branch.
        if (text[i] == u's') {
            result.append(argument.toText());
        } else {
            if (!argument.isNumber()) return std::nullopt;
            result.append(formatInteger(argument.getNumber(), grouped));
        }
    }
    return result;
}

} // namespace common

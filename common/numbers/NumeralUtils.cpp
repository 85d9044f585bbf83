#include "common/numbers/NumeralUtils.h"

#include "common/text/StringUtils.h"

#include <unicode/uchar.h>

namespace common {

namespace {

// The digit zero of each system, by ordinal; the other nine digits follow it.
constexpr char16_t kDigitZero[] = {
    0,      // DEFAULT: ASCII digits stay
    0x09E6, // BENGALI
    0x0966, // DEVANAGARI
    0x0660, // EASTERN_ARABIC: Arabic-Indic
    0x0AE6, // GUJARARTI
    0x0A66, // GURMUKHI
    0x0CE6, // KANNADA
    0x17E0, // KHMER
    0x0ED0, // LAO
    0x1946, // LIMBU
    0x0D66, // MALAYALAM
    0x1810, // MONGOLIAN
    0x1040, // MYANMAR
    0x07C0, // NKO
    0x0B66, // ORIYA
    0x06F0, // PERSIAN: extended Arabic-Indic
    0x0BE6, // TAMIL
    0x0C66, // TELUGU
    0x0E50, // THAI
    0x0F20, // TIBETAN
};
static_assert(std::size(kDigitZero) == static_cast<std::size_t>(NumeralSystem::count()));

/// The value 0-9 of a decimal digit of any script, or -1 for any other code unit.
int decimalDigitValue(char16_t unit) {
    if (u_charType(unit) != U_DECIMAL_DIGIT_NUMBER) return -1;
    return u_charDigitValue(unit);
}

} // namespace

String NumeralUtils::convertNumerals(const String& text, NumeralSystem system) {
    std::optional<Digits> digits = getReplacementsForNumeralsType(system);
    if (!digits || text.isNull()) return text;
    std::u16string converted(text.view());
    for (char16_t& unit : converted) {
        if (unit >= u'0' && unit <= u'9') unit = (*digits)[unit - u'0'];
    }
    return String(std::move(converted));
}

std::optional<NumeralUtils::Digits> NumeralUtils::getReplacementsForNumeralsType(NumeralSystem system) {
    char16_t zero = kDigitZero[system.ordinal()];
    if (zero == 0) return std::nullopt;
    Digits digits{};
    for (int i = 0; i < 10; ++i) digits[i] = static_cast<char16_t>(zero + i);
    return digits;
}

String NumeralUtils::convertDigitsInStringToDefaultNumeralSystem(const String& text) {
    if (text.isNull()) return text;
    std::u16string converted(text.view());
    for (char16_t& unit : converted) {
        int digit = decimalDigitValue(unit);
        if (digit >= 0) unit = static_cast<char16_t>(u'0' + digit);
    }
    return String(std::move(converted));
}

int32_t NumeralUtils::getIntFromNumberString(const String& text) {
    // parseToInt accepts the digits of every script, so converting them to ASCII first
    // (the usual second attempt) cannot turn a rejected text into a number.
    return StringUtils::parseToInt(text, 0);
}

} // namespace common

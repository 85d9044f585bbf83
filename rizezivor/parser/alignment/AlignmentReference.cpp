/*
 * Splits a numeric word id into its fixed-width parts and writes it back as readable text. Parsing
 * checks the characters and the length first and only then cuts out the digit groups.
 */
#include "rizezivor/parser/alignment/AlignmentReference.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/BookCodes.h"

#include <unicode/uchar.h>

namespace rizezivor {

using common::String;

namespace {

/// The value of the digits from..to (1-based, inclusive).
std::int32_t digits(const String& text, int from, int to) {
    // Callers must have passed the text through isAllDigits: u_charDigitValue gives -1 for any
    // other character, which would spoil the sum.
    std::int32_t value = 0;
    for (int i = from - 1; i < to; ++i) value = value * 10 + u_charDigitValue(text.view()[static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

bool AlignmentReference::isAllDigits(const String& text) {
    if (text.isNull() || text.isEmpty()) return false;
    // Goes by UTF-16 units, so a digit stored as a surrogate pair is refused.
    for (char16_t c : text.view()) {
        if (!u_isdigit(c)) return false;
    }
    return true;
}

std::optional<AlignmentReference> AlignmentReference::parse(const String& text) {
    if (!isAllDigits(text) || (text.length() != 11 && text.length() != 12)) return std::nullopt;
    // "400010020031" gives book 40, chapter 1, verse 2, word 3, part 1. Without the last digit the
    // part is 0.
    return AlignmentReference(digits(text, 1, 2), digits(text, 3, 5), digits(text, 6, 8), digits(text, 9, 11),
                              text.length() == 12 ? digits(text, 12, 12) : 0);
}

String AlignmentReference::getBookCode() const {
    return common::StringUtils::nullToEmpty(BookCodes::getBookCodeFromAquiferBookNumber(String::number(mBookNumber)));
}

String AlignmentReference::toString() const {
    String text = getBookCode() + u" " + String::number(mChapter) + u":" + String::number(mVerse) + u"." +
                  String::number(mWord);
    if (hasPart()) text += u"." + String::number(mPart);
    return text;
}

} // namespace rizezivor

/*
 * Two independent text helpers without shared state: one draws random names, the other looks for
 * unaccented Latin letters, cluster by cluster.
 */
#include "ApplicationCommon/TextHelpers.h"

#include "ApplicationCommon/Extensions/StringExtensions.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <random>

namespace app {

common::String randomString(int length) {
    static constexpr char16_t kAlphabet[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    if (length <= 0) return common::String(u"");
    std::random_device device;
    // Both ends are included: 26 + 26 + 10 characters give indexes 0 to 61, which leaves out the
    // literal's closing NUL.
    std::uniform_int_distribution<int> pick(0, 61);
    std::u16string text;
    text.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) text.push_back(kAlphabet[pick(device)]);
    return common::String(std::move(text));
}

bool containsRomanScriptLetter(const common::String& text) {
    if (text.isNull() || text.isEmpty()) return false;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return false;
    std::vector<int> bounds = StringExtensions::graphemeBoundaries(text);
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        icu::UnicodeString cluster(text.data() + bounds[i], bounds[i + 1] - bounds[i]);
        // Composing first makes "e" followed by U+0301 the same as U+00E9, so neither spelling
        // counts as Roman. A pair with no composed form, such as "q" with U+0301, still sorts
        // between "a" and "z" and counts.
        icu::UnicodeString composed = nfc->normalize(cluster, status);
        if (U_FAILURE(status)) return false;
        // Whole clusters compare by code-point order, so "é" (U+00E9) lies above "z".
        bool lower = composed.compareCodePointOrder(u"a") >= 0 && composed.compareCodePointOrder(u"z") <= 0;
        bool upper = composed.compareCodePointOrder(u"A") >= 0 && composed.compareCodePointOrder(u"Z") <= 0;
        if (lower || upper) return true;
    }
    return false;
}

} // namespace app

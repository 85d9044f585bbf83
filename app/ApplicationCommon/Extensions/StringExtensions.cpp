/*
 * Counts, compares, searches and cuts text by grapheme clusters, the characters a reader sees,
 * rather than by code units. graphemeBoundaries supplies the cluster offsets on which counting,
 * slicing and folding rest. Searches fold both text and needle through foldText, look for the
 * needle in the folded text and accept only hits that cover whole clusters; cluster indexes then
 * lead back to offsets in the original. Trimming works by code point against a set instead, and
 * URL coding is handed to PercentEncoding.
 */
#include "ApplicationCommon/Extensions/StringExtensions.h"

#include "common/text/Exceptions.h"
#include "common/text/PercentEncoding.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace app {

namespace {

// The root locale keeps the cluster rules independent of the device's language. Null on failure
// sends graphemeBoundaries to its code point fallback.
std::unique_ptr<icu::BreakIterator> makeCharacterIterator() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) it.reset();
    return it;
}

// Canonical keeps the marks, so a precomposed "é" equals "e" plus a combining accent but not a
// plain "e". IgnoreDiacritics makes all three equal. Neither folds case.
enum class Fold { Canonical, IgnoreDiacritics };

// The text folded cluster by cluster (decomposed; without nonspacing marks when diacritics are
// ignored), with the folded offset where each original cluster starts. A match counts only when
// it starts and ends on such an offset, so "e" is never found inside "é".
struct FoldedText {
    std::u16string text;
    std::vector<int> clusterStarts; // folded offsets, one per cluster, then the folded length
    // Closes with the original length, so both vectors have the same size and one cluster index
    // serves for both.
    std::vector<int> originalStarts; // matching code-unit offsets in the original text
};

// A precomposed "é" followed by "a" folds canonically to three code units, with clusterStarts 0,
// 2, 3 and originalStarts 0, 1, 2. For empty text the boundaries are just 0, the loop does not
// run, and each vector holds only its closing entry.
FoldedText foldText(const common::String& text, Fold fold) {
    FoldedText out;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    std::vector<int> bounds = StringExtensions::graphemeBoundaries(text);
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        out.clusterStarts.push_back(static_cast<int>(out.text.size()));
        out.originalStarts.push_back(bounds[i]);
        icu::UnicodeString cluster(text.data() + bounds[i], bounds[i + 1] - bounds[i]);
        // The status is shared by the whole loop: once the normalizer is unavailable or fails,
        // this cluster and the later ones are kept as they are.
        icu::UnicodeString decomposed = U_SUCCESS(status) ? nfd->normalize(cluster, status) : cluster;
        if (U_FAILURE(status)) decomposed = cluster;
        for (int32_t k = 0; k < decomposed.length();) {
            UChar32 c = decomposed.char32At(k);
            // Moves by whole code points, so a surrogate pair is classified and copied as one.
            int32_t width = U16_LENGTH(c);
            if (!(fold == Fold::IgnoreDiacritics && u_charType(c) == U_NON_SPACING_MARK)) {
                out.text.append(reinterpret_cast<const char16_t*>(decomposed.getBuffer()) + k,
                                static_cast<std::size_t>(width));
            }
            k += width;
        }
    }
    out.clusterStarts.push_back(static_cast<int>(out.text.size()));
    out.originalStarts.push_back(text.length());
    return out;
}

std::u16string foldNeedle(const common::String& s, Fold fold) {
    return foldText(s, fold).text;
}

// Index of the cluster that starts at the folded offset, or -1.
int clusterAt(const FoldedText& folded, std::size_t offset) {
    // The starts never decrease, which the binary search needs. When empty clusters share an
    // offset, the first of them is found.
    auto it = std::lower_bound(folded.clusterStarts.begin(), folded.clusterStarts.end(), static_cast<int>(offset));
    if (it == folded.clusterStarts.end() || *it != static_cast<int>(offset)) return -1;
    return static_cast<int>(it - folded.clusterStarts.begin());
}

// The first whole-cluster match of the needle at or after the folded offset: the indexes of its
// first cluster and of the cluster after it; none when there is no such match.
std::optional<std::pair<int, int>> findFrom(const FoldedText& folded, const std::u16string& needle, std::size_t from) {
    // A needle made only of marks folds to nothing when diacritics are ignored, so this can happen
    // even for a needle that was not empty.
    if (needle.empty()) return std::nullopt;
    // A rejected hit resumes one code unit later. Looking for "e" in "ée" gives starts 0, 2, 3:
    // the hit at 0 ends at 1, inside a cluster, and is refused; the hit at 2 ends at 3 and gives
    // clusters 1 and 2.
    for (std::size_t pos = folded.text.find(needle, from); pos != std::u16string::npos;
         pos = folded.text.find(needle, pos + 1)) {
        int first = clusterAt(folded, pos);
        int after = clusterAt(folded, pos + needle.size());
        // A folded cluster may be empty (a lone mark with diacritics ignored); skip past it.
        if (first >= 0 && after > first) return std::make_pair(first, after);
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> findLast(const FoldedText& folded, const std::u16string& needle) {
    if (needle.empty() || needle.size() > folded.text.size()) return std::nullopt;
    // After a hit at 0 the search has to stop here, because pos - 1 would wrap to the largest
    // value and rfind would start again from the end.
    for (std::size_t pos = folded.text.rfind(needle); pos != std::u16string::npos;
         pos = pos == 0 ? std::u16string::npos : folded.text.rfind(needle, pos - 1)) {
        int first = clusterAt(folded, pos);
        int after = clusterAt(folded, pos + needle.size());
        if (first >= 0 && after > first) return std::make_pair(first, after);
    }
    return std::nullopt;
}

bool inSet(UChar32 c, std::u16string_view set) {
    for (std::size_t i = 0; i < set.size();) {
        UChar32 member;
        // Reads the set by code point and advances i, so a surrogate pair in the set counts as one
        // member.
        U16_NEXT(set.data(), i, set.size(), member);
        if (member == c) return true;
    }
    return false;
}

// The clusters of the text, each decomposed, for character-by-character comparison.
std::vector<std::u16string> decomposedClusters(const common::String& text) {
    FoldedText folded = foldText(text, Fold::Canonical);
    std::vector<std::u16string> clusters;
    // The closing entry of clusterStarts gives the last cluster its end, hence the i + 1 in the
    // bound.
    for (std::size_t i = 0; i + 1 < folded.clusterStarts.size(); ++i) {
        clusters.push_back(folded.text.substr(static_cast<std::size_t>(folded.clusterStarts[i]),
                                              static_cast<std::size_t>(folded.clusterStarts[i + 1] - folded.clusterStarts[i])));
    }
    return clusters;
}

// Start and end are cluster indexes, not code units. The end may equal the cluster count, because
// bounds has one entry more than there are clusters; callers check the range first.
common::String clusterRange(const common::String& text, const std::vector<int>& bounds, int start, int end) {
    return text.substring(bounds[static_cast<std::size_t>(start)], bounds[static_cast<std::size_t>(end)]);
}

} // namespace

std::vector<int> StringExtensions::graphemeBoundaries(const common::String& text) {
    std::vector<int> bounds;
    if (text.isEmpty()) {
        bounds.push_back(0);
        return bounds;
    }
    // An iterator carries its text and position, so threads cannot share one; keeping one per
    // thread also avoids building it on each call. If creation fails, that thread stays with the
    // fallback.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = makeCharacterIterator();
    if (!iterator) {
        // Without the break rules, fall back to code points.
        for (int i = 0; i < text.length();) {
            bounds.push_back(i);
            // A proper surrogate pair advances by two units, a lone surrogate by one.
            i += U16_IS_LEAD(text[static_cast<std::size_t>(i)]) && i + 1 < text.length() &&
                         U16_IS_TRAIL(text[static_cast<std::size_t>(i) + 1])
                     ? 2
                     : 1;
        }
        bounds.push_back(text.length());
        return bounds;
    }
    icu::UnicodeString source(false, text.data(), text.length());
    iterator->setText(source);
    // The walk yields 0, each break and finally the text length, so n clusters give n + 1 entries.
    // "e" plus a combining accent, then "a", gives 0, 2, 3.
    for (int32_t p = iterator->first(); p != icu::BreakIterator::DONE; p = iterator->next()) bounds.push_back(p);
    // The iterator must not keep pointing at the caller's text.
    iterator->setText(icu::UnicodeString());
    return bounds;
}

bool StringExtensions::beginsWith(const common::String& text, const common::String& s) {
    if (text.isNull() || s.isNull() || s.isEmpty()) return false;
    FoldedText folded = foldText(text, Fold::Canonical);
    // The search runs from the left, so a match at the very start would be the one returned; any
    // later first match means the text does not begin with s.
    auto match = findFrom(folded, foldNeedle(s, Fold::Canonical), 0);
    return match && match->first == 0;
}

bool StringExtensions::endsWith(const common::String& text, const common::String& s) {
    if (text.isNull() || s.isNull() || s.isEmpty()) return false;
    FoldedText folded = foldText(text, Fold::Canonical);
    auto match = findLast(folded, foldNeedle(s, Fold::Canonical));
    // The last index of clusterStarts stands for the end of the text. The rightmost match is
    // enough to test, since an earlier one would end sooner.
    return match && match->second == static_cast<int>(folded.clusterStarts.size()) - 1;
}

int StringExtensions::countInstances(const common::String& text, const common::String& s) {
    // An empty needle would be found everywhere without moving on.
    if (text.isNull() || s.isNull() || s.isEmpty()) return 0;
    // Unlike the prefix and suffix tests, counting ignores diacritics, so "e" is counted in "é"
    // too.
    FoldedText folded = foldText(text, Fold::IgnoreDiacritics);
    std::u16string needle = foldNeedle(s, Fold::IgnoreDiacritics);
    int count = 0;
    std::size_t from = 0;
    while (auto match = findFrom(folded, needle, from)) {
        ++count;
        // Continues after the matched clusters, so matches do not overlap: "aa" occurs once in
        // "aaa".
        from = static_cast<std::size_t>(folded.clusterStarts[static_cast<std::size_t>(match->second)]);
    }
    return count;
}

common::String StringExtensions::startToChar(const common::String& text, const common::String& s) {
    if (text.isNull() || s.isNull() || s.isEmpty()) return common::String(u"");
    FoldedText folded = foldText(text, Fold::Canonical);
    auto match = findFrom(folded, foldNeedle(s, Fold::Canonical), 0);
    // No match gives the same empty text as a match at the very start, so callers cannot tell the
    // two apart.
    if (!match) return common::String(u"");
    // The match is in folded offsets, so the cut goes through originalStarts. In a precomposed
    // "é:b" the colon is at folded offset 2 but original offset 1, and the result is "é".
    return text.substring(0, folded.originalStarts[static_cast<std::size_t>(match->first)]);
}

int StringExtensions::characterCount(const common::String& text) {
    // One less than the number of boundaries; empty text has the single boundary 0 and so counts
    // 0.
    return static_cast<int>(graphemeBoundaries(text).size()) - 1;
}

common::String StringExtensions::characterAt(const common::String& text, int index) {
    std::vector<int> bounds = graphemeBoundaries(text);
    int count = static_cast<int>(bounds.size()) - 1;
    if (index < 0 || index >= count) {
        throw common::IndexOutOfBoundsException("characterAt: position " + std::to_string(index) +
                                                " outside a text of " + std::to_string(count) + " characters");
    }
    return clusterRange(text, bounds, index, index + 1);
}

common::String StringExtensions::substring(const common::String& text, int start, int end) {
    std::vector<int> bounds = graphemeBoundaries(text);
    int count = static_cast<int>(bounds.size()) - 1;
    // These three tests also bound start from above and end from below. An equal start and end is
    // allowed, even at the end of the text, and gives empty text.
    if (start < 0 || end > count || start > end) {
        throw common::IndexOutOfBoundsException("substring: range " + std::to_string(start) + ".." +
                                                std::to_string(end) + " outside a text of " + std::to_string(count) +
                                                " characters");
    }
    return clusterRange(text, bounds, start, end);
}

common::String StringExtensions::encodeUrl(const common::String& text) {
    if (text.isNull()) return text;
    return common::PercentEncoding::encode(text, u"-._~!$&'()*+,;=:@/?");
}

common::String StringExtensions::decodeUrl(const common::String& text) {
    return common::PercentEncoding::decodeStrict(text);
}

common::String StringExtensions::deletingPrefix(const common::String& text, const common::String& prefix) {
    if (text.isNull() || prefix.isNull() || prefix.isEmpty()) return text;
    std::vector<std::u16string> have = decomposedClusters(text);
    std::vector<std::u16string> want = decomposedClusters(prefix);
    // The size test must come first, because this form of std::equal reads as many elements from
    // have as want holds. Comparing whole clusters keeps a prefix "e" from cutting into "é".
    if (want.size() > have.size() || !std::equal(want.begin(), want.end(), have.begin())) return text;
    std::vector<int> bounds = graphemeBoundaries(text);
    // foldText makes one entry per cluster, so the count in want is also the index into the
    // original boundaries. The remainder keeps its original, not decomposed, form.
    return clusterRange(text, bounds, static_cast<int>(want.size()), static_cast<int>(have.size()));
}

common::String StringExtensions::deletingSuffix(const common::String& text, const common::String& suffix) {
    if (text.isNull() || suffix.isNull() || suffix.isEmpty()) return text;
    std::vector<std::u16string> have = decomposedClusters(text);
    std::vector<std::u16string> want = decomposedClusters(suffix);
    // Compares from the last cluster backwards; the size test again keeps the comparison inside
    // have.
    if (want.size() > have.size() || !std::equal(want.rbegin(), want.rend(), have.rbegin())) return text;
    std::vector<int> bounds = graphemeBoundaries(text);
    // For "file.txt" and ".txt", 8 - 4 leaves clusters 0 to 4, "file".
    return clusterRange(text, bounds, 0, static_cast<int>(have.size() - want.size()));
}

common::String StringExtensions::trimmingLeadingCharacters(const common::String& text, std::u16string_view set) {
    if (text.isNull()) return text;
    std::size_t i = 0;
    while (i < text.size()) {
        // U16_NEXT moves i past the code point it reads, so the start is saved to keep the first
        // character outside the set.
        std::size_t start = i;
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        if (!inSet(c, set)) return text.substring(static_cast<int>(start));
    }
    return common::String(u"");
}

common::String StringExtensions::trimmingTrailingCharacters(const common::String& text, std::u16string_view set) {
    if (text.isNull()) return text;
    std::size_t i = text.size();
    while (i > 0) {
        // U16_PREV moves i back before the test, so the old position is saved; cutting at i would
        // lose the last character to keep.
        std::size_t end = i;
        UChar32 c;
        U16_PREV(text.data(), 0, i, c);
        if (!inSet(c, set)) return text.substring(0, static_cast<int>(end));
    }
    return common::String(u"");
}

common::String StringExtensions::trim(const common::String& text, std::u16string_view set) {
    // Text made up only of set members is already empty after the first pass, and null passes
    // through both unchanged.
    return trimmingTrailingCharacters(trimmingLeadingCharacters(text, set), set);
}

std::u16string_view StringExtensions::whitespaceAndNewlines() {
    static constexpr char16_t kSet[] = u" \t\n\v\f\r\u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006"
                                       u"\u2007\u2008\u2009\u200A\u2028\u2029\u202F\u205F\u3000";
    // The minus one leaves out the terminating zero, which would otherwise become a member of the
    // set. The array is static, so the view stays valid after the return.
    return std::u16string_view(kSet, sizeof kSet / sizeof kSet[0] - 1);
}

} // namespace app

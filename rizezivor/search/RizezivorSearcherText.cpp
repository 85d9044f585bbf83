// The text steps of the searcher: accent folding, hit marking and context cutting.

#include "rizezivor/search/RizezivorSearcher.h"

#include "common/config/SearchParameters.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/search/SearchInitiator.h"
#include "rizezivor/search/SearchQuotes.h"
#include "rizezivor/search/SearchResult.h"
#include "rizezivor/writer/DisplayWriter.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace rizezivor {

namespace {

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

/// One item of a folding table: the character it names and where it ends.
struct TableItem {
    common::String character;
    std::size_t end = 0;
    bool escape = false;
};

/// The item at `at`: a "\uXXXX" escape or one character (a whole code point) that is not
/// white space; none at white space or past the end.
std::optional<TableItem> readItem(std::u16string_view text, std::size_t at) {
    if (at >= text.size()) return std::nullopt;
    if (text[at] == u'\\' && at + 6 <= text.size() && text[at + 1] == u'u') {
        int code = 0;
        bool hex = true;
        for (std::size_t i = at + 2; i < at + 6 && hex; ++i) {
            const int digit = hexValue(text[i]);
            hex = digit >= 0;
            code = code * 16 + digit;
        }
        if (hex) return TableItem{common::String::of(static_cast<char16_t>(code)), at + 6, true};
    }
    char32_t codePoint = 0;
    std::size_t end = at;
    U16_NEXT(text.data(), end, text.size(), codePoint);
    if (u_isWhitespace(static_cast<UChar32>(codePoint)) || codePoint <= 0x20) return std::nullopt;
    return TableItem{common::String(text.substr(at, end - at)), end, false};
}

/// A context is cut after the phrase's ending character. Bitwise, so that loops over it vectorise.
bool endsPhrase(char16_t unit) noexcept { return (unit == u'.') | (unit == u'?') | (unit == u'!'); }

constexpr int kBlock = 16;

/// The last place in [from, to] whose unit passes `test`, or -1. Blocks of places are tested
/// without a branch per place, so that the loop vectorises.
template <typename Test>
int lastWhere(std::u16string_view units, int from, int to, Test test) noexcept {
    int at = to;
    for (; at - (kBlock - 1) >= from; at -= kBlock) {
        bool any = false;
        for (int i = 0; i < kBlock; ++i) any |= test(units[static_cast<std::size_t>(at - i)]);
        if (!any) continue;
        for (int i = 0; i < kBlock; ++i) {
            if (test(units[static_cast<std::size_t>(at - i)])) return at - i;
        }
    }
    for (; at >= from; --at) {
        if (test(units[static_cast<std::size_t>(at)])) return at;
    }
    return -1;
}

/// The first place in [from, to) whose unit passes `test`, or -1.
template <typename Test>
int firstWhere(std::u16string_view units, int from, int to, Test test) noexcept {
    int at = from;
    for (; at + kBlock <= to; at += kBlock) {
        bool any = false;
        for (int i = 0; i < kBlock; ++i) any |= test(units[static_cast<std::size_t>(at + i)]);
        if (!any) continue;
        for (int i = 0; i < kBlock; ++i) {
            if (test(units[static_cast<std::size_t>(at + i)])) return at + i;
        }
    }
    for (; at < to; ++at) {
        if (test(units[static_cast<std::size_t>(at)])) return at;
    }
    return -1;
}

bool opensTag(char16_t unit) noexcept { return unit == u'<'; }

/// The first place of the mark in units[0, window), or -1: a mark starts at a '<'.
int firstMarkIn(std::u16string_view units, std::u16string_view mark, std::size_t window) {
    const int angle = firstWhere(units, 0, static_cast<int>(window), opensTag);
    if (angle < 0) return -1;
    const std::size_t at = units.substr(0, window).find(mark, static_cast<std::size_t>(angle));
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

/// The last place of the mark in units[from, end), or -1.
int lastMarkFrom(std::u16string_view units, std::u16string_view mark, std::size_t from) {
    const int angle = lastWhere(units, static_cast<int>(from), static_cast<int>(units.size()) - 1, opensTag);
    if (angle < 0) return -1;
    const std::size_t window = std::min(units.size(), static_cast<std::size_t>(angle) + mark.size());
    const std::size_t at = units.substr(from, window - from).rfind(mark);
    return at == std::u16string_view::npos ? -1 : static_cast<int>(at + from);
}

} // namespace

void RizezivorSearcher::setAccentTable(const common::String& value) {
    mAccentTable = value.isNull() ? common::String(u"") : value;
    mReplacements.clear();
    mAccentsPattern.reset();
    mFoldedUnits.reset();
    const std::u16string_view text = value.view();
    common::String deletions(u"");
    std::size_t at = 0;
    while (at < text.size()) {
        const std::optional<TableItem> item = readItem(text, at);
        if (!item) {
            ++at;
            continue;
        }
        if (item->end < text.size() && text[item->end] == u'>') {
            if (const std::optional<TableItem> target = readItem(text, item->end + 1)) {
                mReplacements.push_back(Replacement{item->character, target->character});
                at = target->end;
                continue;
            }
        }
        const bool afterPairSign = at > 0 && text[at - 1] == u'>';
        const bool beforePairSign = item->end < text.size() && text[item->end] == u'>';
        if (item->escape && !afterPairSign && !beforePairSign) deletions.append(item->character);
        at = item->end;
    }
    if (!deletions.isEmpty()) {
        mAccentsPattern = common::Regex::compile(u"[" + common::Regex::quoteForClass(deletions) + u"]");
    }
    for (const char16_t unit : deletions.view()) mFoldedUnits.set(unit);
    for (const Replacement& pair : mReplacements) {
        for (const char16_t unit : pair.find.view()) mFoldedUnits.set(unit);
    }
}

bool RizezivorSearcher::foldingTouches(std::u16string_view text) const noexcept {
    for (const char16_t unit : text) {
        if (mFoldedUnits.test(unit)) return true;
    }
    return false;
}

common::String RizezivorSearcher::removeAccents(const common::String& text) const {
    if (!foldingTouches(text.view())) return text;
    common::String folded = mAccentsPattern ? mAccentsPattern->replaceAll(text, common::String(u"")) : text;
    for (const Replacement& pair : mReplacements) folded = folded.replace(pair.find.view(), pair.repl.view());
    return folded;
}

common::String RizezivorSearcher::foldQuery(const common::String& query) {
    initAccentPatterns();
    return removeAccents(query);
}

common::String RizezivorSearcher::foldAsSearched(const common::String& query,
                                                 const common::SearchParameters& params) const {
    return SearchQuotes::fold(params.isMatchAccents() ? query : removeAccents(query));
}

/// The marked text grows hit by hit: the text up to each hit, the hit between its marks.
struct RizezivorSearcher::HitMarks {
    HitMarks(const common::String& searched, std::size_t expectedHits) : text(searched), expected(expectedHits) {}
    void add(int start, std::u16string_view lead, std::u16string_view hit, std::u16string_view trail, int end) {
        if (hits == 0) marked.reserve(text.size() + (RESULT_START.size() + RESULT_END.size()) * expected);
        marked.append(text.view().substr(static_cast<std::size_t>(last), static_cast<std::size_t>(start - last)));
        marked.append(lead);
        if (hits == 0) firstMark = marked.size();
        marked.append(RESULT_START);
        marked.append(hit);
        lastMark = marked.size();
        marked.append(RESULT_END);
        marked.append(trail);
        last = end;
        ++hits;
    }
    const common::String& text;
    /// The hits the text may hold, for the marked text's room.
    std::size_t expected;
    common::String marked{u""};
    int last = 0;
    int hits = 0;
    /// Where the first hit's start mark and the last hit's end mark stand in `marked`.
    std::size_t firstMark = 0;
    std::size_t lastMark = 0;
};

void RizezivorSearcher::searchInContent(const common::String& content, common::SearchParameters& params,
                                        DisplayWriter* writer, const std::shared_ptr<BookCollection>& collection,
                                        const common::String& bookId, std::int32_t chapterNumber,
                                        const common::String& verse, const HitStarts* starts,
                                        bool withoutBackslash) {
    if (!mPattern) return;
    // Folded only when folding changes something: most texts are searched as they are.
    std::optional<common::String> folded;
    if (!params.isMatchAccents() && foldingTouches(content.view())) folded = removeAccents(content);
    const common::String& text = folded ? *folded : content;
    if (!starts && mTextFilter && !mTextFilter->mayHold(text.view())) return;
    // The pattern runs over the text with its quotes folded, as the pattern is; the marks are
    // set in the text as shown, at the same places (the quotes fold one unit for one). A literal
    // without ' or " finds the same in the text as it stands, but for the modifier apostrophe,
    // which is a letter there and punctuation (a word's bound) once folded.
    std::optional<common::String> quoted;
    if (mQuotesMatter ? SearchQuotes::touches(text.view()) : text.view().find(u'\u02BC') != std::u16string_view::npos) {
        quoted = SearchQuotes::fold(text);
    }
    const common::String& matched = quoted ? *quoted : text;
    HitMarks marks(text, starts ? std::max<std::size_t>(1, static_cast<std::size_t>(starts->end - starts->begin)) : 2);
    if (starts) {
        markAtStarts(matched, *starts, params, marks);
    } else {
        markByScan(matched, params, marks);
    }
    if (marks.hits == 0) return;
    common::String marked = std::move(marks.marked);
    marked.append(text.view().substr(static_cast<std::size_t>(marks.last)));
    // The first start mark lies at or before the first hit's, the last end mark at or after the
    // last hit's; both cleanings leave a text without a backslash as it is.
    std::size_t firstBefore = marks.firstMark + RESULT_START.size();
    std::size_t lastFrom = marks.lastMark;
    // Neither the marks nor a text unchanged by folding bring a backslash.
    if (writer && (folded.has_value() || !withoutBackslash) && TextWriter::mayHoldInlineMarkup(marked.view()) &&
        marked.contains(u'\\')) {
        marked = writer->removeAnyOtherInlineSfmMarkers(writer->removeAllSfmFormatting(marked));
        firstBefore = marked.size();
        lastFrom = 0;
    }
    Reference reference(bookId, chapterNumber, verse);
    reference.setBookCollectionId(collection ? collection->getId() : common::String(u""));
    mCallback.onFoundResult(std::make_shared<const SearchResult>(
        std::move(reference), cutToHits(std::move(marked), firstBefore, lastFrom)));
}

common::Matcher& RizezivorSearcher::matcherOn(const common::String& text) {
    if (mMatcher) {
        mMatcher->reset(text);
    } else {
        mMatcher.emplace(mPattern->matcher(text));
    }
    return *mMatcher;
}

void RizezivorSearcher::markByScan(const common::String& text, common::SearchParameters& params, HitMarks& marks) {
    common::Matcher& matcher = matcherOn(text);
    while (matcher.find()) {
        if (markMatch(matcher, marks)) params.incMatches();
    }
}

void RizezivorSearcher::markAtStarts(const common::String& text, const HitStarts& starts,
                                     common::SearchParameters& params, HitMarks& marks) {
    using Answer = LiteralMatchBounds::Answer;
    // The matcher takes its own copy of the text: made only when a start needs the pattern.
    common::Matcher* matcher = nullptr;
    for (const std::uint32_t* cursor = starts.begin; cursor != starts.end; ++cursor) {
        const auto at = static_cast<int>(*cursor);
        if (at < marks.last) continue;
        const Answer answer = mBounds ? mBounds->at(text.view(), *cursor) : Answer::AskPattern;
        if (answer == Answer::NoMatch) continue;
        if (answer == Answer::Match) {
            const int end = at + static_cast<int>(mBounds->length());
            marks.add(at, {}, marks.text.view().substr(*cursor, mBounds->length()), {}, end);
            params.incMatches();
            continue;
        }
        if (!matcher) matcher = &matcherOn(text);
        if (!matcher->lookingAt(at)) continue;
        if (markMatch(*matcher, marks)) params.incMatches();
    }
}

bool RizezivorSearcher::markMatch(const common::Matcher& matcher, HitMarks& marks) const {
    // A group's text as shown, at the group's place in the text searched; empty when the group
    // took no part in the match.
    const auto shown = [&matcher, &marks](int group) {
        const int start = matcher.start(group);
        if (start < 0) return std::u16string_view();
        return marks.text.view().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(matcher.end(group) - start));
    };
    const std::u16string_view hit = shown(mHitGroup);
    // A pattern that matches the empty text ("a*") finds nothing there to mark.
    if (hit.empty()) return false;
    // The trailing boundary is the last group: groups of the query itself come between.
    marks.add(matcher.start(), mThreeParts ? shown(1) : std::u16string_view(), hit,
              mThreeParts ? shown(mGroupCount) : std::u16string_view(), matcher.end());
    return true;
}

common::String RizezivorSearcher::getReducedLengthContextString(common::String text) const {
    const std::size_t size = text.size();
    return cutToHits(std::move(text), size, 0);
}

common::String RizezivorSearcher::cutToHits(common::String text, std::size_t firstBefore, std::size_t lastFrom) const {
    const int length = text.length();
    if (length <= mPreferredContextLength) return text;
    const std::u16string_view units = text.view();
    const int first = firstMarkIn(units, RESULT_START.view(), std::min(firstBefore, units.size()));
    const int lastEnd = lastMarkFrom(units, RESULT_END.view(), std::min(lastFrom, units.size()));
    const int end = lastEnd + RESULT_END.length();
    const int before = first >= 1 ? lastWhere(units, 1, first, endsPhrase) : -1;
    const int after = end <= length - 1 ? firstWhere(units, std::max(end, 0), length, endsPhrase) : -1;
    const int start = before >= 0 ? before + 1 : 0;
    const int stop = after >= 0 ? after + 1 : length;
    if (start == 0 && stop == length) return text;
    return text.substring(start, stop);
}

} // namespace rizezivor

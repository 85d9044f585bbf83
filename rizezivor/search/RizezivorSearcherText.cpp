// The text steps of the searcher: accent folding, hit marking and context cutting.

#include "rizezivor/search/RizezivorSearcher.h"

#include "common/config/SearchParameters.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/search/SearchInitiator.h"
#include "rizezivor/search/SearchResult.h"
#include "rizezivor/writer/DisplayWriter.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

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

void RizezivorSearcher::searchInContent(const common::String& content, common::SearchParameters& params,
                                        DisplayWriter* writer, const std::shared_ptr<BookCollection>& collection,
                                        const common::String& bookId, std::int32_t chapterNumber,
                                        const common::String& verse, const HitStarts* starts) {
    if (!mPattern) return;
    // Folded only when folding changes something: most texts are searched as they are.
    std::optional<common::String> folded;
    if (!params.isMatchAccents() && foldingTouches(content.view())) folded = removeAccents(content);
    const common::String& text = folded ? *folded : content;
    if (!starts && mTextFilter && !mTextFilter->mayHold(text.view())) return;
    if (mMatcher) {
        mMatcher->reset(text);
    } else {
        mMatcher.emplace(mPattern->matcher(text));
    }
    common::Matcher& matcher = *mMatcher;
    const int groups = matcher.groupCount();
    const bool threeParts = params.isMatchWholeWords() && groups >= 3;
    const int hitGroup = threeParts ? 2 : (groups >= 1 ? 1 : 0);
    common::String marked(u"");
    marked.reserve(text.size() + 32);
    int last = 0;
    int hits = 0;
    // Without starts, the pattern's own scan; with them, the first match at one of them at or
    // after the end of the previous match, which is the match that scan would find.
    const std::uint32_t* cursor = starts ? starts->begin : nullptr;
    const auto nextMatch = [&]() {
        if (!starts) return matcher.find();
        while (cursor != starts->end) {
            const auto at = static_cast<int>(*cursor++);
            if (at >= last && matcher.lookingAt(at)) return true;
        }
        return false;
    };
    while (nextMatch()) {
        const auto start = static_cast<std::size_t>(matcher.start());
        marked.append(text.view().substr(static_cast<std::size_t>(last), start - static_cast<std::size_t>(last)));
        // The trailing boundary is the last group: groups of the query itself come between.
        if (threeParts) marked.append(matcher.group(1));
        marked.append(RESULT_START);
        marked.append(matcher.group(hitGroup));
        marked.append(RESULT_END);
        if (threeParts) marked.append(matcher.group(groups));
        last = matcher.end();
        params.incMatches();
        ++hits;
    }
    if (hits == 0) return;
    marked.append(text.view().substr(static_cast<std::size_t>(last)));
    if (writer) marked = writer->removeAnyOtherInlineSfmMarkers(writer->removeAllSfmFormatting(marked));
    Reference reference(bookId, chapterNumber, verse);
    reference.setBookCollectionId(collection ? collection->getId() : common::String(u""));
    mCallback.onFoundResult(std::make_shared<const SearchResult>(reference, getReducedLengthContextString(marked)));
}

common::String RizezivorSearcher::getReducedLengthContextString(const common::String& text) const {
    const int length = text.length();
    if (length <= mPreferredContextLength) return text;
    const int first = text.indexOf(RESULT_START.view());
    const int lastEnd = text.lastIndexOf(RESULT_END.view());
    const int end = lastEnd + RESULT_END.length();
    int start = 0;
    for (int position = first; position >= 1; --position) {
        if (mPhraseEndingChars.contains(text[static_cast<std::size_t>(position)])) {
            start = position + 1;
            break;
        }
    }
    int stop = length;
    for (int position = end; position <= length - 1; ++position) {
        if (mPhraseEndingChars.contains(text[static_cast<std::size_t>(position)])) {
            stop = position + 1;
            break;
        }
    }
    return text.substring(start, stop);
}

} // namespace rizezivor

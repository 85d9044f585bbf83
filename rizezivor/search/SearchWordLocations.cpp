#include "rizezivor/search/SearchWordLocations.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;

namespace {

bool isLocationDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

/// The chapter and verse text of a chapter token ("3", "1.26", "1:2-4"); false for any
/// other token, which is then a book id.
bool readChapterToken(std::u16string_view token, int& chapter, String& verse) {
    std::size_t at = 0;
    long value = 0;
    while (at < token.size() && isLocationDigit(token[at])) {
        value = value * 10 + (token[at] - u'0');
        if (value > 1000000) return false;
        ++at;
    }
    if (at == 0) return false;
    verse = String(u"");
    if (at < token.size()) {
        if (token[at] != u'.' && token[at] != u':') return false;
        const std::u16string_view rest = token.substr(at + 1);
        if (rest.empty() || !isLocationDigit(rest.front())) return false;
        for (char16_t c : rest) {
            if (!isLocationDigit(c) && c != u'-' && c != u',') return false;
        }
        verse = String(rest);
    }
    chapter = static_cast<int>(value);
    return true;
}

} // namespace

const String& SearchWordLocations::getLocationsString(String& buffer) const {
    buffer.clear();
    const Reference* previous = nullptr;
    for (const Reference& reference : mReferences) {
        if (previous && *previous == reference) continue;
        if (!previous || previous->getBookId() != reference.getBookId()) {
            if (!buffer.isEmpty()) buffer.append(u" ");
            buffer.append(common::StringUtils::nullToEmpty(reference.getBookId()));
        }
        buffer.append(u" ");
        buffer.append(String::number(reference.getChapterNumber()));
        const String verse = reference.getVerseRange();
        if (common::StringUtils::isNotBlank(verse)) buffer.append(u".").append(verse);
        previous = &reference;
    }
    return buffer;
}

std::vector<Reference> SearchWordLocations::getReferencesFromString(const String& text) {
    std::vector<Reference> references;
    String bookId(u"");
    for (const String& token : common::StringUtils::split(common::StringUtils::nullToEmpty(text), u' ')) {
        if (token.isEmpty()) continue;
        int chapter = 0;
        String verse;
        if (readChapterToken(token.view(), chapter, verse)) {
            references.emplace_back(bookId, chapter, verse);
        } else {
            bookId = token;
        }
    }
    return references;
}

} // namespace rizezivor

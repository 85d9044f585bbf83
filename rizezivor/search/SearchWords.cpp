#include "rizezivor/search/SearchWords.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/Reference.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

namespace rizezivor {

using common::String;
using common::StringUtils;

const String SearchWords::NON_ALPHA_CHARS_TO_REMOVE(u"\u201C\u201D\u2018\u2019\u00AB\u00BB\u2039\u203A\u2020*");

namespace {

String toNfd(const String& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status) || !nfd) return text;
    const icu::UnicodeString source(false, reinterpret_cast<const UChar*>(text.view().data()),
                                    static_cast<int32_t>(text.view().size()));
    if (nfd->isNormalized(source, status) && U_SUCCESS(status)) return text;
    status = U_ZERO_ERROR;
    const icu::UnicodeString normalized = nfd->normalize(source, status);
    if (U_FAILURE(status)) return text;
    return String(std::u16string(reinterpret_cast<const char16_t*>(normalized.getBuffer()),
                                 static_cast<std::size_t>(normalized.length())));
}

/// The first or last character (a whole code point) of a non-empty text.
String edgeCharacter(const String& text, bool first) {
    const std::u16string_view view = text.view();
    if (first) {
        const std::size_t length = view.size() > 1 && U16_IS_LEAD(view[0]) && U16_IS_TRAIL(view[1]) ? 2 : 1;
        return String(view.substr(0, length));
    }
    const std::size_t n = view.size();
    const std::size_t length = n > 1 && U16_IS_TRAIL(view[n - 1]) && U16_IS_LEAD(view[n - 2]) ? 2 : 1;
    return String(view.substr(n - length));
}

} // namespace

void SearchWords::addWordsFromString(const String& text, const Reference& reference) {
    if (StringUtils::isBlank(text)) return;
    // Every white-space character separates words: a chapter given as HTML has its words on
    // separate lines, and joining them across a line end would make words that do not exist.
    const std::u16string_view view = text.view();
    std::size_t start = 0;
    for (std::size_t i = 0; i <= view.size(); ++i) {
        if (i < view.size() && !u_isUWhiteSpace(view[i])) continue;
        if (i > start) {
            String word = removeNonAlphaCharsBeforeAndAfter(String(view.substr(start, i - start)).trim());
            word = word.toLowerCase().trim();
            if (StringUtils::isNotBlank(word)) {
                add(word, reference);
                splitAndAddWords(word, reference, u'\'');
                splitAndAddWords(word, reference, u'/');
                splitAndAddWords(word, reference, u'-');
            }
        }
        start = i + 1;
    }
}

void SearchWords::splitAndAddWords(const String& word, const Reference& reference, char16_t separator) {
    if (word.view().find(separator) == std::u16string_view::npos) return;
    for (const String& part : StringUtils::split(word, separator)) add(part, reference);
}

void SearchWords::add(const String& word, const Reference& reference) {
    if (StringUtils::isBlank(word)) return;
    const String key = toNfd(word);
    auto [entry, added] = mWords.try_emplace(std::u16string(key.view()), key);
    (void)added;
    entry->second.getLocations().add(reference);
}

String SearchWords::removeNonAlphaCharsBeforeAndAfter(const String& text) {
    String result = text;
    while (StringUtils::isNotBlank(result) && isNonAlphaChar(edgeCharacter(result, true))) {
        result = result.substring(edgeCharacter(result, true).length());
    }
    while (StringUtils::isNotBlank(result) && isNonAlphaChar(edgeCharacter(result, false))) {
        result = result.substring(0, result.length() - edgeCharacter(result, false).length());
    }
    return result;
}

bool SearchWords::isNonAlphaChar(const String& character) {
    if (character.isNull() || character.isEmpty()) return false;
    return StringUtils::isPunctuation(character) || NON_ALPHA_CHARS_TO_REMOVE.contains(character.view());
}

const SearchWord* SearchWords::find(const String& key) const {
    auto found = mWords.find(std::u16string(key.view()));
    return found == mWords.end() ? nullptr : &found->second;
}

} // namespace rizezivor

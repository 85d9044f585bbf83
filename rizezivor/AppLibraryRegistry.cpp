// Registry questions about the book names of a collection that the page writer asks.
#include "rizezivor/AppLibrary.h"
#include <cstdio>
#include "common/config/Translations.h"
#include "common/text/StringUtils.h"

#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace rizezivor {

namespace {

// The mask turns the general category into one bit, so a single test covers the letter and mark
// categories. Marks count with letters, which keeps combining accents and vowel signs out of the
// result; digits, spaces, punctuation and unpaired surrogates are not letters here.
bool isLetterOrMark(UChar32 c) {
    return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
}

/// Adds the UTF-16 units of every character of the name that is not a letter or a mark
/// (whole characters are judged, so a letter outside the basic plane is left out whole).
void addNonLetterChars(const common::String& name, common::StringList& set) {
    if (name.isNull()) return;
    const std::u16string_view text = name.view();
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        int32_t start = i;
        UChar32 c;
        // U16_NEXT moves i on by one unit, or by two for a surrogate pair, so start to i spans
        // exactly one character.
        U16_NEXT(text.data(), i, length, c);
        if (!isLetterOrMark(c)) AppLibrary::addCharsToSet(common::String(text.substr(start, i - start)), set);
    }
}

} // namespace

void AppLibrary::addCharsToSet(const common::String& text, std::vector<common::String>& set) {
    if (text.isNull()) return;
    for (char16_t c : text.view()) {
        common::String one(std::u16string_view(&c, 1));
        // The linear search drops repeats and keeps the units in the order they were first seen.
        if (std::find(set.begin(), set.end(), one) == set.end()) set.push_back(one);
    }
}

// Names "1 John" and "2 John" give "1 2": the digit and space of the first, then only the new
// digit of the second.
common::String AppLibrary::getNonWordCharactersInBookNames(const BookCollection& collection) const {
    common::StringList set;
    for (const auto& book : collection.getBooks()) {
        if (!book) continue;
        addNonLetterChars(book->getName(), set);
        addNonLetterChars(book->getAbbrevName(), set);
        if (book->hasAdditionalNames()) {
            for (const auto& name : book->getAdditionalNames()) addNonLetterChars(name, set);
        }
    }
    common::String out(u"");
    for (const auto& one : set) out += one;
    return out;
}

using common::String;

bool AppLibrary::isBookCollectionIdUsed(const String& id) const {
    return std::any_of(mBookCollections.begin(), mBookCollections.end(), [&id](const BookCollectionPtr& collection) {
        return collection->getId().equalsIgnoreCase(id);
    });
}

// Numbers follow the position in the list, and collections that have an id are counted too. If the
// first collection has no id and a later one already uses number 01, the first gets 02.
void AppLibrary::ensureBookCollectionsHaveUniqueIds() {
    int counter = 0;
    for (const auto& collection : mBookCollections) {
        ++counter;
        if (collection->hasId()) continue;
        auto idFor = [](int number) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%02d", number);
            return BC_ID_PREFIX + String::fromUtf8(digits);
        };
        while (isBookCollectionIdUsed(idFor(counter))) ++counter;
        collection->setId(idFor(counter));
        // The lookup is built again on its next use.
        mBookCollectionsLookup.clear();
    }
}

// One book with another player decides the answer; a library without books gives true.
bool AppLibrary::hasOnlyPetalPlayerBooks() const {
    for (const auto& collection : mBookCollections) {
        for (const auto& book : collection->getBooks()) {
            if (!book->isUsingPetalPlayer()) return false;
        }
    }
    return true;
}

AppLibrary::BookCollectionPtr AppLibrary::getBookCollectionFromAbbrevOrName(const String& text) const {
    auto hasText = [&text](const common::Translations& texts) {
        return std::any_of(texts.begin(), texts.end(),
                           [&text](const auto& entry) { return !entry->getText().isNull() && entry->getText() == text; });
    };
    // Abbreviations of all collections are tried before any name. If the first collection is named
    // "ABC" and the second is abbreviated "ABC", the second is returned.
    for (const auto& collection : mBookCollections) {
        if (hasText(collection->getAbbrev())) return collection;
    }
    for (const auto& collection : mBookCollections) {
        if (hasText(collection->getName())) return collection;
    }
    return nullptr;
}

} // namespace rizezivor

#pragma once

#include "common/text/String.h"
#include "rizezivor/search/SearchWord.h"

#include <string>
#include <unordered_map>

namespace rizezivor {

class Reference;

/// The word index of a collection: each word (lower case, NFD) with every place it occurs.
class SearchWords {
public:
    /// Characters stripped from the ends of a word besides punctuation: curly quotation marks,
    /// guillemets, the dagger and the asterisk.
    static const common::String NON_ALPHA_CHARS_TO_REMOVE;

    /// Splits the text at white space and adds each word, then its parts at "'", "/" and "-".
    void addWordsFromString(const common::String& text, const Reference& reference);
    /// One occurrence of the word (nothing for a blank word).
    void add(const common::String& word, const Reference& reference);
    /// The parts of the word at the separator, when it holds it.
    void splitAndAddWords(const common::String& word, const Reference& reference, char16_t separator);
    static common::String removeNonAlphaCharsBeforeAndAfter(const common::String& text);
    /// A punctuation character or one of NON_ALPHA_CHARS_TO_REMOVE.
    static bool isNonAlphaChar(const common::String& character);

    using Map = std::unordered_map<std::u16string, SearchWord>;
    Map& getWords() noexcept { return mWords; }
    const Map& getWords() const noexcept { return mWords; }
    /// The entry of the word as given (already a key); none when missing.
    const SearchWord* find(const common::String& key) const;

private:
    Map mWords;
};

} // namespace rizezivor

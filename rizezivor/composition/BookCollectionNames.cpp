// Book lookups by name, abbreviation and additional names.
#include "rizezivor/library/BookCollection.h"

#include "rizezivor/library/Book.h"

#include <algorithm>

namespace rizezivor {

namespace {

// Compares whole names without regard to case. The abbreviation also matches with a full stop
// after it, so "Gen" is found by "gen" and by "GEN.". The null test keeps a missing abbreviation
// from being joined with the full stop.
bool matchesBookName(Book& book, const common::String& name) {
    const common::String& abbrev = book.getAbbrevName();
    if (name.equalsIgnoreCase(book.getName()) || name.equalsIgnoreCase(abbrev) ||
        (!abbrev.isNull() && name.equalsIgnoreCase(abbrev + u"."))) {
        return true;
    }
    if (!book.hasAdditionalNames()) return false;
    const common::StringList& names = book.getAdditionalNames();
    return std::any_of(names.begin(), names.end(),
                       [&](const common::String& additional) { return name.equalsIgnoreCase(additional); });
}

// A missing name matches no suffix. The case is left as it is, unlike in containsLowered().
bool endsWith(const common::String& text, const common::String& suffix) {
    return !text.isNull() && text.endsWith(suffix.view());
}

// The second argument must already be in lower case, since only the text is lowered here; the
// caller lowers its search text once for all books.
bool containsLowered(const common::String& text, const common::String& lowered) {
    return !text.isNull() && text.toLowerCase().contains(lowered.view());
}

// A linear search instead of a set, because the list has to keep the order in which names were
// first met.
void addOnce(common::StringList& list, const common::String& text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

} // namespace

// The first matching book in collection order wins when several share a name. A null name and a
// name without a match give the same default String.
common::String BookCollection::getBookIdFromBookName(const common::String& name) const {
    if (name.isNull()) return common::String();
    for (const auto& book : mBooks) {
        if (matchesBookName(*book, name)) return book->getBookId();
    }
    return common::String();
}

common::StringList BookCollection::getBookIdsFromBookNameContainingString(const common::String& text) const {
    common::StringList bookIds;
    if (text.isNull()) return bookIds;
    common::String lowered = text.toLowerCase();
    for (const auto& book : mBooks) {
        // A hit in the name or abbreviation adds the id once and skips the additional names. They
        // are read only when both miss, so a book with two matching additional names then appears
        // twice in the result.
        if (containsLowered(book->getName(), lowered) || containsLowered(book->getAbbrevName(), lowered)) {
            bookIds.push_back(book->getBookId());
        } else if (book->hasAdditionalNames()) {
            // One entry per matching additional name, as the reference reader expects.
            for (const auto& additional : book->getAdditionalNames()) {
                if (containsLowered(additional, lowered)) bookIds.push_back(book->getBookId());
            }
        }
    }
    return bookIds;
}

// Each distinct name once, in the order of the books (and within a book: name, abbreviation,
// additional names), so that callers get the same answer every time.
common::StringList BookCollection::getBookNamesEndingWith(const common::String& suffix) const {
    common::StringList names;
    if (suffix.isNull()) return names;
    for (const auto& book : mBooks) {
        // Name and abbreviation are tested separately, so one book can add both; addOnce() drops
        // texts already listed, from this book or an earlier one.
        if (endsWith(book->getName(), suffix)) addOnce(names, book->getName());
        if (endsWith(book->getAbbrevName(), suffix)) addOnce(names, book->getAbbrevName());
        if (book->hasAdditionalNames()) {
            for (const auto& additional : book->getAdditionalNames()) {
                if (endsWith(additional, suffix)) addOnce(names, additional);
            }
        }
    }
    return names;
}

std::int32_t BookCollection::getBookNamesEndingWithCount(const common::String& suffix) const {
    if (suffix.isNull()) return 0;
    // Counts books, not names: a book whose name and abbreviation both end with the suffix counts
    // once, and two books of the same name count twice. Additional names are not looked at, so the
    // result can differ from the size of the list from getBookNamesEndingWith().
    return static_cast<std::int32_t>(std::count_if(mBooks.begin(), mBooks.end(), [&](const BookPtr& book) {
        return endsWith(book->getName(), suffix) || endsWith(book->getAbbrevName(), suffix);
    }));
}

} // namespace rizezivor

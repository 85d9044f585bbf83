#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/codexa/versification/VersificationBook.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace rizezivor {

class Reference;

/// The versification of a project: one record per book id (exact).
class Versification {
public:
    Versification() = default;

    void clear() { mBooks.clear(); }
    /// A new record for the id, replacing any earlier one.
    std::shared_ptr<VersificationBook> addBook(const common::String& bookId);
    std::shared_ptr<VersificationBook> getVersificationForBook(const common::String& bookId) const;
    std::int32_t getMaxVerseNumber(const common::String& bookId, std::int32_t chapterNumber) const;
    std::shared_ptr<VersificationChapter> getVersificationForChapter(const common::String& bookId,
                                                                     std::int32_t chapterNumber) const;
    /// Files the mapping under reference 1's book, making its record when missing.
    void addMapping(const std::shared_ptr<Reference>& reference1, const std::shared_ptr<Reference>& reference2);
    bool hasMappings() const;

private:
    std::unordered_map<common::String, std::shared_ptr<VersificationBook>> mBooks;
};

} // namespace rizezivor

#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/codexa/versification/VersificationChapter.h"
#include "rizezivor/parser/codexa/versification/VersificationMapping.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace rizezivor {

class Reference;

/// The versification of one book: the last verse number of each chapter and the verse
/// mappings to the original versification (absent until the first mapping is added).
class VersificationBook {
public:
    explicit VersificationBook(const common::String& bookId) : mBookId(bookId) {}

    const common::String& getBookId() const noexcept { return mBookId; }
    void setBookId(const common::String& bookId) { mBookId = bookId; }

    /// Stores a chapter record, replacing an earlier one of that number.
    void addChapterVersification(std::int32_t chapterNumber, std::int32_t maxVerseNumber);
    /// Both texts read by their digits only (0 when none).
    void addChapterVersification(const common::String& chapterNumber, const common::String& maxVerseNumber);
    std::shared_ptr<VersificationChapter> getVersificationForChapter(std::int32_t chapterNumber) const;
    std::shared_ptr<VersificationChapter> getOrAddVersificationForChapter(std::int32_t chapterNumber);
    std::int32_t getMaxVerseNumber(std::int32_t chapterNumber) const;

    /// Appends a mapping: reference 1 in this versification, reference 2 in the original one.
    void addMapping(std::shared_ptr<Reference> reference1, std::shared_ptr<Reference> reference2);
    /// As above, each side read from a reference text.
    void addMapping(const common::String& reference1, const common::String& reference2);
    /// The mapping list, empty pointer when no mapping was ever added.
    const std::shared_ptr<VersificationMappings>& getMappings() const noexcept { return mMappings; }
    bool hasMappings() const noexcept { return mMappings && !mMappings->isEmpty(); }

    /// The reference moved into the original versification by the first mapping whose left
    /// side holds its chapter and from-verse; null when no mapping applies or there are none.
    std::shared_ptr<Reference> getReferenceInOriginalVersification(const Reference& reference) const;
    /// The reference of the original versification moved into this one (the same walk with
    /// the sides exchanged); null when no mapping applies or there are none.
    std::shared_ptr<Reference> getReferenceInThisVersification(const Reference& reference) const;

private:
    /// Moves the reference from the `from` side of the first applying mapping to its `to`
    /// side, both verse ends shifted by the same amount.
    std::shared_ptr<Reference> mapReference(const Reference& reference, bool toOriginal) const;

    common::String mBookId;
    std::unordered_map<std::int32_t, std::shared_ptr<VersificationChapter>> mLookup;
    std::shared_ptr<VersificationMappings> mMappings;
};

} // namespace rizezivor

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

    void addMapping(std::shared_ptr<Reference> reference1, std::shared_ptr<Reference> reference2);
    /// The mapping list, empty pointer when no mapping was ever added.
    const std::shared_ptr<VersificationMappings>& getMappings() const noexcept { return mMappings; }
    bool hasMappings() const noexcept { return mMappings && !mMappings->isEmpty(); }

private:
    common::String mBookId;
    std::unordered_map<std::int32_t, std::shared_ptr<VersificationChapter>> mLookup;
    std::shared_ptr<VersificationMappings> mMappings;
};

} // namespace rizezivor

#pragma once

#include "common/text/String.h"
#include "rizezivor/library/TimingLevel.h"

#include <memory>

namespace rizezivor {

class AppLibrary;
class Book;

/// The settings by which the phrase splitter cuts and labels a chapter's text: the
/// configured phrase-end characters, whether phrases carry letters (3a, 3b), whether
/// section headings become phrases of their own, and whether a verse's phrases are joined
/// into one entry (verse level). It refers to the library and book; it does not own them.
class PhrasesInfo {
public:
    PhrasesInfo() = default;

    bool isIncludeSectionHeadings() const noexcept { return mIncludeSectionHeadings; }
    void setIncludeSectionHeadings(bool include) noexcept { mIncludeSectionHeadings = include; }
    bool isIncludeAbcInPhraseMarkers() const noexcept { return mIncludeAbcInPhraseMarkers; }
    void setIncludeAbcInPhraseMarkers(bool include) noexcept { mIncludeAbcInPhraseMarkers = include; }
    /// PHRASE_LEVEL unless set; VERSE_LEVEL joins a verse's phrases into one entry.
    const TimingLevel& getTimingLevel() const noexcept { return mTimingLevel; }
    void setTimingLevel(const TimingLevel& level) noexcept { mTimingLevel = level; }
    /// The phrase-end characters as configured, before preparation.
    const common::String& getPhraseEndingChars() const noexcept { return mPhraseEndingChars; }
    void setPhraseEndingChars(const common::String& chars) { mPhraseEndingChars = chars; }
    const std::shared_ptr<AppLibrary>& getLibrary() const noexcept { return mLibrary; }
    void setLibrary(std::shared_ptr<AppLibrary> library) { mLibrary = std::move(library); }
    const std::shared_ptr<Book>& getBook() const noexcept { return mBook; }
    void setBook(std::shared_ptr<Book> book) { mBook = std::move(book); }
    bool hasBook() const noexcept { return mBook != nullptr; }

private:
    bool mIncludeSectionHeadings = false;
    bool mIncludeAbcInPhraseMarkers = false;
    TimingLevel mTimingLevel = TimingLevel::PHRASE_LEVEL;
    common::String mPhraseEndingChars{u""};
    std::shared_ptr<AppLibrary> mLibrary;
    std::shared_ptr<Book> mBook;
};

}  // namespace rizezivor

#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/usx/UsxChapter.h"
#include "rizezivor/parser/usx/UsxParas.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace rizezivor {

/// One USX book being read: its code, the front matter sorted into header, title,
/// introduction and other paragraphs, and its chapters in document order.
class UsxBook {
public:
    const common::String& getBookCode() const noexcept { return mBookCode; }
    void setBookCode(common::String bookCode) { mBookCode = std::move(bookCode); }

    UsxParas& getHeaderParas() noexcept { return mHeaderParas; }
    const UsxParas& getHeaderParas() const noexcept { return mHeaderParas; }
    UsxParas& getTitleParas() noexcept { return mTitleParas; }
    const UsxParas& getTitleParas() const noexcept { return mTitleParas; }
    UsxParas& getIntroParas() noexcept { return mIntroParas; }
    const UsxParas& getIntroParas() const noexcept { return mIntroParas; }
    bool hasIntroParas() const noexcept { return !mIntroParas.isEmpty(); }
    /// The paragraphs and tables before the first chapter and before any introduction that
    /// are neither header nor title paragraphs (chapter labels, headings, peripheral text,
    /// comments), in document order; the USFM reader decides what becomes of them.
    UsxParas& getOtherParas() noexcept { return mOtherParas; }
    const UsxParas& getOtherParas() const noexcept { return mOtherParas; }

    const std::vector<std::shared_ptr<UsxChapter>>& getChapters() const noexcept { return mChapters; }
    bool hasChapter() const noexcept { return !mChapters.empty(); }
    /// Appends a chapter with the number and no paragraphs and returns it.
    std::shared_ptr<UsxChapter> addChapter(int chapterNumber);

    bool hasChapterVerseSeparator() const;
    void setChapterVerseSeparator(common::String separator) { mChapterVerseSeparator = std::move(separator); }
    /// The stored separator; else ":" or "." from the first "r" paragraph holding either
    /// (":" winning), not stored; null when there is none.
    common::String getChapterVerseSeparator() const;

    void addCharStyle(const common::String& style) { mUsedCharStyles.insert(style); }
    bool hasCharStyle(const common::String& style) const { return mUsedCharStyles.count(style) > 0; }

private:
    common::String mBookCode;
    UsxParas mHeaderParas;
    UsxParas mTitleParas;
    UsxParas mIntroParas;
    UsxParas mOtherParas;
    std::vector<std::shared_ptr<UsxChapter>> mChapters;
    common::String mChapterVerseSeparator;
    std::unordered_set<common::String> mUsedCharStyles;
};

} // namespace rizezivor

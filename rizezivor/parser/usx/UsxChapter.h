#pragma once

#include "rizezivor/parser/usx/UsxParas.h"

namespace rizezivor {

/// One chapter of a USX book or of a fetched online chapter: its number and paragraphs.
class UsxChapter {
public:
    explicit UsxChapter(int chapterNumber = 0) : mChapterNumber(chapterNumber) {}

    int getChapterNumber() const noexcept { return mChapterNumber; }
    /// False for a chapter numbered 0 or below, which writes no chapter marker of its own.
    bool hasChapterNumber() const noexcept { return mChapterNumber > 0; }
    UsxParas& getParas() noexcept { return mParas; }
    const UsxParas& getParas() const noexcept { return mParas; }

private:
    int mChapterNumber;
    UsxParas mParas;
};

} // namespace rizezivor

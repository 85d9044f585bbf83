/*
 * Collects a book's chapters and finds the sign between chapter and verse, either stored or taken
 * from its "r" paragraphs.
 */
#include "rizezivor/parser/usx/UsxBook.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;

std::shared_ptr<UsxChapter> UsxBook::addChapter(int chapterNumber) {
    auto chapter = std::make_shared<UsxChapter>(chapterNumber);
    // The list and the caller share the chapter, so paragraphs added through the returned pointer
    // land in the book.
    mChapters.push_back(chapter);
    return chapter;
}

bool UsxBook::hasChapterVerseSeparator() const {
    return common::StringUtils::isNotBlank(mChapterVerseSeparator);
}

String UsxBook::getChapterVerseSeparator() const {
    if (!mChapterVerseSeparator.isNull()) return mChapterVerseSeparator;
    for (const auto& chapter : mChapters) {
        for (const auto& para : chapter->getParas()) {
            if (para->getStyle() != u"r") continue;
            const String& text = para->getText();
            // The colon is tested first, so "1.2:3" gives ":"; a paragraph with neither sign lets
            // the search go on.
            if (text.contains(u':')) return String(u":");
            if (text.contains(u'.')) return String(u".");
        }
    }
    return String();
}

} // namespace rizezivor

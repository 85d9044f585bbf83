/*
 * Tests for a verse and writes the place as text, leaving out absent parts.
 */
#include "rizezivor/library/BookChapterVerse.h"

#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;

bool BookChapterVerse::hasVerse() const noexcept { return common::StringUtils::isNotBlank(mVerse); }

String BookChapterVerse::description() const {
    String out(u"");
    // Each separator belongs to one part: book GEN with verse 16 but no chapter gives "GEN :16",
    // and the book alone "GEN " with its trailing space.
    if (hasBook()) out.append(getBook()->getBookId()).append(u' ');
    if (hasChapter()) out.append(getChapter()->getChapterNumberAsString());
    if (hasVerse()) out.append(u':').append(mVerse);
    return out;
}

} // namespace rizezivor

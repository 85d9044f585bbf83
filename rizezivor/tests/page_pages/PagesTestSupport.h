/*
 * Gives the page tests one way to build a writer on a fixture's library, for the APP export unless
 * told otherwise.
 */
#pragma once

// A writer that opens the state these tests set up or look at, and small text helpers.

#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <memory>

namespace rizezivor::pagetest {

// The using-declarations only change access and add no new fields, so a value a test sets in
// mCurrentBook is the one the base class's methods read.
class PagesWriter : public DisplayWriter {
public:
    using DisplayWriter::DisplayWriter;
    using DisplayWriter::getHtml;
    using DisplayWriter::getHtmlStringBuilder;
    using DisplayWriter::mCurrentBook;
    using DisplayWriter::mCurrentBookCollection;
    using DisplayWriter::mIllustrationFilenames;
    using DisplayWriter::mMatchingBooksAndChapters;
    using DisplayWriter::mShowVerseNumbers;
    using DisplayWriter::mCallerIndex;
};

inline std::unique_ptr<PagesWriter> pagesWriter(const PageFixture& fixture,
                                                common::ExportType type = common::ExportType::APP) {
    return std::make_unique<PagesWriter>(fixture.library, type);
}

// The search goes on one place after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
inline int countOf(const common::String& text, const common::String& part) {
    int count = 0;
    for (int i = text.indexOf(part.view()); i >= 0; i = text.indexOf(part.view(), i + 1)) ++count;
    return count;
}

inline std::string utf8(const common::String& text) { return text.toUtf8(); }

} // namespace rizezivor::pagetest

#pragma once

// A page writer that opens the writer's state to the frame tests.

#include "rizezivor/tests/pagesupport/PageTestSupport.h"

namespace rizezivor::pagetest {

class FrameTestWriter : public DisplayWriter {
public:
    using DisplayWriter::DisplayWriter;
    using DisplayWriter::mBackgroundColor;
    using DisplayWriter::mChapterRangeSep;
    using DisplayWriter::mMatchingBooksAndChapters;
    using DisplayWriter::mPageHasCollapsibleBlocks;
    using DisplayWriter::mSepVerseList;
    using DisplayWriter::mShowChapterNumbers;
    using DisplayWriter::mShowFootnotes;
    using DisplayWriter::mShowVerseNumbers;
    using DisplayWriter::mVideosToPlace;
    using common::BaseWriter::getString;

    /// The page text after startHtml, for the head writers that write into it.
    common::String headOnly(const BookCollectionPtr& collection, const BookPtr& book, const ChapterPtr& chapter) {
        getHtmlStringBuilder().clear();
        writeHead(collection, book, chapter);
        return getHtml();
    }
    common::String titleLine(const BookPtr& book, const ChapterPtr& chapter) {
        getHtmlStringBuilder().clear();
        addHeadTitle(book, chapter);
        return getHtml();
    }
};

inline std::unique_ptr<FrameTestWriter> frameWriter(const PageFixture& fixture,
                                                    common::ExportType type = common::ExportType::APP) {
    return std::make_unique<FrameTestWriter>(fixture.library, type);
}

/// The lines of a text split at the writer's line break.
inline common::StringList pageLines(const common::String& text) {
    common::StringList lines;
    const common::String& nl = common::BaseWriter::NEWLINE;
    int from = 0;
    while (true) {
        int index = text.indexOf(nl.view(), from);
        if (index < 0) {
            lines.push_back(text.substring(from));
            return lines;
        }
        lines.push_back(text.substring(from, index));
        from = index + nl.length();
    }
}

inline std::string utf8(const common::String& text) { return text.toUtf8(); }

} // namespace rizezivor::pagetest

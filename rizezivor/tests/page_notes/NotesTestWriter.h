#pragma once

// A page writer for the tests of notes, inline formatting, chords and figures: it sets the
// page's collection and book the way a chapter page does and reads the collection's features.

#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include "rizezivor/library/Links.h"

#include <memory>

namespace rizezivor::pagetest {

class NotesTestWriter : public DisplayWriter {
public:
    using DisplayWriter::DisplayWriter;

    /// The collection and book of the page being written, with the collection's features.
    void startPage(const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book = nullptr) {
        mCurrentBookCollection = collection;
        mCurrentBook = book;
        readGlobalFeatures();
        readBookCollectionFeatures(collection, book);
    }
    void setZoomIllustrations(bool zoom) { mZoomIllustrations = zoom; }
    void setRizezivorText(bool value) { mIsRizezivorText = value; }
    void setReplaceZeroWidthSpaces(bool value) { mReplaceZeroWidthSpaces = value; }
    std::int32_t callerIndex() const { return mCallerIndex; }
    const std::shared_ptr<BookCollection>& currentCollection() const { return mCurrentBookCollection; }
    const common::String& nbsp() const { return mNbsp; }
};

inline std::unique_ptr<NotesTestWriter> notesWriter(const PageFixture& fixture,
                                                    common::ExportType type = common::ExportType::APP) {
    return std::make_unique<NotesTestWriter>(fixture.library, type);
}

} // namespace rizezivor::pagetest

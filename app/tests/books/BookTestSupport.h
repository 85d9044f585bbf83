#pragma once

// Small books read from SFM text in a temporary assets folder through the platform factory,
// wrapped as app books of collection "C01" of a context made over that library.

#include "../support/SfmText.h"
#include "../support/WiredContext.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "ios/AudioFileManagerIOS.h"
#include "ios/FileManagerIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace booktest {

using common::String;

/// Records the chapters whose timings the factory asked for, as "GEN 3".
class RecordingAudio : public ios::AudioFileManagerIOS {
public:
    void loadAudioTimingsForChapter(const std::shared_ptr<rizezivor::Book>& book,
                                    const std::shared_ptr<rizezivor::Chapter>& chapter) override {
        calls.push_back(book->getBookId().toUtf8() + " " + std::to_string(chapter->getChapterNumber()));
    }
    std::vector<std::string> calls;
};

/// An SFM book: optional introduction paragraph, then the chapters of the given numbers, each
/// with `verses` verses; a chapter listed in `empty` gets a paragraph and no verse.
inline std::string sfm(const std::string& bookId, const std::vector<int>& chapters, bool introduction = false,
                       const std::vector<int>& empty = {}, int verses = 2) {
    std::string text = testsupport::sfmBookStart(bookId);
    if (introduction) text += "\\ip An introduction to " + bookId + ".\n";
    for (int c : chapters) {
        text += testsupport::sfmChapterStart(c);
        if (std::find(empty.begin(), empty.end(), c) != empty.end()) continue;
        for (int v = 1; v <= verses; ++v) {
            text += testsupport::sfmVerse(v, "Chapter " + std::to_string(c) + " verse " + std::to_string(v) + ".");
        }
    }
    return text;
}

class BookFixture : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(wireUp(testsupport::WiringOptions().inFolder("kav-book").withAudio(audio)));
        collection = library->addBookCollection(u"C01");
        wireContext();
        // The app's register starts empty; the context registers collections when it loads.
        context->getBookManager().addBookCollection(std::make_shared<app::BookCollection>(u"C01", context));
    }
    void TearDown() override { unwire(); }

    /// A library book of C01 read from the text, wrapped as an app book.
    std::shared_ptr<app::Book> loadBook(const std::string& bookId, const std::string& text) {
        auto libBook = collection->addBook(String::fromUtf8(bookId));
        libBook->setFilename(String::fromUtf8(bookId + ".sfm"));
        std::ofstream(folder / libBook->getFilenameForChapter(0).toUtf8(), std::ios::binary) << text;
        EXPECT_TRUE(factory->loadBook(collection, libBook)) << bookId;
        return std::make_shared<app::Book>(u"C01", context, libBook);
    }

    void setAppFeature(const String& name, const String& value) {
        library->getConfig().getFeatures().addOrModify(name, value);
    }

    /// The chapter numbers of the pages met walking forward from page 0 with getNextIndex
    /// (0 for the introduction); stops after `limit` steps.
    static std::vector<int> walkForward(const app::Book& book, int limit = 50) {
        std::vector<int> numbers;
        int index = 0;
        auto first = book.hasIntroduction() ? book.getIntroduction() : book.getChapters().empty() ? nullptr
                                                                                                   : book.getChapters().front();
        if (!first) return numbers;
        numbers.push_back(first->isIntroduction() ? 0 : first->getChapterNumber());
        for (int step = 0; step < limit; ++step) {
            auto next = book.getNextChapter_index(index);
            auto move = book.getNextIndex(index);
            if (move.boundary) break;
            numbers.push_back(next->getChapterNumber());
            index = move.index;
        }
        return numbers;
    }

    std::shared_ptr<rizezivor::BookCollection> collection;
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
};

}  // namespace booktest

#pragma once

// A context over a small library in a temporary assets folder: collection "C01" with SFM books
// read through the platform factory, registered with the book manager as the app does. Used by
// the interface-string, feature, shared-text and verse-of-the-day tests.

#include "../support/SfmText.h"
#include "../support/WiredContext.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/utils/StringManager.h"
#include "ios/AppLibraryIOS.h"
#include "ios/AudioFileManagerIOS.h"
#include "ios/FileManagerIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace stringstest {

using common::String;

class ContextFixture : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(wireUp(testsupport::WiringOptions()
                                           .inFolder("kav-strings")
                                           .withAudio(std::make_shared<ios::AudioFileManagerIOS>())
                                           .pointingAssetsUrl()));
        wireContext();
        // The library's default English texts, as loading installs them.
        rizezivor::FactoryCommon::setMappings(*library);
    }
    void TearDown() override {
        common::StringManager::INSTANCE.setMappings(nullptr);
        unwire();
    }

    rizezivor::Config& config() { return context->getConfig(); }

    /// Adds a library collection and registers its app collection with the book manager.
    std::shared_ptr<app::BookCollection> addCollection(const String& id) {
        library->addBookCollection(id);
        auto bc = std::make_shared<app::BookCollection>(id, context);
        context->getBookManager().addBookCollection(bc);
        return bc;
    }

    /// A library book of the collection read from SFM text; the app array is rebuilt.
    std::shared_ptr<rizezivor::Book> addBook(app::BookCollection& bc, const std::string& bookId,
                                             const std::string& text, const String& name = nullptr) {
        auto libCollection = bc.getLibBookCollection();
        auto libBook = libCollection->addBook(String::fromUtf8(bookId));
        libBook->setFilename(String::fromUtf8(bc.getBCId().toUtf8() + "-" + bookId + ".sfm"));
        if (!name.isNull()) libBook->setName(name);
        std::ofstream(folder / libBook->getFilenameForChapter(0).toUtf8(), std::ios::binary) << text;
        EXPECT_TRUE(factory->loadBook(libCollection, libBook)) << bookId;
        if (!name.isNull()) libBook->setName(name);
        bc.createBookArray();
        return libBook;
    }
};

/// SFM text of one chapter with the given verses ("\v n text" lines).
inline std::string chapterText(const std::string& bookId, int chapter, std::initializer_list<const char*> verses) {
    std::string text = testsupport::sfmBookStart(bookId) + testsupport::sfmChapterStart(chapter);
    int number = 1;
    for (const char* verse : verses) text += testsupport::sfmVerse(number++, verse);
    return text;
}

}  // namespace stringstest

#pragma once

// A context over a library of small collections read from SFM text in a temporary assets
// folder, its app collections registered with the book manager, an in-memory user-defaults
// store and a manual main queue.

#include "../support/SfmText.h"
#include "../support/WiredContext.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "books/LayoutSettings.h"
#include "ios/AppLibraryIOS.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/FileManagerIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace managertest {

using common::String;

/// An SFM book with chapters 1..chapters, two verses each, the text naming collection and book.
inline std::string sfm(const std::string& bcId, const std::string& bookId, int chapters) {
    std::string text = testsupport::sfmBookStart(bookId);
    for (int c = 1; c <= chapters; ++c) {
        text += testsupport::sfmChapterStart(c);
        for (int v = 1; v <= 2; ++v) {
            text += testsupport::sfmVerse(v, bcId + " " + bookId + " " + std::to_string(c) + ":" + std::to_string(v) +
                                                 " text.");
        }
    }
    return text;
}

class ManagerFixture : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(wireUp(testsupport::WiringOptions().inFolder("kav-manager").resettingLayoutSettings()));
        wireContext();
    }
    void TearDown() override { unwire(); }

    /// A library collection with books of the given ids (three chapters each), not registered.
    std::shared_ptr<rizezivor::BookCollection> addLibraryCollection(const std::string& bcId,
                                                                    const std::vector<std::string>& bookIds) {
        auto collection = library->addBookCollection(String::fromUtf8(bcId));
        for (const auto& bookId : bookIds) {
            auto book = collection->addBook(String::fromUtf8(bookId));
            book->setFilename(String::fromUtf8(bcId + "_" + bookId + ".sfm"));
            std::ofstream(folder / book->getFilenameForChapter(0).toUtf8(), std::ios::binary) << sfm(bcId, bookId, 3);
        }
        return collection;
    }

    /// An app collection over that library collection, prepared and registered.
    std::shared_ptr<app::BookCollection> addCollection(const std::string& bcId, const std::vector<std::string>& bookIds) {
        addLibraryCollection(bcId, bookIds);
        auto collection = std::make_shared<app::BookCollection>(String::fromUtf8(bcId), context);
        app::BookCollection::loadBookCollection_bc_writer(*collection, context->getDisplayWriter());
        manager().addBookCollection(collection);
        return collection;
    }

    app::BookManager& manager() { return context->getBookManager(); }

    /// The ids of the library's current collections, in order.
    std::vector<std::string> libraryCurrentIds() {
        std::vector<std::string> ids;
        auto& current = library->getCurrentBookCollections();
        for (int i = 0; i < current.size(); ++i) ids.push_back(current.get(i)->getId().toUtf8());
        return ids;
    }

    std::vector<std::string> currentIds() {
        std::vector<std::string> ids;
        for (const auto& id : manager().getCurrentBookCollectionIds()) ids.push_back(id.toUtf8());
        return ids;
    }

    /// The text stored under the key; "<none>" when nothing or no text is stored.
    std::string stored(const char16_t* key) {
        auto value = defaults.get(key);
        auto text = value ? value->text() : std::nullopt;
        return text ? text->toUtf8() : std::string("<none>");
    }

};

/// Three registered collections whose ids differ in letter case and accents: a is AAA (GEN,
/// EXO), b is Éta (GEN) and c is ccc (EXO).
class ThreeCollectionsFixture : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        a = addCollection("AAA", {"GEN", "EXO"});
        b = addCollection("Éta", {"GEN"});
        c = addCollection("ccc", {"EXO"});
    }

    std::shared_ptr<app::BookCollection> a, b, c;
};

}  // namespace managertest

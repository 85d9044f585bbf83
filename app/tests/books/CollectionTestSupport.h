#pragma once

// Library books of collection "C01" (unloaded unless asked) wrapped by an app book
// collection of the test context, prepared with the context's page writer.

#include "BookTestSupport.h"

#include "books/BookCollection.h"
#include "ios/DisplayWriterIOS.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/BookType.h"

#include <initializer_list>

namespace collectiontest {

using common::String;

class CollectionFixture : public booktest::BookFixture {
protected:
    /// A library book of C01 that is not loaded, with a group value (none: left as it is).
    std::shared_ptr<rizezivor::Book> addLibBook(const String& id, const String& group = String()) {
        auto book = collection->addBook(id);
        book->setFilename(id + u".sfm");
        if (!group.isNull()) book->setGroup(group);
        return book;
    }
    void addLibBooks(std::initializer_list<const char16_t*> ids, const String& group = String()) {
        for (const char16_t* id : ids) addLibBook(id, group);
    }
    /// Writes the book's text file without loading it.
    void writeText(const std::shared_ptr<rizezivor::Book>& book, const std::string& text) {
        std::ofstream(folder / book->getFilenameForChapter(0).toUtf8(), std::ios::binary) << text;
    }
    /// A new app collection over C01, prepared as its makers prepare it.
    std::shared_ptr<app::BookCollection> prepared() {
        auto bc = std::make_shared<app::BookCollection>(u"C01", context);
        app::BookCollection::loadBookCollection_bc_writer(*bc, context->getDisplayWriter());
        return bc;
    }
    /// The book ids of each inner list of the array.
    static std::vector<std::vector<std::string>> idsByGroup(app::BookCollection& bc) {
        std::vector<std::vector<std::string>> groups;
        for (const auto& group : bc.getBookArray()) {
            groups.emplace_back();
            for (const auto& book : group) groups.back().push_back(book->getBookId().toUtf8());
        }
        return groups;
    }
};

}  // namespace collectiontest

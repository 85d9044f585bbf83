// Reads arbitrary bytes as an app definition and as a book-details file, and checks the book
// collections, books, their details, tabs, footers and text settings: the parse must end without
// a crash, and what is written of the collections must read back to the same text.
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/parser/config/ConfigParser.h"
#include "rizezivor/writer/RizezivorConfigWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using rizezivor::AppLibrary;
using rizezivor::RizezivorConfigWriter;

void require(bool condition) {
    if (!condition) std::abort();
}

std::shared_ptr<AppLibrary> newLibrary() { return common::create<AppLibrary>(common::TomewrightProgram::QELMO); }

bool read(const std::shared_ptr<AppLibrary>& library, const std::string& text,
          const std::shared_ptr<rizezivor::BookCollection>& collection = nullptr,
          const std::shared_ptr<rizezivor::Book>& book = nullptr) {
    rizezivor::ConfigParser parser;
    parser.setLibrary(library);
    parser.setBookCollection(collection);
    parser.setBook(book);
    return parser.parseString(common::String::fromUtf8(text));
}

// The collections of a library in the builder form, inside an app-definition root.
struct CollectionsWriter : RizezivorConfigWriter {
    explicit CollectionsWriter(const std::shared_ptr<AppLibrary>& library)
        : RizezivorConfigWriter(library, u"", nullptr) {}

    std::string write() {
        addLine(u"<app-definition type=\"QELMO\">");
        writeBookCollections();
        addLine(u"</app-definition>");
        return getXmlAsString().toUtf8();
    }
};

std::string writeCollections(const std::shared_ptr<AppLibrary>& library) {
    return CollectionsWriter(library).write();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    auto library = newLibrary();
    if (read(library, bytes)) {
        std::string first = writeCollections(library);
        auto again = newLibrary();
        require(read(again, first));
        std::string second = writeCollections(again);
        auto third = newLibrary();
        require(read(third, second));
        require(writeCollections(third) == second);
    }

    // The same bytes as the book-details file of a book of a collection.
    auto details = newLibrary();
    auto collection = details->addBookCollection(u"C01");
    auto book = collection->addBook(u"GEN");
    read(details, bytes, collection, book);
    RizezivorConfigWriter writer(details, u"", nullptr);
    std::string file = writer.getBookDetailsXml(*collection, *book, false).toUtf8();
    auto fresh = collection->addBook(u"EXO");
    require(read(details, file, collection, fresh));
    return 0;
}

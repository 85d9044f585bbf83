// Broken definitions: an XML error fails the parse with its line and column and keeps what was
// read before it; a wrong value inside a well-formed file is reported and the rest loads.
#include "rizezivor/tests/appdef/AppDefTestSupport.h"

#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <gtest/gtest.h>

#include <functional>

namespace rizezivor {
namespace {

using common::String;
using namespace appdeftest;

const char* const kBooks = R"(<books id="C01"><book-collection-name>WEB</book-collection-name>)"
                           R"(<book id="JHN"><name>John</name><filename>43-JHN.usfm</filename></book></books>)";

// Compares counts, not names or ids. The size check comes first, so get(0) is not reached when the
// library is empty.
bool hasJohn(AppLibrary& library) {
    return library.getBookCollections().size() == 1 &&
           library.getBookCollections().get(0)->getBooks().size() == 1;
}

TEST(BrokenFilesTest, EachFailureIsReportedAndLosesNothingElse) {
    // In the rows that fail, problems is 0, because an XML error goes to the error message and not
    // to the problem list.
    struct Case {
        const char* what;
        std::string xml;
        bool ok;
        std::size_t problems;
        const char16_t* message; // in the error text or the first problem
        // Runs after a failed parse too. The truncated row asks only for the collection, since a
        // cut at 120 characters falls before the end of its book.
        std::function<bool(AppLibrary&)> kept;
    } cases[] = {
        {"truncated", wrap(std::string(kBooks)).substr(0, 120), false, 0, u"Line 1 Column ",
         [](AppLibrary& l) { return l.getBookCollections().size() == 1; }},
        {"unclosed element", wrap(std::string(kBooks) + "<features type=\"main\">"), false, 0, u"Line 1 Column ", hasJohn},
        {"bad collection number", wrap(std::string(kBooks).replace(7, 0, "bibleId=\"12x\" ")), true, 1,
         u"Not a whole number in attribute bibleId of books: \"12x\"", hasJohn},
        {"bad build numbers", wrap("<version code=\"one\" name=\"1.0\"/><android-sdk min=\"-\"/>" + std::string(kBooks)),
         true, 2, u"Not a whole number", hasJohn},
        {"unknown book type", wrap(std::string(kBooks).replace(std::string(kBooks).find("<book id"), 9,
                                                                "<book type=\"scroll\" id=")),
         true, 1, u"scroll", hasJohn},
        {"unsafe book file", wrap(std::string(kBooks).replace(std::string(kBooks).find("43-JHN"), 6, "../../43-JHN")),
         true, 1, u"Unsafe file name in filename",
         [](AppLibrary& l) { return hasJohn(l) && l.getBookCollections().get(0)->getBooks().get(0)->getFilename().isEmpty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto library = newLibrary();
        ConfigParser parser;
        parser.setLibrary(library);
        bool ok = parser.parseString(String::fromUtf8(c.xml));
        EXPECT_EQ(ok, c.ok) << parser.getErrorMessage().toUtf8();
        EXPECT_EQ(parser.getProblems().size(), c.problems);
        // A successful parse without problems gives an empty text, so the check below fails with a
        // message instead of indexing an empty list.
        String text = ok ? (parser.getProblems().empty() ? String(u"") : parser.getProblems()[0]) : parser.getErrorMessage();
        EXPECT_TRUE(text.contains(c.message)) << text.toUtf8();
        if (ok) {
            EXPECT_TRUE(text.startsWith(u"Line 1 Column ")) << text.toUtf8();
        }
        EXPECT_TRUE(c.kept(*library));
    }
}

TEST(BrokenFilesTest, ABookDetailsFileThatFailsIsReportedToItsCaller) {
    auto library = readLibrary(wrap(kBooks));
    ASSERT_TRUE(hasJohn(*library));
    auto collection = library->getBookCollections().get(0);
    auto book = collection->getBooks().get(0);
    ConfigParser parser;
    parser.setLibrary(library);
    parser.setBookCollection(collection);
    parser.setBook(book);
    // The footer is complete but styles-info is never closed, so the parse fails at the end of the
    // input. The parser works on a book that is already loaded, and the name that book had before
    // must still be there.
    EXPECT_FALSE(parser.parseString(u"<book-details><footer lang=\"en\">Note</footer><styles-info>"));
    EXPECT_TRUE(parser.getErrorMessage().startsWith(u"Line 1 Column ")) << parser.getErrorMessage().toUtf8();
    EXPECT_EQ(book->getName(), u"John");
}

} // namespace
} // namespace rizezivor

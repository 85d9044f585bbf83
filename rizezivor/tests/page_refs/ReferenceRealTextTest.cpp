// Reference detection on the cross references of a real translation.
#include "RefsTestSupport.h"
#include "rizezivor/tests/pagesupport/WebBible.h"

#include "rizezivor/library/Book.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

using common::String;
using namespace rizezivor;
using namespace rizezivor::refstest;

namespace {

common::StringList readUsfm(const std::string& name) { return pagetest::readWebBook(name); }

} // namespace

TEST(ReferenceRealTextTest, CrossReferencesOfFirstEsdras) {
    if (readUsfm("54-1ESeng-web.usfm").empty()) GTEST_SKIP() << "no WEB data";
    RefsFixture f;
    for (const char* file : {"12-1KIeng-web.usfm", "13-2KIeng-web.usfm", "14-1CHeng-web.usfm", "15-2CHeng-web.usfm", "16-EZReng-web.usfm", "17-NEHeng-web.usfm",
                             "54-1ESeng-web.usfm"}) {
        common::StringList lines = readUsfm(file);
        auto book = f.page.addBook(lines);
        // The app definition gives the names; here they come from the running header and short name.
        for (const String& line : lines) {
            if (line.startsWith(u"\\h ")) book->setName(line.substring(3).trim());
            if (line.startsWith(u"\\toc3 ")) book->setAbbrevName(line.substring(6).trim());
        }
    }
    ASSERT_EQ(f.page.collection->getBooks().size(), 7);
    auto kings = f.page.collection->getBook(u"2KI");
    ASSERT_NE(kings, nullptr);
    ASSERT_EQ(kings->getName(), u"2 Kings");

    String text = f.writer->processReferences(u"\\xt 2 Kings 23:21; 2 Chronicles 35:1, etc.\\xt*", &f.links,
                                              f.page.collection, nullptr);
    EXPECT_EQ(text, refLink(0, u"2 Kings 23:21") + u"; " + refLink(1, u"2 Chronicles 35:1") + u", etc.");
    EXPECT_EQ(f.target(0), u"2KI.23.21");
    EXPECT_EQ(f.target(1), u"2CH.35.1");

    // Every cross reference of the book (the lines joined, as a marked span may cross a line
    // end): no failure, every link points at a book of the collection, and the whole book
    // takes well under the matcher's time bound.
    String book(u"");
    for (const String& line : readUsfm("54-1ESeng-web.usfm")) book += line + u" ";
    auto start = std::chrono::steady_clock::now();
    String html = f.writer->processReferences(book, &f.links, f.page.collection, nullptr);
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(html.indexOf(u"\\xt"), -1);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 5000);
    EXPECT_GT(f.links.getRizezivorRefs().size(), 20);
    for (int i = 0; i < f.links.getRizezivorRefs().size(); ++i) {
        auto reference = f.links.getRizezivorReference(i);
        EXPECT_TRUE(f.page.collection->hasBook(reference->getBookId())) << reference->getBookId().toUtf8();
    }
}

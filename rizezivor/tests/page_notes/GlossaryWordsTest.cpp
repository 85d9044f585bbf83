// Glossary words in running text and the building of a collection's glossary.

#include "rizezivor/tests/page_notes/NotesTestWriter.h"

#include "common/features/Features.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Glossary.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

using common::ExportType;
using common::String;

// The position of an entry in the glossary becomes part of the link codes the tests expect, so the
// order of the calls in SetUp matters. New entries belong at the end.
struct GlossaryFixture : ::testing::Test {
    PageFixture page = PageFixture::make();

    void SetUp() override {
        Glossary& glossary = page.collection->getGlossary();
        glossary.addEntry(u"Abba");     // 0
        // The colon is part of the stored keyword, yet the plain word "Sabbath" has to find it.
        glossary.addEntry(u"Sabbath:"); // 1
        glossary.addEntry(u"grace");    // 2
    }
};

// The link code is "G-", the collection's position in the library, then the entry's position, so
// "G-0-2" is "grace" in the first collection. Case is ignored in the lookup, and the reader still
// sees the word as typed in the text. A given lemma replaces the text as the search key with no
// fallback: "Abba" with the lemma "missing" gets no link although "Abba" is an entry.
TEST_F(GlossaryFixture, WordsAreLookedUpByLemmaBareValueOrText) {
    auto writer = notesWriter(page);
    writer->startPage(page.collection);
    struct Case {
        const char16_t* in;
        const char16_t* expected;
    } cases[] = {
        {u"\\w Abba\\w*", u"<span class=\"glossary\"><a href=\"G-0-0\">Abba</a></span>"},
        {u"\\w ABBA\\w*", u"<span class=\"glossary\"><a href=\"G-0-0\">ABBA</a></span>"},
        {u"\\w Sabbath\\w*", u"<span class=\"glossary\"><a href=\"G-0-1\">Sabbath</a></span>"},
        {u"\\w gracious|grace\\w*", u"<span class=\"glossary\"><a href=\"G-0-2\">gracious</a></span>"},
        {u"\\+w favour|lemma=\"Grace\" strong=\"H1\"\\+w*",
         u"<span class=\"glossary\"><a href=\"G-0-2\">favour</a></span>"},
        {u"\\w unknown\\w*", u"unknown"},
        {u"\\w Abba|lemma=\"missing\"\\w*", u"Abba"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writer->processGlossary(page.collection, c.in, nullptr), c.expected) << String(c.in);
    }
}

// With the feature off the markers are still removed, so the sentence reads normally even though
// the word has an entry.
TEST_F(GlossaryFixture, WordsArePlainWhenGlossaryWordsAreOff) {
    page.library->getAppConfig().getFeatures().addOrModify(u"show-glossary-words", u"false");
    auto writer = notesWriter(page);
    writer->startPage(page.collection);
    EXPECT_EQ(writer->processGlossary(page.collection, u"say \\w Abba\\w* now", nullptr), u"say Abba now");
}

// The app reads the collection from the first number of the code; a collection that is not
// in the library must not send the reader to the first collection's entry.
TEST_F(GlossaryFixture, CollectionOutsideTheLibraryGetsNoLink) {
    // Made directly and not through the library, so it has no position there. It does hold the
    // entry, which leaves the missing position as the only reason for the plain word.
    auto stray = std::make_shared<BookCollection>(u"C09", common::TomewrightProgram::QELMO);
    stray->getGlossary().addEntry(u"Abba");
    auto writer = notesWriter(page);
    writer->startPage(page.collection);
    EXPECT_EQ(writer->processGlossary(stray, u"\\w Abba\\w*", nullptr), u"Abba");
    // Added after the page was started, and still found at position 1. The code follows the
    // collection passed to processGlossary, not the one the page was started with.
    auto second = page.library->addBookCollection(u"C02");
    second->getGlossary().addEntry(u"Abba");
    EXPECT_EQ(writer->processGlossary(second, u"\\w Abba\\w*", nullptr),
              u"<span class=\"glossary\"><a href=\"G-1-0\">Abba</a></span>");
}

// HTML export writes the entry position alone, without the collection, and gathers the entries
// used in the links.
TEST_F(GlossaryFixture, HtmlExportRecordsEachEntryOnce) {
    auto writer = notesWriter(page, ExportType::HTML);
    writer->startPage(page.collection);
    Links links;
    String out =
        writer->processGlossary(page.collection, u"\\w grace\\w* \\w Grace\\w* \\w grace\\w* \\w Abba\\w*", &links);
    EXPECT_EQ(out,
              u"<span class=\"footnote selectable\" id=\"G-2\">grace</span> "
              u"<span class=\"footnote selectable\" id=\"G-2\">Grace</span> "
              u"<span class=\"footnote selectable\" id=\"G-2\">grace</span> "
              u"<span class=\"footnote selectable\" id=\"G-0\">Abba</span>");
    // Four words give two numbers, in the order of first use: "grace" is entry 2 and comes before
    // "Abba", entry 0. The differently cased "Grace" counts as the same entry.
    EXPECT_EQ(links.getGlossaryEntryIds(), (std::vector<std::int32_t>{2, 0}));
}

// These exports leave no trace of the entry: the word is plain, and nothing is recorded in the
// links even when a links object is passed.
TEST_F(GlossaryFixture, OtherExportsWritePlainWords) {
    for (ExportType type : {ExportType::EPUB, ExportType::PARTIAL_HTML}) {
        auto writer = notesWriter(page, type);
        writer->startPage(page.collection);
        Links links;
        EXPECT_EQ(writer->processGlossary(page.collection, u"\\w Abba\\w*", &links), u"Abba") << type.getText();
        EXPECT_FALSE(links.hasGlossaryEntryIds());
    }
}

// Starting at element 0, the entry takes paragraphs 0 and 1 and stops at 3, where the next keyword
// begins. The heading at 2 introduces that next keyword, so it is dropped from the first entry.
TEST(GlossaryEntryTest, EntryRunsToTheNextKeywordWithoutTheHeadingBeforeIt) {
    auto page = PageFixture::make();
    auto writer = notesWriter(page);
    Elements elements;
    elements.addElement(u"p", u"\\k Abba:\\k* Father.");
    elements.addElement(u"p", u"More about it.");
    elements.addElement(u"s", u"Letter B");
    elements.addElement(u"p", u"\\k Babel\\k* A city.");
    writer->addGlossaryEntry(page.collection, elements.get(0)->getContent(), elements, 0);
    writer->addGlossaryEntry(page.collection, elements.get(3)->getContent(), elements, 3);
    // Element 1 has no keyword, so the call adds nothing. The null result for entry 2 at the end
    // of the test confirms it.
    writer->addGlossaryEntry(page.collection, u"no keyword here", elements, 1);

    Glossary& glossary = page.collection->getGlossary();
    auto abba = glossary.getEntry(0);
    ASSERT_TRUE(abba);
    EXPECT_EQ(abba->getKeyword(), u"Abba:");
    ASSERT_EQ(abba->getElements()->size(), 2);
    // The paragraph that holds the keyword changes its marker from "p" to "m" in the entry, while
    // its content keeps the keyword markup.
    EXPECT_EQ(abba->getElements()->get(0)->getMarker(), u"m");
    EXPECT_EQ(abba->getElements()->get(0)->getContent(), u"\\k Abba:\\k* Father.");
    EXPECT_EQ(abba->getElements()->get(1)->getContent(), u"More about it.");
    EXPECT_EQ(glossary.getEntryIndex(u"babel"), 1);
    EXPECT_EQ(glossary.getEntry(1)->getElements()->size(), 1);
    EXPECT_EQ(glossary.getEntry(2), nullptr);
}

// The glossary fills while the glossary book's pages are written once.
TEST(GlossaryEntryTest, ParsingTheGlossaryBookFillsTheGlossaryOnce) {
    auto page = PageFixture::make();
    auto glossaryBook = page.addBook(usfm(
        {u"\\id GLO", u"\\c 1", u"\\p \\k Abba\\k* Father.", u"\\p Used in prayer.", u"\\p \\k Amen\\k* So be it."}));
    glossaryBook->setBookType(BookType::GLOSSARY);
    auto writer = notesWriter(page);
    // The entries come from writing the book's pages with this writer. The three paragraphs give
    // two entries, because the second one has no keyword and joins "Abba".
    FactoryCommon::parseGlossary(page.collection, glossaryBook, writer.get());
    Glossary& glossary = page.collection->getGlossary();
    ASSERT_FALSE(glossary.isEmpty());
    EXPECT_EQ(glossary.getEntryIndex(u"Abba"), 0);
    EXPECT_EQ(glossary.getEntryIndex(u"Amen"), 1);
    EXPECT_EQ(glossary.getEntry(0)->getElements()->size(), 2);
    // A second call finds the glossary filled and adds nothing.
    FactoryCommon::parseGlossary(page.collection, glossaryBook, writer.get());
    EXPECT_EQ(glossary.getEntry(2), nullptr);
}

} // namespace
} // namespace rizezivor::pagetest

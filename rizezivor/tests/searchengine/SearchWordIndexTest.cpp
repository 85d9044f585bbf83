// The word index of a collection: words split and stripped, NFD keys and their plain forms,
// the locations text and its reader, and the SQL text of its table.
#include "SearchEngineSupport.h"

#include "rizezivor/search/SearchWordDatabaseBuilder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using common::String;
using namespace rizezivor;

namespace {

// Exercises the index at two levels: single strings fed straight to SearchWords, and whole books
// run through SearchWordDatabaseBuilder over a page fixture. The helpers below turn an index into
// UTF-8 values that compare and print easily; the set of keys ignores order and counts, while the
// locations text keeps the order in which places were added. That text is then parsed back into
// references, and the generated SQL is compared as text without running it on a database.
std::set<std::string> keys(const SearchWords& words) {
    std::set<std::string> found;
    for (const auto& [key, word] : words.getWords()) found.insert(String(key).toUtf8());
    return found;
}

// A missing word yields "(none)", so a failed lookup shows as an ordinary mismatch instead of a
// null dereference.
std::string locations(const SearchWords& words, const String& key) {
    const SearchWord* word = words.find(key);
    if (!word) return "(none)";
    String buffer;
    return word->getLocations().getLocationsString(buffer).toUtf8();
}

} // namespace

TEST(SearchWordIndexTest, WordsOfAStringAreSplitStrippedAndLowerCased) {
    struct Case {
        const char16_t* text;
        std::set<std::string> words;
    };
    // A compound is indexed whole and in parts: "don't" gives "don't", "don" and "t". Outer
    // punctuation is stripped, so "Well-known," loses its comma but keeps its hyphen. The single
    // character U+00F1 comes out as n plus U+0303, and text made of punctuation alone adds no key.
    const Case cases[] = {
        {u"don't", {"don't", "don", "t"}},
        {u"Well-known, \u201Cword\u201D", {"well-known", "well", "known", "word"}},
        {u"\u00ABSe\u00F1or\u00BB*", {"sen\u0303or"}},
        {u"and/or \u2020", {"and/or", "and", "or"}},
        {u"... !!", {}},
        {u"one\ntwo\tthree", {"one", "two", "three"}},
    };
    for (const Case& c : cases) {
        // A fresh index for each case keeps the words of one string out of the next comparison.
        SearchWords words;
        words.addWordsFromString(c.text, Reference(u"GEN", 1, u"1"));
        EXPECT_EQ(keys(words), c.words) << String(c.text).toUtf8();
    }
}

TEST(SearchWordIndexTest, ACollectionIndexKeepsEveryOccurrenceAndSkipsHeadingsAndComments) {
    pagetest::PageFixture page = pagetest::PageFixture::make();
    page.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\s Light heading", u"\\p",
                                 u"\\v 1 Light, light \u00E9t\u00E9.", u"\\rem light comment", u"\\v 26 light"}));
    page.addBook(pagetest::usfm({u"\\id EXO", u"\\c 3", u"\\p", u"\\v 2 light"}));
    SearchWordDatabaseBuilder builder(page.library);
    const SearchWords words = builder.buildSearchWordsIndex(*page.collection);
    const SearchWord* light = words.find(u"light");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getLocations().size(), 4) << "two in GEN 1:1, one in 1:26, one in EXO 3:2";
    // Size counts occurrences but the text lists places: both hits in GEN 1:1 collapse into one
    // "1.1", and the book id is written again only when the book changes.
    EXPECT_EQ(locations(words, u"light"), "GEN 1.1 1.26 EXO 3.2");
    // A key without accents has a null plain form, not a copy of itself.
    EXPECT_TRUE(light->getNameNoAccents().isNull());
    EXPECT_EQ(words.find(u"heading"), nullptr);
    EXPECT_EQ(words.find(u"comment"), nullptr);
    // The verse holds the precomposed letters, so this lookup works only if the index decomposed
    // them.
    const SearchWord* ete = words.find(u"e\u0301te\u0301");
    ASSERT_NE(ete, nullptr) << "keys are NFD";
    EXPECT_EQ(ete->getNameNoAccents(), u"ete");
}

TEST(SearchWordIndexTest, LocationsTextReadsBackIncludingBookIdsWithDigits) {
    SearchWordLocations written;
    // The list covers a repeated verse, a second verse in the same chapter, a chapter without a
    // verse, and a verse range.
    for (const Reference& reference : {Reference(u"1CO", 13, u"4"), Reference(u"1CO", 13, u"4"),
                                       Reference(u"1CO", 13, u"7"), Reference(u"REV", 22, u""),
                                       Reference(u"GEN", 1, u"2-3")}) {
        written.add(reference);
    }
    String buffer;
    const String text = written.getLocationsString(buffer);
    EXPECT_EQ(text, u"1CO 13.4 13.7 REV 22 GEN 1.2-3");
    const auto read = SearchWordLocations::getReferencesFromString(text);
    // Five references went in and four come back, because the repeated 13:4 was written once. The
    // assertion also guards the indexing below.
    ASSERT_EQ(read.size(), 4u);
    // The leading digit must stay with the book id and not be taken for a chapter number.
    EXPECT_EQ(read[0].getBookId(), u"1CO");
    EXPECT_EQ(read[1].getVerseRange(), u"7");
    EXPECT_EQ(read[2].getBookId(), u"REV");
    EXPECT_EQ(read[2].getChapterNumber(), 22);
    EXPECT_EQ(read[3].getVerseRange(), u"2-3");
    // The writer puts a dot between chapter and verse, but the reader takes a colon as well.
    const auto colon = SearchWordLocations::getReferencesFromString(u"JHN 3:16");
    ASSERT_EQ(colon.size(), 1u);
    EXPECT_EQ(colon[0].getVerseRange(), u"16");
}

TEST(SearchWordIndexTest, SqlTextAndATableNameThatCannotCarrySql) {
    pagetest::PageFixture page = pagetest::PageFixture::make();
    EXPECT_EQ(SearchWordDatabaseBuilder::getTableName(*page.collection), u"search_words_C01");
    const String table(u"search_words_C01");
    EXPECT_EQ(SearchWordDatabaseBuilder::getSqlForCreateTable(table),
              u"CREATE TABLE search_words_C01 (\t word TEXT PRIMARY KEY, \t word_no_accents TEXT, \t locations TEXT "
              u"NOT NULL);");
    EXPECT_EQ(SearchWordDatabaseBuilder::getSqlForCreateIndex(table),
              u"CREATE INDEX search_words_C01_index_no_accents ON search_words_C01 (word_no_accents)");
    EXPECT_EQ(SearchWordDatabaseBuilder::getSqlForInsertRow(table),
              u"INSERT INTO search_words_C01 (word, word_no_accents, locations) VALUES (?, ?, ?)");
    // A table name cannot be bound to a "?" as the row values are, so it becomes part of the
    // statement itself. Here the semicolon, the spaces and the hyphens each turn into one
    // underscore, which is why "; " gives two.
    auto odd = page.library->addBookCollection(u"C2; DROP TABLE x--");
    EXPECT_EQ(SearchWordDatabaseBuilder::getTableName(*odd), u"search_words_C2__DROP_TABLE_x__");
}

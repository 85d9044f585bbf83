/*
 * Checks how footers, book tabs, associated files, verse mappings and the separate book-details
 * document travel from XML into the library model and out again. Most tests parse a snippet, look
 * at the resulting books, then write the library in the builder or the app form and search that
 * text or parse it once more. Footers are flattened into plain language and text pairs for
 * comparison. Book-details documents take another path: they are parsed into a book that the
 * caller has already added to the collection, and the tabs they bring are then looked up in the
 * collection under that book's id.
 */
#include "rizezivor/tests/appdef/BooksTestSupport.h"

#include "common/config/Translation.h"
#include "common/files/FileInfo.h"
#include "common/files/FileInfoList.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/TabTypes.h"
#include "rizezivor/library/BookTabs.h"
#include "rizezivor/library/Footer.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/codexa/versification/VersificationBook.h"
#include "rizezivor/parser/codexa/versification/VersificationMapping.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using namespace bookstest;

// A plain copy of one footer translation, so that a test can check the number and order of entries
// and not just the first text.
struct FooterEntry {
    String lang;
    String text;
};

// Keeps the stored order and gives one result per stored entry, so two footers in the same
// language both show up.
std::vector<FooterEntry> entries(const common::Translations& footer) {
    std::vector<FooterEntry> result;
    for (const auto& entry : footer) result.push_back({entry->getLanguage(), entry->getText()});
    return result;
}

/// Parses a book-details file for the book, as the app does when it loads the book.
bool readDetails(const Parsed& parsed, const std::shared_ptr<Book>& book, const std::string& xml,
                 common::StringList* problems = nullptr) {
    // The details documents used here do not say which book they belong to, so library, collection
    // and target book have to be set before parseString runs.
    ConfigParser parser;
    parser.setLibrary(parsed.library);
    parser.setBookCollection(parsed.library->getBookCollections().get(0));
    parser.setBook(book);
    bool ok = parser.parseString(String::fromUtf8(xml));
    // Problems are copied whether or not parsing succeeded, because a refused value is reported
    // even when the result is true.
    if (problems) *problems = parser.getProblems();
    return ok;
}

// Inline markup inside a footer is kept as part of its text. The two characters backslash and n in
// the file become one line feed in the model, and the writer turns that line feed back into the
// two characters.
TEST(BookDetailsTest, FootersKeepLanguagesLineBreaksAndMarkup) {
    struct Case {
        const char* footer;
        const char16_t* lang;
        const char16_t* text;
        const char* written;  // app form
    } cases[] = {
        {"<footer lang=\"default\">First\\nSecond</footer>", u"default", u"First\nSecond",
         "<footer lang=\"default\"><![CDATA[First\\nSecond]]></footer>"},
        {"<footer>No language</footer>", u"", u"No language", "<footer lang=\"\"><![CDATA[No language]]></footer>"},
        {"<footer lang=\"en\">Read <b>this</b> <i>now</i> <u>please</u></footer>", u"en",
         u"Read <b>this</b> <i>now</i> <u>please</u>",
         "<footer lang=\"en\"><![CDATA[Read <b>this</b> <i>now</i> <u>please</u>]]></footer>"},
        {"<footer lang=\"en\">See <a href=\"p.html\">here<b>!</b></a>.</footer>", u"en",
         u"See <a href=\"p.html\">here<b>!</b></a>.", "<![CDATA[See <a href=\"p.html\">here<b>!</b></a>.]]>"},
        {"<footer lang=\"fr\"><![CDATA[a <b>b</b> & c]]></footer>", u"fr", u"a <b>b</b> & c",
         "<![CDATA[a <b>b</b> & c]]>"},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(book(c.footer));
        ASSERT_TRUE(parsed.ok) << c.footer;
        auto read = entries(parsed.book(0).getFooter());
        // A fatal check, since read[0] below must not be reached with an empty vector.
        ASSERT_EQ(read.size(), 1u) << c.footer;
        EXPECT_EQ(read[0].lang, c.lang) << c.footer;
        EXPECT_EQ(read[0].text, c.text) << c.footer;
        // Looks for a piece of the output, which is why the last two cases can leave out the start
        // tag.
        EXPECT_TRUE(contains(writeApp(parsed.library), c.written)) << c.footer;
        // The app form was only compared as text; the builder form is parsed again, which shows
        // that escaped line breaks and markup also survive a full trip.
        auto back = entries(parse(writeBuilder(parsed.library)).book(0).getFooter());
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].text, c.text) << c.footer;
    }
}

// The position of a footer decides its owner: inside a book it goes to that book, directly inside
// books to the collection, and before books to neither of them. A second footer in the same
// language is added after the first and does not replace it.
TEST(BookDetailsTest, FootersGoToTheBookElseTheCollection) {
    Parsed parsed = parse(wrap("<footer lang=\"en\">Dropped</footer><books id=\"C\">"
                               "<footer lang=\"en\">Collection</footer>"
                               "<book id=\"GEN\"><footer lang=\"en\">One</footer><footer lang=\"en\">Two</footer></book>"
                               "</books>"));
    ASSERT_TRUE(parsed.ok);
    auto bookFooter = entries(parsed.book(0).getFooter());
    ASSERT_EQ(bookFooter.size(), 2u);
    EXPECT_EQ(bookFooter[1].text, u"Two");
    auto collectionFooter = entries(parsed.collection().getFooter());
    // A count of one also shows that the footer placed before the books element did not end up
    // here.
    ASSERT_EQ(collectionFooter.size(), 1u);
    EXPECT_EQ(collectionFooter[0].text, u"Collection");
    std::string app = writeApp(parsed.library);
    EXPECT_TRUE(contains(app, "<footer lang=\"en\"><![CDATA[One]]></footer><footer lang=\"en\"><![CDATA[Two]]></footer>"));
}

// The characters ]]> end a CDATA section, so text holding them cannot be copied into a single
// section as it is. The second half of the text looks like the usual way of splitting such a
// section and must come back as ordinary characters too.
TEST(BookDetailsTest, FooterTextEndingACdataSectionSurvivesTheWriter) {
    Parsed parsed = parse(book("<footer lang=\"en\">a ]]&gt; b ]]]]&gt;&lt;![CDATA[ c</footer>"));
    const String text = u"a ]]> b ]]]]><![CDATA[ c";
    // Pins down the model first, so that a later mismatch can only come from writing or reading
    // back.
    ASSERT_EQ(parsed.book(0).getFooter().getFirstText(), text);
    for (bool forApp : {false, true}) {
        Parsed back = parse(forApp ? writeApp(parsed.library) : writeBuilder(parsed.library));
        ASSERT_TRUE(back.ok) << forApp;
        EXPECT_EQ(back.book(0).getFooter().getFirstText(), text) << forApp;
    }
}

// A refused link loses its whole href, while the anchor, its text and other attributes such as
// class stay. Letter case, a leading space or a tab inside the scheme make no difference. In the
// fourth case XML decoding leaves &#106;, which HTML reads as the letter j, so the check has to
// see through that second level. The scheme must match as a whole: httpx is refused although it
// starts with http.
TEST(BookDetailsTest, FooterLinksFollowTheLinkRulesOfThePages) {
    struct Case {
        const char* footer;
        const char16_t* text;
    } cases[] = {
        {"<a href=\"javascript:alert(1)\">x</a>", u"<a>x</a>"},
        {"<a href=\"JaVaScRiPt:alert(1)\">x</a>", u"<a>x</a>"},
        {"<a href=\" java&#x09;script:alert(1)\">x</a>", u"<a>x</a>"},
        {"<a href=\"&amp;#106;avascript:alert(1)\">x</a>", u"<a>x</a>"},
        {"<a href=\"data:text/html,&lt;script&gt;\">x</a>", u"<a>x</a>"},
        {"<a href=\"vbscript:msgbox\">x</a>", u"<a>x</a>"},
        {"<a href=\"httpx:evil\">x</a>", u"<a>x</a>"},
        {"<![CDATA[<a class='k' href='javascript:alert(1)'>x</a>]]>", u"<a class='k'>x</a>"},
        {"<a href=\"https://example.org/a?b=1\">x</a>", u"<a href=\"https://example.org/a?b=1\">x</a>"},
        {"<a href=\"mailto:info@example.org\">x</a>", u"<a href=\"mailto:info@example.org\">x</a>"},
        {"<a href=\"tel:+441234\">x</a>", u"<a href=\"tel:+441234\">x</a>"},
        {"<a href=\"B01-2.html\">x</a>", u"<a href=\"B01-2.html\">x</a>"},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(collection(std::string("<footer lang=\"en\">") + c.footer + "</footer>"));
        ASSERT_TRUE(parsed.ok) << c.footer;
        // No writer is involved here, so the links are already filtered in the text that the model
        // hands out.
        EXPECT_EQ(parsed.collection().getFooter().getFirstText(), c.text) << c.footer;
    }
}

TEST(BookDetailsTest, BookTabsAreReadIntoTabBooks) {
    Parsed parsed = parse(collection(
        "<book id=\"GEN\"><name>Genesis</name><source>src/GEN.usfm</source>"
        "<book-tabs main-type=\"text\"><book-tab type=\"notes\" format=\"html\" source-type=\"docx\">"
        "<count c=\"5\"/><filename>GEN-notes.docx</filename><source>src/notes.docx</source></book-tab>"
        "<book-tab><filename>GEN-2.usfm</filename></book-tab></book-tabs>"
        "<footer lang=\"en\">After the tabs</footer></book>"));
    ASSERT_TRUE(parsed.ok);
    Book& gen = parsed.book(0);
    EXPECT_EQ(gen.getTabTypeId(), u"text");
    // Book and tab both carry a source element; each must keep its own path.
    EXPECT_EQ(gen.getSourcePath(), u"src/GEN.usfm");
    EXPECT_FALSE(gen.hasFooter());
    auto tabs = parsed.collection().getBookTabs(&gen);
    // Fatal, because the tab list is dereferenced right after.
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->size(), 2);
    auto notes = tabs->get(0);
    EXPECT_TRUE(notes->isBookTab());
    EXPECT_EQ(notes->getBookId(), u"GEN");
    EXPECT_EQ(notes->getTabTypeId(), u"notes");
    EXPECT_TRUE(notes->isContentFormatHtml());
    EXPECT_EQ(notes->getBookSourceType(), BookSourceType::DOCX);
    EXPECT_EQ(notes->getChapterCount(), 5);
    EXPECT_EQ(notes->getFilename(), u"GEN-notes.docx");
    EXPECT_EQ(notes->getSourcePath(), u"src/notes.docx");
    // GEN has no count of its own, and the 5 chapters of its tab do not add to the collection's
    // pages.
    EXPECT_EQ(parsed.collection().getPageCount(), 0);
    // A tab without type has no tab type id; what follows the tabs belongs to the last tab.
    EXPECT_TRUE(tabs->get(1)->getTabTypeId().isNull());
    EXPECT_EQ(tabs->get(1)->getFilename(), u"GEN-2.usfm");
    EXPECT_EQ(tabs->get(1)->getFooter().getFirstText(), u"After the tabs");
}

TEST(BookDetailsTest, BookTabsAreWrittenLastWithTheirDetails) {
    Parsed parsed = parse(collection("<book id=\"GEN\"><name>G</name>"
                                     "<book-tabs main-type=\"text\"><book-tab type=\"notes\" source-type=\"docx\">"
                                     "<filename>n.html</filename></book-tab><book-tab type=\"audio\"/></book-tabs>"
                                     "</book><book id=\"EXO\"/>"));
    // Gives EXO a tab list without tabs, a state that the XML above does not contain.
    parsed.collection().getOrAddBookTabs(u"EXO");
    std::string builder = writeBuilder(parsed.library);
    EXPECT_TRUE(contains(builder, "\r\n"
                                  "      <book-tabs main-type=\"text\">\r\n"
                                  "        <book-tab type=\"notes\" source-type=\"docx\">\r\n"
                                  "          <filename>n.html</filename>\r\n"))
        << builder;
    // A blank line separates two tabs in the builder form, and the audio tab is written with a
    // separate start tag although it was read from an empty element.
    EXPECT_TRUE(contains(builder, "        </book-tab>\r\n\r\n        <book-tab type=\"audio\">\r\n"));
    // Nothing may stand between the end of the tabs and the end of the book. On reading, a footer
    // after the tabs goes to the last tab, so writing a book's own footer there would move it to
    // another owner.
    EXPECT_TRUE(contains(builder, "      </book-tabs>\r\n    </book>\r\n"));
    // The empty tab list of EXO writes nothing.
    EXPECT_EQ(count(builder, "<book-tabs "), 1);
    EXPECT_EQ(parse(builder).collection().getBookTabs(u"GEN")->size(), 2);
    // The app form keeps an explicit source type only in obfuscated output, so the round trip
    // is checked on a tab whose file name gives its type.
    expectStableRoundTrip(collection("<book id=\"GEN\"><book-tabs main-type=\"text\"><book-tab type=\"notes\">"
                                     "<count c=\"2\"/><filename>n.html</filename><footer lang=\"en\">F</footer>"
                                     "</book-tab><book-tab type=\"audio\"/></book-tabs></book>"));
}

TEST(BookDetailsTest, MainTypeFallsBackToTheFirstConfiguredTabType) {
    Parsed parsed = parse(collection("<book id=\"GEN\"><book-tabs><book-tab type=\"notes\"/></book-tabs></book>"));
    // Makes sure that the main type found in the output below comes from the configuration and not
    // from the book.
    ASSERT_FALSE(parsed.book(0).hasTabTypeId());
    String first = parsed.library->getConfig().getTabTypes().getFirstId();
    std::string app = writeApp(parsed.library);
    EXPECT_TRUE(contains(app, "<book-tabs main-type=\"" + common::StringUtils::nullToEmpty(first).toUtf8() + "\">"));
    // The first id may be null or blank. The attribute is then still written, with whatever
    // nullToEmpty gives, but nothing is expected of reading it back.
    if (common::StringUtils::isNotBlank(first)) {
        // After one trip through the app form the fallback has become the book's own tab type.
        EXPECT_EQ(parse(app).book(0).getTabTypeId(), first);
    }
}

// File names that differ only in letter case count as one file. The first spelling stays, while
// the later entry supplies obf and index, and its missing checksum clears the earlier one. The
// name that climbs out of its folder is reported, and neither it nor the blank name is added. A
// verse mapping with a blank side is dropped as well.
TEST(BookDetailsTest, AssociatedFilesVerseMappingsAndSongIndexes) {
    Parsed parsed = parse(collection(
        "<book id=\"PSA\" type=\"songs\"><verse-mapping from=\"PSA 9:21\" to=\"PSA 10:1\"/>"
        "<verse-mapping from=\" \" to=\"PSA 10:2\"/>"
        "<song-index-by-number-filename>idx/by-number.txt</song-index-by-number-filename>"
        "<song-index-by-title-filename>idx/by-title.txt</song-index-by-title-filename>"
        "<files><file name=\"html/Intro.html\" obf=\"a1.html\" index=\"1\" checksum=\"abc\"/>"
        "<file name=\"html/intro.HTML\" obf=\"b2.html\" index=\"2\"/><file name=\"../up.html\"/>"
        "<file name=\" \"/></files></book>"
        "<book id=\"GEN\"><song-index-by-number-filename>n.txt</song-index-by-number-filename></book>"));
    ASSERT_TRUE(parsed.ok);
    Book& psa = parsed.book(0);
    ASSERT_EQ(psa.getAssociatedHtmlFiles().size(), 1);
    auto file = psa.getAssociatedHtmlFiles().get(0);
    EXPECT_EQ(file->getFilename(), u"html/Intro.html");
    EXPECT_EQ(file->getObfFilename(), u"b2.html");
    EXPECT_EQ(file->getIndex(), u"2");
    EXPECT_FALSE(file->hasChecksum());
    EXPECT_TRUE(parsed.hasProblem(u"Unsafe file name in file"));
    ASSERT_TRUE(psa.hasVersification());
    EXPECT_EQ(psa.getVersification().getMappings()->size(), 1);
    // Reading left this entry without a checksum, so one is set here to show that the builder form
    // writes it and the app form leaves it out.
    file->setChecksum(u"c0ffee");

    std::string builder = writeBuilder(parsed.library);
    // The folder part html/ is not written in either form, and the builder form also leaves out
    // the obf name.
    EXPECT_TRUE(contains(builder, "<files>\r\n        <file name=\"Intro.html\" index=\"2\" checksum=\"c0ffee\"/>\r\n"));
    EXPECT_FALSE(contains(builder, "song-index"));
    std::string app = writeApp(parsed.library);
    EXPECT_TRUE(contains(app, "<files><file name=\"Intro.html\" obf=\"b2.html\" index=\"2\"/></files>"));
    EXPECT_TRUE(contains(app, "<song-index-by-number-filename>"));
    // Only the song book writes its index file names.
    EXPECT_EQ(count(app, "<song-index-by-number-filename>"), 1);
    Parsed back = parse(builder);
    const auto& mapping = *back.book(0).getVersification().getMappings()->get(0);
    // Compares with the first model, not with a fixed string, so the check depends on both sides
    // being formatted alike and not on the format itself.
    EXPECT_EQ(mapping.getReference1()->getUsfmReferenceString(),
              psa.getVersification().getMappings()->get(0)->getReference1()->getUsfmReferenceString());
    EXPECT_EQ(mapping.getReference2()->getUsfmReferenceString(),
              psa.getVersification().getMappings()->get(0)->getReference2()->getUsfmReferenceString());
}

TEST(BookDetailsTest, BookDetailsFileIsOneLineAndReadsIntoThePresetBook) {
    Parsed parsed = parse(collection("<book id=\"MAT\"><name>Matthew</name><filename>40-MAT.usfm</filename>"
                                     "<footer lang=\"en\">Note</footer>"
                                     "<book-tabs main-type=\"text\"><book-tab type=\"notes\"><source>s.docx</source>"
                                     "</book-tab></book-tabs></book>"));
    auto mat = parsed.collection().getBooks().get(0);
    RizezivorConfigWriter writer(parsed.library, u"", nullptr);
    std::string details = writer.getBookDetailsXml(parsed.collection(), *mat, false).toUtf8();
    // Cutting at the first footer shows that only the file name comes before it; the book's name
    // is not part of the details.
    EXPECT_EQ(details.substr(0, details.find("<footer")),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><book-details><f>40-MAT.usfm</f>");
    EXPECT_TRUE(contains(details, "<book-tabs main-type=\"text\"><book-tab type=\"notes\">"));
    // The closing tag is 15 characters long. As it must be the very end, no line break may follow
    // it either.
    EXPECT_EQ(details.substr(details.size() - 15), "</book-details>");
    EXPECT_EQ(details.find('\n'), std::string::npos);

    // The app reads the file into a fresh book that its collection already holds.
    auto fresh = parsed.collection().addBook(u"MRK");
    // The source directly under the root is ignored, while the source inside a tab is kept.
    const std::string file = "<book-details><source>ignored</source><f>41-MRK.usfm</f><footer lang=\"en\">N</footer>"
                             "<book-tabs main-type=\"text\"><book-tab type=\"notes\"><source>s.docx</source>"
                             "</book-tab></book-tabs></book-details>";
    ASSERT_TRUE(readDetails(parsed, fresh, file));
    EXPECT_EQ(fresh->getFilename(), u"41-MRK.usfm");
    EXPECT_EQ(fresh->getSourcePath(), u"");
    EXPECT_EQ(fresh->getFooter().getFirstText(), u"N");
    EXPECT_EQ(fresh->getTabTypeId(), u"text");
    EXPECT_EQ(parsed.collection().getBookTabs(u"MRK")->get(0)->getSourcePath(), u"s.docx");

    // A file that does not parse is reported to the caller; what was read stays.
    auto broken = parsed.collection().addBook(u"LUK");
    // A false result does not mean an untouched book: the f element was complete before the text
    // broke off, so its value has already been stored.
    EXPECT_FALSE(readDetails(parsed, broken, "<book-details><f>42-LUK.usfm</f><footer>"));
    EXPECT_EQ(broken->getFilename(), u"42-LUK.usfm");
    common::StringList problems;
    auto unsafe = parsed.collection().addBook(u"JHN");
    // A refused file name is a reported problem, not a parse failure, so callers who care must
    // look at the problems as well as the result.
    EXPECT_TRUE(readDetails(parsed, unsafe, "<book-details><f>/data/secret</f></book-details>", &problems));
    EXPECT_EQ(unsafe->getFilename(), u"");
    EXPECT_FALSE(problems.empty());
}

TEST(BookDetailsTest, StoryBooksAndChapterAudioInTheDetails) {
    Parsed parsed = parse(collection("<book id=\"S01\" type=\"story\"><name>Story</name></book>"
                                     "<book id=\"GEN\"><name>G</name></book>"));
    std::string builder = writeBuilder(parsed.library);
    // The element appears in the builder form although the input has none.
    EXPECT_TRUE(contains(builder, "\r\n\r\n      <audio-story-book mode=\"none\"/>\r\n")) << builder;
    // Starts from the written text, so the added element is part of the input of the round trip.
    expectStableRoundTrip(builder);
}

} // namespace
} // namespace rizezivor

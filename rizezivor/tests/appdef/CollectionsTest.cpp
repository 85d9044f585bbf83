/*
 * Checks how book collections are read, written and read again: ids, names, abbreviations,
 * descriptions, bookshelf and canon name. Most tests build a one-collection document with the
 * helpers, parse it into a Parsed value that keeps the library and its problems together, and then
 * look at the collection or at the text written from it. The builder form and the app form are
 * checked separately where they differ, since the app form leaves out the book order and empties
 * default names. The last tests write a collection as a file of its own and send a whole fragment
 * through both forms.
 */
#include "rizezivor/tests/appdef/BooksTestSupport.h"

#include "common/config/Translation.h"
#include "common/config/Translations.h"
#include "rizezivor/library/Canon.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using namespace bookstest;

TEST(CollectionsTest, ReadsIdsNamesAbbreviationsAndDescriptions) {
    Parsed parsed = parse(collection("<book-collection-name>English</book-collection-name>"
                                     "<book-collection-name lang=\"\">Anglais</book-collection-name>"
                                     "<book-collection-name lang=\"fr\">Une</book-collection-name>"
                                     "<book-collection-name lang=\"fr\">Bible</book-collection-name>"
                                     "<book-collection-description lang=\"fr\"> Texte </book-collection-description>"
                                     "<bookshelf id=\"\"/><book-order><canon-name>Catholic</canon-name></book-order>",
                                     "id=\"C01\" bibleId=\"1234\" lang=\"en\""));
    ASSERT_TRUE(parsed.ok);
    ASSERT_EQ(parsed.library->getBookCollections().size(), 1);
    // The reference points into the library that parsed owns, so parsed has to stay alive while it
    // is used.
    BookCollection& c = parsed.collection();
    EXPECT_EQ(c.getId(), u"C01");
    EXPECT_EQ(c.getYouVersionBibleId(), 1234);
    // lang of books becomes the default abbreviation.
    EXPECT_EQ(c.getAbbrev().getString(common::Translations::DEFAULT()), u"en");
    // No lang and an empty lang both mean the default entry; the later text wins.
    EXPECT_EQ(c.getName().size(), 2);
    // The entry without lang was "English" first and was then replaced by the one with an empty
    // lang. In the same way "Bible" replaces "Une" for French, which leaves two entries out of
    // four elements.
    EXPECT_EQ(c.getName().getTranslation(common::Translations::DEFAULT())->getText(), u"Anglais");
    EXPECT_EQ(c.getName().getTranslation(u"fr")->getText(), u"Bible");
    // The spaces around the text are kept; reading does not trim descriptions.
    EXPECT_EQ(c.getDescription().getTranslation(u"fr")->getText(), u" Texte ");
    // The empty id in the document means the same as no bookshelf element at all.
    EXPECT_TRUE(c.isDefaultBookshelf());
    EXPECT_EQ(c.getBookshelfId(), u"");
    // Stops the test here when there is no canon, because the next line goes through the pointer.
    ASSERT_TRUE(c.hasCanon());
    EXPECT_EQ(c.getCanon()->getName(), u"Catholic");
}

TEST(CollectionsTest, ElementsOutsideACollectionAreIgnored) {
    // The same elements stand before, inside and after books. Only the inner name may arrive,
    // which also shows that the collection is no longer current once its element has closed.
    Parsed parsed = parse(wrap("<book-collection-name>Lost</book-collection-name><bookshelf id=\"x\"/>"
                               "<canon-name>Lost</canon-name><books><book-collection-name>Kept</book-collection-name>"
                               "</books><book-collection-name>Lost</book-collection-name>"));
    ASSERT_TRUE(parsed.ok);
    ASSERT_EQ(parsed.library->getBookCollections().size(), 1);
    BookCollection& c = parsed.collection();
    EXPECT_EQ(c.getName().size(), 1);
    EXPECT_EQ(c.getName().getFirstText(), u"Kept");
    EXPECT_TRUE(c.isDefaultBookshelf());
    EXPECT_FALSE(c.hasCanon());
}

TEST(CollectionsTest, BadBibleIdIsReportedAndTheRestLoads) {
    // A missing or blank number gives 0 without a problem. "12x" and 99999999999, which is above
    // the 32-bit limit of 2147483647, give 0 with a problem. A negative number is accepted as it
    // is.
    struct Case {
        const char* attributes;
        int32_t bibleId;
        bool reported;
    } cases[] = {
        {"id=\"A\"", 0, false},
        {"id=\"A\" bibleId=\"\"", 0, false},
        {"id=\"A\" bibleId=\"  \"", 0, false},
        {"id=\"A\" bibleId=\"12x\"", 0, true},
        {"id=\"A\" bibleId=\"99999999999\"", 0, true},
        {"id=\"A\" bibleId=\"-5\"", -5, false},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(collection("<book-collection-name>Name</book-collection-name><book id=\"GEN\"/>",
                                         c.attributes));
        ASSERT_TRUE(parsed.ok) << c.attributes;
        EXPECT_EQ(parsed.collection().getYouVersionBibleId(), c.bibleId) << c.attributes;
        // Compared in both directions, so a blank value that gets reported fails the test just
        // like a wrong value that does not.
        EXPECT_EQ(parsed.hasProblem(u"bibleId"), c.reported) << c.attributes;
        // The name and the book come after the bad attribute and must load in every row.
        EXPECT_EQ(parsed.collection().getName().getFirstText(), u"Name");
        EXPECT_EQ(parsed.collection().getBooks().size(), 1);
    }
}

TEST(CollectionsTest, WritesTheCollectionLinesInOrderInTheBuilderForm) {
    Parsed parsed = parse(collection("<book-collection-name>English</book-collection-name>"
                                     "<book-collection-name lang=\"fr\">Anglais</book-collection-name>"
                                     "<book-collection-abbrev lang=\"fr\">ANG</book-collection-abbrev>"
                                     "<book-collection-description>About</book-collection-description>"
                                     "<bookshelf id=\"shelf\"/><canon-name>Protestant</canon-name>",
                                     "id=\"C01\" bibleId=\"1234\""));
    std::string text = writeCollection(parsed.library, false);
    // Compares the start of the text up to the styles, whose content is not the subject here. The
    // four spaces at the end of the expected text are the indent of styles-info itself. If that
    // element were missing, find would give npos and the whole text would be compared and fail.
    EXPECT_EQ(text.substr(0, text.find("<styles-info>")),
              "\r\n"
              "  <books id=\"C01\" bibleId=\"1234\">\r\n"
              "    <book-collection-name>English</book-collection-name>\r\n"
              "    <book-collection-name lang=\"fr\">Anglais</book-collection-name>\r\n"
              "    <book-collection-abbrev lang=\"fr\">ANG</book-collection-abbrev>\r\n"
              "    <book-collection-description>About</book-collection-description>\r\n"
              "  <bookshelf id=\"shelf\"/>\r\n"
              // One blank line before the features (none differ here), one before the settings.
              "\r\n"
              "\r\n"
              "    ");
    // The canon name was read without a book-order around it, but the writer puts it inside one.
    EXPECT_TRUE(contains(text, "\r\n    <book-order>\r\n      <canon-name>Protestant</canon-name>\r\n"
                               "    </book-order>\r\n"));
    EXPECT_TRUE(contains(text, "  </books>\r\n"));
    // The app form never writes the book order; the reader takes it from either form.
    EXPECT_FALSE(contains(writeCollection(parsed.library, true), "book-order"));
    EXPECT_TRUE(readLibrary(writeBuilder(parsed.library))->getBookCollections().get(0)->hasCanon());
}

TEST(CollectionsTest, BlankAbbreviationsAndDescriptionsAreLeftOutButNamesAreNot) {
    // All three texts are a single space. The name is written with its space, while the
    // abbreviation and the description are dropped.
    Parsed parsed = parse(collection("<book-collection-name> </book-collection-name>"
                                     "<book-collection-abbrev lang=\"fr\"> </book-collection-abbrev>"
                                     "<book-collection-description> </book-collection-description>"));
    std::string text = writeCollection(parsed.library, true);
    // Either font-choice or styles-info may follow the name. Both variants pin the same thing:
    // nothing stands between the name and the element after it.
    EXPECT_TRUE(contains(text, "<books id=\"C01\"><book-collection-name> </book-collection-name><font-choice") ||
                contains(text, "<books id=\"C01\"><book-collection-name> </book-collection-name><styles-info>"))
        << text;
    EXPECT_FALSE(contains(text, "book-collection-abbrev"));
    EXPECT_FALSE(contains(text, "book-collection-description"));
    // The document names no bookshelf, so the collection is on the default one and no element is
    // written.
    EXPECT_FALSE(contains(text, "bookshelf"));
}

TEST(CollectionsTest, DefaultCollectionNamesAreWrittenEmptyOnlyForTheApp) {
    // The match is exact: a different case, a blank or a null string does not count as a default
    // name.
    EXPECT_TRUE(RizezivorConfigWriter::isDefaultBookCollectionName(u"Main Collection"));
    EXPECT_FALSE(RizezivorConfigWriter::isDefaultBookCollectionName(u"main collection"));
    EXPECT_FALSE(RizezivorConfigWriter::isDefaultBookCollectionName(u" "));
    EXPECT_FALSE(RizezivorConfigWriter::isDefaultBookCollectionName(String()));
    Parsed parsed = parse(collection("<book-collection-name>Main Collection</book-collection-name>"
                                     "<book-collection-name lang=\"fr\">Bible</book-collection-name>"));
    // The element stays in place with an empty text, and the French name next to it is untouched.
    // The builder form below keeps the default name, so it is not lost for editing.
    EXPECT_TRUE(contains(writeCollection(parsed.library, true),
                         "<book-collection-name></book-collection-name>"
                         "<book-collection-name lang=\"fr\">Bible</book-collection-name>"));
    EXPECT_TRUE(contains(writeCollection(parsed.library, false),
                         "<book-collection-name>Main Collection</book-collection-name>"));
}

TEST(CollectionsTest, ValuesFromOutsideAreEscapedAndReadBackUnchanged) {
    // The last part, "&amp;amp;", shows that escapes are resolved exactly once: it has to become
    // "&amp;". Resolving it twice would give a bare ampersand.
    const std::string hostile = "a&amp;b &lt;c&gt; &quot;d&quot; &apos;e&apos; &amp;amp;";
    const String expected = u"a&b <c> \"d\" 'e' &amp;";
    Parsed parsed = parse(collection("<book-collection-name lang=\"" + hostile + "\">" + hostile +
                                         "</book-collection-name><bookshelf id=\"" + hostile + "\"/>"
                                         "<canon-name>" + hostile + "</canon-name>",
                                     "id=\"" + hostile + "\""));
    ASSERT_TRUE(parsed.ok);
    for (bool forApp : {false, true}) {
        auto library = readLibrary(forApp ? writeApp(parsed.library) : writeBuilder(parsed.library));
        ASSERT_EQ(library->getBookCollections().size(), 1) << forApp;
        BookCollection& c = *library->getBookCollections().get(0);
        EXPECT_EQ(c.getId(), expected);
        // The same text also serves as the language, so it is escaped as an attribute and has to
        // match again as the key of the translation.
        EXPECT_EQ(c.getName().getTranslation(expected)->getText(), expected);
        EXPECT_EQ(c.getBookshelfId(), expected);
        // The canon name is part of the book order, which the app form does not write, so there is
        // none to compare there.
        if (!forApp) {
            EXPECT_EQ(c.getCanon()->getName(), expected);
        }
    }
}

TEST(CollectionsTest, BookCollectionFileIsIndentedWithShortNames) {
    Parsed parsed = parse(collection("<book-collection-name>Online Bible</book-collection-name>"
                                     "<book id=\"GEN\"><name>Genesis</name><group>Law</group></book>",
                                     "id=\"YV1\" bibleId=\"1234\""));
    RizezivorConfigWriter writer(parsed.library, u"", nullptr);
    // This file has books as its root without any indent, unlike the section written at level 1 in
    // the tests above.
    std::string text = writer.getBookCollectionXml(parsed.collection()).toUtf8();
    EXPECT_EQ(text.substr(0, text.find("<book-collection-name>")),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n\r\n<books id=\"YV1\" bibleId=\"1234\">\r\n  ");
    // Inside this file a book uses the short element names n and g for its name and group.
    EXPECT_TRUE(contains(text, "\r\n\r\n  <book id=\"GEN\">\r\n    <n>Genesis</n>\r\n    <g>Law</g>\r\n")) << text;
    EXPECT_TRUE(contains(text, "</book>\r\n</books>\r\n"));
    // Reading the file appends one collection to the library.
    auto library = newLibrary();
    // The same text is read twice on purpose. Both reads carry the id YV1, and the second adds
    // another collection instead of replacing or merging the first.
    ASSERT_TRUE(readInto(library, text).ok);
    ASSERT_TRUE(readInto(library, text).ok);
    EXPECT_EQ(library->getBookCollections().size(), 2);
    EXPECT_EQ(library->getBookCollections().get(1)->getYouVersionBibleId(), 1234);
    // The name comes back from the short element n, so the reader understands the short names as
    // well.
    EXPECT_EQ(library->getBookCollections().get(1)->getBooks().get(0)->getName(), u"Genesis");
}

TEST(CollectionsTest, FragmentReadsAndRoundTripsInBothForms) {
    std::string xml = wrap(readFragment("60-collections.xml"));
    Parsed parsed = parse(xml);
    ASSERT_TRUE(parsed.ok);
    // The message after the check is built only when the check fails, which means that the list
    // has an entry and front() is valid.
    EXPECT_TRUE(parsed.problems.empty()) << parsed.problems.front().toUtf8();
    BookCollection& c = parsed.collection();
    EXPECT_EQ(c.getName().getTranslation(u"fr")->getText(), u"Bible en français courant");
    EXPECT_EQ(c.getDescription().getTranslation(u"en")->getText(), u"The Bible in modern English & notes");
    EXPECT_EQ(c.getBooks().size(), 4);
    // Starts again from the XML instead of the library checked above, and compares repeated writes
    // in the builder form and the app form.
    expectStableRoundTrip(xml);
}

} // namespace
} // namespace rizezivor

// A bundle's metadata.xml in both forms of book names, its copyright statement as plain text,
// and the documents checked by xmllint as well.
#include "rizezivor/parser/dbl/DblMetadata.h"
#include "rizezivor/parser/dbl/DblMetadataParser.h"
#include "rizezivor/tests/annotationfiles/XmllintCheck.h"

#include <gtest/gtest.h>

#include <memory>

using common::String;
using rizezivor::DblMetadata;
using rizezivor::DblMetadataParser;

namespace {

// Parses into a new record and returns it whether or not the parse worked, so a test can look at
// what a broken document left behind. The two pointers are optional; a caller that passes none
// learns of a failure only through the values it checks.
std::shared_ptr<DblMetadata> read(const String& xml, bool* ok = nullptr, String* error = nullptr) {
    auto metadata = std::make_shared<DblMetadata>();
    DblMetadataParser parser;
    parser.setMetadata(metadata);
    const bool parsed = parser.parseString(xml);
    if (ok) *ok = parsed;
    if (error) *error = parser.getErrorMessage();
    return metadata;
}

const char16_t* const kBookNamesForm =
    u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    u"<DBLMetadata id=\"x\" version=\"2.2\">\n"
    u"  <identification>\n    <name>\n      World &amp; \"English\"\n    </name>\n    <abbreviation>WEB</abbreviation>\n"
    u"  </identification>\n"
    u"  <language><iso>eng</iso><name>English</name><scriptDirection>RTL</scriptDirection></language>\n"
    u"  <bookNames>\n"
    u"    <book code=\"GEN\"><long>The First Book of Moses</long><short>Genesis</short><abbr>Gen</abbr></book>\n"
    u"    <book code=\"EXO\"><long>Exodus</long><short>Exodus</short><abbr>Exo</abbr></book>\n"
    u"  </bookNames>\n"
    u"  <publications>\n"
    u"    <publication id=\"p1\" default=\"TRUE\"><name>ignored</name><description>Main</description>\n"
    u"      <canonicalContent><book code=\"LEV\"/></canonicalContent>\n"
    u"      <copyright><fullStatement><statementContent><p>inside</p></statementContent></fullStatement></copyright>\n"
    u"    </publication>\n"
    u"    <publication id=\"p2\" default=\"1\"/>\n"
    u"  </publications>\n"
    u"  <copyright><fullStatement><statementContent type=\"xhtml\">\n"
    u"    <p>First part</p>\n    <p>Second <b>bold</b> end</p>\n    <h1>Heading</h1>\n"
    u"  </statementContent></fullStatement></copyright>\n"
    u"  <manifest><resource uri=\"release/USX_1/GEN.usx\" mimeType=\"application/xml\"/>"
    u"<resource uri=\"release/versification.VRS\" mimeType=\"text/plain\"/></manifest>\n"
    u"</DBLMetadata>\n";

// Here a name has only an id, and the content elements of a publication link a book code to it
// through role and name. LEV has a link without a name, and the second publication links EXO to an
// id that no name carries.
const char16_t* const kNamesForm =
    u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    u"<DBLMetadata version=\"  \">\n"
    u"  <names>\n"
    u"    <name id=\"book-gen\"><abbr>Gen</abbr><short>Genesis</short><long>Genesis</long></name>\n"
    u"    <name id=\"book-exo\"><abbr>Exo</abbr><short>Exodus</short><long>Exodus</long></name>\n"
    u"  </names>\n"
    u"  <publications>\n"
    u"    <publication id=\"p1\"><structure>\n"
    u"      <content name=\"book-gen\" role=\"GEN\" src=\"release/USX_1/GEN.usx\"/>\n"
    u"      <content name=\"book-exo\" role=\"EXO\" src=\"release/USX_1/EXO.usx\"/>\n"
    u"      <content role=\"LEV\" src=\"release/USX_1/LEV.usx\"/>\n"
    u"    </structure></publication>\n"
    u"    <publication id=\"p2\"><structure><content name=\"book-x\" role=\"EXO\" src=\"x.usx\"/></structure></publication>\n"
    u"  </publications>\n"
    // A statement without its content element is still read, up to its own end.
    u"  <copyright><fullStatement><p>Public <i>domain</i> text.</p></fullStatement></copyright>\n"
    u"</DBLMetadata>\n";

} // namespace

TEST(DblMetadataParserTest, TheBookNamesFormGivesNamesByCodeAndTheRestOfTheRecord) {
    // The document is first checked with xmllint, so that a slip in the literal is not taken for a
    // parser error.
    rizezivor::readerfiles::expectXmllintReads(String(kBookNamesForm));
    bool ok = false;
    auto metadata = read(String(kBookNamesForm), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(metadata->getVersion(), u"2.2");
    // Entities are resolved, but the line breaks and indentation around the name are kept; a
    // caller that wants clean text has to trim it.
    EXPECT_EQ(metadata->getIdentification().getName(), u"\n      World & \"English\"\n    ");
    EXPECT_EQ(metadata->getIdentification().getAbbreviation(), u"WEB");
    EXPECT_EQ(metadata->getLanguage().getIso(), u"eng");
    EXPECT_EQ(metadata->getLanguage().getScriptDirection(), u"RTL");
    // An element that is absent leaves null, unlike the blank version in the other document, which
    // gives an empty string.
    EXPECT_TRUE(metadata->getLanguage().getScript().isNull());
    auto genesis = metadata->getBookNameFromCode(u"GEN");
    ASSERT_TRUE(genesis);
    EXPECT_EQ(genesis->getLongName(), u"The First Book of Moses");
    EXPECT_EQ(genesis->getAbbrev(), u"Gen");
    // Codes are compared with their letter case, so "gen" finds nothing.
    EXPECT_EQ(metadata->getBookNameFromCode(u"gen"), nullptr);
    EXPECT_EQ(metadata->getBookNameFromCode(u"LEV"), nullptr) << "a book of a canonical-content list is no name";
    ASSERT_EQ(metadata->getPublications().size(), 2);
    // The flag accepts "true" in capitals but not "1", which leaves the second publication without
    // it.
    EXPECT_TRUE(metadata->getPublications().get(0)->isDefault());
    EXPECT_FALSE(metadata->getPublications().get(1)->isDefault());
    EXPECT_EQ(metadata->getPublications().get(0)->getDescription(), u"Main");
    // The statement's paragraphs on lines of their own, the space after "bold" kept, no tags.
    ASSERT_TRUE(metadata->getCopyright().hasFullStatement());
    EXPECT_EQ(metadata->getCopyright().getFullStatement().getContent(), u"First part\nSecond bold end\nHeading");
    ASSERT_TRUE(metadata->getManifest().getVersificationResource());
    // The versification file is picked out of the manifest by its address, and the capital VRS
    // ending is accepted.
    EXPECT_EQ(metadata->getManifest().getVersificationResource()->getUri(), u"release/versification.VRS");
}

TEST(DblMetadataParserTest, TheNamesFormGoesFromTheCodeThroughTheStructure) {
    rizezivor::readerfiles::expectXmllintReads(String(kNamesForm));
    auto metadata = read(String(kNamesForm));
    // The version attribute holds only spaces and is read as empty.
    EXPECT_EQ(metadata->getVersion(), u"");
    // The lookup goes from role GEN to the name book-gen and from there to the entry with that id.
    // The second publication has no link for GEN, so the one in the first still serves.
    auto genesis = metadata->getBookNameFromCode(u"GEN");
    ASSERT_TRUE(genesis);
    EXPECT_EQ(genesis->getId(), u"book-gen");
    // The code stays empty in this form, so an entry found by its code cannot be asked for it.
    EXPECT_EQ(genesis->getCode(), u"");
    // The last publication with a named link decides: book-x is not in the list.
    EXPECT_EQ(metadata->getBookNameFromCode(u"EXO"), nullptr);
    // The LEV link names no entry, so there is nothing to follow.
    EXPECT_EQ(metadata->getBookNameFromCode(u"LEV"), nullptr);
    // Without a manifest the answer is nullptr, so a caller has to test the result before using
    // it.
    EXPECT_EQ(metadata->getManifest().getVersificationResource(), nullptr);
    EXPECT_EQ(metadata->getCopyright().getFullStatement().getContent(), u"Public domain text.");
}

TEST(DblMetadataParserTest, BadInputGivesAClearErrorAndKeepsWhatWasRead) {
    // Starts as true, so the check below proves that the parse reported the failure.
    bool ok = true;
    String error;
    // The text stops inside the second book, on the third line. The GEN entry is closed one line
    // earlier and must still be found.
    auto metadata = read(u"<DBLMetadata version=\"2\">\n<bookNames><book code=\"GEN\"><long>Genesis</long></book>\n<book>",
                         &ok, &error);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.indexOf(u"Line 3"), -1) << error;
    ASSERT_TRUE(metadata->getBookNameFromCode(u"GEN"));
    DblMetadataParser withoutRecord;
    // Valid XML is refused when no record was set, and the message has to say so.
    EXPECT_FALSE(withoutRecord.parseString(u"<DBLMetadata version=\"2\"/>"));
    EXPECT_NE(withoutRecord.getErrorMessage().indexOf(u"no record"), -1) << withoutRecord.getErrorMessage();
    // No copyright: the statement is made on first asking, and stays the same object.
    EXPECT_FALSE(metadata->getCopyright().hasFullStatement());
    // The addresses are compared, not the contents, so a getter that made a new statement at each
    // call would fail here.
    EXPECT_EQ(&metadata->getCopyright().getFullStatement(), &metadata->getCopyright().getFullStatement());
}

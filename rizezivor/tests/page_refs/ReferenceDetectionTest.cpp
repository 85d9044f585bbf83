// Scripture references found in text and turned into app links.
#include "RefsTestSupport.h"

#include "common/features/Features.h"
#include "rizezivor/library/BookCollection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using common::String;
using namespace rizezivor;
using namespace rizezivor::refstest;

namespace {

struct Case {
    const char16_t* text;
    String expected;
    std::vector<const char16_t*> targets;
};

const String kEmDash = u"\u2014";

} // namespace

TEST(ReferenceDetectionTest, TableOfReferenceTexts) {
    const std::vector<Case> cases = {
        {u"Gen 1:1-3", refLink(0, u"Gen 1:1-3"), {u"GEN.1.1-3"}},
        {u"Genesis 12:3", refLink(0, u"Genesis 12:3"), {u"GEN.12.3"}},
        // The chapter-range form keeps its separator as written.
        {u"Gen 1:1\u20142:4", refLink(0, u"Gen 1:1\u20142:4"), {u"GEN.1.1-2.4"}},
        // A list: one link per item, joined by the list separator and one space.
        {u"Gen 1:1, 3-5", refLink(0, u"Gen 1:1") + u", " + refLink(1, u"3-5"), {u"GEN.1.1", u"GEN.1.3-5"}},
        {u"Gen 1:1,3-5", refLink(0, u"Gen 1:1") + u", " + refLink(1, u"3-5"), {u"GEN.1.1", u"GEN.1.3-5"}},
        // A range written with the non-breaking hyphen is written back with the hyphen.
        {u"Gen 1:1\u20113", refLink(0, u"Gen 1:1-3"), {u"GEN.1.1-3"}},
        // A chapter list; the second item is a whole chapter.
        {u"Ps 23\u201425, 27", refLink(0, u"Ps 23\u201425") + u", " + refLink(1, u"27"), {u"PSA.23-25", u"PSA.27"}},
        {u"Ps 23", refLink(0, u"Ps 23"), {u"PSA.23"}},
        // A bare number after a reference is a chapter of the same book, while the book has it.
        {u"Gen 1:1; 3", refLink(0, u"Gen 1:1") + u"; " + refLink(1, u"3"), {u"GEN.1.1", u"GEN.3"}},
        {u"Gen 1:1; 300", refLink(0, u"Gen 1:1") + u"; 300", {u"GEN.1.1"}},
        // The text's own chapter-verse separator.
        {u"Gen 1.1", refLink(0, u"Gen 1.1"), {u"GEN.1.1"}},
        // A book of one chapter: the written number is a verse, and "1:5" is written "5".
        {u"Jude 5", refLink(0, u"Jude 5"), {u"JUD.1.5"}},
        {u"Jude 1:5", refLink(0, u"Jude 5"), {u"JUD.1.5"}},
        {u"Jude 5-7", refLink(0, u"Jude 5-7"), {u"JUD.1.5-7"}},
        // Chapter ranges need the chapter-range separator: a hyphen after a chapter is no reference.
        {u"Ps 23-25", u"Ps 23-25", {}},
        // "John" ends two book names: the numbered one is linked first, the other in the second pass.
        {u"1 John 2:1; John 3:16", refLink(0, u"1 John 2:1") + u"; " + refLink(1, u"John 3:16"),
         {u"1JN.2.1", u"JHN.3.16"}},
        // Words before a book name become part of the name: no book, no link.
        {u"see Gen 1:1", u"see Gen 1:1", {}},
        {u"Exodus 2:3", u"Exodus 2:3", {}},
        // Text already inside a link or a tag is never linked again.
        {u"<a href=\"x\">Gen 1:1</a>", u"<a href=\"x\">Gen 1:1</a>", {}},
        {u"<span title=\"Gen 1:1\">x</span>", u"<span title=\"Gen 1:1\">x</span>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.text).toUtf8());
        RefsFixture f;
        f.addStandardBooks();
        EXPECT_EQ(f.link(c.text), c.expected);
        ASSERT_EQ(f.links.getRizezivorRefs().size(), static_cast<int>(c.targets.size()));
        for (std::size_t i = 0; i < c.targets.size(); ++i) EXPECT_EQ(f.target(static_cast<int>(i)), c.targets[i]);
    }
}

TEST(ReferenceDetectionTest, SeparatorOfTheTextIsUsedOnlyForThatText) {
    RefsFixture f;
    f.addStandardBooks();
    EXPECT_EQ(f.link(u"Gen 1.1"), refLink(0, u"Gen 1.1"));
    EXPECT_EQ(f.writer->getSepChapterVerse(), u":");
    EXPECT_EQ(DisplayWriter::getChapterVerseSeparatorFromReferenceText(u"1.2 and 3:4", u":"), u".");
    EXPECT_EQ(DisplayWriter::getChapterVerseSeparatorFromReferenceText(u"3:4", u"."), u":");
    EXPECT_EQ(DisplayWriter::getChapterVerseSeparatorFromReferenceText(u"3:4\nmore", u"."), u".");
    EXPECT_EQ(DisplayWriter::getChapterVerseSeparatorFromReferenceText(u"  ", u"."), u".");
}

TEST(ReferenceDetectionTest, BareNumbersFollowTheGivenBook) {
    RefsFixture f;
    f.addStandardBooks();
    auto genesis = f.page.collection->getBook(u"GEN");
    EXPECT_EQ(f.link(u"(5) and (60)", genesis), u"(" + refLink(0, u"5") + u") and (60)");
    EXPECT_EQ(f.target(0), u"GEN.5");
}

// The digits of a character entity are no chapter: a link there would cut the entity apart.
TEST(ReferenceDetectionTest, DigitsOfCharacterEntitiesStayAsTheyAre) {
    RefsFixture f;
    f.addStandardBooks();
    auto genesis = f.page.collection->getBook(u"GEN");
    EXPECT_EQ(f.link(u"(5)&#5;&#x35; (6)&#160;", genesis),
              u"(" + refLink(0, u"5") + u")&#5;&#x35; (" + refLink(1, u"6") + u")&#160;");
    EXPECT_EQ(f.links.getRizezivorRefs().size(), 2);
}

TEST(ReferenceDetectionTest, ExtraMaterialBelongsToTheLink) {
    RefsFixture f;
    f.addStandardBooks();
    f.writer->setExtraMaterial(u"cf\\. |see ");
    EXPECT_EQ(f.link(u"cf. Gen 1:1"), refLink(0, u"cf. Gen 1:1"));
    EXPECT_EQ(f.link(u"see Gen 1:1, 4"), refLink(1, u"see Gen 1:1") + u", " + refLink(2, u"4"));
}

TEST(ReferenceDetectionTest, RightToLeftMarkGoesBeforeTheSeparators) {
    RefsFixture f;
    f.addStandardBooks();
    EXPECT_EQ(f.link(u"\u200fGen 1:1-3"), u"\u200f" + refLink(0, u"Gen 1\u200f:1\u200f-3"));
}

TEST(ReferenceDetectionTest, TextIsLeftAloneWhenLinksCannotBeMade) {
    RefsFixture f;
    f.addStandardBooks();
    EXPECT_EQ(f.writer->processRizezivorRefLinks(u"Gen 1:1", nullptr, f.page.collection, nullptr), u"Gen 1:1");
    EXPECT_EQ(f.link(u"Gen 1:1 [more](https://example.org)"), u"Gen 1:1 [more](https://example.org)");
    f.writer->setShowLinks(false);
    EXPECT_EQ(f.link(u"Gen 1:1"), u"Gen 1:1");
    EXPECT_EQ(f.links.getRizezivorRefs().size(), 0);
}

TEST(ReferenceDetectionTest, HostileBookNamesNeitherBreakThePatternNorShiftGroups) {
    RefsFixture f;
    // Characters that mean something in a regular expression, inside and outside a class.
    addNamedBook(*f.page.collection, u"MRK", u"Ma]rk^ (the\\ evangelist).", u"Mk.");
    addNamedBook(*f.page.collection, u"EXO", u"Ex(o", u"Ex(o");
    addNamedBook(*f.page.collection, u"2SA", u"2 Ex(o", u"2 Ex(o");
    addNamedBook(*f.page.collection, u"LUK", u"Lu-ke", u"L|k");
    EXPECT_EQ(f.link(u"Mk. 2:3"), refLink(0, u"Mk. 2:3"));
    EXPECT_EQ(f.target(0), u"MRK.2.3");
    // "Ex(o" ends two names: the second pass builds patterns from the names themselves.
    EXPECT_EQ(f.link(u"Ex(o 3:4"), refLink(1, u"Ex(o 3:4"));
    EXPECT_EQ(f.target(1), u"EXO.3.4");
    EXPECT_EQ(f.link(u"Lu-ke 5:6"), refLink(2, u"Lu-ke 5:6"));
    EXPECT_EQ(f.target(2), u"LUK.5.6");
}

TEST(ReferenceDetectionTest, MarkedReferencesWithAndWithoutTargets) {
    RefsFixture f;
    f.addStandardBooks();
    Links* links = &f.links;
    EXPECT_EQ(f.writer->processReferences(u"\\xt Gen 1:1\\xt*", links, f.page.collection, nullptr),
              refLink(0, u"Gen 1:1"));
    EXPECT_EQ(f.writer->processReferences(u"A \\xt the first verse|GEN 1:1\\xt* b", links, f.page.collection, nullptr),
              u"A " + refLink(1, u"the first verse") + u" b");
    EXPECT_EQ(f.target(1), u"GEN.1.1");
    // A target is read in the standard form whatever the collection writes.
    f.writer->setSepChapterVerse(u".");
    EXPECT_EQ(f.writer->processReferences(u"\\xt Gen 1.1|link-href=\"GEN 1:1\"\\xt*", links, f.page.collection,
                                          nullptr),
              refLink(2, u"Gen 1.1"));
    EXPECT_EQ(f.target(2), u"GEN.1.1");
    EXPECT_EQ(f.writer->getSepChapterVerse(), u".");
    EXPECT_EQ(f.writer->getVerseRangeSep(), u"-");
    // Without links, or with links off, the shown text stays and the target never shows.
    EXPECT_EQ(f.writer->processReferences(u"\\xt the verse|GEN 1:1\\xt*", nullptr, f.page.collection, nullptr),
              u"the verse");
    f.writer->setShowLinks(false);
    // With scripture links off the marked references go, text and all.
    EXPECT_EQ(f.writer->processReferences(u"a \\xt Gen 1:1\\xt*b", links, f.page.collection, nullptr), u"a b");
    EXPECT_EQ(f.links.getRizezivorRefs().size(), 3);
}

TEST(ReferenceDetectionTest, ReferencesOfATypedText) {
    RefsFixture f;
    f.addStandardBooks();
    auto references = f.writer->getReferences(u"Gen 1:1, 3", f.page.collection, false);
    ASSERT_EQ(references.size(), 2u);
    EXPECT_EQ(references[0]->getUsfmReferenceString(), u"GEN.1.1");
    EXPECT_EQ(references[1]->getUsfmReferenceString(), u"GEN.1.3");
    // A partial name that no book has exactly gives one reference per book containing it.
    auto expanded = f.writer->getReferences(u"Joh 3:16", f.page.collection, true);
    ASSERT_EQ(expanded.size(), 2u);
    EXPECT_EQ(expanded[0]->getBookId(), u"JHN");
    EXPECT_EQ(expanded[1]->getBookId(), u"1JN");
}

TEST(ReferenceDetectionTest, PatternsAreCompiledOncePerSetting) {
    RefsFixture f;
    f.addStandardBooks();
    f.link(u"Gen 1:1, 2");
    const std::size_t afterFirst = f.writer->compileCount();
    // Texts with their own separator switch it for the call and back: each setting compiles once.
    for (int i = 0; i < 3; ++i) {
        f.link(u"Gen 1.1, 2");
        f.link(u"Gen 1:1, 2");
    }
    f.writer->setSepChapterVerse(u".");
    f.writer->setSepChapterVerse(u":");
    f.link(u"Gen 1:1, 2");
    EXPECT_EQ(f.writer->compileCount(), afterFirst + 1);
    // Every page reads the collection's features again, which drops the current patterns.
    f.page.collection->getFeatures().add(u"show-scripture-refs", u"true");
    for (int page = 0; page < 3; ++page) {
        f.writer->readBookCollectionFeatures(f.page.collection, nullptr);
        f.link(u"Gen 1:1, 2");
    }
    EXPECT_EQ(f.writer->compileCount(), afterFirst + 1);
    // The reference pattern of another collection is its own.
    auto other = f.page.library->addBookCollection(u"C02");
    addNamedBook(*other, u"GEN", u"Génèse", u"Gn");
    Links links;
    EXPECT_EQ(f.writer->processRizezivorRefLinks(u"Gn 1:1", &links, other, nullptr), refLink(0, u"Gn 1:1"));
}

TEST(ReferenceDetectionTest, CollectionFeaturesWithRegexCharactersInExtraMaterial) {
    RefsFixture f;
    f.addStandardBooks();
    common::Features& features = f.page.collection->getFeatures();
    features.add(u"show-scripture-refs", u"true");
    features.add(u"ref-extra-material", u"cf.|see (also) |x{2} ");
    f.writer->readBookCollectionFeatures(f.page.collection, nullptr);
    EXPECT_EQ(f.link(u"see (also) Gen 1:1"), refLink(0, u"see (also) Gen 1:1"));
    EXPECT_EQ(f.link(u"x{2} Gen 2:1"), refLink(1, u"x{2} Gen 2:1"));
    EXPECT_EQ(f.link(u"Gen 3:1cf."), refLink(2, u"Gen 3:1cf."));
    // The dot of "cf." stands for itself.
    EXPECT_EQ(f.link(u"Gen 4:1cfx"), refLink(3, u"Gen 4:1") + u"cfx");
}

TEST(ReferenceDetectionTest, NonWordCharactersOfBookNames) {
    RefsFixture f;
    addNamedBook(*f.page.collection, u"1SA", u"1 Samuel", u"1Sa");
    addNamedBook(*f.page.collection, u"SNG", u"Song of Songs", u"Sng");
    String characters = f.page.library->getNonWordCharactersInBookNames(*f.page.collection);
    EXPECT_EQ(characters.length(), 2);
    EXPECT_TRUE(characters.contains(u'1'));
    EXPECT_TRUE(characters.contains(u' '));
    // Letters and marks outside the basic plane are letters too; other characters count by unit.
    addNamedBook(*f.page.collection, u"XXA", u"\U00010400\u0301-\u2019", u"");
    characters = f.page.library->getNonWordCharactersInBookNames(*f.page.collection);
    EXPECT_EQ(characters, u"1 -\u2019");
}

TEST(ReferenceDetectionTest, LongTextWithoutPunctuationStaysFast) {
    RefsFixture f;
    f.addStandardBooks();
    String text(u"");
    for (int i = 0; i < 1500; ++i) text += u"and the word went on ";
    text += u"; Gen 1:1";
    auto start = std::chrono::steady_clock::now();
    String html = f.link(text);
    auto elapsed = std::chrono::steady_clock::now() - start;
    // The book-name part is bounded by the longest name, so long runs of words stay linear.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 3000);
    EXPECT_TRUE(html.endsWith(refLink(0, u"Gen 1:1"))) << html.substring(html.length() - 80).toUtf8();
}

TEST(ReferenceDetectionTest, AWriterWithoutCollectionSettingsUsesTheDefaultSeparators) {
    pagetest::PageFixture page = pagetest::PageFixture::make();
    addNamedBook(*page.collection, u"GEN", u"Genesis", u"Gen");
    RefWriter writer(page.library, common::ExportType::APP);
    writer.setShowLinks(true);
    Links links;
    EXPECT_EQ(writer.processRizezivorRefLinks(u"Gen 1:1, 3; Gen 1:1\u20142:4", &links, page.collection, nullptr),
              refLink(0, u"Gen 1:1") + u", " + refLink(1, u"3") + u"; " + refLink(2, u"Gen 1:1\u20142:4"));
}

TEST(ReferenceDetectionTest, RandomTextsNeverFailAndKeepTheirMarkupBalanced) {
    RefsFixture f;
    f.addStandardBooks();
    addNamedBook(*f.page.collection, u"MRK", u"M(a]r\\k^", u"M.");
    f.writer->setExtraMaterial(u"cf\\. ");
    const std::vector<const char16_t*> tokens = {u"Gen", u"Ps", u"John", u"1 John", u"M(a]r\\k^", u"M.", u"cf. ",
                                                 u"1", u"2", u"3", u"12", u":", u",", u";", u"-", u"\u2014",
                                                 u"\u2011", u"\u200f", u".", u" ", u" ", u" ", u"<b>", u"</b>", u"x"};
    std::uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 1500; ++round) {
        String text(u"");
        int length = 1 + next() % 16;
        for (int i = 0; i < length; ++i) text += tokens[next() % tokens.size()];
        String html = f.link(text);
        int opened = 0;
        for (int at = html.indexOf(u"<span class=\"reflink\">"); at >= 0; at = html.indexOf(u"<span class=\"reflink\">", at + 1)) {
            ++opened;
        }
        int closed = 0;
        for (int at = html.indexOf(u"</a></span>"); at >= 0; at = html.indexOf(u"</a></span>", at + 1)) ++closed;
        ASSERT_EQ(opened, closed) << text.toUtf8();
    }
    EXPECT_GT(f.links.getRizezivorRefs().size(), 0);
}

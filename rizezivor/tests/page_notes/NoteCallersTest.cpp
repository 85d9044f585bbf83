// Footnotes, extended footnotes and cross references in running text: caller texts, link
// codes and what is recorded in the page's links.

#include "rizezivor/tests/page_notes/NotesTestWriter.h"

#include "common/features/Features.h"
#include "common/utils/StringManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace rizezivor::pagetest {
namespace {

using common::ExportType;
using common::String;
using common::StringList;

// Runs short lines of marked text through the note passes and compares the exact markup that
// replaces each note, as well as what the links record. The fixture holds one page, and its helper
// sets features on that page's collection, then makes a writer and starts the page. Letters come
// from an index kept in the writer, while the numbers in the codes "F-", "E-" and "X-" follow the
// lists in the links object. A test that expects "a" and "F-0" therefore needs both a new writer
// and empty links.
struct NoteFixture : ::testing::Test {
    PageFixture page = PageFixture::make();

    std::unique_ptr<NotesTestWriter> writerWith(
        std::initializer_list<std::pair<const char16_t*, const char16_t*>> features,
        ExportType type = ExportType::APP) {
        // The two show features are set first and the test's own after them, so a test can turn
        // them off again by passing "false". The values stay on the collection: a second writer
        // made in the same test still sees what the first call set.
        auto& collectionFeatures = page.collection->getFeatures();
        collectionFeatures.addOrModify(u"show-footnotes", u"true");
        collectionFeatures.addOrModify(u"show-cross-refs", u"true");
        for (const auto& [name, value] : features) collectionFeatures.addOrModify(name, value);
        auto writer = notesWriter(page, type);
        writer->startPage(page.collection);
        return writer;
    }
};

// Caller texts by type: one table for the five types, symbols and sequences.
TEST_F(NoteFixture, CallerTextFollowsTypeSymbolAndSequence) {
    // A row holds one run of calls on a single writer. The symbol is used twice: as it stands, and
    // split at commas into the sequence.
    struct Case {
        const char* name;
        // An empty optional stands for a setting with no known type.
        std::optional<CallerType> type;
        const char16_t* symbol;
        std::vector<const char16_t*> tokens;
        std::vector<const char16_t*> expected;
        // The index moves on only when a call takes a place in the sequence. In the first row "+",
        // "*", "+" gives a, *, b: two letters were used, so the index is 2 after three calls.
        int indexAfter;
    };
    // The wrapping row asks four times for three symbols. The fourth call, at index 3, gives the
    // first symbol again, yet the index goes on to 4: the wrap is in the lookup and not in the
    // counter.
    const std::vector<Case> cases = {
        {"default: + is a letter, others stay",
         CallerType::DEFAULT,
         u"default",
         {u"+", u"*", u"+"},
         {u"a", u"*", u"b"},
         2},
        {"abc ignores the token", CallerType::ABC, u"default", {u"*", u"-", u"+"}, {u"a", u"b", u"c"}, 3},
        {"symbol never moves the index", CallerType::CUSTOM_SYMBOL, u"\u2020", {u"+", u"*"}, {u"\u2020", u"\u2020"}, 0},
        {"sequence wraps",
         CallerType::CUSTOM_SEQUENCE,
         u"*, \u2020 ,\u2021,",
         {u"+", u"+", u"+", u"+"},
         {u"*", u"\u2020", u"\u2021", u"*"},
         4},
        {"empty sequence gives nothing", CallerType::CUSTOM_SEQUENCE, u" , ", {u"+", u"+"}, {u"", u""}, 0},
        {"image type reads the token", CallerType::CUSTOM_IMAGE, u"default", {u"+", u"x"}, {u"a", u"x"}, 1},
        {"no type counts as default", std::nullopt, u"default", {u"-", u"+"}, {u"-", u"a"}, 1},
    };
    for (const auto& c : cases) {
        auto writer = writerWith({});
        writer->resetCallerIndex();
        StringList sequence = DisplayWriter::getCustomCallerSequence(c.symbol);
        // The calls must run in the order of the tokens, since each result depends on how many
        // places the earlier ones used.
        for (std::size_t i = 0; i < c.tokens.size(); ++i) {
            EXPECT_EQ(writer->getCaller(c.tokens[i], c.type, c.symbol, sequence), c.expected[i]) << c.name << " #" << i;
        }
        EXPECT_EQ(writer->callerIndex(), c.indexAfter) << c.name;
    }
}

TEST_F(NoteFixture, AutomaticLettersStartAgainAfterZ) {
    auto writer = writerWith({});
    String callers;
    // 28 calls give the 26 letters and then "a" and "b", so there is no two-letter caller after
    // "z".
    for (int i = 0; i < 28; ++i) callers += writer->getCaller(u"+", CallerType::DEFAULT, u"default", {});
    EXPECT_EQ(callers, u"abcdefghijklmnopqrstuvwxyzab");
    // The next letter would be "c"; after the reset it is "a" again, for the ABC type as for the
    // default one, because both read the same index.
    writer->resetCallerIndex();
    EXPECT_EQ(writer->getCaller(u"+", CallerType::ABC, u"", {}), u"a");
}

TEST_F(NoteFixture, SequenceFromFeatureTextKeepsNonBlankPiecesInOrder) {
    EXPECT_EQ(DisplayWriter::getCustomCallerSequence(u"*,\u2020,\u2021"), (StringList{u"*", u"\u2020", u"\u2021"}));
    EXPECT_EQ(DisplayWriter::getCustomCallerSequence(u"default"), (StringList{u"default"}));
    // Blank pieces are dropped, so a text of commas and blanks gives an empty list and not a list
    // of blank callers. The empty sequence row of the caller table depends on this.
    EXPECT_TRUE(DisplayWriter::getCustomCallerSequence(u" , ,").empty());
    EXPECT_TRUE(DisplayWriter::getCustomCallerSequence(String()).empty());
}

// Footnotes and cross references share one caller index and run in document order.
TEST_F(NoteFixture, NotesOfAPageShareTheCallerSequenceInDocumentOrder) {
    auto writer = writerWith({});
    // One links object goes through the three calls, as it would for a page. With a new one for
    // the third call, its code would be "F-0" again.
    Links links;
    // The letters run on over both kinds of note, a, b, c, while the codes count by kind: F-0,
    // X-0, F-1.
    String first = writer->processFootnotes(u"one\\f + \\ft first\\f* two", nullptr, links);
    String second = writer->processCrossRefs(u"three\\x + \\xo 1:1 \\xt Gen 1:2\\x* four", nullptr, links);
    String third = writer->processFootnotes(u"five\\f + \\ft second\\f*", nullptr, links);
    EXPECT_EQ(first, u"one<span class=\"footnote\"><a href=\"F-0\"><sup>a</sup></a></span> two");
    EXPECT_EQ(second, u"three<span class=\"footnote\"><a href=\"X-0\"><sup>b</sup></a></span> four");
    EXPECT_EQ(third, u"five<span class=\"footnote\"><a href=\"F-1\"><sup>c</sup></a></span>");
    ASSERT_EQ(links.getFootnotes().size(), 2);
    // The recorded text starts at the first marker inside the note; the caller token and the
    // note's own markers are not part of it.
    EXPECT_EQ(links.getFootnoteText(1), u"\\ft second");
    EXPECT_EQ(links.getFootnote(0)->getCaller(), u"a");
    EXPECT_EQ(links.getCrossRefs().get(0)->getText(), u"\\xo 1:1 \\xt Gen 1:2");
}

// A note whose token is "-" asks for no caller. The result depends on two settings together: the
// caller type, and whether such a note is turned into an automatic one. The value "nonsense" names
// no type, and the dash is then shown as it stands, as in the caller table's row without a type.
TEST_F(NoteFixture, NoCallerNoteVanishesOnlyForTheDefaultType) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char16_t*, const char16_t*>> features;
        const char16_t* expected; // null: the note is dropped
    } cases[] = {
        {"default drops it",
         {{u"footnote-caller-type", u"default"}, {u"footnote-caller-no-caller-to-auto", u"false"}},
         nullptr},
        {"abc gives a letter",
         {{u"footnote-caller-type", u"abc"}, {u"footnote-caller-no-caller-to-auto", u"false"}},
         u"a"},
        {"unset type shows the dash",
         {{u"footnote-caller-type", u"nonsense"}, {u"footnote-caller-no-caller-to-auto", u"false"}},
         u"-"},
        {"no-caller-to-auto makes it automatic",
         {{u"footnote-caller-type", u"default"}, {u"footnote-caller-no-caller-to-auto", u"true"}},
         u"a"},
    };
    for (const auto& c : cases) {
        // Features set for one row would still be there for the next, so each row gets a new page.
        // It is assigned to the fixture's member because the helper makes its writer from that
        // member.
        PageFixture fresh = PageFixture::make();
        page = fresh;
        auto& features = page.collection->getFeatures();
        for (const auto& [name, value] : c.features) features.addOrModify(name, value);
        auto writer = writerWith({});
        Links links;
        String out = writer->processFootnotes(u"x\\f - \\ft note\\f*y", nullptr, links);
        if (c.expected == nullptr) {
            EXPECT_EQ(out, u"xy") << c.name;
            // A dropped note must not be recorded either, or the next footnote would start at F-1
            // without an F-0 in the text.
            EXPECT_FALSE(links.hasFootnotes()) << c.name;
        } else {
            EXPECT_EQ(out,
                      u"x<span class=\"footnote\"><a href=\"F-0\"><sup>" + String(c.expected) + u"</sup></a></span>y")
                << c.name;
            EXPECT_EQ(links.getFootnotes().size(), 1) << c.name;
        }
    }
}

TEST_F(NoteFixture, CrossReferenceWithoutCallerVanishesForDefaultType) {
    auto writer = writerWith({{u"crossref-caller-type", u"default"}, {u"crossref-caller-no-caller-to-auto", u"false"}});
    Links links;
    EXPECT_EQ(writer->processCrossRefs(u"a\\x - \\xt Gen 1:1\\x*b", nullptr, links), u"ab");
    EXPECT_FALSE(links.hasCrossRefs());
    // This writer still has the default type from the first call, as both use the same collection;
    // only the second setting changes, and "on" counts as true. The marker is "\ex" this time,
    // which gives the same "X-" code as "\x".
    auto automatic = writerWith({{u"crossref-caller-no-caller-to-auto", u"on"}});
    links.clear();
    EXPECT_EQ(automatic->processCrossRefs(u"a\\ex - \\xt Gen 1:1\\ex*b", nullptr, links),
              u"a<span class=\"footnote\"><a href=\"X-0\"><sup>a</sup></a></span>b");
}

// With the interface texts installed, the app's footnote and cross reference marks are named with
// their caller (a letter says nothing of what it opens; the callers of a page run on from one
// note to the next); a keyword footnote is named by its word.
TEST_F(NoteFixture, FootnoteAndCrossReferenceMarksAreNamedWithTheirCaller) {
    // The string manager is one object for the whole process, so what is installed here also holds
    // for tests that run later, until it is taken out.
    auto& strings = common::StringManager::INSTANCE;
    strings.setMappingsCopy(page.library->getConfig().getTranslationMappings());
    strings.setLanguage(u"en");
    auto writer = writerWith({{u"study-bible-footnote-keyword-links", u"true"}});
    Links links;
    // The keyword note shows its word and no letter, but it still uses up "b". That is why the
    // cross reference below, written by the same writer, is named "c".
    EXPECT_EQ(writer->processFootnotes(u"A\\f + \\ft plain\\f* B\\k Grace\\k*\\ef + \\fk Grace: \\ft gift\\ef*", nullptr,
                                       links),
              u"A<span class=\"footnote\"><a href=\"F-0\" aria-label=\"Footnote a\"><sup>a</sup></a></span> "
              u"B<span class=\"k footnote\"><a href=\"E-0\">Grace</a></span>");
    EXPECT_EQ(writer->processCrossRefs(u"C\\x + \\xt Gen 1:1\\x*", nullptr, links),
              u"C<span class=\"footnote\"><a href=\"X-0\" aria-label=\"Cross reference c\"><sup>c</sup></a></span>");
    // Without this, later tests would get an aria-label in their marks and their exact comparisons
    // would fail. The checks above are EXPECT and not ASSERT, so this line is reached even when
    // one of them fails.
    strings.setMappings(nullptr);
}

// The mark of one footnote on each kind of page; PARTIAL_HTML writes none but still counts.
TEST_F(NoteFixture, FootnoteMarkByExportTarget) {
    struct Case {
        ExportType type;
        const char16_t* plain;
        const char16_t* keyword;
    } cases[] = {
        {ExportType::APP, u"<span class=\"footnote\"><a href=\"F-0\"><sup>a</sup></a></span>",
         u"<span class=\"footnote\"><a href=\"E-0\"><sup>b</sup></a></span>"},
        {ExportType::EPUB, u"<span class=\"footnote\"><sup><a epub:type=\"noteref\" href=\"#f0\">a</a></sup></span>",
         u"<span class=\"k footnote\"><a epub:type=\"noteref\" href=\"#e0\">Grace</a></span>"},
        {ExportType::HTML, u"<span class=\"footnote selectable\" id=\"F-0\"><sup>a</sup></span>",
         u"<span class=\"k footnote selectable\" id=\"E-0\">Grace</span>"},
        {ExportType::PARTIAL_HTML, u"", u""},
    };
    // The keyword feature is off for all rows, and only the app page follows it by showing the
    // letter "b". The EPUB and HTML pages put the mark on the word itself.
    for (const auto& c : cases) {
        auto writer = writerWith({{u"study-bible-footnote-keyword-links", u"false"}}, c.type);
        Links links;
        String out = writer->processFootnotes(
            u"A\\f + \\ft plain\\f* B\\k Grace\\k*\\ef + \\cat Names\\cat*\\fr 1:1 \\fk Grace: \\ft gift\\ef* C",
            nullptr, links);
        EXPECT_EQ(out, u"A" + String(c.plain) + u" B" + String(c.keyword) + u" C") << c.type.getText();
        // The sizes are asserted, not just expected, because the lines below read entry 0.
        ASSERT_EQ(links.getFootnotes().size(), 1);
        ASSERT_EQ(links.getExtendedFootnotes().size(), 1);
        // The keyword's note keeps its text from "\fk" on; the category leaves the body.
        EXPECT_EQ(links.getExtendedFootnoteText(0), u"\\fk Grace: \\ft gift");
        EXPECT_EQ(links.getExtendedFootnote(0)->getCategory(), u"Names");
    }
}

// An endnote ("\fe") is an ordinary footnote: same caller sequence, same "F-" codes and
// "#f" anchors; only "\ef" makes an extended footnote.
TEST_F(NoteFixture, EndnoteIsRecordedLikeAFootnote) {
    // The three notes take the callers a, b and c in order. The endnote gets F-1 because it
    // follows F-0 in the same list, while the last note starts its own list at E-0.
    const String text = u"A\\f + \\ft one\\f* B\\fe + \\ft An endnote.\\fe* C\\ef + \\ft study\\ef* D";
    struct Case {
        ExportType type;
        const char16_t* expected;
    } cases[] = {
        {ExportType::APP, u"A<span class=\"footnote\"><a href=\"F-0\"><sup>a</sup></a></span> "
                          u"B<span class=\"footnote\"><a href=\"F-1\"><sup>b</sup></a></span> "
                          u"C<span class=\"footnote\"><a href=\"E-0\"><sup>c</sup></a></span> D"},
        {ExportType::EPUB,
         u"A<span class=\"footnote\"><sup><a epub:type=\"noteref\" href=\"#f0\">a</a></sup></span> "
         u"B<span class=\"footnote\"><sup><a epub:type=\"noteref\" href=\"#f1\">b</a></sup></span> "
         u"C<span class=\"footnote\"><sup><a epub:type=\"noteref\" href=\"#e0\">c</a></sup></span> D"},
    };
    for (const auto& c : cases) {
        auto writer = writerWith({}, c.type);
        Links links;
        EXPECT_EQ(writer->processFootnotes(text, nullptr, links), c.expected) << c.type.getText();
        // Two footnotes and one extended footnote: the endnote is in the first list, at index 1.
        ASSERT_EQ(links.getFootnotes().size(), 2) << c.type.getText();
        EXPECT_EQ(links.getFootnoteText(1), u"\\ft An endnote.");
        EXPECT_EQ(links.getExtendedFootnotes().size(), 1) << c.type.getText();
    }
    // A keyword block before an endnote does not make it an extended footnote.
    auto writer = writerWith({{u"study-bible-footnote-keyword-links", u"true"}});
    Links links;
    // The word replaces the letter just as for "\f", and the code is F-0; with an extended
    // footnote it would be E-0.
    EXPECT_EQ(writer->processFootnotes(u"\\k Grace\\k*\\fe + \\fk Grace \\ft gift\\fe* more", nullptr, links),
              u"<span class=\"k footnote\"><a href=\"F-0\">Grace</a></span> more");
    EXPECT_FALSE(links.hasExtendedFootnotes());
}

// Cross references differ from footnotes in EPUB: a footnote has a noteref link there, a cross
// reference leaves no mark. Leaving out the mark is not the same as hiding the note, since the
// reference is recorded for all four targets.
TEST_F(NoteFixture, CrossReferenceMarkByExportTarget) {
    struct Case {
        ExportType type;
        const char16_t* mark;
    } cases[] = {
        {ExportType::APP, u"<span class=\"footnote\"><a href=\"X-0\"><sup>a</sup></a></span>"},
        {ExportType::HTML, u"<span class=\"footnote selectable\" id=\"X-0\"><sup>a</sup></span>"},
        {ExportType::EPUB, u""},
        {ExportType::PARTIAL_HTML, u""},
    };
    for (const auto& c : cases) {
        auto writer = writerWith({}, c.type);
        Links links;
        EXPECT_EQ(writer->processCrossRefs(u"a\\x + \\xt Gen 1:1\\x*b", nullptr, links), u"a" + String(c.mark) + u"b")
            << c.type.getText();
        EXPECT_EQ(links.getCrossRefs().size(), 1) << c.type.getText();
    }
}

TEST_F(NoteFixture, KeywordLinksInTheAppOnlyWhenTheCollectionAsks) {
    // Both blocks use the same text, so the feature alone decides between the letter and the word.
    // In both cases the mark takes the place of the keyword block together with the note.
    const String text = u"\\k Grace\\k*\\f + \\fk Grace \\ft gift\\f* more";
    {
        auto writer = writerWith({{u"study-bible-footnote-keyword-links", u"false"}});
        Links links;
        EXPECT_EQ(writer->processFootnotes(text, nullptr, links),
                  u"<span class=\"footnote\"><a href=\"F-0\"><sup>a</sup></a></span> more");
    }
    {
        auto writer = writerWith({{u"study-bible-footnote-keyword-links", u"true"}});
        Links links;
        EXPECT_EQ(writer->processFootnotes(text, nullptr, links),
                  u"<span class=\"k footnote\"><a href=\"F-0\">Grace</a></span> more");
    }
}

// Hidden is stronger than unmarked: the note leaves the text and the links stay empty. With no
// mark to take up the word, the keyword block before the note remains in the line as markup.
TEST_F(NoteFixture, HiddenNotesAreRemovedAndKeepTheKeywordBlock) {
    auto writer = writerWith({{u"show-footnotes", u"false"}, {u"show-cross-refs", u"false"}});
    Links links;
    EXPECT_EQ(writer->processFootnotes(u"a\\f + \\ft note\\f* b \\k Key\\k*\\f + x\\f*c", nullptr, links),
              u"a b \\k Key\\k*c");
    // The endnote follows the footnote setting; it has no feature of its own here.
    EXPECT_EQ(writer->processFootnotes(u"a\\fe + \\ft end\\fe* b", nullptr, links), u"a b");
    EXPECT_EQ(writer->processCrossRefs(u"a\\x + \\xt Gen 1:1\\x* b", nullptr, links), u"a b");
    EXPECT_FALSE(links.hasFootnotes());
    EXPECT_FALSE(links.hasCrossRefs());
}

// A caller symbol from the configuration is element text like the rest of the line.
TEST_F(NoteFixture, CallerSymbolCannotOpenMarkup) {
    auto writer = writerWith(
        {{u"footnote-caller-type", u"custom-symbol"}, {u"footnote-caller-symbol", u"<img src=x onerror=alert(1)>"}});
    Links links;
    String out = writer->processFootnotes(u"a\\f + \\ft note\\f*", nullptr, links);
    // The first check rules out a raw tag and the second shows that the symbol is still written,
    // in escaped form. The first alone would also pass if the symbol were lost.
    EXPECT_FALSE(out.contains(u"<img")) << out;
    EXPECT_TRUE(out.contains(u"&lt;img")) << out;
}

TEST(NoteLineBreaksTest, LineBreakMarkersBecomeBreaksOrBlanks) {
    // Only the marker is replaced: the blank after the first one stays, so the result has "<br/>
    // two".
    EXPECT_EQ(DisplayWriter::processLineBreaks(u"one\\zbr two\\zbr"), u"one<br/> two<br/>");
    // The optional break needs a blank before the slashes. " // " and " //" both become one blank,
    // while "d//e" stays as it is.
    EXPECT_EQ(DisplayWriter::processOptionalLineBreaks(u"a // b //c d//e"), u"a b c d//e");
}

} // namespace
} // namespace rizezivor::pagetest

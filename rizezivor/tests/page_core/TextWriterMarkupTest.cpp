/*
 * Checks how TextWriter removes backslash markers such as \bd ... \bd* from text, how it detects
 * and repairs markers reopened inside themselves, and how it builds class names. Most tests run a
 * table of inputs and expected results. The repair in resolveOverlappingMarkers comes before the
 * removal of character styles, because that removal pairs an opening with a closing of the same
 * form. A nested marker has a plus sign, as in \+bd, and counts as a different form of the same
 * name.
 */
#include "rizezivor/writer/TextWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace rizezivor {
namespace {

using common::String;

// One row of the removal table. The description is printed when the row fails, since the loop
// would not otherwise tell which one it was.
struct RemovalCase {
    const char* what;
    std::function<String(TextWriter&, const String&)> operation;
    const char16_t* text;
    const char16_t* expected;
};

// These wrappers give the removal methods one common signature, so that a single table can hold
// them all.
String footnotes(TextWriter& w, const String& t) { return w.removeFootnotes(t); }
String crossRefs(TextWriter& w, const String& t) { return w.removeCrossRefs(t); }
String references(TextWriter& w, const String& t) { return w.removeReferences(t); }
String glossary(TextWriter& w, const String& t) { return w.removeGlossary(t); }
String ruby(TextWriter& w, const String& t) { return w.removeRubyGlosses(t); }
String illustrations(TextWriter& w, const String& t) { return w.removeIllustrations(t); }
String quotations(TextWriter& w, const String& t) { return w.removeInlineQuotationReferences(t); }
String combined(TextWriter& w, const String& t) { return w.removeCombined(t); }
// This method also has an overload that takes a matcher; the wrapper picks the one that uses the
// writer's own.
String formatting(TextWriter& w, const String& t) { return w.removeAllSfmFormatting(t); }
String otherMarkers(TextWriter& w, const String& t) { return w.removeAnyOtherInlineSfmMarkers(t); }
String everything(TextWriter& w, const String& t) { return w.removeAllInlineMarkup(t); }

TEST(TextWriterMarkupTest, EachRemovalStripsItsOwnMarkupOnly) {
    // The ruby rows show how glosses are shared out. Parts split by colons go to one character
    // each, so "abc" with "x:" gives "a(x)bc", while a gloss="..." value follows the whole word. A
    // character outside the basic plane takes two UTF-16 units but receives one gloss. The
    // formatting rows show that two levels of styles are removed and a third stays. Each note ends
    // only at its own closing marker, so \f* inside \ef is part of the note.
    const RemovalCase cases[] = {
        {"glossary leaves other markup", glossary, u"\\bd x\\bd*", u"\\bd x\\bd*"},
        {"keyword block stays", footnotes, u"\\k Grace\\k*\\f + \\ft note\\f* follows", u"\\k Grace\\k* follows"},
        {"note body holds markers", footnotes, u"a\\f + a \\fq b\\fq* c\\f* z", u"a z"},
        {"extended note not ended by \\f*", footnotes, u"a\\ef + x\\f* y\\ef* b", u"a b"},
        {"two notes", footnotes, u"1\\f + \\ft a\\f*2\\f + \\ft b\\f*3", u"123"},
        {"endnote", footnotes, u"a\\fe + \\ft end\\fe* b", u"a b"},
        {"endnote not ended by \\f*", footnotes, u"a\\fe + x\\f* y\\fe* b", u"a b"},
        {"cross reference", crossRefs, u"a\\x - \\xo 1:1 \\xt Gen 2:1\\x* b", u"a b"},
        {"extended cross reference alone", crossRefs, u"a\\ex - \\xt Gen 2:1\\ex* b", u"a b"},
        {"reference and its text", references, u"see \\xt Gen 1:1\\xt* and \\+xt Ex 2|link\\+xt*.",
         u"see  and ."},
        {"reference needs matching form", references, u"\\+xt Gen 1\\xt*", u"\\+xt Gen 1\\xt*"},
        {"glossary word stays", glossary, u"\\w grace|lemma=\"g\"\\w* and \\+w faith\\+w*", u"grace and faith"},
        {"ruby per character", ruby, u"\\rb 漢字|kan:ji\\rb*", u"漢(kan)字(ji)"},
        {"ruby named gloss", ruby, u"\\rb 漢字|gloss=\"kanji\"\\rb*", u"漢字(kanji)"},
        {"ruby without gloss", ruby, u"\\rb 漢字|lemma=\"y\"\\rb*", u"漢字"},
        {"ruby fewer glosses", ruby, u"\\rb abc|x:\\rb*", u"a(x)bc"},
        {"ruby keeps surrogate pairs whole", ruby, u"\\rb \U0002000B字|a:b\\rb*", u"\U0002000B(a)字(b)"},
        {"picture", illustrations, u"a\\fig cap|src=\"x.jpg\"\\fig* b", u"a b"},
        {"inline quotation", quotations, u"a\\rq Isa 1:1\\rq* b", u"a b"},
        {"combined keeps words", combined,
         u"\\w w\\w*\\f + f\\f*\\ef + e\\ef*\\x - x\\x*\\xt r\\xt*.", u"w."},
        {"combined takes endnotes", combined, u"a\\fe + \\ft end\\fe* b", u"a b"},
        {"combined leaves \\ex and nested", combined, u"\\ex - e\\ex*\\+w n\\+w*", u"\\ex - e\\ex*\\+w n\\+w*"},
        {"two levels of styles", formatting, u"\\bd a \\+it b\\+it* c\\bd*", u"a b c"},
        {"three levels keep innermost", formatting, u"\\bd a \\+it b \\+sc c\\+sc*\\+it*\\bd*",
         u"a b \\+sc c\\+sc*"},
        {"other openings with one blank", otherMarkers, u"\\p text \\v 1 here \\q2  x", u"text 1 here  x"},
        {"closing markers stay", otherMarkers, u"a\\nd*", u"a\\nd*"},
        {"everything", everything,
         u"\\v 1 \\w In|strong=\"H1\"\\w* the~beginning\\f + \\ft note\\f*\\x - \\xt Jn 1\\x* [God](https://x.org) "
         u"\\bd made\\bd*",
         u"1 In the beginning God made"},
        {"everything keeps reference text", everything, u"see \\xt Gen 1:1\\xt*", u"see Gen 1:1"},
        {"everything keeps three-deep markers", everything, u"\\bd a \\+it b \\+sc c\\+sc*\\+it*\\bd*",
         u"a b \\+sc c\\+sc*"},
        {"extended cross reference in plain text", everything, u"word\\ex - \\xt Gen 1:1\\ex* end", u"word end"},
        {"endnote in plain text", everything, u"Text\\fe + \\ft An endnote.\\fe* more", u"Text more"},
    };
    // One writer runs every row, so nothing kept from one text may affect the next.
    TextWriter writer;
    for (const RemovalCase& c : cases) {
        EXPECT_EQ(c.operation(writer, c.text), String(c.expected)) << c.what;
    }
}

TEST(TextWriterMarkupTest, FormattingMatcherIsOneObjectResetPerText) {
    TextWriter writer;
    // The address is kept to show that later removals reuse the same matcher instead of creating
    // another.
    common::Matcher* first = &writer.getFormattingMatcher();
    EXPECT_EQ(writer.removeAllSfmFormatting(u"\\it x\\it*"), u"x");
    // A second, different text gives the right result only if the matcher was reset and has no
    // position left from the first.
    EXPECT_EQ(writer.removeAllSfmFormatting(u"\\bd y\\bd* z"), u"y z");
    EXPECT_EQ(&writer.getFormattingMatcher(), first);
    // The static overload works without a writer; the caller then owns the matcher.
    common::Matcher own = TextWriter::createFormattingMatcher();
    EXPECT_EQ(TextWriter::removeAllSfmFormatting(u"\\sc k\\sc*", own), u"k");
    // Patterns are compiled once and kept.
    EXPECT_EQ(&writer.getFootnotesPattern(), &writer.getFootnotesPattern());
}

TEST(TextWriterMarkupTest, ExportTypeDecidesWhatBlankMeans) {
    // App pages match ASCII blanks only; exports follow Unicode, so an em space after a
    // marker ends it there.
    TextWriter app(common::ExportType::APP);
    TextWriter html(common::ExportType::HTML);
    String text(u"\\p\u2003x");
    // The em space is not an ASCII blank, so no marker is recognised here and the text comes back
    // unchanged.
    EXPECT_EQ(app.removeAnyOtherInlineSfmMarkers(text), text);
    EXPECT_EQ(html.removeAnyOtherInlineSfmMarkers(text), u"x");
}

TEST(TextWriterMarkupTest, RepeatedOpeningsAreFoundByName) {
    struct Case {
        const char16_t* text;
        bool repeated;
    };
    // An opening counts as repeated even when the first one was closed before it, and \+bd has the
    // same name as \bd. Closing markers do not count. A no-break space ends a name, but an
    // underscore belongs to it, so \bd_x and \bd_y are two names.
    const Case cases[] = {
        {u"\\bd a\\bd*", false},
        {u"\\w x\\w* and \\w y\\w*", true},
        {u"\\bd a \\+bd b", true},
        {u"\\bd a \\it b\\it*\\bd*", false},
        {u"\\bd\u00A0a \\bd b", true},
        {u"\\bd_x a \\bd_y b", false},
        {u"\\bd* \\bd*", false},
        {u"\\", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextWriter::hasAnyRepeatedOpeningMarker(c.text), c.repeated) << String(c.text);
    }
}

TEST(TextWriterMarkupTest, ReopenedMarkersAreRewrittenNested) {
    struct Case {
        const char16_t* text;
        const char16_t* resolved;
    };
    // Only a marker opened while the same name is still open gets the plus sign, and its closing
    // gets it too. In the first row the second \bd becomes \+bd, the first \bd* closes it as
    // \+bd*, and the last \bd* closes the outer one. Different names that overlap, markers used
    // one after the other, and a closing without an opening stay as they are.
    const Case cases[] = {
        {u"\\bd a \\bd b\\bd* c\\bd*", u"\\bd a \\+bd b\\+bd* c\\bd*"},
        {u"\\it a \\bd b\\it* c\\bd*", u"\\it a \\bd b\\it* c\\bd*"},
        {u"\\w x\\w* and \\w y\\w*", u"\\w x\\w* and \\w y\\w*"},
        {u"\\bd a \\+bd b\\+bd* \\bd c\\bd*\\bd*", u"\\bd a \\+bd b\\+bd* \\+bd c\\+bd*\\bd*"},
        {u"x\\nd* \\nd a \\nd b\\nd*\\nd*", u"x\\nd* \\nd a \\+nd b\\+nd*\\nd*"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextWriter::resolveOverlappingMarkers(c.text), String(c.resolved)) << String(c.text);
    }
    // After the repair the character-style matcher pairs each opening with its own closing.
    TextWriter writer;
    EXPECT_EQ(writer.removeAllSfmFormatting(TextWriter::resolveOverlappingMarkers(u"\\bd a \\bd b\\bd* c\\bd*")),
              u"a b c");
}

TEST(TextWriterMarkupTest, StackFindsTheMostRecentEntryOfEitherForm) {
    // The back of the deque is the most recent entry.
    std::deque<String> stack{u"bd", u"it", u"+bd"};
    EXPECT_TRUE(TextWriter::isMarkerOnStack(stack, u"bd"));
    // Names are compared whole, so "b" does not match "bd".
    EXPECT_FALSE(TextWriter::isMarkerOnStack(stack, u"b"));
    // The entry is returned in the form in which it was stored, which tells the caller whether the
    // closing needs the plus sign. The search starts at the back, so "+bd" comes out before "bd".
    EXPECT_EQ(TextWriter::findAndRemoveFromStack(stack, u"bd"), u"+bd");
    EXPECT_EQ(TextWriter::findAndRemoveFromStack(stack, u"bd"), u"bd");
    // Nothing found gives a null String.
    EXPECT_TRUE(TextWriter::findAndRemoveFromStack(stack, u"bd").isNull());
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack.front(), u"it");
}

TEST(TextWriterMarkupTest, ClassNamesAddCollectionAndBookForms) {
    struct Case {
        const char16_t* collection;
        const char16_t* book;
        const char16_t* classes;
    };
    // Null and empty ids are treated alike. The book form includes the collection prefix even when
    // the collection is empty, which gives "c-bc-bkGEN"; the form for the collection alone is then
    // left out.
    const Case cases[] = {
        {u"C01", u"GEN", u"c c-bcC01 c-bcC01-bkGEN"},
        {u"C01", u"", u"c c-bcC01"},
        {u"", u"", u"c"},
        {nullptr, nullptr, u"c"},
        {u"", u"GEN", u"c c-bc-bkGEN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextWriter::getClassName(u"c", String(c.collection), String(c.book)), String(c.classes))
            << String(c.collection) << "/" << String(c.book);
    }
}

} // namespace
} // namespace rizezivor

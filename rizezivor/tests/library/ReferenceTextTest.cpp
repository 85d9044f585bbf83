// The string forms of references: reading the lenient reference text, writing the reference
// string back, and the round trip between the two over built references and the cross
// references of a published translation.
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/References.h"
#include "rizezivor/tests/library/WebCrossReferences.h"

#include "common/text/String.h"

#include <gtest/gtest.h>

#include <memory>

namespace rizezivor {
namespace {

using common::String;

// nullptr in a text column stands for an absent (null) text.
String text(const char16_t* value) { return value ? String(value) : String::null(); }

// Writes the reference, reads that text back and writes it once more. Equality shows that no value
// was lost, and the second text shows that the written form is stable. Pass references with a book
// id only: C01| is written as an empty text, which reads back without the collection id and so
// compares unequal.
void expectRoundTrip(const Reference& reference, const std::string& label) {
    String written = reference.getUsfmReferenceString();
    Reference reread(written);
    EXPECT_TRUE(reread.isEqual(reference)) << label << " written as " << written;
    EXPECT_EQ(reread.getUsfmReferenceString(), written) << label;
}

TEST(ReferenceTextTest, ReadsEveryFormOfTheReferenceText) {
    // One row gives an input text and everything read from it. The columns from and to are
    // chapters, and -1 marks an absent chapter or verse. When the to-chapter lies above the
    // from-chapter, toVerse is a verse of that end chapter; otherwise it is the end of the first
    // verse range.
    struct Case {
        const char16_t* text;
        // Here nullptr and an empty text mean different inputs: a blank or null reference text
        // expects null ids, while a text that was read but named no collection expects an empty
        // one.
        const char16_t* collectionId;
        const char16_t* bookId;
        int from;
        int to;
        const char16_t* verses; // getVerseRange
        int fromVerse;
        int toVerse;
        // The normalised form, which can drop what was read: GEN.3-1 keeps 1 as its to-chapter but
        // is written as GEN.3.
        const char16_t* written;
    };
    // What follows the hyphen decides its meaning. In JHN.3.16-18 the 18 is a verse, but in
    // JHN.3.16-18.20 a dot follows it, so 18 is the end chapter and 20 the end verse. The dot rule
    // for collections depends on the chapter part: JHN.3.16 has a plain number after JHN, so JHN
    // is the book, whereas in JHN.3a.16 the 3a is taken as the book, JHN becomes the collection
    // and 16 the chapter.
    const Case cases[] = {
        {u"JHN.3.16", u"", u"JHN", 3, 3, u"16", 16, 16, u"JHN.3.16"},
        {u"JHN 3:16", u"", u"JHN", 3, 3, u"16", 16, 16, u"JHN.3.16"},
        {u"JHN%203:16", u"", u"JHN", 3, 3, u"16", 16, 16, u"JHN.3.16"},
        {u"JHN 3:16\u201318", u"", u"JHN", 3, 3, u"16-18", 16, 18, u"JHN.3.16-18"},
        {u"JHN 3:16\u201418", u"", u"JHN", 3, 3, u"16-18", 16, 18, u"JHN.3.16-18"},
        {u"JHN 3:16\u201118", u"", u"JHN", 3, 3, u"16-18", 16, 18, u"JHN.3.16-18"},
        {u"JHN.3", u"", u"JHN", 3, 3, u"", -1, -1, u"JHN.3"},
        // No chapter stays no chapter: -1, written without one.
        {u"JHN", u"", u"JHN", -1, -1, u"", -1, -1, u"JHN"},
        {u"1JN", u"", u"1JN", -1, -1, u"", -1, -1, u"1JN"},
        {u"JHN  3:16", u"", u"JHN", -1, -1, u"", -1, -1, u"JHN"},
        {u"see JHN 3:16", u"", u"see", -1, -1, u"", -1, -1, u"see"},
        {u"JHN.0", u"", u"JHN", 0, 0, u"", -1, -1, u"JHN.0"},
        {u"JHN.3-4", u"", u"JHN", 3, 4, u"", -1, -1, u"JHN.3-4"},
        {u"JHN.3.16-4.2", u"", u"JHN", 3, 4, u"16", 16, 2, u"JHN.3.16-4.2"},
        {u"JHN.3-4.2", u"", u"JHN", 3, 4, u"", -1, 2, u"JHN.3-4.2"},
        {u"JHN.3.16-18.20", u"", u"JHN", 3, 18, u"16", 16, 20, u"JHN.3.16-18.20"},
        {u"JHN.3.0-4.2", u"", u"JHN", 3, 4, u"0", 0, 2, u"JHN.3.0-4.2"},
        {u"JHN.3-4.0", u"", u"JHN", 3, 4, u"", -1, 0, u"JHN.3-4.0"},
        // c.v-c.w stays within chapter c.
        {u"JHN.3.16-3.18", u"", u"JHN", 3, 3, u"16-18", 16, 18, u"JHN.3.16-18"},
        {u"JHN.3.1-3.1\u0662", u"", u"JHN", 3, 3, u"1-12", 1, 12, u"JHN.3.1-12"},
        {u"GEN.3-1", u"", u"GEN", 3, 1, u"", -1, -1, u"GEN.3"},
        {u"JHN.3.0", u"", u"JHN", 3, 3, u"0", 0, 0, u"JHN.3.0"},
        {u"#JHN.3", u"", u"JHN", 3, 3, u"", -1, -1, u"JHN.3"},
        // Every verse of a list is kept, segment letters included.
        {u"JHN.3.16,18", u"", u"JHN", 3, 3, u"16, 18", 16, 16, u"JHN.3.16, 18"},
        {u"JHN 3:16-18, 20", u"", u"JHN", 3, 3, u"16-18, 20", 16, 18, u"JHN.3.16-18, 20"},
        {u"PSA 69:22,23", u"", u"PSA", 69, 69, u"22, 23", 22, 22, u"PSA.69.22, 23"},
        {u"JHN.3.16b-17a", u"", u"JHN", 3, 3, u"16b-17a", 16, 17, u"JHN.3.16b-17a"},
        {u"JHN.3.16a-18", u"", u"JHN", 3, 3, u"16a-18", 16, 18, u"JHN.3.16a-18"},
        // A list ends before another chapter, another book or other words.
        {u"JHN 3:16, 4:2", u"", u"JHN", 3, 3, u"16", 16, 16, u"JHN.3.16"},
        {u"PSA 66:18, PRO 15:29", u"", u"PSA", 66, 66, u"18", 18, 18, u"PSA.66.18"},
        {u"EZR 4:24 and 5:1", u"", u"EZR", 4, 4, u"24", 24, 24, u"EZR.4.24"},
        {u"JHN 3:16, etc.", u"", u"JHN", 3, 3, u"16", 16, 16, u"JHN.3.16"},
        // Collection ids: "|", then "/", then the dot rule on the text as it arrived.
        {u"C01|JHN.3.16", u"C01", u"JHN", 3, 3, u"16", 16, 16, u"C01|JHN.3.16"},
        {u"C01/JHN 3:16", u"C01", u"JHN", 3, 3, u"16", 16, 16, u"C01|JHN.3.16"},
        {u"C01.JHN.3.16", u"C01", u"JHN", 3, 3, u"16", 16, 16, u"C01|JHN.3.16"},
        {u"C01.JHN", u"", u"C01", -1, -1, u"", -1, -1, u"C01"},
        {u"C01.JHN.", u"", u"C01", -1, -1, u"", -1, -1, u"C01"},
        {u"C2.1JN.2.3", u"C2", u"1JN", 2, 2, u"3", 3, 3, u"C2|1JN.2.3"},
        {u"1JN.2.3", u"", u"1JN", 2, 2, u"3", 3, 3, u"1JN.2.3"},
        {u"JHN.3a.16", u"JHN", u"3a", 16, 16, u"", -1, -1, u"JHN|3a.16"},
        {u"C01|", u"C01", u"", -1, -1, u"", -1, -1, u""},
        {u"C01|...", u"C01", u"", -1, -1, u"", -1, -1, u""},
        // Digits that do not fit, or that are not ASCII, read as chapter 0.
        {u"JHN.99999999999.1", u"", u"JHN", 0, 0, u"1", 1, 1, u"JHN.0.1"},
        {u"JHN.\u0663.\u0661\u0666", u"", u"JHN", 0, 0, u"16", 16, 16, u"JHN.0.16"},
        // Word characters are Unicode ones.
        {u"\u0645\u062A\u0649.5.3", u"", u"\u0645\u062A\u0649", 5, 5, u"3", 3, 3, u"\u0645\u062A\u0649.5.3"},
        {u"", nullptr, nullptr, -1, -1, u"", -1, -1, u""},
        {u" \t", nullptr, nullptr, -1, -1, u"", -1, -1, u""},
        {nullptr, nullptr, nullptr, -1, -1, u"", -1, -1, u""},
    };
    for (const Case& c : cases) {
        // The table's nullptr must go through text() to become a null String, the absent input
        // that the last row is about.
        String input = text(c.text);
        SCOPED_TRACE(input.isNull() ? std::string("(null)") : input.toUtf8());
        Reference reference(input);
        EXPECT_EQ(reference.getBookCollectionId(), text(c.collectionId));
        EXPECT_EQ(reference.getBookId(), text(c.bookId));
        EXPECT_EQ(reference.getChapterNumber(), c.from);
        EXPECT_EQ(reference.getToChapter(), c.to);
        EXPECT_EQ(reference.getVerseRange(), String(c.verses));
        EXPECT_EQ(reference.getFromVerse(), c.fromVerse);
        EXPECT_EQ(reference.getToVerse(), c.toVerse);
        EXPECT_EQ(reference.getUsfmReferenceString(), String(c.written));
        // Rows without a book id are left out, because their written text is empty and cannot
        // carry a collection id back.
        if (reference.hasBookId()) expectRoundTrip(reference, input.toUtf8());
    }
}

TEST(ReferenceTextTest, ConstructorsFromSeparateValues) {
    // The reference is built inside the table, so the constructors under test run while the array
    // is being filled, before the first trace is set.
    struct Case {
        Reference reference;
        int from;
        int to;
        const char16_t* verses;
        const char16_t* written;
    };
    // The position of the number picks the constructor: a book, a number and a text are book,
    // chapter and verses, while two texts and a number are collection, book and chapter. Three
    // texts are read as book, chapter and verses. A chapter text that is empty or null gives -1, x
    // gives 0 and 3a gives 3.
    const Case cases[] = {
        {Reference(u"JHN", 3, u"16-18,20"), 3, 3, u"16-18, 20", u"JHN.3.16-18, 20"},
        {Reference(u"JHN", -1, String()), -1, -1, u"", u"JHN"},
        {Reference(u"C01", u"JHN", 3), 3, 3, u"", u"C01|JHN.3"},
        // A negative chapter is no chapter in every form, never chapter 1.
        {Reference(u"C01", u"JHN", -1), -1, -1, u"", u"C01|JHN"},
        {Reference(u"C01", u"JHN", -5, u"2"), -1, -1, u"2", u"C01|JHN"},
        {Reference(u"JHN", u"-1", u""), -1, -1, u"", u"JHN"},
        {Reference(u"C01", u"JHN", u"3a", u"5"), 3, 3, u"5", u"C01|JHN.3.5"},
        {Reference(u"JHN", u"", String()), -1, -1, u"", u"JHN"},
        {Reference(u"JHN", String(), u"4"), -1, -1, u"4", u"JHN"},
        {Reference(u"JHN", u"x", u"2"), 0, 0, u"2", u"JHN.0.2"},
        {Reference(u"C01", u"JHN", 3, u"16b-17a"), 3, 3, u"16b-17a", u"C01|JHN.3.16b-17a"},
        {Reference(u"JHN", 3, u"16,,18"), 3, 3, u"16, 18", u"JHN.3.16, 18"},
        {Reference(u"JHN", 3, u" 16 , 18 "), 3, 3, u"16, 18", u"JHN.3.16, 18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference.getUsfmReferenceString().toUtf8());
        EXPECT_EQ(c.reference.getChapterNumber(), c.from);
        EXPECT_EQ(c.reference.getToChapter(), c.to);
        EXPECT_EQ(c.reference.getVerseRange(), String(c.verses));
        // A verse without a chapter is kept in memory but not written: chapter -5 with verse 2
        // still reports verse 2, yet its text is C01|JHN. Such rows could not pass
        // expectRoundTrip, so this loop compares the written text alone.
        EXPECT_EQ(c.reference.getUsfmReferenceString(), String(c.written));
    }
    // The empty piece between the two commas still takes a range of its own, so three are stored
    // although getVerseRange shows just 16 and 18. The number of ranges is therefore not the
    // number of verses.
    EXPECT_EQ(Reference(u"JHN", 3, u"16,,18").getVerseRanges().size(), 3u);
}

TEST(ReferenceTextTest, BuiltReferencesReadBackEqual) {
    auto span = [] {
        Reference reference(u"C01", u"JHN", 3, u"16");
        // The chapter must be set before the verse. Without a chapter span, setToVerse would
        // change the end of the first verse range and turn 16 into 16-2.
        reference.setToChapter(5);
        reference.setToVerse(u"2");
        return reference;
    };
    // Zero is a real verse at both ends here and must not be mistaken for an absent one. The
    // chapter text ch2 also shows that digits are picked out from among letters.
    auto spanFromVerseZero = [] {
        Reference reference(u"ROM", 1, u"0");
        reference.setToChapter(u"ch2");
        reference.setToVerse(0);
        return reference;
    };
    // Collection ids with a space or a slash are the delicate rows. A/B is written as A/B|GEN.1.1,
    // and it reads back whole because the bar is looked for before the slash. The verse given in
    // Arabic-Indic digits must come back as an equal reference too.
    const Reference references[] = {
        Reference(u"JHN", 3, u"16-18,20"),
        Reference(u"JHN", 3, u"16, 18, 20-22"),
        Reference(u"JHN", -1, u""),
        Reference(u"JHN", 0, u""),
        Reference(u"C01", u"1JN", 2, u"3a-4b, 7"),
        Reference(u"C 01", u"GEN", 1, u"1"),
        Reference(u"A/B", u"GEN", 1, u"1"),
        Reference(u"JHN", 3, u"\u0661\u0666"),
        span(),
        spanFromVerseZero(),
    };
    for (const Reference& reference : references) {
        expectRoundTrip(reference, reference.getUsfmReferenceString().toUtf8());
    }
    // The round trip alone would also pass if writer and reader agreed on some different form, so
    // the exact texts are pinned here.
    EXPECT_EQ(span().getUsfmReferenceString(), u"C01|JHN.3.16-5.2");
    EXPECT_EQ(spanFromVerseZero().getUsfmReferenceString(), u"ROM.1.0-2.0");
}

// Every cross reference of the published books: reading, writing and reading again gives an
// equal reference and the same text.
TEST(ReferenceTextTest, CrossReferencesOfAPublishedTranslationRoundTrip) {
    auto items = testdata::loadWebCrossReferences();
    // An empty list is taken as missing data and skips the test, so a machine without the books
    // reports neither a pass nor a failure.
    if (items.empty()) GTEST_SKIP() << "needs the USFM books of the shared data";
    // Guards the loop below, which would pass without checking much if the loader returned just a
    // few items.
    EXPECT_GT(items.size(), 300u);
    int withVerse = 0;
    for (const String& item : items) {
        Reference reference(item);
        // An item in which no book was found is passed over, not failed, since it cannot make the
        // round trip.
        if (!reference.hasBookId()) continue;
        if (reference.hasFromVerse()) ++withVerse;
        expectRoundTrip(reference, item.toUtf8());
    }
    // The round trip cannot notice a reader that loses verses, because both readings would lose
    // them alike. This count does: more than 300 references must have come out with a verse.
    EXPECT_GT(withVerse, 300);

    // A few of them pinned.
    EXPECT_EQ(Reference(testdata::withBookCode(u"Psalm 118:22-23")).getUsfmReferenceString(), u"PSA.118.22-23");
    EXPECT_EQ(Reference(testdata::withBookCode(u"2 Chronicles 36:22, 23")).getUsfmReferenceString(),
              u"2CH.36.22, 23");
    // The leading See has to be gone before the text is read, since the reader takes the first
    // word as the book. Reading then stops at the word after 9:1, so the Matthew reference is not
    // part of the result.
    EXPECT_EQ(Reference(testdata::withBookCode(u"See Isaiah 9:1 and Matthew 4:13-16.")).getUsfmReferenceString(),
              u"ISA.9.1");
}

TEST(ReferenceTextTest, EnglishDisplayAndVersePart) {
    EXPECT_EQ(Reference(u"JHN.3.16-18").getDisplayStringInEnglish(), u"John 3:16-18");
    // The collection id has no place in the display text.
    EXPECT_EQ(Reference(u"C01|JHN.3.16, 18").getDisplayStringInEnglish(), u"John 3:16, 18");
    // In a chapter span the end repeats its chapter, 4:2, because a bare 2 would read as a verse
    // of chapter 3.
    EXPECT_EQ(Reference(u"JHN.3.16-4.2").getDisplayStringInEnglish(), u"John 3:16-4:2");
    EXPECT_EQ(Reference(u"JHN.3-4").getDisplayStringInEnglish(), u"John 3-4");
    EXPECT_EQ(Reference(u"JHN").getDisplayStringInEnglish(), u"John");
    // An unknown book code has no English name, but the space and the chapter are still written,
    // hence the leading space.
    EXPECT_EQ(Reference(u"XYZ.2").getDisplayStringInEnglish(), u" 2");
    EXPECT_EQ(Reference(u"C01|").getDisplayStringInEnglish(), u"");

    // The end verse 2 belongs to chapter 4, so the verse part shows just the start.
    EXPECT_EQ(Reference(u"JHN.3.16-4.2").getVerseRange(), u"16");
    EXPECT_EQ(Reference(u"JHN.3-4.2").getVerseRange(), u"");
    // Without verses the result is an empty text and not null, so callers need no null check.
    EXPECT_FALSE(Reference(u"JHN.3").getVerseRange().isNull());
}

TEST(ReferenceTextTest, ReferenceListsNumberFromZero) {
    References references;
    EXPECT_TRUE(references.isEmpty());
    // The return value is the zero-based index of the added reference, which get() accepts.
    EXPECT_EQ(references.addReference(std::make_shared<Reference>(u"JHN.3.16")), 0);
    auto second = std::make_shared<Reference>(u"GEN.1");
    EXPECT_EQ(references.addReference(second), 1);
    // This reference equals the second one but still gets its own index; the list does not merge
    // duplicates.
    EXPECT_EQ(references.addReference(std::make_shared<Reference>(u"GEN.1")), 2);
    // Compares shared pointers, so the list must return the very object that was added and not an
    // equal copy.
    EXPECT_EQ(references.get(1), second);
    int count = 0;
    for (const auto& reference : references) count += reference->hasBookId() ? 1 : 0;
    EXPECT_EQ(count, 3);
}

} // namespace
} // namespace rizezivor

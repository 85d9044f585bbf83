/*
 * Checks how the page writer derives its settings from features and styles held by the book, the
 * collection and the app configuration. Some settings are loaded into the writer by
 * readBookCollectionFeatures or initAudioPhraseEndChars and keep their values until the next load,
 * so those tests load again after a change. Others are worked out from the features whenever they
 * are asked for. Where several levels define a value, the one nearest the book wins.
 */
#include "rizezivor/tests/page_frame/FrameTestWriter.h"

#include "common/features/Features.h"
#include "common/writingsystem/TextDirection.h"
#include "rizezivor/config/StylesInfo.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

using common::String;

TEST(FrameFeatures, ExtraMaterialIsSortedLongestFirstAndEscaped) {
    struct Case {
        const char16_t* value;
        const char16_t* expected;
    };
    // Sorting goes by the length before escaping: in the third case a\b, (c) and [d] all have
    // three characters and keep their order, although their escaped forms differ in length. In the
    // first, lengths 2, 3 and 1 put "vv." ahead of "v." and "f". Braces and hyphens are left as
    // they are.
    const Case cases[] = {
        {u"v.|vv.|f", u"vv\\.|v\\.|f"},
        // Equal lengths keep their order; empty pieces stay.
        {u"ab|cd||x", u"ab|cd|x|"},
        // The backslash is escaped first, so later escapes are not doubled.
        {u"a\\b|(c)|[d]|e+?*^$", u"e\\+\\?\\*\\^\\$|a\\\\b|\\(c\\)|\\[d\\]"},
        {u"{1}-2", u"{1}-2"},
    };
    PageFixture fixture = PageFixture::make();
    auto writer = frameWriter(fixture);
    for (const Case& c : cases) {
        fixture.collection->getFeatures().addOrModify(u"ref-extra-material", c.value);
        // The getter returns what the last read stored, so each new value needs its own read. A
        // null book is allowed.
        writer->readBookCollectionFeatures(fixture.collection, nullptr);
        EXPECT_EQ(utf8(writer->getRefExtraMaterial()), utf8(c.expected)) << utf8(c.value);
    }
}

TEST(FrameFeatures, ReferenceSettingsHaveDefaultsAndFollowTheCollection) {
    PageFixture fixture = PageFixture::make();
    auto writer = frameWriter(fixture);
    writer->readBookCollectionFeatures(fixture.collection, nullptr);
    EXPECT_EQ(utf8(writer->getSepChapterVerse()), ":");
    EXPECT_EQ(utf8(writer->getVerseRangeSep()), "-");
    EXPECT_EQ(utf8(writer->mChapterRangeSep), utf8(u"\u2014"));
    EXPECT_EQ(utf8(writer->mSepVerseList), ",");
    // The flag is set to false and later to true, so the two checks together show that each read
    // replaces the stored value.
    fixture.collection->getFeatures().addOrModify(u"show-footnotes", u"false");
    writer->readBookCollectionFeatures(fixture.collection, nullptr);
    EXPECT_FALSE(writer->mShowFootnotes);

    fixture.collection->getFeatures().addOrModify(u"ref-chapter-verse-separator", u".");
    fixture.collection->getFeatures().addOrModify(u"show-footnotes", u"true");
    writer->readBookCollectionFeatures(fixture.collection, nullptr);
    EXPECT_EQ(utf8(writer->getSepChapterVerse()), ".");
    EXPECT_TRUE(writer->mShowFootnotes);

    // Without a collection the collection settings keep their values.
    writer->readBookCollectionFeatures(nullptr, nullptr);
    EXPECT_EQ(utf8(writer->getSepChapterVerse()), ".");
    EXPECT_TRUE(writer->mShowFootnotes);
}

TEST(FrameFeatures, ClosingCharactersFollowTheTextDirection) {
    PageFixture fixture = PageFixture::make();
    auto writer = frameWriter(fixture);
    // These are the sets a writer holds before any read. They differ only in the straight double
    // quote, a character that by itself does not tell opening from closing.
    EXPECT_EQ(utf8(writer->getClosingSpeechChars()), utf8(u"\u2019\u201D\u00BB\u203A\""));
    EXPECT_EQ(utf8(writer->getClosingSpeechCharsAfterSpace()), utf8(u"\u2019\u201D\u00BB\u203A"));

    // For right-to-left text the curly quotes U+2019 and U+201D give way to U+2018 and U+201C,
    // while the angle quotes stay the same.
    fixture.collection->getStylesInfo().setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
    writer->readBookCollectionFeatures(fixture.collection, nullptr);
    EXPECT_EQ(utf8(writer->getClosingSpeechChars()), utf8(u"\u2018\u201C\u00BB\u203A\""));
    EXPECT_EQ(utf8(writer->getClosingSpeechCharsAfterSpace()), utf8(u"\u2018\u201C\u00BB\u203A"));
    EXPECT_EQ(utf8(writer->getClosingParenthesisChars()), ")]");
}

TEST(FrameFeatures, ChapterNumbersOfABook) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(usfm({u"\\id MAT", u"\\c 1", u"\\p", u"\\v 1 One.", u"\\c 2", u"\\p", u"\\v 1 Two."}));
    auto single = fixture.addBook(usfm({u"\\id JUD", u"\\c 1", u"\\p", u"\\v 1 Only."}));
    auto writer = frameWriter(fixture);
    // The flag is set directly and serves as the fallback when the book gives no usable answer.
    writer->mShowChapterNumbers = true;

    struct Case {
        const char16_t* feature; // null: no book feature
        bool expected;
    };
    // "no" and "FALSE" are recognized, so case does not matter. The leading space makes " yes" as
    // unknown as "maybe", and both yield true only because the fallback flag is true.
    const Case cases[] = {{nullptr, true}, {u"no", false}, {u"FALSE", false}, {u" yes", true}, {u"maybe", true}};
    for (const Case& c : cases) {
        if (c.feature) {
            book->getFeatures().addOrModify(u"show-chapter-numbers", c.feature);
        } else {
            // This runs for the first case, before the feature was ever added, so removing an
            // absent feature has to be harmless.
            book->getFeatures().removeFeature(u"show-chapter-numbers");
        }
        EXPECT_EQ(writer->isShowChapterNumbers(book), c.expected) << (c.feature ? utf8(c.feature) : "none");
    }
    // With the fallback off, the exact "yes" still turns numbers on but " yes" does not, which
    // proves that the padded value is ignored.
    writer->mShowChapterNumbers = false;
    book->getFeatures().addOrModify(u"show-chapter-numbers", u"yes");
    EXPECT_TRUE(writer->isShowChapterNumbers(book));
    book->getFeatures().addOrModify(u"show-chapter-numbers", u" yes");
    EXPECT_FALSE(writer->isShowChapterNumbers(book));

    // A single-chapter book never shows them, whatever its features say.
    writer->mShowChapterNumbers = true;
    single->getFeatures().addOrModify(u"show-chapter-numbers", u"yes");
    EXPECT_FALSE(writer->isShowChapterNumbers(single));
    // Without a book neither the chapter count nor a book feature applies, so the flag decides.
    EXPECT_TRUE(writer->isShowChapterNumbers(nullptr));
}

TEST(FrameFeatures, ChapterNumberPositionOfABook) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(usfm({u"\\id MAT", u"\\c 1", u"\\p", u"\\v 1 One."}));
    auto writer = frameWriter(fixture);
    // The expected value is taken from the configuration, so the test does not depend on which
    // position that is.
    auto configured = fixture.library->getConfig().getChapterNumberPosition();
    EXPECT_EQ(writer->getChapterNumberPosition(book), configured);
    book->getFeatures().addOrModify(u"chapter-number-format", u"drop-cap");
    EXPECT_EQ(writer->getChapterNumberPosition(book), ChapterNumberPosition::DROP_CAP);
    book->getFeatures().addOrModify(u"chapter-number-format", u"sideways");
    // An unknown format name gives an empty result and does not fall back to the configured
    // position, unlike the unknown values for chapter numbers above.
    EXPECT_FALSE(writer->getChapterNumberPosition(book).has_value());
    EXPECT_EQ(writer->getChapterNumberPosition(nullptr), configured);
}

TEST(FrameFeatures, VerseNumbersFollowTheBookOverTheApp) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(usfm({u"\\id MAT", u"\\c 1", u"\\p", u"\\v 1 One."}));
    auto writer = frameWriter(fixture);
    fixture.library->getConfig().getFeatures().addOrModify(u"show-verse-numbers", u"true");
    EXPECT_TRUE(writer->isShowVerseNumbers(book));
    book->getFeatures().addOrModify(u"show-verse-numbers", u"no");
    EXPECT_FALSE(writer->isShowVerseNumbers(book));
    // Reading the features with a book stores the same decision in the writer's flag, so the
    // book's "no" beats the app's "true" there as well.
    writer->readBookCollectionFeatures(fixture.collection, book);
    EXPECT_FALSE(writer->mShowVerseNumbers);
    fixture.library->getConfig().getFeatures().addOrModify(u"show-verse-numbers", u"false");
    EXPECT_FALSE(writer->isShowVerseNumbers(nullptr));
}

TEST(FrameFeatures, PhraseEndCharactersComeFromTheNearestLevel) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(usfm({u"\\id MAT", u"\\c 1", u"\\p", u"\\v 1 One."}));
    auto writer = frameWriter(fixture);
    fixture.library->getConfig().getFeatures().addOrModify(u"audio-phrase-end-chars", u". ?");
    // Spaces separate the entries and are not phrase ends themselves, so ". ?" gives the two
    // characters "." and "?".
    writer->initAudioPhraseEndChars(fixture.collection, book);
    EXPECT_EQ(utf8(writer->getPhraseEndChars()), ".?");

    // The collection value replaces the app's instead of adding to it. Its entries are ";", an
    // escape for a space and an escape for U+0021, which become ";", " " and "!".
    fixture.collection->getFeatures().addOrModify(u"audio-phrase-end-chars", u"; \\s \\u0021");
    writer->initAudioPhraseEndChars(fixture.collection, book);
    EXPECT_EQ(utf8(writer->getPhraseEndChars()), "; !");

    // A book value wins even when it is empty.
    book->getFeatures().addOrModify(u"audio-phrase-end-chars", u"");
    writer->initAudioPhraseEndChars(fixture.collection, book);
    EXPECT_EQ(utf8(writer->getPhraseEndChars()), "");
}

TEST(FrameFeatures, DocumentLanguageCodeOrder) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(usfm({u"\\id MAT", u"\\c 1", u"\\p", u"\\v 1 One."}));
    auto writer = frameWriter(fixture);
    EXPECT_EQ(utf8(writer->getDocumentLanguageCode(fixture.collection, book)), "");
    // Codes are added from the weakest source to the strongest and none is removed, so each check
    // shows the new source beating those already set: writing system, collection styles, book
    // styles.
    fixture.collection->getWritingSystem().setCode(u"fr-CA");
    EXPECT_EQ(utf8(writer->getDocumentLanguageCode(fixture.collection, book)), "fr-CA");
    fixture.collection->getStylesInfo().setLanguageCode(u"de");
    EXPECT_EQ(utf8(writer->getDocumentLanguageCode(fixture.collection, book)), "de");
    book->getStylesInfo().setLanguageCode(u"nl");
    EXPECT_EQ(utf8(writer->getDocumentLanguageCode(fixture.collection, book)), "nl");
    // With neither a collection nor a book there is no source left, and the code is empty.
    EXPECT_EQ(utf8(writer->getDocumentLanguageCode(nullptr, nullptr)), "");
}

} // namespace
} // namespace rizezivor::pagetest

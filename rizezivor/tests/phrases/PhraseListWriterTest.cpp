/*
 * Checks how text is cut into phrases, how the phrases of a chapter or story book are labelled,
 * and how their text is put into audio timings. The first group of tests sets the phrase options
 * by hand; the second starts from a library, collection and book, to show where settings come from
 * and when sync changes apply. Chapters are built from elements of marker, number and text. The
 * timing tests need a fixed order: the chapter gets its audio info, the parser loads timing lines
 * into it, and only then does the writer fill in the texts, which are read back from that same
 * audio info.
 */
#include "rizezivor/phrases/PhraseListWriter.h"

#include "common/build/TomewrightProgram.h"
#include "common/lang/Create.h"
#include "common/text/Exceptions.h"
#include "common/text/String.h"
#include "rizezivor/audio/AudioTimingParser.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/StoryBookAudioMode.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/phrases/PhrasesInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::StringList;

// The spaces only part the entries and are not phrase ends themselves; a space as an end has to be
// written as \s.
const String kDefaultEnds = u". ? ! : ; ,";

// Gives the chapter an audio info with one audio file and returns it.
std::shared_ptr<AudioInfo> giveAudio(Chapter& chapter) {
    // The chapter and the caller share this one object, so timings loaded through the returned
    // pointer are the ones the writer finds in the chapter.
    auto audio = std::make_shared<AudioInfo>();
    audio->addAudioFile(u"a.mp3");
    chapter.setAudioInfo(audio);
    return audio;
}

std::vector<String> labelsOf(const common::LabeledPhrases& phrases) {
    std::vector<String> labels;
    for (const auto& entry : phrases) labels.push_back(entry->getLabel());
    return labels;
}

class PhraseListWriterTest : public ::testing::Test {
protected:
    // Each call makes its own PhrasesInfo, so no setting passes from one case to the next. The
    // defaults are phrase level with letters and headings, and a test names only what it changes.
    PhraseListWriter writer(const String& ends = kDefaultEnds, bool letters = true, bool headings = true,
                            TimingLevel level = TimingLevel::PHRASE_LEVEL) {
        auto info = std::make_shared<PhrasesInfo>();
        info->setPhraseEndingChars(ends);
        info->setIncludeAbcInPhraseMarkers(letters);
        info->setIncludeSectionHeadings(headings);
        info->setTimingLevel(level);
        return PhraseListWriter(info, mConfig->getMarkers());
    }

    // Runs the splitter alone on one piece of text, without labels or chapters, and gives the
    // phrases in text order.
    std::vector<String> split(const String& text, const String& ends = kDefaultEnds) {
        std::vector<String> pending;
        writer(ends).processContentForPhrases(text, pending, u"");
        return pending;
    }

    std::shared_ptr<Config> mConfig = common::create<Config>(common::TomewrightProgram::QELMO);
};

TEST_F(PhraseListWriterTest, SplitsAtPunctuation) {
    struct Case {
        const char16_t* text;
        std::vector<String> phrases;
    };
    // A mark ends a phrase only where the word ends too, so "What?Nothing!" stays whole, and a run
    // such as "..." counts once. Closing quotes and brackets stay with the phrase they close, an
    // opening quote goes to the next one. Commas and colons between numbers do not split, even
    // with a space after them ("3:16, 17"). Markup is carried along, so a span may begin in one
    // phrase and end in the next. The final "C." stays with the phrase before it, while the longer
    // "No." stands alone.
    const std::vector<Case> cases = {
        {u"In the beginning God created the heavens and the earth.",
         {u"In the beginning God created the heavens and the earth."}},
        {u"In the beginning, God created the heavens and the earth.",
         {u"In the beginning,", u"God created the heavens and the earth."}},
        {u"He said, \u201CGo now.\u201D Then he left.", {u"He said,", u"\u201CGo now.\u201D", u"Then he left."}},
        {u"He spoke: \u201CCome!\u201D \u201CGo!\u201D Then.", {u"He spoke:", u"\u201CCome!\u201D", u"\u201CGo!\u201D", u"Then."}},
        {u"(This is it.) And that.", {u"(This is it.)", u"And that."}},
        {u"Wait... what is it? I see.", {u"Wait...", u"what is it?", u"I see."}},
        {u"See John 3:16, 17 and 1,000 men.", {u"See John 3:16, 17 and 1,000 men."}},
        {u"What?Nothing! Really? Yes.", {u"What?Nothing!", u"Really?", u"Yes."}},
        {u"A, B, C.", {u"A,", u"B, C."}},
        {u"Yes. No.", {u"Yes.", u"No."}},
        {u"Say <span class=\"x\">yes, now</span> and go.", {u"Say <span class=\"x\">yes,", u"now</span> and go."}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split(c.text), c.phrases) << String(c.text).toUtf8();
    }
}

TEST_F(PhraseListWriterTest, ConfiguredPhraseEnds) {
    // With \s each space ends a phrase, and the phrases come without the space.
    EXPECT_EQ(split(u"In the beginning God created", u"\\s"),
              (std::vector<String>{u"In", u"the", u"beginning", u"God", u"created"}));
    // The two letters left at the end are not cut off as a phrase of their own, as with "B, C."
    // above.
    EXPECT_EQ(split(u"God is", u"\\s"), std::vector<String>{u"God is"});
    // A character may be given by its code, as U+0591 or as a backslash, u and four hex digits.
    // The doubled backslash in the next check passes that notation as text, while the expected
    // value holds the character itself.
    EXPECT_EQ(PhraseListWriter::prepareAudioPhraseEndChars(u". , U+0591"), u".,\u0591");
    EXPECT_EQ(PhraseListWriter::prepareAudioPhraseEndChars(u". , \\u0591"), u".,\u0591");
    EXPECT_EQ(PhraseListWriter::prepareAudioPhraseEndChars(kDefaultEnds), u".?!:;,");
    // A mark on an inner letter ends the phrase only after the rest of its word.
    EXPECT_EQ(split(u"\u05D0\u05D1\u0591\u05D2\u05D3 \u05D4\u05D5 \u05D6\u05D7\u05D8", u"U+0591"),
              (std::vector<String>{u"\u05D0\u05D1\u0591\u05D2\u05D3", u"\u05D4\u05D5 \u05D6\u05D7\u05D8"}));
}

TEST_F(PhraseListWriterTest, CharInWord) {
    const String word = u".-'\u2019";
    const String number = u".,:-;";
    struct Case {
        const char16_t* text;
        int position;
        bool inWord;
    };
    // The dot in "e.g." belongs to the word at position 1, with a letter on each side, but not at
    // position 3, where the text ends; the dot that opens ".a" fails for the same reason. A space
    // is in neither list. Position 5 of "x" lies beyond the text and must give false rather than
    // fail.
    const Case cases[] = {
        {u"e.g.", 1, true},  {u"e.g.", 3, false}, {u"3.5", 1, false}, {u"1,000", 1, true},
        {u".a", 0, false},   {u"don't", 3, true}, {u"a b", 1, false}, {u"x", 5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PhraseListWriter::isCharInWord(c.text, c.position, word, number), c.inWord)
            << String(c.text).toUtf8() << " @" << c.position;
    }
}

// Holds one example of each thing that affects labels: a title and two headings, a verse with two
// phrases, a verse with one, a verse that runs on into a second paragraph, and hidden text at the
// end that belongs to no visible verse.
std::shared_ptr<Chapter> sampleChapter() {
    auto chapter = std::make_shared<Chapter>(0, 1);
    chapter->addElement(u"mt1", u"", u"The Title");
    chapter->addElement(u"s1", u"", u"First Heading");
    chapter->addElement(u"p", u"", u"");
    chapter->addElement(u"v", u"1", u"One, and one.");
    chapter->addElement(u"v", u"2", u"Two only.");
    chapter->addElement(u"s1", u"", u"Second Heading");
    chapter->addElement(u"p", u"", u"");
    chapter->addElement(u"v", u"3", u"Three, and three.");
    chapter->addElement(u"p", u"", u"More of three, and the end.");
    chapter->addElement(u"zs", u"", u"Hidden one, hidden two.");
    return chapter;
}

TEST_F(PhraseListWriterTest, LabelsOfAChapterInEachMode) {
    auto book = std::make_shared<Book>();
    auto chapter = sampleChapter();
    struct Case {
        const char* name;
        bool letters;
        bool headings;
        TimingLevel level;
        std::vector<String> labels;
    };
    // Letters appear only where a verse has several phrases, so verse 2 is plain "2"; they run on
    // over the paragraph break, giving 3a to 3d. Without letters the first phrase carries the
    // verse number and the others an empty label. The title has an empty label and stays even when
    // headings are left out. Phrases of hidden text are labelled with a dot. At verse level each
    // verse is a single entry.
    const std::vector<Case> cases = {
        {"letters and headings", true, true, TimingLevel::PHRASE_LEVEL,
         {u"", u"s1", u"1a", u"1b", u"2", u"s2", u"3a", u"3b", u"3c", u"3d", u".", u"."}},
        {"letters without headings", true, false, TimingLevel::PHRASE_LEVEL,
         {u"", u"1a", u"1b", u"2", u"3a", u"3b", u"3c", u"3d", u".", u"."}},
        {"headings without letters", false, true, TimingLevel::PHRASE_LEVEL,
         {u"", u"s1", u"1", u"", u"2", u"s2", u"3", u"", u"", u"", u".", u"."}},
        {"verse level", true, false, TimingLevel::VERSE_LEVEL, {u"", u"1", u"2", u"3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto phrases = writer(kDefaultEnds, c.letters, c.headings, c.level).getLabeledPhrases(book, chapter);
        EXPECT_EQ(labelsOf(phrases), c.labels);
        if (c.level == TimingLevel::VERSE_LEVEL) {
            // At verse level the hidden text has no entry of its own: it joins verse 3, as does
            // the second paragraph, each after a space.
            EXPECT_EQ(phrases.get(phrases.size() - 1)->getPhrase(), u"Three, and three. More of three, and the end. Hidden one, hidden two.");
        } else if (c.headings) {
            // The title is entry 0, so the first heading follows at 1.
            EXPECT_EQ(phrases.get(1)->getPhrase(), u"First Heading");
        }
    }
}

TEST_F(PhraseListWriterTest, StoryBookPagesCarryTheirNumber) {
    auto book = std::make_shared<Book>();
    book->setBookType(BookType::PICTURE_STORY);
    book->setStoryBookAudioMode(StoryBookAudioMode::SINGLE_FILE);
    // The pages have indexes 0 and 1 but numbers 3 and 4, so the labels show which of the two is
    // used.
    for (int number = 3; number <= 4; ++number) {
        auto page = std::make_shared<Chapter>(number - 3, number);
        page->addElement(u"s1", u"", u"Page heading");
        page->addElement(u"p", u"", u"First, second, and third.");
        book->getChapters().add(page);
    }
    // A null chapter stands for all pages of the book. Headings are counted anew on each page,
    // which gives 3s1 and 4s1 rather than 3s1 and 4s2.
    auto phrases = writer().getLabeledPhrases(book, nullptr);
    EXPECT_EQ(labelsOf(phrases), (std::vector<String>{u"3s1", u"3a", u"3b", u"3c", u"4s1", u"4a", u"4b", u"4c"}));
}

TEST_F(PhraseListWriterTest, TimingsGetTheirText) {
    auto book = std::make_shared<Book>();
    auto chapter = sampleChapter();
    // Verse 4 has as many words as timings. Verse 5 has four words for three timings, so the last
    // timing must take the rest, "three four".
    chapter->addElement(u"v", u"4", u"In the beginning");
    chapter->addElement(u"v", u"5", u"one two three four");
    auto audio = giveAudio(*chapter);
    // Each line holds start, end and label, parted by tabs. The label "4" with "4_2" and "4_3"
    // after it stands for the first word of verse 4, whereas "1", with no such followers, takes
    // the whole verse. No phrase has the label 3z.
    const StringList lines = {u"0\t1\ts1",  u"1\t2\t1",   u"2\t3\t2",   u"3\t4\ts2",  u"4\t5\t3b",  u"5\t6\t3z",
                              u"6\t7\t4",   u"7\t8\t4_2", u"8\t9\t4_3", u"9\t10\t5",  u"10\t11\t5_2", u"11\t12\t5_3"};
    AudioTimingParser().loadTimingsFromStringList(lines, *audio, &chapter->getVerseNumbers());
    const Timings& timings = *audio->getTimings();
    // A timing without a level belongs to no phrase. Its old text is there to show that it is
    // cleared and not left standing.
    auto unlevelled = audio->getTimings()->add(12000, 13000);
    unlevelled->setLevel(TimingLevel::NONE);
    unlevelled->setText(u"old text");
    // Twelve loaded timings and the one added by hand.
    ASSERT_EQ(timings.size(), 13);

    writer().addPhraseTextToTimings(book, chapter);

    const std::vector<String> expected = {
        u"First Heading", u"One, and one.", u"Two only.", u"Second Heading", u"and three.",
        u"" /* no phrase 3z */, u"In", u"the", u"beginning", u"one", u"two", u"three four", String()};
    for (int i = 0; i < timings.size(); ++i) {
        EXPECT_EQ(timings.get(i)->getText(), expected[static_cast<std::size_t>(i)]) << timings.get(i)->getLabel().toUtf8();
    }
    // A label without a phrase gives an empty text, not a null one. The comparison in the loop is
    // backed up here because the two cases are to be told apart.
    EXPECT_TRUE(timings.get(5)->getText().isEmpty() && !timings.get(5)->getText().isNull());
}

TEST_F(PhraseListWriterTest, WordTimingsBeyondTheWordsKeepNoText) {
    auto book = std::make_shared<Book>();
    auto chapter = std::make_shared<Chapter>(0, 1);
    chapter->addElement(u"v", u"1", u"one two");
    chapter->addElement(u"v", u"2", u"I am");
    auto audio = giveAudio(*chapter);
    // Verse 1 has two words but four timings. The third and fourth find no word and stay null,
    // unlike a phrase label without a phrase, which gets an empty text.
    AudioTimingParser().loadTimingsFromStringList(
        {u"0\t1\t1", u"1\t2\t1_2", u"2\t3\t1_3", u"3\t4\t1_4", u"4\t5\t2", u"5\t6\t2_2"}, *audio, nullptr);
    writer(kDefaultEnds, false, false).addPhraseTextToTimings(book, chapter);
    const Timings& timings = *audio->getTimings();
    EXPECT_EQ(timings.get(0)->getText(), u"one");
    EXPECT_EQ(timings.get(1)->getText(), u"two");
    EXPECT_TRUE(timings.get(2)->getText().isNull());
    EXPECT_TRUE(timings.get(3)->getText().isNull());
    // A first word of one letter is a word of its own, as the page marks it.
    EXPECT_EQ(timings.get(4)->getText(), u"I");
    EXPECT_EQ(timings.get(5)->getText(), u"am");
}

} // namespace
} // namespace rizezivor

namespace rizezivor {
namespace {

// The library, collection and book are not added to one another; the writer gets each as an
// argument, so a test can set a feature at exactly one level.
class PhraseListWriterLibraryTest : public ::testing::Test {
protected:
    std::shared_ptr<AppLibrary> mLibrary = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
    std::shared_ptr<BookCollection> mCollection =
        std::make_shared<BookCollection>(String(u"C01"), common::TomewrightProgram::QELMO);
    std::shared_ptr<Book> mBook = std::make_shared<Book>();
};

// The splitter made for a chapter's audio takes the phrase ends of the book, else of its
// collection, else of the configuration, and includes headings only for heading timings.
TEST_F(PhraseListWriterLibraryTest, SettingsForTheChaptersAudio) {
    auto chapter = std::make_shared<Chapter>(0, 1);
    chapter->addElement(u"s1", u"", u"Heading");
    chapter->addElement(u"v", u"1", u"One; two, three.");
    auto audio = giveAudio(*chapter);
    // Only the comma ends a phrase here: "One; two," and "three." give two labels.
    mLibrary->getConfig().getFeatures().addOrModify(u"audio-phrase-end-chars", u",");
    // Makes a new writer for each call, so that every check sees the features and timings as they
    // are at that moment.
    auto labels = [&] {
        common::LabeledPhrases phrases = PhraseListWriter(mLibrary, mCollection, mBook, chapter).getLabeledPhrases(mBook, chapter);
        return labelsOf(phrases);
    };
    EXPECT_EQ(labels(), (std::vector<String>{u"1a", u"1b"})) << "the configuration's comma; no heading timings";
    // The collection now overrules the configuration, and the semicolon adds a third phrase:
    // "One;", "two," and "three.".
    mCollection->getFeatures().addOrModify(u"audio-phrase-end-chars", u"; ,");
    EXPECT_EQ(labels(), (std::vector<String>{u"1a", u"1b", u"1c"}));
    mBook->getFeatures().addOrModify(u"audio-phrase-end-chars", u";");
    // The label s1 among the timings is what brings the heading into the list. The book's single
    // semicolon leaves "One;" and "two, three.".
    AudioTimingParser().loadTimingsFromStringList({u"0\t1\ts1", u"1\t2\t1a"}, *audio, nullptr);
    EXPECT_EQ(labels(), (std::vector<String>{u"s1", u"1a", u"1b"})) << "the book's semicolon; heading timings";
    EXPECT_THROW(PhraseListWriter(nullptr, mCollection, mBook, chapter), common::InvalidArgumentException);
}

TEST_F(PhraseListWriterLibraryTest, SyncChangesOnceForEveryPhraseOfTheAlignmentList) {
    // The replacement contains the text it replaces, so a second pass would show: "Go" becomes
    // "Goo" after one pass and would be "Goooo" after two.
    mLibrary->getConfig().getSyncChanges().add(u"double", u"o", u"oo");
    mBook->setBookType(BookType::PICTURE_STORY);
    mBook->setStoryBookAudioMode(StoryBookAudioMode::SINGLE_FILE);
    for (int number = 1; number <= 3; ++number) {
        auto page = std::make_shared<Chapter>(number - 1, number);
        page->addElement(u"p", u"", u"Go on, go on.");
        mBook->getChapters().add(page);
    }
    auto info = std::make_shared<PhrasesInfo>();
    info->setPhraseEndingChars(kDefaultEnds);
    // The sync changes sit in the library's configuration, and the info carries that library to
    // the writer.
    info->setLibrary(mLibrary);
    info->setExportType(PhrasesExportType::ZUDURE);
    PhraseListWriter writer(info, mLibrary->getConfig().getMarkers());
    // Every page once, the first as much as the last.
    EXPECT_EQ(writer.getPhraseListForZudure(mBook, nullptr),
              (StringList{u"1a|Goo oon,", u"1b|goo oon.", u"2a|Goo oon,", u"2b|goo oon.", u"3a|Goo oon,", u"3b|goo oon."}));
    // Taken after the alignment list, this list also shows that the changes were made on a copy of
    // the phrases and not in the pages themselves.
    info->setExportType(PhrasesExportType::TAB);
    EXPECT_EQ(writer.getPhraseListForTabDelimited(mBook, nullptr).front(), u"1a\tGo on,") << "only for the alignment tool";
}

TEST_F(PhraseListWriterLibraryTest, WordTimingsOfALetteredVerse) {
    auto chapter = std::make_shared<Chapter>(0, 1);
    // The verse number itself ends in a letter, so the labels put an equals sign between verse and
    // phrase: "12a=b" is phrase b of verse 12a, and "12a=b_2" its second word.
    chapter->addElement(u"v", u"12a", u"Grace and peace, to you all.");
    auto audio = giveAudio(*chapter);
    AudioTimingParser().loadTimingsFromStringList({u"0\t1\t12a=a", u"1\t2\t12a=b", u"2\t3\t12a=b_2", u"3\t4\t12a=b_3"},
                                                  *audio, &chapter->getVerseNumbers());
    auto info = std::make_shared<PhrasesInfo>();
    info->setPhraseEndingChars(kDefaultEnds);
    info->setIncludeAbcInPhraseMarkers(true);
    PhraseListWriter(info, mLibrary->getConfig().getMarkers()).addPhraseTextToTimings(mBook, chapter);
    const Timings& timings = *audio->getTimings();
    ASSERT_EQ(timings.size(), 4);
    // Phrase a has no word timings and gets its whole text, while phrase b is shared out word by
    // word over its three timings.
    EXPECT_EQ(timings.get(0)->getText(), u"Grace and peace,");
    EXPECT_EQ(timings.get(1)->getText(), u"to");
    EXPECT_EQ(timings.get(2)->getText(), u"you");
    EXPECT_EQ(timings.get(3)->getText(), u"all.");
}

} // namespace
} // namespace rizezivor

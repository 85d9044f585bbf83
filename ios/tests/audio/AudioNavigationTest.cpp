/*
 * Checks how AudioFileManagerIOS moves between audio timings by phrase and by section: inside a
 * chapter, into a neighbouring chapter and across story book pages. Chapters are built in memory,
 * and labelled lines are parsed into an AudioInfo that is tied to the book and, outside story
 * books, to the chapter. Results are turned into indexes of the timing list, so a table row reads
 * as a kind of move, a start and a target. A null timing means that the move leaves the chapter or
 * cannot be made. Two further tests cover the background mode numbers and the end of the last
 * timing.
 */
#include "ios/AudioFileManagerIOS.h"

#include "common/build/TomewrightProgram.h"
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "ios/AudioNavigation.h"
#include "rizezivor/audio/AudioTimingParser.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/StoryBookAudioMode.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace {

using common::String;
using common::StringList;
using ios::AudioFileManagerIOS;
using rizezivor::AudioInfo;
using rizezivor::Book;
using rizezivor::Chapter;
using rizezivor::Timing;
using rizezivor::Timings;

// Stands for a null timing, both as a start and as an expected result. It cannot clash with a list
// index, which is 0 or more.
constexpr int kNone = -1;

// A chapter with verses, a heading ("s1") before each listed section start.
using Sections = std::initializer_list<std::initializer_list<const char16_t*>>;

// Each section becomes a heading, a paragraph and its verses, so {1, 2} gives s1, p, v 1, v 2. The
// Chapter constructor takes the zero-based index before the number: chapter 2 has index 1.
std::shared_ptr<Chapter> chapterWithSections(int number, Sections sections) {
    auto chapter = std::make_shared<Chapter>(number - 1, number);
    chapter->addElement(u"c", String::fromUtf8(std::to_string(number)), u"");
    for (const auto& verses : sections) {
        chapter->addElement(u"s1", u"", u"Heading");
        chapter->addElement(u"p", u"", u"");
        for (const char16_t* verse : verses) chapter->addElement(u"v", verse, u"text");
    }
    return chapter;
}

// Gives the chapter audio whose timings are read from "start TAB end TAB label" lines.
std::shared_ptr<AudioInfo> giveAudio(Book& book, Chapter& chapter, const StringList& lines) {
    auto audio = book.addAudio(chapter.getChapterNumber());
    audio->addAudioFile(u"audio.mp3");
    chapter.setAudioInfo(audio);
    // The parser is given the chapter's verse numbers, so the callers add the verses before they
    // call this function.
    rizezivor::AudioTimingParser().loadTimingsFromStringList(lines, *audio, &chapter.getVerseNumbers());
    return audio;
}

// Builds back-to-back timings of one unit each, whose start equals their index: the labels 1 and
// 2a become "0 TAB 1 TAB 1" and "1 TAB 2 TAB 2a".
StringList linesOf(std::initializer_list<const char16_t*> labels) {
    StringList lines;
    int second = 0;
    for (const char16_t* label : labels) {
        lines.push_back(String::fromUtf8(std::to_string(second) + "\t" + std::to_string(second + 1) + "\t") + label);
        ++second;
    }
    return lines;
}

class AudioNavigationTest : public ::testing::Test {
protected:
    // mConfig has to stay declared before mManager, since members are initialised in that order
    // and the manager is built from it. No library or file manager is passed because these tests
    // read no timing files.
    AudioNavigationTest()
        : mConfig(common::create<rizezivor::Config>(common::TomewrightProgram::QELMO)),
          mManager(nullptr, nullptr, u"/x/assets", mConfig) {}

    int indexOf(const std::shared_ptr<Timing>& timing, const Timings& timings) const {
        if (!timing) return kNone;
        const int index = timings.indexOf(timing.get());
        // Without this check a foreign timing would come back as a negative index, and -1 would
        // pass for kNone.
        EXPECT_GE(index, 0) << "a timing from outside the list";
        return index;
    }

    /// Index of the timing getNextTimingInChapter moves to from the timing at `from`.
    int moveInChapter(int kind, int from, const std::shared_ptr<Chapter>& chapter, const Timings& timings) {
        // kNone has to be turned into a null timing here, as it is not an index that the list can
        // look up.
        const std::shared_ptr<Timing> current = from == kNone ? nullptr : timings.get(from);
        return indexOf(mManager.getNextTimingInChapter(kind, current, mBook, chapter), timings);
    }

    std::shared_ptr<rizezivor::Config> mConfig;
    AudioFileManagerIOS mManager;
    std::shared_ptr<Book> mBook = std::make_shared<Book>();
};

// Sections [1 2] [3 4] [5 6] [7 8]; heading timings s2 and s3 before verses 3 and 5.
constexpr std::initializer_list<const char16_t*> kLabels = {u"1",  u"2a", u"2b", u"s2", u"3",  u"4", u"s3",
                                                           u"5",  u"6",  u"7a", u"7b", u"8a", u"8b"};

// The indexes used below are 0 for 1, 1 and 2 for 2a and 2b, 3 for s2, 4 and 5 for 3 and 4, 6 for
// s3, 7 and 8 for 5 and 6, 9 and 10 for 7a and 7b, 11 and 12 for 8a and 8b. The sections therefore
// start at 0, 3, 6 and 9; the first and last have no heading timing.
TEST_F(AudioNavigationTest, MovesInsideAChapter) {
    auto chapter = chapterWithSections(1, {{u"1", u"2"}, {u"3", u"4"}, {u"5", u"6"}, {u"7", u"8"}});
    auto audio = giveAudio(*mBook, *chapter, linesOf(kLabels));
    const Timings& timings = *audio->getTimings();
    ASSERT_EQ(timings.size(), 13);
    struct Case {
        int kind;
        int from;  // index of the current timing, kNone for no current timing
        int to;
        const char* why;
    };
    // A backward section move first finds the verse of the current timing. If that verse opens its
    // section, the target is the start of the section before: 7b at 10 goes to heading s3 at 6.
    // Otherwise it is the start of the same section: verse 4 at 5 goes to heading s2 at 3. A
    // heading counts as the verse after it, so s2 at 3 acts as verse 3, which opens its section,
    // and goes to 0.
    const Case cases[] = {
        {ios::AUDIO_FORWARD_PHRASE, kNone, 0, "no current timing starts at the first"},
        {ios::AUDIO_FORWARD_PHRASE, 0, 1, "next phrase"},
        {ios::AUDIO_FORWARD_PHRASE, 12, kNone, "past the last leaves the chapter"},
        {ios::AUDIO_BACK_PHRASE, kNone, kNone, "back without a current timing"},
        {ios::AUDIO_BACK_PHRASE, 0, kNone, "back from the first leaves the chapter"},
        {ios::AUDIO_BACK_PHRASE, 5, 4, "previous phrase"},
        {ios::AUDIO_FORWARD_SECTION, kNone, 0, "no current timing starts at the first"},
        {ios::AUDIO_FORWARD_SECTION, 0, 3, "after the first section: its following heading"},
        {ios::AUDIO_FORWARD_SECTION, 4, 6, "verse 3 to the heading before verse 5"},
        {ios::AUDIO_FORWARD_SECTION, 3, 6, "a heading timing counts as the verse after it"},
        {ios::AUDIO_FORWARD_SECTION, 11, kNone, "last section leaves the chapter"},
        {ios::AUDIO_BACK_SECTION, 0, kNone, "first verse has no previous section"},
        {ios::AUDIO_BACK_SECTION, kNone, kNone, "no current timing counts as the first verse"},
        {ios::AUDIO_BACK_SECTION, 2, 0, "later verse of the first section: the first timing"},
        {ios::AUDIO_BACK_SECTION, 10, 6, "7b, verse 7 opens its section: start of the section before"},
        {ios::AUDIO_BACK_SECTION, 9, 6, "7a likewise"},
        {ios::AUDIO_BACK_SECTION, 11, 9, "8a: the first timing of verse 7"},
        {ios::AUDIO_BACK_SECTION, 3, 0, "heading before verse 3 counts as verse 3"},
        {ios::AUDIO_BACK_SECTION, 5, 3, "verse 4: start of its own section"},
        {4, 5, kNone, "unknown kind"},
        {-1, 5, kNone, "unknown kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(moveInChapter(c.kind, c.from, chapter, timings), c.to) << "kind " << c.kind << " from " << c.from;
    }
}

TEST_F(AudioNavigationTest, BackSectionWithoutVerseNumbers) {
    auto chapter = std::make_shared<Chapter>(0, 1);
    chapter->addElement(u"p", u"", u"A page without verses.");
    auto audio = giveAudio(*mBook, *chapter, linesOf({u"s1", u"s2", u"s3"}));
    const Timings& timings = *audio->getTimings();
    // With no verses there are no sections to tell apart, so the move from the third timing goes
    // right to the first and not to the second.
    EXPECT_EQ(moveInChapter(ios::AUDIO_BACK_SECTION, 2, chapter, timings), 0);
    EXPECT_EQ(moveInChapter(ios::AUDIO_BACK_SECTION, 0, chapter, timings), kNone);
    EXPECT_EQ(moveInChapter(ios::AUDIO_BACK_SECTION, kNone, chapter, timings), kNone);
}

TEST_F(AudioNavigationTest, LabelsThatLeadBackToThemselvesEnd) {
    // s, t, s: the timing after the first run of s is t, and after t comes s again.
    auto chapter = chapterWithSections(1, {{u"1", u"2"}});
    auto audio = giveAudio(*mBook, *chapter, linesOf({u"s", u"t", u"s"}));
    const Timings& timings = *audio->getTimings();
    // Confirms that the parser kept the repeated label as a timing of its own; without it the
    // labels would form no circle.
    ASSERT_EQ(timings.get(2)->getLabel(), u"s");
    // A search that follows labels could go round s and t without end, so a mistake here may show
    // as a hanging test and not as a failed comparison. The starts cover both timings labelled s
    // and the one between them.
    for (int kind : {ios::AUDIO_BACK_SECTION, ios::AUDIO_FORWARD_SECTION}) {
        for (int from = 0; from < 3; ++from) {
            EXPECT_EQ(moveInChapter(kind, from, chapter, timings), kNone) << kind << " " << from;
        }
    }
    // Phrase moves go by position in the list, so repeated labels do not disturb them.
    EXPECT_EQ(moveInChapter(ios::AUDIO_FORWARD_PHRASE, 0, chapter, timings), 1);
}

TEST_F(AudioNavigationTest, MissingPiecesGiveNoTiming) {
    auto chapter = chapterWithSections(1, {{u"1", u"2"}});
    // No audio for the chapter at all.
    EXPECT_EQ(mManager.getNextTimingInChapter(ios::AUDIO_FORWARD_PHRASE, nullptr, mBook, chapter), nullptr);
    auto audio = giveAudio(*mBook, *chapter, {});
    // The chapter now has audio but an empty timing list, a different case from having no audio at
    // all.
    ASSERT_FALSE(audio->hasTimings());
    for (int kind : {0, 1, 2, 3}) {
        EXPECT_EQ(mManager.getNextTimingInChapter(kind, nullptr, mBook, chapter), nullptr) << kind;
        EXPECT_EQ(mManager.getNextTimingInSubsequentChapter(kind, mBook, chapter), nullptr) << kind;
    }
    // From here on timings exist, so a null result has to come from the missing book, chapter or
    // configuration and not from an empty list.
    giveAudio(*mBook, *chapter, linesOf({u"1", u"2"}));
    EXPECT_EQ(mManager.getNextTimingInChapter(ios::AUDIO_FORWARD_PHRASE, nullptr, nullptr, chapter), nullptr);
    EXPECT_EQ(mManager.getNextTimingInChapter(ios::AUDIO_FORWARD_PHRASE, nullptr, mBook, nullptr), nullptr);
    EXPECT_EQ(mManager.getNextTimingInSubsequentChapter(ios::AUDIO_FORWARD_PHRASE, mBook, nullptr), nullptr);
    // A default-constructed manager has been given no configuration. The same call on mManager
    // would return the first timing.
    AudioFileManagerIOS withoutMarkers;
    EXPECT_EQ(withoutMarkers.getNextTimingInChapter(ios::AUDIO_FORWARD_PHRASE, nullptr, mBook, chapter), nullptr);
    EXPECT_EQ(withoutMarkers.getNextTimingInSubsequentChapter(ios::AUDIO_FORWARD_PHRASE, mBook, chapter), nullptr);
}

// No current timing is passed when a chapter is entered, so the direction picks the place. Forward
// moves start at index 0. Back by phrase lands on the last timing, 12 of 13 entries or 2 of 3.
// Back by section lands on the start of the last section: 9, where verse 7 begins, or 0 if the
// chapter is a single section.
TEST_F(AudioNavigationTest, EnteringAChapterFromItsNeighbour) {
    auto chapter = chapterWithSections(2, {{u"1", u"2"}, {u"3", u"4"}, {u"5", u"6"}, {u"7", u"8"}});
    // The pointer returned by giveAudio ends with this statement, so the reference relies on the
    // book and chapter keeping the audio alive.
    const Timings& timings = *giveAudio(*mBook, *chapter, linesOf(kLabels))->getTimings();
    auto oneSection = chapterWithSections(3, {{u"1", u"2", u"3"}});
    const Timings& single = *giveAudio(*mBook, *oneSection, linesOf({u"1", u"2", u"3"}))->getTimings();
    struct Case {
        int kind;
        int inSections;
        int inOneSection;
    };
    const Case cases[] = {
        {ios::AUDIO_BACK_PHRASE, 12, 2},
        {ios::AUDIO_FORWARD_PHRASE, 0, 0},
        {ios::AUDIO_FORWARD_SECTION, 0, 0},
        {ios::AUDIO_BACK_SECTION, 9, 0},  // the last section's first timing
        {7, kNone, kNone},
    };
    for (const Case& c : cases) {
        // The list must belong to the chapter entered, or indexOf reports a timing from outside
        // it.
        auto entered = [&](const std::shared_ptr<Chapter>& into, const Timings& list) {
            return indexOf(mManager.getNextTimingInSubsequentChapter(c.kind, mBook, into), list);
        };
        EXPECT_EQ(entered(chapter, timings), c.inSections) << c.kind;
        EXPECT_EQ(entered(oneSection, single), c.inOneSection) << c.kind;
    }
}

TEST_F(AudioNavigationTest, StoryBookPages) {
    mBook->setBookType(rizezivor::BookType::PICTURE_STORY);
    mBook->setStoryBookAudioMode(rizezivor::StoryBookAudioMode::SINGLE_FILE);
    // In single-file mode one AudioInfo, added under number 1, serves the whole book. The number
    // in a label then means the page: 2b is the second phrase of page 2.
    auto audio = mBook->addAudio(1);
    audio->addAudioFile(u"story.mp3");
    const StringList lines = linesOf({u"1a", u"1b", u"2a", u"2b", u"3a"});
    // The pages hold no verses, so there are no verse numbers to hand to the parser.
    rizezivor::AudioTimingParser().loadTimingsFromStringList(lines, *audio, nullptr);
    const Timings& timings = *audio->getTimings();
    auto page = [](int number) { return std::make_shared<Chapter>(number - 1, number); };
    auto page1 = page(1), page2 = page(2), page3 = page(3);
    const std::shared_ptr<Timing> current = timings.get(3);  // 2b
    struct Case {
        int kind;
        std::shared_ptr<Chapter> next;
        std::shared_ptr<Chapter> previous;
        int to;
        const char* why;
    };
    // Section moves go by the neighbouring pages passed in: from 2b at 3, back leads to 1a at 0
    // and not to 2a at 2, and a null neighbour gives no timing. Phrase moves step through the
    // list, so they work with both neighbours null.
    const Case cases[] = {
        {ios::AUDIO_FORWARD_SECTION, page3, page1, 4, "start of the next page"},
        {ios::AUDIO_FORWARD_SECTION, nullptr, page1, kNone, "no next page"},
        {ios::AUDIO_BACK_SECTION, page3, page1, 0, "start of the previous page, not of this one"},
        {ios::AUDIO_BACK_SECTION, page3, nullptr, kNone, "no previous page"},
        {ios::AUDIO_BACK_PHRASE, nullptr, nullptr, 2, "previous phrase"},
        {ios::AUDIO_FORWARD_PHRASE, nullptr, nullptr, 4, "next phrase"},
        {9, page3, page1, kNone, "unknown kind"},
    };
    // The current page is page2 in each call, also where the starting timing is missing or belongs
    // to page 3.
    auto move = [&](int kind, const std::shared_ptr<Timing>& from, const std::shared_ptr<Chapter>& next,
                    const std::shared_ptr<Chapter>& previous) {
        return indexOf(mManager.getNextTimingInStorybook(kind, from, mBook, page2, next, previous), timings);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(move(c.kind, current, c.next, c.previous), c.to);
    }
    // 3a is the last timing of the file, so there is no next phrase even though the book has
    // audio.
    EXPECT_EQ(move(ios::AUDIO_FORWARD_PHRASE, timings.get(4), nullptr, page2), kNone);
    EXPECT_EQ(move(ios::AUDIO_FORWARD_PHRASE, nullptr, page2, nullptr), 0);

    // A story book with a file per page has no book-wide audio.
    mBook->setStoryBookAudioMode(rizezivor::StoryBookAudioMode::FILE_PER_PAGE);
    // The audio and its timings are still in the book; the mode alone makes the lookup give
    // nothing.
    EXPECT_EQ(move(ios::AUDIO_FORWARD_PHRASE, current, page3, page1), kNone);
}

TEST(AudioFileManagerIOSTest, BackgroundModeNumbers) {
    AudioInfo info;
    EXPECT_EQ(AudioFileManagerIOS::getBackgroundMode(nullptr), 0);
    // An AudioInfo whose mode was not set gives the same number as no AudioInfo.
    EXPECT_EQ(AudioFileManagerIOS::getBackgroundMode(&info), 0);
    info.setBackgroundAudioMode(rizezivor::BackgroundAudioMode::PLAY_FILE);
    EXPECT_EQ(AudioFileManagerIOS::getBackgroundMode(&info), ios::AUDIO_BG_PLAY_FILE);
    // The literal is checked as well, because comparing with the constant alone would still pass
    // if constant and result changed together.
    EXPECT_EQ(ios::AUDIO_BG_PLAY_FILE, 1);
    info.setBackgroundAudioMode(rizezivor::BackgroundAudioMode::CONTINUE_FROM_PREVIOUS);
    EXPECT_EQ(AudioFileManagerIOS::getBackgroundMode(&info), ios::AUDIO_BG_CONTINUE_FROM_PREVIOUS);
    EXPECT_EQ(ios::AUDIO_BG_CONTINUE_FROM_PREVIOUS, 2);
}

TEST(AudioFileManagerIOSTest, OpenEndedLastTimingGetsTheDuration) {
    struct Case {
        int start;
        int end;
        int after;
    };
    // A last timing that ends where it starts counts as open-ended, so 41000 to 41000 is stretched
    // to the duration, 50000. One with a real end, 45000, keeps it although the duration is
    // longer.
    for (const Case& c : {Case{41000, 41000, 50000}, Case{41000, 45000, 45000}}) {
        AudioInfo info;
        info.getTimings()->add(0, 41000);
        info.getTimings()->add(c.start, c.end);
        AudioFileManagerIOS::setLastTimingEnd(&info, 50000);
        EXPECT_EQ(info.getTimings()->get(1)->getEnd(), c.after);
        // The earlier timing must keep its end, as the duration applies to the last one.
        EXPECT_EQ(info.getTimings()->get(0)->getEnd(), 41000);
    }
    AudioInfo empty;
    // An empty list and a null pointer are both accepted, and no timing is made up to hold the
    // duration.
    AudioFileManagerIOS::setLastTimingEnd(&empty, 50000);
    AudioFileManagerIOS::setLastTimingEnd(nullptr, 50000);
    EXPECT_FALSE(empty.hasTimings());
}

} // namespace

/*
 * Checks how a Book ties audio to its chapters and what it computes from that audio. Audio arrives
 * either as one info per chapter through addAudio or as a list of audio sections whose order gives
 * the chapter numbers. Each test builds its own book, adds chapters, infos or sections, and reads
 * the result back through the book. The expected times are in milliseconds and count one extra
 * second between neighbouring pages.
 */
#include "rizezivor/library/Book.h"
#include "rizezivor/tests/library/BookTestSupport.h"

#include "common/media/AudioFileInfo.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/audio/AudioSections.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace rizezivor {
namespace {

using common::AudioFileInfo;
using common::FileVisitResult;
using common::String;
using test::chapterNumbers;
using test::makeBook;

/// Records the files it visits and answers TERMINATE for one chosen file name.
class RecordingVisitor : public common::FileVisitor<AudioFileInfo> {
public:
    explicit RecordingVisitor(String stopAt = String()) : mStopAt(std::move(stopAt)) {}
    // The name is recorded before the answer is chosen, so the file that stops the walk is itself
    // in the list.
    FileVisitResult visitFile(AudioFileInfo& item, common::FilePathResolver&) override {
        visited.push_back(item.getFilename());
        return item.getFilename() == mStopAt ? FileVisitResult::TERMINATE : FileVisitResult::CONTINUE;
    }
    // A file that fails neither stops the walk nor enters the list.
    FileVisitResult visitFileFailed(AudioFileInfo&, common::FilePathResolver&, const common::IOException&) override {
        return FileVisitResult::CONTINUE;
    }
    std::vector<String> visited;

private:
    String mStopAt;
};

// Hands back each name unchanged, so the walk can be tested without real folders.
class SamePathResolver : public common::FilePathResolver {
public:
    String getFullFilename(const String& filename) override { return filename; }
};

// The book and the caller share the section, so a test can go on changing it after it was added. A
// null filename leaves the section's audio file without a name.
std::shared_ptr<AudioSection> addSection(Book& book, const char16_t* filename) {
    auto section = std::make_shared<AudioSection>();
    if (filename) section->getAudioFile()->setFilename(String(filename));
    book.getAudioSections().add(section);
    return section;
}

// The list is ordered by chapter number, not by order of adding: 3 then 1 reads back as 1, 3.
// Adding chapter 3 again returns the existing info and only updates its source id.
TEST(BookAudioTest, AddAudioKeepsOrderAndSharesOneInfo) {
    auto book = makeBook();
    auto three = book->addAudio(3);
    auto one = book->addAudio(1);
    auto again = book->addAudio(3, u"source-b");
    EXPECT_EQ(again, three);
    ASSERT_EQ(book->getAudioInfoList().size(), 2);
    EXPECT_EQ(book->getAudioInfoList().get(0), one);
    EXPECT_EQ(book->getAudioInfoList().get(1), three);
    EXPECT_EQ(three->getAudioFile()->getAudioSourceId(), u"source-b");

    // The link must form in either order: chapter 2 exists before its info, while chapter 3 is
    // made after its info. Number 0 stands for the introduction.
    auto chapter = book->getOrAddChapter(2);
    auto two = book->addAudio(2);
    EXPECT_EQ(chapter->getAudioInfo(), two);
    EXPECT_EQ(book->getAudioForChapter(2), two);
    EXPECT_EQ(book->getOrAddChapter(3)->getAudioInfo(), three);
    EXPECT_EQ(book->getIntroduction()->getAudioInfo(), nullptr);
    auto zero = book->addAudio(0);
    EXPECT_EQ(book->getIntroduction()->getAudioInfo(), zero);
}

TEST(BookAudioTest, AudioFromSectionsIsKeptOnceMade) {
    auto book = makeBook();
    book->setBookType(BookType::AUDIO_ONLY);
    // Three sections serve chapters 1 to 3, so chapter n takes the section at index n - 1, and
    // chapters 4 and 0 get nothing.
    for (int i = 0; i < 3; ++i) addSection(*book, nullptr);
    EXPECT_EQ(book->getAudioForChapter(4), nullptr);
    EXPECT_EQ(book->getAudioForChapter(0), nullptr);
    auto second = book->getAudioForChapter(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getAudioSection(), book->getAudioSections().get(1));
    second->setDuration(1234);
    // What was set on it is still there on the next request.
    EXPECT_EQ(book->getAudioForChapter(2), second);
    EXPECT_EQ(book->getAudioForChapter(2)->getDuration(), 1234);
}

// Removal must clear both places that hold the info, the book's list and the chapter's own
// pointer. Passing null is allowed and does nothing that the test can see fail.
TEST(BookAudioTest, RemoveAudio) {
    auto book = makeBook();
    auto chapter = book->getOrAddChapter(5);
    auto info = book->addAudio(5);
    book->removeAudio(info);
    EXPECT_EQ(chapter->getAudioInfo(), nullptr);
    EXPECT_EQ(book->getAudioForChapter(5), nullptr);
    EXPECT_TRUE(book->getAudioInfoList().isEmpty());
    book->removeAudio(nullptr);
}

// A single audio file keeps its object and loses just its name, while matching entries of a file
// list are taken out. The comparison is by exact case, so "A.mp3" stays and the list goes from
// three entries to two.
TEST(BookAudioTest, RemoveAudioFileByName) {
    auto book = makeBook();
    auto single = book->addAudio(1);
    single->getAudioFile()->setFilename(u"a.mp3");
    auto several = book->addAudio(2);
    several->addAudioFile(u"a.mp3");
    several->addAudioFile(u"b.mp3");
    several->addAudioFile(u"A.mp3");
    book->removeAudioFileInfoForFilename(u"a.mp3");
    EXPECT_NE(single->getAudioFile(), nullptr);
    EXPECT_FALSE(single->getAudioFile()->hasFilename());
    ASSERT_EQ(several->getAudioFiles().size(), 2);
    EXPECT_EQ(several->getAudioFiles().get(0)->getFilename(), u"b.mp3");
}

TEST(BookAudioTest, QuestionsOverTheAudio) {
    auto book = makeBook();
    EXPECT_FALSE(book->hasAudio());
    EXPECT_FALSE(book->hasAudioFiles());
    EXPECT_EQ(book->getAudioFileCount(), 0);
    auto info = book->addAudio(1);
    info->getAudioFile()->setFilename(u"one.mp3");
    info->getAudioFile()->setFound(true);
    info->getBackgroundAudioFile()->setFilename(u"music.mp3");
    auto section = addSection(*book, u"section.mp3");
    section->getAudioFile()->setAudioSourceId(u"src");
    section->getAudioFile()->setFound(true);
    addSection(*book, nullptr);
    EXPECT_TRUE(book->hasAudio());
    EXPECT_TRUE(book->hasAudioFiles());
    EXPECT_TRUE(book->hasBackgroundAudioFiles());
    EXPECT_FALSE(book->hasAudioTimings());
    EXPECT_FALSE(book->hasAudioTimingFilename());
    // The count takes in "one.mp3" and "section.mp3". The background file and the section without
    // a name are left out.
    EXPECT_EQ(book->getAudioFileCount(), 2);
    EXPECT_EQ(book->getAudioFilesFoundCount(), 2);
    EXPECT_TRUE(book->isAudioSourceUsed(u"src"));
    EXPECT_FALSE(book->isAudioSourceUsed(u"other"));

    book->updateAudioSourceId(u"src", u"renamed");
    EXPECT_EQ(section->getAudioFile()->getAudioSourceId(), u"renamed");
    // Only ids equal to the old one change, so the second section keeps its empty id.
    EXPECT_EQ(book->getAudioSections().get(1)->getAudioFile()->getAudioSourceId(), u"");
}

// The walk goes through the infos in chapter order, through each info's files, and then through
// the sections. Stopping at the first of three files shows that TERMINATE leaves the inner list as
// well as the outer ones.
TEST(BookAudioTest, WalkStopsAtOnceOnTerminate) {
    auto book = makeBook();
    auto first = book->addAudio(1);
    first->addAudioFile(u"1a.mp3");
    first->addAudioFile(u"1b.mp3");
    first->addAudioFile(u"1c.mp3");
    book->addAudio(2)->getAudioFile()->setFilename(u"2.mp3");
    addSection(*book, u"s.mp3");
    SamePathResolver resolver;

    RecordingVisitor all;
    EXPECT_EQ(book->walkAudioFiles(all, resolver), FileVisitResult::CONTINUE);
    EXPECT_EQ(all.visited, (std::vector<String>{u"1a.mp3", u"1b.mp3", u"1c.mp3", u"2.mp3", u"s.mp3"}));

    RecordingVisitor stopping(u"1a.mp3");
    EXPECT_EQ(book->walkAudioFiles(stopping, resolver), FileVisitResult::TERMINATE);
    EXPECT_EQ(stopping.visited, (std::vector<String>{u"1a.mp3"}));
}

// Each page starts one second after the audio before it ends: page 2 at 10000 + 1000 = 11000, page
// 3 at 11000 + 20000 + 1000 = 32000. The total is 35000 of audio plus two gaps.
TEST(BookAudioTest, DurationsAndPagePositions) {
    auto book = makeBook();
    const std::int64_t durations[] = {10000, 20000, 5000};
    for (int n = 1; n <= 3; ++n) {
        book->getOrAddChapter(n);
        book->addAudio(n)->setDuration(durations[n - 1]);
    }
    EXPECT_EQ(book->getTotalAudioDuration(), 37000);
    EXPECT_EQ(book->getAudioPagePosition(1), 0);
    EXPECT_EQ(book->getAudioPagePosition(2), 11000);
    EXPECT_EQ(book->getAudioPagePosition(3), 32000);
    // The gap belongs to the page before it: page 2's audio ends at 31000, yet 31999 is still page
    // 2. A negative position gives 0.
    EXPECT_EQ(book->getPageNumberFromAudioPosition(31999), 2);
    EXPECT_EQ(book->getPageNumberFromAudioPosition(32000), 3);
    EXPECT_EQ(book->getPageNumberFromAudioPosition(-1), 0);
}

TEST(BookAudioTest, TotalAboveThirtyTwoBits) {
    auto book = makeBook();
    // This is 2,592,000,000, above the 32-bit signed limit of 2,147,483,647, so one chapter alone
    // is already too long for an int. The LL suffix keeps the multiplication itself in 64 bits.
    const std::int64_t hours = 24LL * 3600 * 1000 * 30; // thirty days of audio
    for (int n = 1; n <= 2; ++n) {
        book->getOrAddChapter(n);
        book->addAudio(n)->setDuration(hours);
    }
    EXPECT_EQ(book->getTotalAudioDuration(), 2 * hours + 1000);
    // Asked again on purpose, because the total is kept after the first request and the kept value
    // must not lose its upper bits either.
    EXPECT_EQ(book->getTotalAudioDuration(), 2 * hours + 1000);
    EXPECT_EQ(book->getAudioPagePosition(2), hours + 1000);
    EXPECT_EQ(book->getPageNumberFromAudioPosition(hours + 1000), 2);
}

// One info, added for chapter 1, serves the whole book, and a timing's verse names the page it
// starts. Four pages have three gaps, hence 60000 + 3000.
TEST(BookAudioTest, SingleFileStoryBook) {
    auto book = makeBook();
    book->setBookType(BookType::PICTURE_STORY);
    book->setStoryBookAudioMode(StoryBookAudioMode::SINGLE_FILE);
    for (int n = 1; n <= 4; ++n) book->getOrAddChapter(n);
    auto info = book->addAudio(1);
    info->getAudioFile()->setDuration(60000);
    auto timing = std::make_shared<Timing>();
    timing->setStart(20000);
    timing->setVerse(u"3");
    info->getTimings()->add(timing);
    EXPECT_EQ(book->getTotalAudioDuration(), 60000 + 3 * 1000);
    // Page 3 has a timing at 20000 and two gaps before it, giving 22000. Page 2 has no timing, so
    // only its one gap counts.
    EXPECT_EQ(book->getAudioPagePosition(3), 22000);
    EXPECT_EQ(book->getAudioPagePosition(2), 1000);
    EXPECT_EQ(book->getAudioInfo(nullptr), info);
    EXPECT_EQ(book->getAudioInfoForAudioFileAndTimings(book->getChapter(2).get()), info);
}

// A total of 0 is kept like any other, so its presence must be judged by the key and not by the
// value. If adding audio did not drop it, the next request would still answer 0.
TEST(BookAudioTest, ZeroDurationIsCachedUntilTheAudioChanges) {
    auto book = makeBook();
    book->getOrAddChapter(1);
    EXPECT_EQ(book->getTotalAudioDuration(), 0);
    EXPECT_TRUE(book->getRuntimeValues().contains(u"total-duration"));
    book->addAudio(1)->setDuration(4000);
    EXPECT_EQ(book->getTotalAudioDuration(), 4000);
    book->getOrAddChapter(2);
    // Chapter 2 has no audio, yet it adds a page and so one more gap.
    EXPECT_EQ(book->getTotalAudioDuration(), 4000 + 1000);
    book->clearForReload();
    EXPECT_FALSE(book->getRuntimeValues().contains(u"total-duration"));
}

TEST(BookAudioTest, AudioOnlyChapterRange) {
    struct Case {
        const char16_t* id;
        int audioInfos;
        const char16_t* portions;
        const char16_t* expected;
        int chapterCount;
    };
    // Portions win when given, and "1-3, 5" counts 3 + 1 = 4 chapters. Without them, XXA takes its
    // range from the number of infos and GEN falls back to its 50 chapters. With nothing to go by,
    // the range is null and the count is -1.
    const Case cases[] = {
        {u"XXA", 1, nullptr, u"1", 1},
        {u"XXA", 4, nullptr, u"1-4", 4},
        {u"XXA", 0, nullptr, nullptr, -1},
        {u"GEN", 0, nullptr, u"1-50", 50},
        {u"GEN", 0, u"1-3, 5", u"1-3, 5", 4},
    };
    for (const Case& c : cases) {
        auto book = makeBook(c.id);
        for (int n = 1; n <= c.audioInfos; ++n) book->addAudio(n);
        if (c.portions) book->setPortions(String(c.portions));
        EXPECT_EQ(book->getAudioOnlyChapters(), String(c.expected));
        EXPECT_EQ(book->getChapterCount(), c.chapterCount);
    }
}

TEST(BookAudioTest, AudioOnlyChaptersFromTheRange) {
    auto book = makeBook();
    book->setBookType(BookType::AUDIO_ONLY);
    book->getOrAddChapter(1);
    auto two = book->getOrAddChapter(2);
    // The range decides which chapters remain: 1 is dropped, 3 and 4 are made, and 2 must stay the
    // very same object.
    book->setAudioOnlyChapters(u"2-4");
    book->loadChaptersForAudioOnlyBook();
    EXPECT_EQ(chapterNumbers(*book), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(book->getChapter(2), two);

    auto huge = makeBook();
    // Two overlapping ranges with huge ends: both the count read from the text and the chapters
    // made from it must stop at the maximum.
    huge->setAudioOnlyChapters(u"1-99999999 5-99999999");
    EXPECT_EQ(huge->getChapterCount(), Book::MAX_CHAPTER_NUMBER);
    huge->loadChaptersForAudioOnlyBook();
    EXPECT_EQ(huge->getChapters().size(), Book::MAX_CHAPTER_NUMBER);
}

TEST(BookAudioTest, AudioOnlyChaptersFromSections) {
    auto book = makeBook();
    book->setBookType(BookType::AUDIO_ONLY);
    // Three chapters meet two sections, so chapter 3 must go and the others take the sections in
    // order.
    for (int n = 1; n <= 3; ++n) book->getOrAddChapter(n);
    auto first = addSection(*book, u"one.mp3");
    auto second = addSection(*book, u"two.mp3");
    book->loadChaptersForAudioOnlyBook();
    EXPECT_EQ(chapterNumbers(*book), (std::vector<int>{1, 2}));
    EXPECT_EQ(book->getChapterCount(), 2);
    EXPECT_EQ(book->getChapter(1)->getAudioSection(), first);
    EXPECT_EQ(book->getChapter(2)->getAudioSection(), second);
    EXPECT_EQ(book->getAudioForChapter(2), book->getChapter(2)->getAudioInfo());
    EXPECT_EQ(book->getAudioFileForChapter(1)->getFilename(), u"one.mp3");
    // Chapters without any text added still count as non-empty because they have audio.
    EXPECT_EQ(book->getNonEmptyChapterCount(), 2);
}

} // namespace
} // namespace rizezivor

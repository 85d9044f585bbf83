// Durations and page positions for the audio bar, the go-on-to-the-next-chapter question and
// the phrase texts of the timings.

#include "BookAudioTestSupport.h"

#include "common/features/Features.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/StoryBookAudioMode.h"

#include <limits>

namespace {

using bookaudiotest::AudioBookFixture;
using bookaudiotest::labelled;
using common::String;
using AudioTime = app::Book::AudioTime;

// Splits a length into minutes and seconds and also gives the whole length in seconds, with
// fractions cut off: 125999 ms is 125 seconds, so 2 minutes and 5 seconds.
TEST(AudioTimeSplit, MillisecondsToMinutesAndSeconds) {
    struct Case {
        std::int64_t milliseconds;
        AudioTime expected;
    };
    // A negative length counts as zero. 2^45 ms is about 35 thousand million seconds, more than 32
    // bits hold, so the total stops at 2147483647, and the split is made from that limited value:
    // 35791394 minutes and 7 seconds.
    const Case cases[] = {
        {0, {0, 0, 0}},           {999, {0, 0, 0}},         {1000, {0, 1, 1}},
        {59999, {0, 59, 59}},     {60000, {1, 0, 60}},      {125999, {2, 5, 125}},
        {-5, {0, 0, 0}},          {std::int64_t(1) << 45, {35791394, 7, std::numeric_limits<std::int32_t>::max()}},
    };
    for (const auto& c : cases) {
        const AudioTime t = app::Book::audioTimeFromMilliseconds(c.milliseconds);
        EXPECT_EQ(t, c.expected) << c.milliseconds << " gave " << t.minutes << ":" << t.seconds << " " << t.totalSeconds;
    }
}

class AudioPositions : public AudioBookFixture {
protected:
    /// Chapters 1 to 3 with audio of 10, 20 and 30 seconds: pages start at 0, 11 and 32 seconds
    /// (the library puts a second between pages).
    std::shared_ptr<app::Book> threePages() {
        auto book = loadBook("GEN", booktest::sfm("GEN", {1, 2, 3}));
        for (int page = 1; page <= 3; ++page) addChapterAudio(book, page, {}, page * 10000);
        return book;
    }
};

TEST_F(AudioPositions, TotalDuration) {
    // 10 + 20 + 30 seconds of audio and two pauses of one second make 62, or 1:02. The single page
    // below has no pause added.
    EXPECT_EQ(threePages()->getTotalAudioDuration(), (AudioTime{1, 2, 62}));
    auto single = loadBook("EXO", booktest::sfm("EXO", {1}));
    addChapterAudio(single, 1, {}, 125999);
    EXPECT_EQ(single->getTotalAudioDuration(), (AudioTime{2, 5, 125}));
}

TEST_F(AudioPositions, PageNumberAtAPositionIsAtLeastOne) {
    auto book = threePages();
    struct Case {
        std::int64_t seconds;
        std::int32_t page;
    };
    // Second 11 is the first of page 2 and 32 the first of page 3. Positions before the start give
    // page 1 and those after the end the last page. The two extreme values would overflow if they
    // were simply multiplied into milliseconds.
    const Case cases[] = {{-5, 1}, {0, 1}, {10, 1}, {11, 2}, {31, 2}, {32, 3}, {1000, 3},
                          {std::numeric_limits<std::int64_t>::max(), 3}, {std::numeric_limits<std::int64_t>::min(), 1}};
    for (const auto& c : cases) EXPECT_EQ(book->getPageNumberFromAudioPosition_audioSeconds(c.seconds), c.page) << c.seconds;
    EXPECT_EQ(book->getAudioPagePosition_pageNumber(1), (AudioTime{0, 0, 0}));
    EXPECT_EQ(book->getAudioPagePosition_pageNumber(3), (AudioTime{0, 32, 32}));
}

TEST_F(AudioPositions, SingleFileStoryBookBeforeTheFirstPageIsPageOne) {
    auto book = loadBook("STY", booktest::sfm("STY", {1, 2}));
    book->getLibBook()->setBookType(rizezivor::BookType::PICTURE_STORY);
    book->getLibBook()->setStoryBookAudioMode(rizezivor::StoryBookAudioMode::SINGLE_FILE);
    // One file serves both pages, and the timing labels tell which part belongs to which page.
    // Nothing is labelled before 5 seconds, so a position there has no page of its own and falls
    // to page 1.
    addChapterAudio(book, 1, {{5000, 20000, "1"}, {20000, 30000, "2"}}, 30000);
    EXPECT_TRUE(book->isSingleAudioFileStoryBook());
    EXPECT_EQ(book->getPageNumberFromAudioPosition_audioSeconds(2), 1) << "page 1 starts at 5 seconds";
    EXPECT_EQ(book->getPageNumberFromAudioPosition_audioSeconds(21), 2);
    // The timing of page 2 starts at 20000 ms, but the position given is 21 seconds, one second
    // after that start.
    EXPECT_EQ(book->getAudioPagePosition_pageNumber(2), (AudioTime{0, 21, 21}));
}

TEST_F(AudioPositions, PagePositionCountsTheFilesAlreadyPlayed) {
    auto book = loadBook("GEN", booktest::sfm("GEN", {1, 2}));
    auto info = book->getLibBook()->addAudio(1);
    // Three files of 1, 2 and 3 seconds for the same chapter.
    for (int i = 1; i <= 3; ++i) info->addAudioFile(String::fromUtf8("part" + std::to_string(i) + ".mp3"))->setDuration(i * 1000);
    book->setCurrentChapterNumber(1);
    // Must come before getAudio is used: this call makes the chapter's audio the book's current
    // one.
    ASSERT_NE(book->setAudioForChapter(), nullptr);
    EXPECT_EQ(book->getAudioPagePosition_pageNumber(1), (AudioTime{0, 0, 0}));
    book->getAudio()->getNextAudioFile();
    // Two steps forward leave files 1 and 2 behind, so the page position is 1 + 2 = 3 seconds. The
    // length of the file now reached is not counted.
    book->getAudio()->getNextAudioFile();
    EXPECT_EQ(book->getAudioPagePosition_pageNumber(1), (AudioTime{0, 3, 3}));
}

TEST_F(AudioPositions, GoOnToTheNextChapter) {
    auto book = loadBook("GEN", booktest::sfm("GEN", {1}));
    const String& name = rizezivor::RizezivorFeatureName::AUDIO_GOTO_NEXT_CHAPTER;
    struct Case {
        const char16_t* app;
        const char16_t* book;  // null: absent
        bool expected;
    };
    // A book's own "yes" or "no" overrides the app's setting. Anything else falls back to it:
    // "maybe" gives true under a true app setting, and "YES" gives false under a false one,
    // because the words are compared with their case.
    const Case cases[] = {{u"false", nullptr, false}, {u"true", nullptr, true}, {u"true", u"no", false},
                          {u"false", u"yes", true},  {u"true", u"maybe", true}, {u"false", u"YES", false}};
    for (const auto& c : cases) {
        // Emptied on each pass, so that a case without a book value does not see the value of an
        // earlier one.
        book->getLibBook()->getFeatures().clear();
        setAppFeature(name, c.app);
        if (c.book) book->getLibBook()->getFeatures().addOrModify(name, c.book);
        EXPECT_EQ(book->isAudioGoToNextChapter(), c.expected)
            << String(c.app).toUtf8() << " / " << (c.book ? String(c.book).toUtf8() : "-");
    }
}

TEST_F(AudioPositions, PhraseTextsReachTheTimings) {
    // The configuration is a part of the library object, so its pointer shares the library's
    // ownership: it keeps the library alive and never deletes the configuration by itself.
    auto manager = std::make_shared<ios::AudioFileManagerIOS>(library, fileManager, String::fromUtf8(folder.string()),
                                                              std::shared_ptr<rizezivor::Config>(library, &library->getConfig()));
    factory->setAudioManager(manager);
    auto book = loadBook("GEN", booktest::sfm("GEN", {1}));
    addChapterAudio(book, 1, labelled({"1", "2"}));
    book->setCurrentChapterNumber(1);
    book->setAudioForChapter();
    // Fills the timings of the current audio, so the chapter and its audio have to be set first.
    book->addTextToTimings();
    auto timings = book->getAudio()->getTimings();
    // Looks for a part of the text only, since the phrase may have other words around it; label 1
    // must bring the text of verse 1.
    EXPECT_NE(timings->get(0)->getText().toUtf8().find("verse 1"), std::string::npos) << timings->get(0)->getText().toUtf8();
    EXPECT_NE(timings->get(1)->getText().toUtf8().find("verse 2"), std::string::npos) << timings->get(1)->getText().toUtf8();
}

}  // namespace

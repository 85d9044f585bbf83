// The audio of the page shown: prepared audio, audio tests before and after preparing,
// background audio carried over from earlier pages, first and last timings, and the app's
// audio description over the library's.

#include "BookAudioTestSupport.h"

#include "rizezivor/library/BackgroundAudioMode.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/StoryBookAudioMode.h"

namespace {

using bookaudiotest::AudioBookFixture;
using bookaudiotest::labelled;
using common::String;
using rizezivor::BackgroundAudioMode;

// Checks which audio belongs to the page a book shows, and how the app's audio object plays and
// measures the files of a library audio object. The book tests build a small SFM book, attach
// audio to its library book, choose a page with setCurrentChapterNumber and then ask for chapter
// or background audio. Prepared audio is state of the book: setAudioForChapter fills or clears it
// for the current page, and hasAudio, hasTimings and getAudio read it. The AppAudioInfo tests need
// no book and work on library audio directly.
class ChapterAudio : public AudioBookFixture {
protected:
    /// Chapter audio naming only a background file in the given mode (none: no file).
    static std::shared_ptr<rizezivor::AudioInfo> backgroundOnly(const std::shared_ptr<app::Book>& book, int chapter,
                                                                 const BackgroundAudioMode& mode) {
        auto info = book->getLibBook()->addAudio(chapter);
        // The name carries the chapter number, so a test can tell which page the audio came from:
        // chapter 1 gives bg1.mp3.
        info->getBackgroundAudioFile()->setFilename(String::fromUtf8("bg" + std::to_string(chapter) + ".mp3"));
        info->setBackgroundAudioMode(mode);
        return info;
    }
};

TEST_F(ChapterAudio, NothingIsPreparedBeforeSetAudioForChapter) {
    auto book = loadBook("GEN", booktest::sfm("GEN", {1, 2, 3}));
    auto info = addChapterAudio(book, 1, labelled({"1", "2"}));
    book->setCurrentChapterNumber(1);
    // This query looks at the library's audio for the page and already answers true, while
    // hasAudio below depends on prepared audio and stays false.
    EXPECT_TRUE(book->hasAudioNoInfoCheck());
    EXPECT_FALSE(book->hasAudio());
    EXPECT_FALSE(book->hasTimings());
    EXPECT_EQ(book->getFirstTiming(), nullptr);
    EXPECT_EQ(book->getAudio(), nullptr);
    // Asking the questions above must not trigger loading of timings; that is left to
    // setAudioForChapter.
    EXPECT_TRUE(audio->calls.empty());

    auto prepared = book->setAudioForChapter();
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(book->getAudio(), prepared);
    // The prepared object wraps the library's own audio info, compared by pointer, so later
    // changes to that info stay visible through it.
    EXPECT_EQ(prepared->getLibraryAudioInfo(), info);
    EXPECT_EQ(prepared->getAudioType(), app::AudioType::chapter);
    EXPECT_EQ(audio->calls, std::vector<std::string>{"GEN 1"}) << "the page's timings are loaded";
    EXPECT_TRUE(book->hasAudio());
    EXPECT_TRUE(book->hasTimings());
    EXPECT_EQ(book->getFirstTiming(), info->getTimings()->get(0));

    // A page without audio clears what was prepared.
    book->setCurrentChapterNumber(2);
    // Changing the page changes this answer at once. The audio prepared for page 1 is dropped by
    // the setAudioForChapter call that follows.
    EXPECT_FALSE(book->hasAudioNoInfoCheck());
    EXPECT_EQ(book->setAudioForChapter(), nullptr);
    EXPECT_EQ(book->getAudio(), nullptr);
    EXPECT_FALSE(book->hasTimings());
    EXPECT_EQ(audio->calls.size(), 1u) << "nothing to load for a page without audio";
}

TEST_F(ChapterAudio, OnlyABackgroundFileIsNoChapterAudio) {
    auto book = loadBook("GEN", booktest::sfm("GEN", {1, 2}));
    backgroundOnly(book, 2, BackgroundAudioMode::PLAY_FILE);
    book->setCurrentChapterNumber(2);
    // The check without info counts the bare audio entry, so it is true although the entry names
    // no chapter file. hasAudio turns false once the prepared audio shows that it has no filename.
    EXPECT_TRUE(book->hasAudioNoInfoCheck());
    ASSERT_NE(book->setAudioForChapter(), nullptr);
    EXPECT_FALSE(book->getAudio()->hasFilename());
    EXPECT_FALSE(book->hasAudio());
}

TEST_F(ChapterAudio, AStoryBookAnswersForTheWholeBook) {
    auto book = loadBook("STY", booktest::sfm("STY", {1, 2, 3}));
    book->getLibBook()->setBookType(rizezivor::BookType::PICTURE_STORY);
    for (int page : {1, 2, 3}) {
        book->setCurrentChapterNumber(page);
        EXPECT_FALSE(book->hasAudioNoInfoCheck()) << page;
    }
    // Audio on page 2 alone is enough for pages 1 and 3 to answer true as well, because a picture
    // story is asked as a whole.
    addChapterAudio(book, 2, {});
    for (int page : {1, 2, 3}) {
        book->setCurrentChapterNumber(page);
        EXPECT_TRUE(book->hasAudioNoInfoCheck()) << page;
    }
    EXPECT_FALSE(book->isSingleAudioFileStoryBook());

    // One file for all pages: every page prepares the book's first audio.
    book->getLibBook()->setStoryBookAudioMode(rizezivor::StoryBookAudioMode::SINGLE_FILE);
    EXPECT_TRUE(book->isSingleAudioFileStoryBook());
    // Page 3 has no audio of its own, so what gets prepared here can come only from the book-wide
    // lookup.
    book->setCurrentChapterNumber(3);
    auto prepared = book->setAudioForChapter();
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->getLibraryAudioInfo(), book->getLibBook()->getFirstAudioInfo());
}

TEST_F(ChapterAudio, BackgroundAudioWalksBackOverContinuingPages) {
    auto book = loadBook("GEN", booktest::sfm("GEN", {1, 2, 3, 4}, true));
    // Chapter 1 names the file that plays; chapters 2 and 3 have files of their own, bg2.mp3 and
    // bg3.mp3, which must lose to it while their mode is to continue.
    auto first = backgroundOnly(book, 1, BackgroundAudioMode::PLAY_FILE);
    backgroundOnly(book, 2, BackgroundAudioMode::CONTINUE_FROM_PREVIOUS);
    backgroundOnly(book, 3, BackgroundAudioMode::CONTINUE_FROM_PREVIOUS);
    struct Case {
        int chapter;
        std::shared_ptr<rizezivor::AudioInfo> expected;
        bool continuePlaying;
    };
    // Chapter 3 continues to 2, 2 continues to 1, and 1 plays its file, so both report the first
    // audio with continuePlaying set. Chapter 1 starts the file itself and does not continue.
    // Chapter 4 has no audio, which ends the matter without a walk back.
    const Case cases[] = {{3, first, true}, {2, first, true}, {1, first, false}, {4, nullptr, false}};
    for (const auto& c : cases) {
        book->setCurrentChapterNumber(c.chapter);
        auto background = book->getBackgroundAudio();
        SCOPED_TRACE(c.chapter);
        EXPECT_EQ(background.continuePlaying, c.continuePlaying);
        if (!c.expected) {
            EXPECT_EQ(background.audio, nullptr);
            continue;
        }
        ASSERT_NE(background.audio, nullptr);
        EXPECT_EQ(background.audio->getLibraryAudioInfo(), c.expected);
        EXPECT_TRUE(background.audio->isBackground());
        EXPECT_EQ(background.audio->getAudioFileInfo()->getFilename().toUtf8(), "bg1.mp3");
    }

    // The first chapter continues from an introduction that has no audio.
    first->setBackgroundAudioMode(BackgroundAudioMode::CONTINUE_FROM_PREVIOUS);
    book->setCurrentChapterNumber(1);
    auto background = book->getBackgroundAudio();
    EXPECT_EQ(background.audio, nullptr);
    // Audio and flag are independent: the page asks to continue, yet there is nothing to continue
    // from. A caller must test the audio for null even when the flag is true.
    EXPECT_TRUE(background.continuePlaying);
    book->setCurrentChapterNumber(3);
    EXPECT_EQ(book->getBackgroundAudio().audio, nullptr) << "the walk ends at the beginning of the book";
}

TEST_F(ChapterAudio, LastTimingIsKnownByIdentity) {
    auto book = loadBook("GEN", booktest::sfm("GEN", {1}));
    book->setCurrentChapterNumber(1);
    auto loose = bookaudiotest::makeTiming({0, 1000, "1"});
    // With no timings to compare against, a timing counts as the last one.
    EXPECT_TRUE(book->checkLastTiming_currentTiming(loose)) << "no timings yet";

    addChapterAudio(book, 1, labelled({"1", "2", "3"}));
    book->setAudioForChapter();
    auto timings = book->getAudio()->getTimings();
    // A null timing counts as the last one too, even when timings exist.
    EXPECT_TRUE(book->checkLastTiming_currentTiming(nullptr));
    EXPECT_TRUE(book->checkLastTiming_currentTiming(timings->get(2)));
    EXPECT_FALSE(book->checkLastTiming_currentTiming(timings->get(1)));
    // The copy has the same times and label as the third timing but another address, so callers
    // must pass the timing object taken from the book's own list.
    auto copy = std::make_shared<rizezivor::Timing>(*timings->get(2));
    EXPECT_FALSE(book->checkLastTiming_currentTiming(copy)) << "an equal copy is not the last timing";
}

TEST_F(ChapterAudio, AudioOfAChapterByNumberChangesNothing) {
    auto book = loadBook("GEN", booktest::sfm("GEN", {1, 2}));
    auto info = addChapterAudio(book, 2, labelled({"1"}));
    book->setCurrentChapterNumber(1);
    // The current page stays 1 and the result is handed back without being stored in the book, so
    // the prepared audio remains null and no timings are requested.
    auto other = book->getAudioInfoForChapter(2);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getLibraryAudioInfo(), info);
    EXPECT_EQ(other->getAudioType(), app::AudioType::chapter);
    EXPECT_EQ(book->getAudio(), nullptr);
    EXPECT_TRUE(audio->calls.empty());
    EXPECT_EQ(book->getAudioInfoForChapter(1), nullptr);
    // A book without a library book answers null instead of failing.
    EXPECT_EQ(app::Book(u"C01", context, nullptr).getAudioInfoForChapter(2), nullptr);
}

TEST_F(ChapterAudio, AudioOnlyBooks) {
    auto book = loadBook("GEN", booktest::sfm("GEN", {1}));
    EXPECT_FALSE(book->isAudioOnly());
    book->getLibBook()->setBookType(rizezivor::BookType::AUDIO_ONLY);
    EXPECT_TRUE(book->isAudioOnly());
}

TEST(AppAudioInfo, SeveralFilesArePlayedInTurn) {
    auto library = std::make_shared<rizezivor::AudioInfo>();
    // The durations are 1000, 2000 and 3000, all different, so a sum shows exactly which files
    // were counted.
    for (int i = 1; i <= 3; ++i) library->addAudioFile(String::fromUtf8("part" + std::to_string(i) + ".mp3"))->setDuration(i * 1000);
    library->getBackgroundAudioFile()->setFilename(u"bg.mp3");

    app::AudioInfo chapter(library, app::AudioType::chapter);
    EXPECT_TRUE(chapter.hasMultipleAudioFiles());
    EXPECT_EQ(chapter.getAudioFileInfo()->getFilename().toUtf8(), "part1.mp3");
    // The file now current is not counted as completed. The sum grows to 1000 after part1 and to
    // 1000 + 2000 = 3000 after part2.
    EXPECT_EQ(chapter.getDurationOfCompletedAudioFiles(), 0);
    EXPECT_TRUE(chapter.getNextAudioFile());
    EXPECT_EQ(chapter.getDurationOfCompletedAudioFiles(), 1000);
    EXPECT_TRUE(chapter.getNextAudioFile());
    EXPECT_EQ(chapter.getDurationOfCompletedAudioFiles(), 3000);
    // At the last file the call returns false and the position stays on part3 instead of wrapping
    // round.
    EXPECT_FALSE(chapter.getNextAudioFile());
    EXPECT_EQ(chapter.getAudioFileInfo()->getFilename().toUtf8(), "part3.mp3");

    // The same library object seen as background audio: the type selects the background file, and
    // the three chapter files do not count as several here.
    app::AudioInfo background(library, app::AudioType::background);
    EXPECT_EQ(background.getAudioFileInfo()->getFilename().toUtf8(), "bg.mp3");
    EXPECT_FALSE(background.hasMultipleAudioFiles());

    app::AudioInfo empty(std::make_shared<rizezivor::AudioInfo>(), app::AudioType::chapter);
    EXPECT_FALSE(empty.hasFilename());
    EXPECT_FALSE(empty.hasTimings());

    app::AudioInfo clip(std::make_shared<common::AudioFileInfo>());
    EXPECT_EQ(clip.getAudioType(), app::AudioType::clip);
    EXPECT_FALSE(clip.hasTimings());
    EXPECT_FALSE(clip.getNextAudioFile());
    // A clip is made from a file alone and has no library audio behind it. hasTimings answers
    // false, but getTimings throws, so ask the first before calling the second.
    EXPECT_THROW(clip.getTimings(), std::logic_error);
}

TEST(AppAudioInfo, SeveralFilesCountWithTheirConfiguredDurationsElseWithTheRecordingsReadOnce) {
    auto library = std::make_shared<rizezivor::AudioInfo>();
    // Just this file has a configured duration; the other two must be measured by the callback.
    library->addAudioFile(u"s1.mp3")->setDuration(1000);
    library->addAudioFile(u"s2.mp3");
    library->addAudioFile(u"s3.mp3");
    app::AudioInfo page(library, app::AudioType::chapter);
    std::vector<std::string> read;
    const auto recordings = [&read](const common::AudioFileInfo& file) -> std::optional<std::int64_t> {
        read.push_back(file.getFilename().toUtf8());
        return file.getFilename() == u"s2.mp3" ? 2500 : 1200;
    };
    // The first, second and third file current in turn; the recordings are read once.
    for (const std::int64_t beforeCurrent : std::initializer_list<std::int64_t>{0, 1000, 3500}) {
        const auto length = page.getLengthOfAudioFiles(recordings);
        ASSERT_TRUE(length);
        EXPECT_EQ(length->total, 4700);
        EXPECT_EQ(length->beforeCurrent, beforeCurrent);
        page.getNextAudioFile();
    }
    EXPECT_EQ(read, (std::vector<std::string>{"s2.mp3", "s3.mp3"})) << "a configured duration is not read";

    // One recording whose length cannot be read leaves the whole length unknown; one file is
    // not counted this way at all.
    app::AudioInfo unreadable(library, app::AudioType::chapter);
    EXPECT_FALSE(unreadable.getLengthOfAudioFiles([](const common::AudioFileInfo& file) -> std::optional<std::int64_t> {
        if (file.getFilename() == u"s3.mp3") return std::nullopt;
        return 900;
    }));
    auto single = std::make_shared<rizezivor::AudioInfo>();
    single->getAudioFile()->setFilename(u"chapter.mp3");
    EXPECT_FALSE(app::AudioInfo(single, app::AudioType::chapter).getLengthOfAudioFiles(recordings));
}

}  // namespace

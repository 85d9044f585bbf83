// Media made for real from the narrated book of Jonah: a clip of two verses and a video of one
// still picture with them, checked with ffprobe; and a failed making shown to the reader with
// nothing left behind.
#include "../support/FakeRizezivorPageDelegate.h"
#include "../support/LoadingFixture.h"

#include "ApplicationCommon/SupportFolders.h"
#include "books/AudioInfo.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "sharing/AudioVideoFileManager.h"
#include "common/config/deeplinking/DeepLinking.h"
#include "rizezivor/config/Config.h"
#include "common/config/deeplinking/UriFormatType.h"
#include "ios/AppLibraryIOS.h"
#include "platform/audio/CommandRunner.h"
#include "platform/core/ManualSerialQueue.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using app::MediaShareTypes;

// Gives an empty path when the build did not define KAV_NARRATION_DIR; SetUp reads that as "no
// narration" and skips, so the tests still build and run without the recordings.
std::filesystem::path narratedFolder() {
#ifdef KAV_NARRATION_DIR
    return KAV_NARRATION_DIR;
#else
    return {};
#endif
}

/// ffprobe's answer about a file: its stream kinds and its length in seconds.
std::string probeMedia(const std::filesystem::path& file) {
    // The single quotes keep a path with spaces in one piece. 2>&1 brings ffprobe's error text
    // into the answer, so a check that prints the answer also tells why the file could not be
    // read.
    const std::string command = "ffprobe -v error -show_entries format=duration:stream=codec_type -of default=nw=1 '" +
                                file.string() + "' 2>&1";
    std::string out;
    // When the pipe cannot be opened the answer stays empty: the searches for a codec type then
    // find nothing, and probedSeconds gives -1.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // fgets takes at most 255 characters at a time; a longer line comes in pieces, which the
        // appending joins again.
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

// Takes the first number after "duration=": "duration=8.520000" gives 8.52. Text without such a
// number, as "duration=N/A" or an empty answer, gives -1, which lies outside the margins the tests
// allow around a real length.
double probedSeconds(const std::string& probe) {
    std::smatch match;
    return std::regex_search(probe, match, std::regex(R"(duration=([0-9.]+))")) ? std::stod(match[1]) : -1;
}

// Writes the three calls into one list, so that a test can check their order among each other and
// not just that they came. An alert is kept with its message; its second text is dropped.
class RecordingReader : public testsupport::FakeRizezivorPageDelegate {
public:
    std::vector<std::string> calls;
    void showMediaCreationInProgress() override { calls.push_back("show"); }
    void dismissMediaCreationInProgress() override { calls.push_back("dismiss"); }
    void displayErrorAlert(const common::String& message, const common::String&) override {
        calls.push_back("error: " + message.toUtf8());
    }
};

// Joins the entries of successive shares in one list, while actions gets one entry for each share.
// A clip with a link after it therefore adds two files and one action.
class RecordingSharer : public app::AudioVideoFileManagerDelegate {
public:
    std::vector<std::string> files;
    std::vector<MediaShareTypes> actions;
    void clearSelectedTextItems() override {}
    void shareMedia_mediaToShare_action(const std::vector<common::String>& media, MediaShareTypes action) override {
        for (const auto& file : media) files.push_back(file.toUtf8());
        actions.push_back(action);
    }
};

// Makes the maker's timing a matter of the test. The cutting waits on the work queue and the
// delays and the way back wait on the fixture's queue, so nothing moves on until a test runs or
// advances them.
class MediaMakingTest : public testsupport::LoadingFixture {
protected:
    MediaMakingTest() : testsupport::LoadingFixture(/*withDefaults=*/true) {}
    void SetUp() override {
        testsupport::LoadingFixture::SetUp();
        // A skip in SetUp leaves the test body out, but TearDown still runs, so everything
        // TearDown does has to hold for a fixture that was never filled.
        if (narratedFolder().empty() || !std::filesystem::exists(narratedFolder() / "timings.json")) {
            GTEST_SKIP() << "no narration (espeak-ng and sox are needed to make it)";
        }
        // The shell's command -v looks a program up without running it, and && makes the status 0
        // only when both are found.
        if (std::system("command -v ffmpeg >/dev/null 2>&1 && command -v ffprobe >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "ffmpeg is not installed";
        }
        context = contextOver(narratedFolder() / "assets");
        context->loadLibrary();
        collection = context->getBookManager().getCurrentBookCollection();
        // A failed ASSERT here ends SetUp and keeps the test body from running, so the tests can
        // use collection, reference and selection.audio without checking them again.
        ASSERT_TRUE(collection);
        auto book = collection->findBookFromReference(reference);
        ASSERT_TRUE(book);
        selection.collection = collection;
        selection.reference = reference;
        // The chapter's audio as the page has it: prepared with its timings.
        book->setCurrentChapterNumber(1);
        // The chapter number has to be set before this, as the audio is asked of the book and not
        // of a chapter. The same audio object gives selectedSeconds its timings, so the expected
        // length and the cut come from the same numbers.
        selection.audio = book->setAudioForChapter();
        ASSERT_TRUE(selection.audio && selection.audio->hasTimings());
        selection.text = u"Jonah 1:2-3 Arise, go to Nineveh";
        // The queue is set for the whole class of makers, not for one, and work is a member of
        // this fixture; TearDown takes it out again before work is destroyed.
        app::AudioVideoFileManager::setWorkQueue(&work);
        // The maker holds its page delegate weakly, so the fixture's reader member is what keeps
        // it alive through the test.
        app::AudioVideoFileManager::sharedInstance().rizezivorPageDelegate = reader;
    }
    // The maker and the command runner outlive a single test, so their pointers into this fixture
    // or into a test's locals are taken out here. That also covers a test that an ASSERT ended
    // early.
    void TearDown() override {
        app::AudioVideoFileManager::setWorkQueue(nullptr);
        app::AudioVideoFileManager::sharedInstance().rizezivorPageDelegate.reset();
        platform::CommandRunner::setShared(nullptr);
        context.reset();
        testsupport::LoadingFixture::TearDown();
    }
    /// Verse 2's start to verse 3's end, in seconds, by the chapter's timings.
    double selectedSeconds() const {
        const auto& timings = *selection.audio->getTimings();
        // Timings are in milliseconds. A verse may be read in several phrases, hence the first
        // timing of verse 2 and the last of verse 3: a start of 4200 and an end of 12700 give 8.5
        // s. The verses are fixed here and do not follow a changed selection.reference.
        return (timings.getLastTimingForVerse(u"3")->getEnd() - timings.getFirstTimingForVerse(u"2")->getStart()) / 1000.0;
    }
    /// The start delay, the making, and the share's delay after it.
    void finishMaking() {
        // The order matters: the start delay puts the making on work, running work puts its result
        // on queue, and running queue starts the share's delay. Advancing the share's delay any
        // earlier would leave the share waiting.
        queue.advance(app::AudioVideoFileManager::StartDelay);
        work.runPending();
        queue.runPending();
        queue.advance(app::AudioVideoFileManager::ShareDelay);
    }
    static std::vector<std::string> filesIn(const common::String& folderName) {
        std::vector<std::string> names;
        // The tag file marks the folder and is not something a making left, so it is not listed.
        // The names come in the order of the file system, which is not fixed; compare a whole list
        // only when at most one file is expected.
        const auto folder = app::getCreateSupportDirectory(folderName, true);
        for (const auto& entry : std::filesystem::directory_iterator(*folder)) {
            if (entry.path().filename() != "CACHEDIR.TAG") names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // Verses 2 and 3 of chapter 1; the expected file names, "Jonah_1_2-3" with their endings, and
    // selectedSeconds rest on this choice.
    rizezivor::Reference reference{common::String(u"JON"), 1, common::String(u"2-3")};
    std::shared_ptr<app::Vedodurod> context;
    std::shared_ptr<app::BookCollection> collection;
    app::SelectionMedia selection;
    platform::ManualSerialQueue work;
    std::shared_ptr<RecordingReader> reader = std::make_shared<RecordingReader>();
    std::shared_ptr<RecordingSharer> sharer = std::make_shared<RecordingSharer>();
};

TEST_F(MediaMakingTest, AClipAndAVideoOfTheSelectedVersesAreMadeAndShared) {
    auto& maker = app::AudioVideoFileManager::sharedInstance();
    selection.action = MediaShareTypes::audio;
    // True means only that the request was taken up; whether the making succeeded shows later, in
    // the calls to the reader and the sharer.
    ASSERT_TRUE(maker.shareSelection(selection, sharer));
    EXPECT_TRUE(reader->calls.empty()) << "no progress panel for a clip";
    EXPECT_TRUE(sharer->files.empty()) << "made off the main thread, shared back on it";
    finishMaking();
    // The dismissal comes for a clip too, although no panel was shown for it; the reading screen
    // has to bear a dismissal with nothing to dismiss.
    EXPECT_EQ(reader->calls, (std::vector<std::string>{"dismiss"}));
    // An ASSERT, since the next lines read files[0], which must not be touched in an empty list.
    ASSERT_EQ(sharer->files.size(), 1u);
    EXPECT_EQ(std::filesystem::path(sharer->files[0]).filename(), "Jonah_1_2-3.m4a");
    const std::string clip = probeMedia(sharer->files[0]);
    EXPECT_NE(clip.find("codec_type=audio"), std::string::npos) << clip;
    EXPECT_EQ(clip.find("codec_type=video"), std::string::npos) << clip;
    // The length is compared with a margin because compressed sound is stored in whole frames and
    // seldom ends exactly where the last verse does.
    EXPECT_NEAR(probedSeconds(clip), selectedSeconds(), 0.1) << clip;

    selection.action = MediaShareTypes::video;
    ASSERT_TRUE(maker.shareSelection(selection, sharer));
    finishMaking();
    // The sharer was not cleared, so the clip is still files[0] and the video must be files[1].
    ASSERT_EQ(sharer->files.size(), 2u);
    EXPECT_EQ(sharer->actions.back(), MediaShareTypes::video);
    const std::string video = probeMedia(sharer->files[1]);
    EXPECT_NE(video.find("codec_type=video"), std::string::npos) << video;
    EXPECT_NE(video.find("codec_type=audio"), std::string::npos) << video;
    // The margin is wider than the clip's 0.1 s: the probed length is the whole file's, and its
    // picture and sound need not end at the same instant.
    EXPECT_NEAR(probedSeconds(video), selectedSeconds(), 0.25) << video;
    EXPECT_EQ(filesIn(app::Constants::VideoShareDirectory), std::vector<std::string>{"Jonah_1_2-3.mp4"})
        << "the picture and the clip of the video do not stay";
}

TEST_F(MediaMakingTest, AFailureIsShownToTheReaderAndLeavesNoFile) {
    auto& maker = app::AudioVideoFileManager::sharedInstance();
    platform::FakeCommandRunner failing;
    // The fake answers each run with a failure instead of starting a program, and notes the run in
    // runs, which the end of this test counts.
    failing.answer = {true, false, 1};
    platform::CommandRunner::setShared(&failing);
    selection.action = MediaShareTypes::audio;
    ASSERT_TRUE(maker.shareSelection(selection, sharer));
    finishMaking();
    ASSERT_EQ(reader->calls.size(), 2u);
    EXPECT_EQ(reader->calls[0], "dismiss");
    // rfind with position 0 looks at the start of the text only, so a result of 0 means "begins
    // with". The wording of the message after the prefix is left open.
    EXPECT_EQ(reader->calls[1].rfind("error: ", 0), 0u) << "the panel goes, then the alert comes";
    EXPECT_TRUE(sharer->files.empty());
    // The audio folder may rightly hold other files, so only names with "Jonah" count as left
    // behind; the share folder has to be wholly empty.
    for (const auto& name : filesIn(app::Constants::AudioDirectory)) EXPECT_EQ(name.find("Jonah"), std::string::npos) << name;
    EXPECT_TRUE(filesIn(app::Constants::AudioShareDirectory).empty());

    // Verses without timings start nothing: the reader is told at once.
    reader->calls.clear();
    // The chapter has no such verses, so there is nothing to cut. The alert is expected straight
    // from shareSelection, hence no finishMaking before the checks.
    selection.reference = rizezivor::Reference(common::String(u"JON"), 1, common::String(u"90-91"));
    EXPECT_FALSE(maker.shareSelection(selection, sharer));
    ASSERT_EQ(reader->calls.size(), 1u);
    EXPECT_EQ(reader->calls[0].rfind("error: ", 0), 0u);
    // The one run is that of the failed making above; a second would mean that the refused request
    // had reached the program.
    EXPECT_TRUE(failing.runs.size() == 1u) << "no program run for it";
}

TEST_F(MediaMakingTest, AnMp3ClipIsSharedWithTheDeepLinkAfterItOneShareAtATime) {
    auto& maker = app::AudioVideoFileManager::sharedInstance();
    auto& deepLinking = context->getLibrary()->getConfig().getDeepLinking();
    deepLinking.setUsingBranch(true);
    // With this domain set, the share carries a second entry, a link that begins with the domain;
    // the first test sets none and gets the file alone.
    deepLinking.getUriFormats().add(u"https://links.example.org/", common::UriFormatType::BRANCH_LINK_DOMAIN);
    selection.action = MediaShareTypes::audio;
    selection.clipExtension = u"mp3";
    ASSERT_TRUE(maker.shareSelection(selection, sharer));
    EXPECT_TRUE(maker.busy());
    // A second request while the first is being made is refused and changes nothing.
    EXPECT_FALSE(maker.shareSelection(selection, sharer));
    ASSERT_EQ(reader->calls.size(), 1u);
    EXPECT_EQ(reader->calls[0].rfind("error: ", 0), 0u);
    EXPECT_EQ(work.pendingCount(), 0u) << "the work starts a tenth of a second after the request";
    // The steps of finishMaking stand here one by one, so that the test can look at the sharer
    // between the making and the end of the share's delay.
    queue.advance(app::AudioVideoFileManager::StartDelay);
    work.runPending();
    queue.runPending();
    EXPECT_TRUE(sharer->files.empty()) << "the share sheet waits 1.1 s after the clip";
    // The delay is checked from both sides: one millisecond short of 1.1 s, at 1099 ms, nothing is
    // shared, and the last millisecond brings the share.
    queue.advance(app::AudioVideoFileManager::ShareDelay - std::chrono::milliseconds(1));
    EXPECT_TRUE(sharer->files.empty());
    queue.advance(std::chrono::milliseconds(1));
    // One share with two entries: the clip first, then the link.
    ASSERT_EQ(sharer->files.size(), 2u);
    EXPECT_EQ(std::filesystem::path(sharer->files[0]).filename(), "Jonah_1_2-3.mp3");
    EXPECT_EQ(sharer->files[1].rfind("https://links.example.org/?ref=", 0), 0u) << "the link follows the file";
    EXPECT_NE(sharer->files[1].find("JON.1.2-3"), std::string::npos) << sharer->files[1];
    EXPECT_FALSE(maker.busy());
    const std::string clip = probeMedia(sharer->files[0]);
    EXPECT_NEAR(probedSeconds(clip), selectedSeconds(), 0.1) << clip;
    EXPECT_EQ(filesIn(app::Constants::AudioShareDirectory), std::vector<std::string>{"Jonah_1_2-3.mp3"});
    for (const auto& name : filesIn(app::Constants::AudioDirectory)) EXPECT_EQ(name.find("Jonah"), std::string::npos) << name;

    // A text share is not media: nothing is cut.
    selection.action = MediaShareTypes::text;
    EXPECT_FALSE(maker.shareSelection(selection, sharer));
    // Without this advance the empty work queue would prove nothing, since even an accepted
    // request puts its work there only after the start delay.
    queue.advance(app::AudioVideoFileManager::StartDelay);
    EXPECT_EQ(work.pendingCount(), 0u);
}

TEST_F(MediaMakingTest, AnotherProgramStartingAShareLeavesTheClipThisOneHandedOn) {
    auto& maker = app::AudioVideoFileManager::sharedInstance();
    selection.action = MediaShareTypes::audio;
    selection.clipExtension = u"mp3";
    ASSERT_TRUE(maker.shareSelection(selection, sharer));
    finishMaking();
    ASSERT_FALSE(sharer->files.empty());
    // Kept as the path of the real file, so that the check after the child's run does not depend
    // on the sharer's list.
    const std::filesystem::path handed = sharer->files[0];
    ASSERT_TRUE(std::filesystem::exists(handed));
    // Another program over the data folder (a copy of this one) starts a share of its own while the
    // share sheet still reads this one's clip.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit ends the child without destructors, exit handlers or a test report, so it neither
    // cleans up the parent's fixture nor goes on with the tests. Its delays never pass: what is
    // tried is what shareSelection does at once. The exit status carries the answer, 0 for a
    // started share and 1 for a refused one.
    if (child == 0) ::_exit(maker.shareSelection(selection, sharer) ? 0 : 1);
    int status = 0;
    // Waiting also settles the order: the child has finished with the folders before the clip is
    // looked for.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only for a process that ended by itself, so WIFEXITED has to be
    // asked first; a child killed by a signal fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other program's share did not start";
    EXPECT_TRUE(std::filesystem::exists(handed)) << "the other program's share removed the clip this one handed on";
}

TEST_F(MediaMakingTest, AnEmptyDamagedOrCutShortChapterFileIsShownAndLeavesNothingToShare) {
    auto& maker = app::AudioVideoFileManager::sharedInstance();
    const auto& file = selection.audio->getAudioFileInfo();
    ASSERT_TRUE(file);
    std::ifstream in(narratedFolder() / "assets" / "JON_1.wav", std::ios::binary);
    // The extra brackets round the first iterator are needed: without them the line would declare
    // a function instead of reading the file.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Verses 15 and 16 lie in the last quarter of the chapter.
    selection.reference = rizezivor::Reference(common::String(u"JON"), 1, common::String(u"15-16"));
    const auto stored = *app::getCreateSupportDirectory(app::Constants::AudioDirectory, true) / "d1_JON_1.wav";
    struct Case {
        const char* name;
        std::string content;
        MediaShareTypes action;
        const char16_t* extension;
    };
    // Half of the file keeps the WAV header and the first half of the sound, so it still opens as
    // audio, but verses in the last quarter lie beyond its end. Such a file must fail like an
    // unreadable one and not give a clip without the verses.
    const std::vector<Case> cases = {
        {"empty", "", MediaShareTypes::audio, u"mp3"},
        {"damaged", std::string(4096, 'x'), MediaShareTypes::audio, u"m4a"},
        {"cut short", bytes.substr(0, bytes.size() / 2), MediaShareTypes::audio, u"mp3"},
        {"cut short, as a video", bytes.substr(0, bytes.size() / 2), MediaShareTypes::video, u"m4a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The unnamed stream is closed at the end of this statement, so the content is on disk
        // before the making reads it; opening it also empties what the case before had written.
        std::ofstream(stored, std::ios::binary) << c.content;
        // Points the chapter at the stored copy, and does so for each case, so that none depends
        // on what the failure before it left in the file's record.
        file->setFound(true);
        file->setExternalFilePath(common::String::fromUtf8(stored.string()));
        reader->calls.clear();
        selection.action = c.action;
        selection.clipExtension = c.extension;
        ASSERT_TRUE(maker.shareSelection(selection, sharer));
        finishMaking();
        ASSERT_FALSE(reader->calls.empty());
        // Only the last call is compared, because a video also has its panel shown before the
        // alert comes.
        EXPECT_EQ(reader->calls.back().rfind("error: ", 0), 0u) << ::testing::PrintToString(reader->calls);
        // The sharer is never cleared in this loop, so a share from an earlier case would show
        // here as well.
        EXPECT_TRUE(sharer->files.empty()) << "no share sheet";
        EXPECT_TRUE(filesIn(app::Constants::AudioShareDirectory).empty()) << ::testing::PrintToString(filesIn(app::Constants::AudioShareDirectory));
        EXPECT_TRUE(filesIn(app::Constants::VideoShareDirectory).empty()) << ::testing::PrintToString(filesIn(app::Constants::VideoShareDirectory));
        EXPECT_FALSE(maker.busy()) << "a failure frees the next share";
    }
    file->setFound(false);
}

TEST_F(MediaMakingTest, AVideoTellsItsProgressAndAPublicationSwitchGivesUpTheShareBeingMade) {
    std::vector<double> fractions;
    // The maker outlives the test and the callback refers to the local list, so it must not stay
    // set; the reset further down is checked to drop it.
    app::AudioVideoFileManager::sharedInstance().videoProgress = [&fractions](double fraction) {
        fractions.push_back(fraction);
    };
    selection.action = MediaShareTypes::video;
    ASSERT_TRUE(app::AudioVideoFileManager::sharedInstance().shareSelection(selection, sharer));
    finishMaking();
    ASSERT_EQ(sharer->files.size(), 1u);
    ASSERT_FALSE(fractions.empty()) << "the progress panel is told how far the video is";
    // Reports may repeat a value but not fall back; is_sorted accepts equal neighbours.
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end())) << ::testing::PrintToString(fractions);
    EXPECT_GE(fractions.front(), 0.0);
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);

    // The container app switches publications while the next video is being made.
    reader->calls.clear();
    fractions.clear();
    ASSERT_TRUE(app::AudioVideoFileManager::sharedInstance().shareSelection(selection, sharer));
    // The request is still in its start delay here, with its steps waiting on the queue. Those
    // steps outlive the maker that ordered them and must come to nothing when finishMaking runs
    // them.
    app::AudioVideoFileManager::resetSharedInstance();
    // The instance has to be fetched again after a reset. That is why this test keeps no maker
    // reference from its start, as the others do.
    auto& fresh = app::AudioVideoFileManager::sharedInstance();
    EXPECT_FALSE(fresh.busy()) << "the new publication can share at once";
    EXPECT_FALSE(fresh.ffmpegDelegate);
    EXPECT_FALSE(fresh.videoProgress);
    EXPECT_TRUE(fresh.rizezivorPageDelegate.expired());
    // The next publication's reading screen is there when the old video is done.
    fresh.rizezivorPageDelegate = reader;
    // Runs the steps left by the old request. The reader now belongs to the new maker, so a late
    // dismissal or alert would be noted in its calls; the one "show" dates from before the reset.
    finishMaking();
    EXPECT_EQ(reader->calls, (std::vector<std::string>{"show"})) << "no panel taken away, no alert for the old share";
    EXPECT_EQ(sharer->files.size(), 1u) << "the old publication's video is not shared";
    EXPECT_TRUE(fractions.empty());

    selection.action = MediaShareTypes::audio;
    // The new maker must also work, not just be idle: the clip becomes the second file, after the
    // first half's video.
    ASSERT_TRUE(fresh.shareSelection(selection, sharer));
    finishMaking();
    ASSERT_EQ(sharer->files.size(), 2u);
    EXPECT_EQ(std::filesystem::path(sharer->files[1]).extension(), ".m4a");
    EXPECT_FALSE(fresh.busy());
}

}  // namespace

// A verse selection of the narrated book of Jonah shared as a video of its phrases and as a
// video of one composed picture, through the media maker as the reading screen asks it: made
// off the main thread, each phrase's picture starting at the frame of its start in the clip,
// its text read back by tesseract, the clip's sound whole; and a failed video told to the
// reader with what failed, nothing left to share and no share sheet.
#include "VideoProbe.h"
#include "../support/FakeRizezivorPageDelegate.h"
#include "../support/LoadingFixture.h"

#include "ApplicationCommon/SupportFolders.h"
#include "audio/AudioManager.h"
#include "books/AudioInfo.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "rizezivor/config/Config.h"
#include "sharing/AudioVideoFileManager.h"
#include "sharing/VideoFrames.h"
#include "imprint/config/IMRConfig.h"
#include "platform/ui/Image.h"
#include "platform/audio/CommandRunner.h"
#include "platform/core/ManualSerialQueue.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using app::MediaShareTypes;

std::filesystem::path narration() {
#ifdef KAV_NARRATION_DIR
    return KAV_NARRATION_DIR;
#else
    return {};
#endif
}

class AlertingReader : public testsupport::FakeRizezivorPageDelegate {
public:
    std::vector<std::string> calls;
    void showMediaCreationInProgress() override { calls.push_back("show"); }
    void dismissMediaCreationInProgress() override { calls.push_back("dismiss"); }
    void displayErrorAlert(const common::String& message, const common::String&) override {
        calls.push_back("error: " + message.toUtf8());
    }
};

class Sharer : public app::AudioVideoFileManagerDelegate {
public:
    std::vector<std::string> files;
    void clearSelectedTextItems() override {}
    void shareMedia_mediaToShare_action(const std::vector<common::String>& media, MediaShareTypes) override {
        for (const auto& file : media) files.push_back(file.toUtf8());
    }
};

/// The real program, except that the video encoder fails after writing part of its file.
class FailingEncoder : public platform::CommandRunner {
public:
    Result run(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
               Priority priority = Priority::normal) override {
        if (std::find(argv.begin(), argv.end(), "libx264") == argv.end()) return real.run(argv, limit, priority);
        std::ofstream(argv.back().substr(std::string("file:").size())) << "half a video";
        return {true, false, 1};
    }
    platform::SpawnCommandRunner real;
};

class VideoSharingTest : public testsupport::LoadingFixture {
protected:
    VideoSharingTest() : testsupport::LoadingFixture(/*withDefaults=*/true) {}
    void SetUp() override {
        testsupport::LoadingFixture::SetUp();
        if (narration().empty() || !std::filesystem::exists(narration() / "timings.json")) {
            GTEST_SKIP() << "no narration (espeak-ng and sox are needed to make it)";
        }
        if (!videoprobe::have("ffmpeg") || !videoprobe::have("ffprobe")) GTEST_SKIP() << "ffmpeg is not installed";
        selection.reference = rizezivor::Reference(common::String(u"JON"), 1, common::String(u"1-2, 4"));
        context = contextOver(narration() / "assets");
        context->loadLibrary();
        selection.collection = context->getBookManager().getCurrentBookCollection();
        ASSERT_TRUE(selection.collection);
        auto book = selection.collection->findBookFromReference(selection.reference);
        ASSERT_TRUE(book);
        book->setCurrentChapterNumber(1);
        selection.audio = book->setAudioForChapter();
        ASSERT_TRUE(selection.audio && selection.audio->hasTimings());
        selection.text = u"Jonah 1:1-2, 4";
        app::AudioVideoFileManager::setWorkQueue(&work);
        auto& maker = app::AudioVideoFileManager::sharedInstance();
        maker.rizezivorPageDelegate = reader;
        maker.videoProgress = [this](double fraction) { progress.push_back(fraction); };
    }
    void TearDown() override {
        app::AudioVideoFileManager::setWorkQueue(nullptr);
        auto& maker = app::AudioVideoFileManager::sharedInstance();
        maker.rizezivorPageDelegate.reset();
        maker.videoProgress = nullptr;
        platform::CommandRunner::setShared(nullptr);
        context.reset();
        testsupport::LoadingFixture::TearDown();
    }
    /// The start delay, the making, and the share's delay after it.
    void finish() {
        queue.advance(app::AudioVideoFileManager::StartDelay);
        work.runPending();
        queue.runPending();
        queue.advance(app::AudioVideoFileManager::ShareDelay);
    }
    static std::vector<std::string> namesIn(const common::String& folderName) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(*app::getCreateSupportDirectory(folderName, true))) {
            if (entry.path().filename() != "CACHEDIR.TAG") names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::shared_ptr<rizezivor::Timing> timing(const char* verse) const {
        return selection.audio->getTimings()->getFirstTimingForVerse(common::String::fromUtf8(verse));
    }

    std::shared_ptr<app::Vedodurod> context;
    app::SelectionMedia selection;
    platform::ManualSerialQueue work;
    std::shared_ptr<AlertingReader> reader = std::make_shared<AlertingReader>();
    std::shared_ptr<Sharer> sharer = std::make_shared<Sharer>();
    std::vector<double> progress;
};

TEST_F(VideoSharingTest, EachPhraseShowsFromTheFrameOfItsStartInTheClip) {
    selection.action = MediaShareTypes::video;
    auto& maker = app::AudioVideoFileManager::sharedInstance();
    ASSERT_TRUE(maker.shareSelection(selection, sharer));
    EXPECT_EQ(reader->calls, std::vector<std::string>{"show"}) << "the panel from the request on";
    EXPECT_TRUE(sharer->files.empty()) << "made off the main thread";
    EXPECT_EQ(work.pendingCount(), 0u) << "the work starts after the start delay";
    // A video holds the one share slot: a second request while it is made is refused.
    EXPECT_TRUE(maker.busy());
    EXPECT_FALSE(maker.shareSelection(selection, sharer));
    ASSERT_EQ(reader->calls.size(), 2u);
    EXPECT_EQ(reader->calls[1].rfind("error: ", 0), 0u);
    reader->calls.pop_back();
    finish();
    ASSERT_EQ(sharer->files.size(), 1u) << (reader->calls.empty() ? "" : reader->calls.back());
    EXPECT_EQ(reader->calls, (std::vector<std::string>{"show", "dismiss"}));
    EXPECT_FALSE(maker.busy()) << "the share sheet frees the slot";
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0);
    const std::filesystem::path video = sharer->files[0];
    EXPECT_EQ(video.extension(), ".mp4");
    EXPECT_EQ(namesIn(app::Constants::VideoShareDirectory), std::vector<std::string>{video.filename().string()});
    EXPECT_EQ(namesIn(app::Constants::ImagesDirectory), (std::vector<std::string>{"image1.jpg", "image2.jpg", "image3.jpg"}));

    // Verses 1 and 2 are one stretch of the chapter, verse 4 another, laid end to end.
    const auto one = timing("1"), two = timing("2"), four = timing("4");
    ASSERT_TRUE(one && two && four);
    const std::int64_t firstStretch = two->getEnd() - one->getStart();
    const std::int64_t clipMs = firstStretch + four->getEnd() - four->getStart();
    const std::vector<std::size_t> starts = {0, static_cast<std::size_t>(app::VideoFrames::frameAt(two->getStart() - one->getStart())),
                                             static_cast<std::size_t>(app::VideoFrames::frameAt(firstStretch))};
    const std::string probe = videoprobe::videoStream(video);
    EXPECT_EQ(videoprobe::field(probe, "codec_name"), "h264") << probe;
    EXPECT_EQ(videoprobe::field(probe, "r_frame_rate"), "30/1") << probe;
    EXPECT_EQ(videoprobe::field(probe, "width"), "640") << probe;
    EXPECT_EQ(videoprobe::field(probe, "nb_read_frames"), std::to_string(app::VideoFrames::framesCovering(clipMs))) << probe;
    EXPECT_GE(videoprobe::streamSeconds(video, "a"), clipMs / 1000.0 - 0.03) << "the clip's sound is whole";
    EXPECT_EQ(videoprobe::changeFrames(videoprobe::greyFrames(video, 32, 24)), starts);

    if (!videoprobe::have("tesseract")) GTEST_SKIP() << "tesseract is not installed";
    const std::shared_ptr<rizezivor::Timing> timings[] = {one, two, four};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // The picture's text is the verse's: tesseract reads its opening words on the frame.
        std::string words;
        for (char c : timings[i]->getText().toUtf8()) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) words += static_cast<char>(c | 0x20);
            else if (!words.empty() && words.back() != ' ') words += ' ';
        }
        ASSERT_FALSE(words.empty()) << "verse timing " << i << " has its text";
        const std::string opening = words.substr(0, words.find(' ', words.find(' ') + 1));
        const auto frame = std::filesystem::path(video).replace_filename("frame.png");
        ASSERT_TRUE(videoprobe::frameAsPng(video, starts[i] + 1, frame));
        EXPECT_NE(videoprobe::ocr(frame).find(opening), std::string::npos) << opening << " in picture " << i + 1;
        std::filesystem::remove(frame);
    }
}

TEST_F(VideoSharingTest, TheComposedPictureIsShownForTheWholeClip) {
    selection.action = MediaShareTypes::singleImageVideo;
    ASSERT_TRUE(app::AudioVideoFileManager::sharedInstance().shareSelection(selection, sharer));
    finish();
    ASSERT_EQ(sharer->files.size(), 1u) << (reader->calls.empty() ? "" : reader->calls.back());
    const auto one = timing("1"), two = timing("2"), four = timing("4");
    const std::int64_t clipMs = two->getEnd() - one->getStart() + four->getEnd() - four->getStart();
    const std::string probe = videoprobe::videoStream(sharer->files[0]);
    EXPECT_EQ(videoprobe::field(probe, "nb_read_frames"), std::to_string(app::VideoFrames::framesCovering(clipMs))) << probe;
    EXPECT_EQ(videoprobe::field(probe, "width"), "960") << probe;
    EXPECT_EQ(namesIn(app::Constants::ImagesDirectory), std::vector<std::string>{"image.png"});
    EXPECT_TRUE(!videoprobe::have("jpeginfo") ||
                videoprobe::jpegIsWhole(*app::getCreateSupportDirectory(app::Constants::ImagesDirectory, true) / "image.png"))
        << "the stored picture is JPEG data under its fixed name";
}

TEST_F(VideoSharingTest, TheSelectionsPictureIsDrawnByTheWorkerAndOneThatCannotBeIsToldAndCutsNothing) {
    selection.action = MediaShareTypes::singleImageVideo;
    // A folder where the picture's first scratch file goes: the picture cannot be written.
    const auto videos = *app::getCreateSupportDirectory(app::Constants::VideoShareDirectory, true);
    const auto name = app::AudioManager::getOutputMediaFilename(selection.collection, selection.reference, u"mp4");
    ASSERT_TRUE(name);
    std::filesystem::create_directories(videos / (name->toUtf8() + ".base.png"));
    auto& maker = app::AudioVideoFileManager::sharedInstance();
    ASSERT_TRUE(maker.shareSelection(selection, sharer)) << "the request returns before anything is drawn";
    EXPECT_EQ(reader->calls, std::vector<std::string>{"show"});
    finish();
    EXPECT_TRUE(sharer->files.empty()) << "no share sheet";
    ASSERT_EQ(reader->calls.size(), 3u);
    EXPECT_EQ(reader->calls[1], "dismiss");
    EXPECT_NE(reader->calls[2].find("picture of the video could not be made"), std::string::npos) << reader->calls[2];
    EXPECT_FALSE(maker.busy()) << "a failure frees the next share";
    EXPECT_EQ(namesIn(app::Constants::VideoShareDirectory), std::vector<std::string>{}) << "no clip cut, no scratch left";
    EXPECT_EQ(namesIn(app::Constants::ImagesDirectory), std::vector<std::string>{});
}

TEST_F(VideoSharingTest, AFailedEncodeIsToldToTheReaderAndLeavesNothingToShare) {
    FailingEncoder failing;
    platform::CommandRunner::setShared(&failing);
    for (MediaShareTypes kind : {MediaShareTypes::video, MediaShareTypes::singleImageVideo}) {
        reader->calls.clear();
        selection.action = kind;
        ASSERT_TRUE(app::AudioVideoFileManager::sharedInstance().shareSelection(selection, sharer));
        finish();
        EXPECT_TRUE(sharer->files.empty()) << "no share sheet";
        ASSERT_EQ(reader->calls.size(), 3u);
        EXPECT_EQ(reader->calls[1], "dismiss");
        EXPECT_NE(reader->calls[2].find("ffmpeg failed making the video"), std::string::npos) << reader->calls[2];
        EXPECT_FALSE(app::AudioVideoFileManager::sharedInstance().busy()) << "a failure frees the next share";
        EXPECT_EQ(namesIn(app::Constants::VideoShareDirectory), std::vector<std::string>{});
        EXPECT_EQ(namesIn(app::Constants::ImagesDirectory), std::vector<std::string>{});
    }
}

TEST_F(VideoSharingTest, AMissingFontIsToldAtOnceAndNothingIsMade) {
    auto& fonts = context->getConfig().getFonts();
    ASSERT_TRUE(fonts.getFirst());
    fonts.getFirst()->setFamily(u"Kavwick Missing Serif");
    selection.action = MediaShareTypes::video;
    EXPECT_FALSE(app::AudioVideoFileManager::sharedInstance().shareSelection(selection, sharer));
    ASSERT_EQ(reader->calls.size(), 1u);
    EXPECT_NE(reader->calls[0].find("Kavwick Missing Serif"), std::string::npos) << reader->calls[0];
    EXPECT_EQ(work.pendingCount(), 0u) << "nothing started";
    EXPECT_FALSE(app::AudioVideoFileManager::sharedInstance().busy());
    finish();
    EXPECT_TRUE(sharer->files.empty());
    EXPECT_EQ(namesIn(app::Constants::VideoShareDirectory), std::vector<std::string>{});
    EXPECT_EQ(namesIn(app::Constants::ImagesDirectory), std::vector<std::string>{});
}

TEST_F(VideoSharingTest, TheEditorsPictureBecomesAVideoOrIsRefusedAtOnce) {
    auto& maker = app::AudioVideoFileManager::sharedInstance();
    auto reference = std::make_shared<rizezivor::Reference>(selection.reference);
    std::vector<std::pair<bool, std::string>> outcomes;
    const auto completion = [&outcomes](bool made, const std::optional<common::String>& file) {
        outcomes.emplace_back(made, file ? file->toUtf8() : std::string());
    };
    // No picture to store: refused at once with an alert, so the editor does not wait.
    EXPECT_FALSE(maker.createVideo(imprint::IMRConfig::instance(), nullptr, selection.collection, 0, 1, 0, reference, reader,
                                   sharer.get(), completion));
    ASSERT_EQ(reader->calls.size(), 1u);
    EXPECT_EQ(reader->calls[0].rfind("error: ", 0), 0u);

    auto picture = std::make_shared<platform::Image>(301, 201, std::vector<std::uint8_t>(301 * 201 * 4, 90));
    ASSERT_TRUE(maker.createVideo(imprint::IMRConfig::instance(), picture, selection.collection, 0, 1, 0, reference, reader,
                                  sharer.get(), completion));
    finish();
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_TRUE(outcomes[0].first) << reader->calls.back();
    const std::string probe = videoprobe::videoStream(outcomes[0].second);
    EXPECT_EQ(videoprobe::field(probe, "width"), "300") << probe;
    EXPECT_EQ(videoprobe::field(probe, "height"), "200") << probe;
}

}  // namespace

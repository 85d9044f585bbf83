/*
 * Drives EditorShareFlow without a desktop, a clock or a video maker. The flow asks a recording
 * surface for a snapshot after a delay, then shares or saves the picture, or passes it to a fake
 * host and waits for the video. Tests move time on by running the surface's queue and by calling
 * the stored snapshot and video callbacks themselves, then compare the recorded lines in order.
 * The last test covers ShareTypeChooser, which turns a chosen row into a call on its delegate.
 */
#include "imprint/config/IMRConfig.h"
#include "imprint/config/SharingDelegate.h"
#include "imprint/share/EditorShareFlow.h"
#include "imprint/share/ShareTypeChooser.h"

#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

using imprint::EditorShareFlow;
using imprint::IMRShareOutputType;
using Lines = std::vector<std::string>;

// The desktop side written down: each visible step a line; delayed steps wait in a queue that
// the test runs, as the main queue would.
class RecordingSurface : public imprint::EditorShareSurface {
public:
    // Answers within the call by default. With holdSnapshots the callback is kept instead, and the
    // flow gets nothing until the test calls it.
    void snapshot(Taken taken) override {
        lines.push_back("snapshot");
        if (holdSnapshots) {
            held.push_back(std::move(taken));
        } else {
            taken(picture);
        }
    }
    void presentShareMenu(const std::vector<ShareItem>& items) override {
        std::string line = "share";
        for (const auto& item : items) {
            // An item is taken as a picture first, then a file, and otherwise as text, so an item
            // with neither picture nor file must have its text set.
            line += item.picture ? " picture" : item.file ? " file " + item.file->toUtf8() : " text " + item.text->toUtf8();
        }
        lines.push_back(line);
    }
    // No value means saved; a text is the error to show. Pictures and videos both answer with
    // saveError, so setting it makes both kinds of save fail.
    std::optional<common::String> savePicture(const platform::Image&) override {
        lines.push_back("save picture");
        return saveError;
    }
    std::optional<common::String> saveVideo(const common::String& file) override {
        lines.push_back("save video " + file.toUtf8());
        return saveError;
    }
    void showAlert(const common::String& title, const common::String& message) override {
        lines.push_back("alert " + title.toUtf8() + (message.isEmpty() ? "" : ": " + message.toUtf8()));
    }
    void showShareTypeChooser(bool shareOperation) override { lines.push_back(shareOperation ? "chooser share" : "chooser save"); }
    // Nothing really waits: the delay is only checked to be half a second and the step is queued.
    void after(double seconds, std::function<void()> step) override {
        EXPECT_EQ(seconds, 0.5);
        queued.push_back(std::move(step));
    }
    void runQueue() {
        while (!queued.empty()) {
            // The step leaves the queue before it runs because it may queue others; those run in
            // this same call.
            auto step = std::move(queued.front());
            queued.pop_front();
            step();
        }
    }

    std::shared_ptr<platform::Image> picture = std::make_shared<platform::Image>(2, 2, std::vector<std::uint8_t>(16, 9));
    std::optional<common::String> saveError;
    std::deque<std::function<void()>> queued;
    /// The snapshots are answered later, by the test (an engine slow to draw the page).
    bool holdSnapshots = false;
    // Callbacks in the order the snapshots were asked for. They can outlive the flow that asked.
    std::vector<Taken> held;
    Lines lines;
};

// A host that makes videos as the test says: started or not, then success and file.
class FakeVideoHost : public imprint::SharingDelegate {
public:
    // The picture is noted even when the host refuses. On a refusal the completion is dropped, so
    // the flow can learn of it only from the false returned.
    bool createVideo(imprint::IMRConfig&, const std::shared_ptr<platform::Image>& picture, VideoCompletion completion) override {
        received = picture;
        if (!starts) return false;
        pending = std::move(completion);
        return true;
    }
    bool starts = true;
    std::shared_ptr<platform::Image> received;
    // Set when a video is started; the test calls it to finish that video. A later start replaces
    // it.
    VideoCompletion pending;
};

class ShareFlowTest : public testing::Test {
protected:
    // The configuration is one instance shared by the tests, so a host, link or active mark left
    // behind would change the next one.
    void TearDown() override {
        config.clearHosts();
        config.link = u"";
        config.active = false;
    }
    imprint::IMRConfig& config = imprint::IMRConfig::instance();
    RecordingSurface surface;
    std::shared_ptr<FakeVideoHost> host = std::make_shared<FakeVideoHost>();
};

// With no sharing delegate set, neither tap opens the chooser. The link goes out as a second item
// beside a shared picture, while a save takes the picture alone.
TEST_F(ShareFlowTest, WithoutAVideoHostThePictureGoesStraightOut) {
    EditorShareFlow flow(config, surface);
    config.link = u"https://example.org/v/JHN.11.35";
    flow.handleShareButtonTap();
    EXPECT_TRUE(surface.lines.empty()) << "the snapshot waits for the screen to settle";
    surface.runQueue();
    flow.handleSaveButtonTap();
    surface.runQueue();
    EXPECT_EQ(surface.lines, (Lines{"snapshot", "share picture text https://example.org/v/JHN.11.35", "snapshot", "save picture"}));
    EXPECT_TRUE(config.active) << "a saved picture marks the editor active";
}

TEST_F(ShareFlowTest, VideosAreSharedOnlyWhenTheHostMadeThem) {
    config.sharingDelegate = host;
    EditorShareFlow flow(config, surface);
    flow.handleShareButtonTap();
    EXPECT_EQ(surface.lines, Lines{"chooser share"});
    struct Case {
        const char* what;
        bool starts;
        bool success;
        std::optional<common::String> file;
        Lines seen;
    };
    // A video is shared only if the host started it, reported success and named a file. Each other
    // case lacks one of these and ends in the same alert; a file that comes with a failure is not
    // shared.
    const Case cases[] = {
        {"made", true, true, common::String(u"/tmp/v.mp4"), {"snapshot", "share file /tmp/v.mp4"}},
        {"failed, though with a file", true, false, common::String(u"/tmp/v.mp4"),
         {"snapshot", "alert The video could not be made: The video could not be made."}},
        {"no file", true, true, std::nullopt, {"snapshot", "alert The video could not be made: The video could not be made."}},
        {"not started", false, false, std::nullopt, {"snapshot", "alert The video could not be made: The video could not be made."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        surface.lines.clear();
        host->starts = c.starts;
        // Without this the completion of the case before would still be there, and "not started"
        // would call it.
        host->pending = nullptr;
        flow.share(IMRShareOutputType::video);
        surface.runQueue();
        EXPECT_EQ(host->received, surface.picture);
        if (host->pending) host->pending(c.success, c.file);
        // Runs whatever the completion may have queued before the lines are compared.
        surface.runQueue();
        EXPECT_EQ(surface.lines, c.seen);
    }
}

TEST_F(ShareFlowTest, FailedSavesAreShownAndSavedVideosConfirmed) {
    config.sharingDelegate = host;
    EditorShareFlow flow(config, surface);
    // With a host set the tap only opens the chooser; the saves below are called directly, as if a
    // type had been chosen there.
    flow.handleSaveButtonTap();
    flow.save(IMRShareOutputType::video);
    surface.runQueue();
    host->pending(true, common::String(u"/tmp/v.mp4"));
    surface.runQueue();
    surface.saveError = u"No room left in Pictures";
    // Both saves are queued before either runs. The surface answers snapshots at once, so the
    // picture's save and its alert are recorded before the video's snapshot.
    flow.save(IMRShareOutputType::image);
    flow.save(IMRShareOutputType::video);
    surface.runQueue();
    host->pending(true, common::String(u"/tmp/w.mp4"));
    surface.runQueue();
    EXPECT_EQ(surface.lines, (Lines{"chooser save", "snapshot", "save video /tmp/v.mp4", "alert Your video was successfully saved",
                                    "snapshot", "save picture", "alert Save error: No room left in Pictures", "snapshot",
                                    "save video /tmp/w.mp4", "alert Save error: No room left in Pictures"}));
    // The first video was saved without an error, so this also shows that active is still false
    // after a saved video, unlike after a saved picture.
    EXPECT_FALSE(config.active) << "a failed save leaves the editor's state";
}

TEST_F(ShareFlowTest, ALateVideoFindsTheEditorGoneAndDoesNothing) {
    config.sharingDelegate = host;
    auto flow = std::make_unique<EditorShareFlow>(config, surface);
    flow->share(IMRShareOutputType::video);
    surface.runQueue();
    // The host still holds the completion when the flow is destroyed, so the call below must not
    // reach into the flow.
    flow.reset();
    host->pending(true, common::String(u"/tmp/v.mp4"));
    surface.runQueue();
    EXPECT_EQ(surface.lines, Lines{"snapshot"});
}

// The page's engine may take seconds to draw the snapshot: the share and the save go on when it
// comes, one that could not be made is told, and one that comes after the editor closed does nothing.
TEST_F(ShareFlowTest, ASnapshotThatComesLateIsSharedOrSavedThenAndOneNeverMadeIsTold) {
    surface.holdSnapshots = true;
    auto flow = std::make_unique<EditorShareFlow>(config, surface);
    flow->share(IMRShareOutputType::image);
    flow->save(IMRShareOutputType::image);
    flow->share(IMRShareOutputType::image);
    surface.runQueue();
    EXPECT_EQ(surface.lines, (Lines{"snapshot", "snapshot", "snapshot"})) << "nothing goes on before the snapshot comes";
    ASSERT_EQ(surface.held.size(), 3u);
    // The first two answers carry on the share and the save they were asked for, without another
    // run of the queue. The null third one stands for a snapshot that failed.
    surface.held[0](surface.picture);
    surface.held[1](surface.picture);
    surface.held[2](nullptr);
    EXPECT_EQ(surface.lines, (Lines{"snapshot", "snapshot", "snapshot", "share picture", "save picture",
                                    "alert Share error: The picture could not be made."}));
    surface.lines.clear();
    // Emptied so that index 0 below is the new request and not one already answered.
    surface.held.clear();
    flow->share(IMRShareOutputType::image);
    surface.runQueue();
    // The queue has run by now, so it is the snapshot callback, not the delayed step, that finds
    // the flow gone.
    flow.reset();
    ASSERT_EQ(surface.held.size(), 1u);
    surface.held[0](surface.picture);
    EXPECT_EQ(surface.lines, Lines{"snapshot"});
}

TEST_F(ShareFlowTest, TheChooserReadsTheTextsOfItsOperationAndReportsFirst) {
    struct Recorder : imprint::IMRShareDelegate {
        void share(IMRShareOutputType type) override { calls.push_back(type == IMRShareOutputType::image ? "share image" : "share video"); }
        void save(IMRShareOutputType type) override { calls.push_back(type == IMRShareOutputType::image ? "save image" : "save video"); }
        Lines calls;
    } editor;
    // True makes a chooser for sharing, false one for saving. In both, row 0 is the image and row
    // 1 the video.
    const imprint::ShareTypeChooser sharing(true, &editor), saving(false, &editor);
    const auto locale = imprint::IMRLocalization::us_en();
    EXPECT_EQ(sharing.row(0, locale).text, u"Share Image");
    EXPECT_EQ(std::u16string(sharing.row(1, locale).icon), u"ic_video");
    EXPECT_EQ(saving.row(1, locale).text, u"Save Video");
    EXPECT_EQ(saving.row(0, imprint::IMRLocalization()).text, u"") << "an absent text leaves the icon alone";
    sharing.select(0);
    saving.select(1);
    // With no delegate a choice is simply dropped, and nothing is added to the calls compared
    // below.
    imprint::ShareTypeChooser(true, nullptr).select(0);
    EXPECT_EQ(editor.calls, (Lines{"share image", "save video"}));
}

}  // namespace

// A page's video offered for download by the reading screen: the prompt's No and Yes, the
// manager's transfer from a loopback host into the video folder, the pane asked to play it once
// it is stored (from its file), and a failure shown as one alert with the server's text.
#include "ReadingFixture.h"

#include "Downloads/DownloadManager.h"
#include "Downloads/VideoDownloadItem.h"
#include "common/media/Video.h"
#include "platform/tests/support/DownloadServer.h"
#include "platform/ui/AlertController.h"
#include "webpanes/WebPaneViewController.h"

#include <chrono>
#include <functional>
#include <thread>

namespace readingtest {
namespace {

using namespace std::chrono_literals;

/// A pane that only notes what the reading screen asks of it.
class PlayingPane : public app::WebPaneViewController {
public:
    void downloadPlayVideoClip(const std::shared_ptr<app::VideoDownloadItem>& item,
                               const std::shared_ptr<rizezivor::Links>&) override {
        played.push_back(item);
    }
    std::vector<std::shared_ptr<app::VideoDownloadItem>> played;
};

class VideoDownloadPromptTest : public ReadingFixture {
protected:
    void SetUp() override {
        ReadingFixture::SetUp();
        if (!server.running()) GTEST_SKIP() << "python3 cannot start the download host";
        if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
        openScreen();
    }
    void TearDown() override {
        if (server.running()) {
            app::DownloadManager::sharedInstance().cancelForPublicationSwitch();
            app::DownloadManager::sharedInstance().waitUntilIdle(10s);
            queue.runPending();
        }
        ReadingFixture::TearDown();
    }
    std::shared_ptr<app::VideoDownloadItem> video(const std::string& query, const char16_t* name) {
        auto made = std::make_shared<common::Video>();
        made->setSourceId(u"v1");
        made->setVideoFilename(name);
        made->setOnlineVideoUrl(common::String::fromUtf8(server.url(query)));
        return std::make_shared<app::VideoDownloadItem>(made, nullptr);
    }
    std::shared_ptr<platform::AlertController> presentedAlert() const {
        return std::dynamic_pointer_cast<platform::AlertController>(screen->presentedScreen());
    }
    /// Runs the main queue's posts (from the transfer's thread too) until the condition holds.
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound = 20s) {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < end) {
            queue.runPending();
            if (condition()) return true;
            std::this_thread::sleep_for(5ms);
        }
        return condition();
    }
    /// The prompt's button of that style.
    static std::size_t actionOf(const platform::AlertController& alert, platform::AlertController::ActionStyle style) {
        for (std::size_t i = 0; i < alert.actions.size(); ++i) {
            if (alert.actions[i].style == style) return i;
        }
        return alert.actions.size();
    }

    DownloadServer server;
    std::shared_ptr<PlayingPane> pane = std::make_shared<PlayingPane>();
};

TEST_F(VideoDownloadPromptTest, NoFetchesNothingAndYesStoresTheVideoThenThePanePlaysIt) {
    using Style = platform::AlertController::ActionStyle;
    const auto folder = app::VideoDownloadItem::getApplicationSupportUrl();
    ASSERT_TRUE(folder);
    const auto clip = video("/blob?size=70000", u"clip.mp4");
    screen->showVideoDownloadAlert(clip, pane, nullptr);
    auto alert = presentedAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, common::String(u"Video Download"));
    ASSERT_EQ(alert->actions.size(), 2u);
    ASSERT_LT(actionOf(*alert, Style::Cancel), 2u) << "Escape answers No";
    ASSERT_LT(actionOf(*alert, Style::Default), 2u) << "Enter answers Yes";
    alert->choose(actionOf(*alert, Style::Cancel));
    EXPECT_FALSE(waitFor([&] { return clip->getStatus().has_value(); }, 300ms));
    EXPECT_FALSE(std::filesystem::exists(*folder / "v1_clip.mp4"));

    screen->showVideoDownloadAlert(clip, pane, nullptr);
    alert = presentedAlert();
    ASSERT_NE(alert, nullptr);
    alert->choose(actionOf(*alert, Style::Default));
    ASSERT_TRUE(waitFor([&] { return !pane->played.empty(); })) << "the pane was never asked to play the video";
    EXPECT_EQ(pane->played, std::vector<std::shared_ptr<app::VideoDownloadItem>>{clip});
    EXPECT_EQ(DownloadServer::readFile(*folder / "v1_clip.mp4"), DownloadServer::bodyOf(70000));
    EXPECT_EQ(presentedAlert(), nullptr);
}

TEST_F(VideoDownloadPromptTest, AFailedVideoShowsOneAlertWithTheServersStatusInWordsAndPlaysNothing) {
    using Style = platform::AlertController::ActionStyle;
    const auto missing = video("/status/404?len=40", u"gone.mp4");
    screen->showVideoDownloadAlert(missing, pane, nullptr);
    auto prompt = presentedAlert();
    ASSERT_NE(prompt, nullptr);
    prompt->choose(actionOf(*prompt, Style::Default));
    ASSERT_TRUE(waitFor([&] { return presentedAlert() != nullptr; })) << "no failure alert";
    const auto failure = presentedAlert();
    // The status in words; the server's page goes to the log only.
    EXPECT_EQ(failure->message, common::String(u"The server does not have this file (404 Not Found)."));
    EXPECT_TRUE(pane->played.empty());
    const auto folder = app::VideoDownloadItem::getApplicationSupportUrl();
    EXPECT_FALSE(std::filesystem::exists(*folder / "v1_gone.mp4"));
    // A name that is no plain file name is not started, and says so.
    failure->choose(0);
    queue.runPending();
    const auto escaping = video("/blob?size=10", u"../x.mp4");
    screen->showVideoDownloadAlert(escaping, pane, nullptr);
    prompt = presentedAlert();
    ASSERT_NE(prompt, nullptr);
    prompt->choose(actionOf(*prompt, Style::Default));
    ASSERT_TRUE(waitFor([&] { return presentedAlert() != nullptr; }));
    EXPECT_NE(presentedAlert()->message.toUtf8().find("cannot be downloaded"), std::string::npos);
    EXPECT_TRUE(pane->played.empty());
}

}  // namespace
}  // namespace readingtest

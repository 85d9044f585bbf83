// A chapter's audio and a video served by the page server play and seek in the real web engine,
// which asks for byte ranges when it seeks.
#include "WebServer/SimpleLocalWebServer.h"

#include "PageServerClient.h"
#include "../support/TempFolder.h"
#include "common/tests/writer/engine/PageProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using common::testing::PageProbe;
using common::testing::PageProbeRun;

/// Runs ffmpeg quietly with the arguments; false when it fails or is missing.
bool makeMedia(const std::string& arguments) {
    return std::system(("ffmpeg -nostdin -loglevel error -y " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(PageServerMediaTest, AudioAndVideoSeekThroughTheServer) {
    if (std::string reason = PageProbe::unavailableReason(); !reason.empty()) {
        GTEST_SKIP() << "page engine tests skipped: " << reason;
    }
    testsupport::TempFolder folder{"kav-page-media"};
    const fs::path assets = folder.path / "assets";
    fs::create_directories(assets);
    // A chapter of ten minutes (9.6 MB): ten seconds of constant-rate MP3 frames without tags,
    // repeated; a video of twenty seconds with its index at its end (no fast start). Both are
    // loaded for their metadata only, so that seeking makes the engine ask for byte ranges.
    const fs::path piece = folder.path / "piece.mp3";
    if (!makeMedia("-f lavfi -i sine=frequency=440:duration=10 -c:a libmp3lame -b:a 128k -write_xing 0 "
                   "-id3v2_version 0 -write_id3v1 0 '" + piece.string() + "'") ||
        !makeMedia("-f lavfi -i testsrc=size=160x120:rate=10:duration=20 -c:v libvpx-vp9 -deadline realtime -g 10 "
                   "-pix_fmt yuv420p '" + (assets / "clip.mp4").string() + "'")) {
        GTEST_SKIP() << "ffmpeg cannot make the media here";
    }
    {
        std::ifstream in(piece, std::ios::binary);
        const std::string frames((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream out(assets / "chapter 1.mp3", std::ios::binary);
        for (int i = 0; i < 60; ++i) out << frames;
    }
    // One server for each, so that the byte ranges each was asked for can be told apart.
    std::atomic<int> videoRanges{0};
    std::atomic<int> audioRanges{0};
    auto serve = [&](std::atomic<int>& ranges, const char* log) {
        app::SimpleLocalWebServer::Services services;
        services.logFolder = folder.path / log;
        services.answered = [&ranges](int status) { ranges += status == 206; };
        return std::make_unique<app::SimpleLocalWebServer>(common::String::fromUtf8(assets.string()),
                                                           pageserver::unusedPort(), std::move(services));
    };
    auto videoServer = serve(videoRanges, "video-log");
    auto audioServer = serve(audioRanges, "audio-log");
    const auto videoPort = pageserver::startAndWait(*videoServer);
    const auto audioPort = pageserver::startAndWait(*audioServer);
    ASSERT_TRUE(videoPort && audioPort);

    // The page is the video server's own, as the app's pages are; the audio server is of its site.
    PageProbe probe;
    probe.setWaitTimeoutMs(30000);
    const std::string page = "<html><body><video id='v' muted preload='metadata' src='http://127.0.0.1:" +
               std::to_string(*videoPort) + "/clip.mp4'></video><audio id='a' preload='metadata' src='http://127.0.0.1:" +
               std::to_string(*audioPort) + "/chapter%201.mp3'></audio><script>"
               "window.seekedAt = {};"
               "for (const id of ['v', 'a']) {"
               "  const media = document.getElementById(id);"
               "  media.addEventListener('seeked', () => { seekedAt[id] = media.currentTime; });"
               "}</script></body></html>";
    std::ofstream(assets / "media.html") << page;
    probe.open("http://127.0.0.1:" + std::to_string(*videoPort) + "/media.html");
    probe.waitFor("v.readyState >= 1 && a.readyState >= 1 && v.duration > 19 && a.duration > 590");
    probe.eval("v.currentTime = 14.5; a.currentTime = 500.25; 'asked'");
    probe.waitFor("seekedAt.v !== undefined && seekedAt.a !== undefined");
    const int played = probe.eval("v.play(); a.play(); 'playing'");
    probe.waitFor("v.currentTime > 14.6 && a.currentTime > 500.3");
    const int where = probe.eval(
        "JSON.stringify([seekedAt.v, seekedAt.a, v.seekable.length ? v.seekable.end(0) : -1,"
        " a.seekable.length ? a.seekable.end(0) : -1, v.error, a.error])");
    const PageProbeRun run = probe.run();
    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_EQ(run.getScriptError(played), "");
    const std::string result = run.getValue(where);
    double videoAt = -1, audioAt = -1, videoEnd = -1, audioEnd = -1;
    ASSERT_EQ(std::sscanf(result.c_str(), "[%lf,%lf,%lf,%lf,null,null]", &videoAt, &audioAt, &videoEnd, &audioEnd), 4)
        << result;
    EXPECT_NEAR(videoAt, 14.5, 1.0) << result;
    EXPECT_NEAR(audioAt, 500.25, 0.5) << result;
    EXPECT_GT(videoEnd, 19) << "the whole video can be reached";
    EXPECT_GT(audioEnd, 590);
    EXPECT_GT(videoRanges.load(), 0) << "the engine asked for the video in byte ranges";
    EXPECT_GT(audioRanges.load(), 0) << "the engine asked for the audio in byte ranges";
    videoServer->stop();
    audioServer->stop();
}

}  // namespace

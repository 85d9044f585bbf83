#include "../support/ScratchFolder.h"

#include "imprint/config/IMRImage.h"
#include "imprint/picture/PictureCache.h"
#include "imprint/picture/PictureEncoder.h"
#include "imprint/picture/PictureLoader.h"

#include "platform/core/ManualMainQueue.h"
#include "platform/core/ThreadSerialQueue.h"
#include "platform/tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using imprint::PictureCache;

std::shared_ptr<platform::Image> picture(int width, int height) {
    return std::make_shared<platform::Image>(width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 200));
}

TEST(PictureCacheTest, TheLeastRecentlyUsedGoFirstWithinTheBudget) {
    PictureCache cache(3 * 400);  // three pictures of 10 x 10
    cache.put(u"a", picture(10, 10));
    cache.put(u"b", picture(10, 10));
    cache.put(u"c", picture(10, 10));
    ASSERT_TRUE(cache.get(u"a")) << "a is now the most recently used";
    cache.put(u"d", picture(10, 10));
    EXPECT_FALSE(cache.get(u"b")) << "b was the least recently used";
    EXPECT_TRUE(cache.get(u"a") && cache.get(u"c") && cache.get(u"d"));
    EXPECT_EQ(cache.bytes(), 1200u);
    cache.put(u"big", picture(20, 20));
    EXPECT_FALSE(cache.get(u"big")) << "a picture over the whole budget is not kept";
    EXPECT_EQ(cache.count(), 3u) << "and displaces nothing";
    cache.put(u"wide", picture(20, 10));
    EXPECT_EQ(cache.count(), 2u) << "an 800-byte picture displaces the two least recent";
    EXPECT_TRUE(cache.get(u"wide") && cache.get(u"d"));
    cache.put(u"d", picture(5, 5));
    EXPECT_EQ(cache.bytes(), 800u + 100u) << "a replaced entry's bytes are given back";
}

class PictureLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        platform::setMainQueue(&main);
        ASSERT_TRUE(scratch.made());
        const auto bytes = imprint::PictureEncoder::png(*picture(6, 4));
        std::ofstream(scratch.path / "p.png", std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        address = imprint::IMRImage::fromFile((scratch.path / "p.png").string()).imageURL();
    }
    void TearDown() override { platform::setMainQueue(nullptr); }
    bool waitForAnswer(const bool& answered) {
        for (int i = 0; i < 200 && !answered; ++i) main.waitAndRun(std::chrono::milliseconds(50));
        return answered;
    }

    platform::ManualMainQueue main;
    platform::ThreadSerialQueue worker{"imprint-test-pictures"};
    imprinttest::ScratchFolder scratch{"imprint-loader"};
    PictureCache cache;
    imprint::PictureLoader loader{cache, worker};
    common::String address;
};

TEST_F(PictureLoaderTest, AFileIsReadOnceThenServedFromTheCache) {
    bool answered = false;
    std::shared_ptr<platform::Image> first;
    loader.load(address, [&](std::shared_ptr<platform::Image> p, const std::string& error) {
        EXPECT_TRUE(error.empty()) << error;
        first = p;
        answered = true;
    });
    EXPECT_FALSE(answered) << "read off the main thread";
    ASSERT_TRUE(waitForAnswer(answered));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 6);
    std::shared_ptr<platform::Image> second;
    loader.load(address, [&](std::shared_ptr<platform::Image> p, const std::string&) { second = p; });
    EXPECT_EQ(second, first) << "answered at once from the cache";
}

TEST_F(PictureLoaderTest, OtherSchemesAreRefusedAndCancelledLoadsStaySilent) {
    for (const char16_t* refused : {u"https:///no-host.png", u"http://example.org/a.png", u"ftp://x/a.png",
                                    u"data:image/png;base64,AAAA", u"relative.png", u""}) {
        std::string reason;
        loader.load(refused, [&](std::shared_ptr<platform::Image> p, const std::string& error) {
            EXPECT_FALSE(p);
            reason = error;
        });
        EXPECT_FALSE(reason.empty()) << common::String(refused).toUtf8();
    }
    bool called = false;
    auto ticket = loader.load(address, [&](std::shared_ptr<platform::Image>, const std::string&) { called = true; });
    ticket.cancel();
    bool done = false;
    worker.async([&] { main.post([&] { done = true; }); });  // after the read and its answer
    ASSERT_TRUE(waitForAnswer(done));
    main.runPending();
    EXPECT_FALSE(called);
    EXPECT_EQ(cache.count(), 0u) << "a cancelled load caches nothing";
    std::ofstream(scratch.path / "bad.png") << "not a picture";
    std::string error;
    bool failed = false;
    loader.load(imprint::IMRImage::fromFile((scratch.path / "bad.png").string()).imageURL(),
                [&](std::shared_ptr<platform::Image> p, const std::string& e) {
                    EXPECT_FALSE(p);
                    error = e;
                    failed = true;
                });
    ASSERT_TRUE(waitForAnswer(failed));
    EXPECT_FALSE(error.empty());
}

// Downloads from a server on this machine (the HTTP client lets plain http reach it, as it
// would any https host): a picture is decoded and cached; a missing one, a body that is no
// picture, one over the byte limit and one dripped past the time limit are errors that cache
// nothing; the oversized one is stopped before its end.
TEST_F(PictureLoaderTest, DownloadsAreDecodedCachedAndBoundedInBytesAndTime) {
    LocalHttpServer server;
    const auto png = imprint::PictureEncoder::png(*picture(5, 3));
    server.set("/verse.png", {200, std::string(png->begin(), png->end()), {{"Content-Type", "image/png"}}});
    server.set("/gone.png", {404, "not here", {}});
    server.set("/page.png", {200, "<html>an error page</html>", {}});
    server.set("/huge.png", {200, std::string(3000, 'x'), {}});
    // A byte every 200 ms stays above the stall limit for a minute, within the byte limit.
    LocalHttpServer::Timing drip;
    for (int k = 0; k < 300; ++k) drip.steps.push_back({std::chrono::milliseconds(200), "x"});
    server.set("/drip.png", {200, "\x89PNG", {}, -1, false}, drip);
    imprint::PictureLimits small;
    small.maxBytes = 1000;
    small.maxDownloadTime = std::chrono::seconds(2);
    imprint::PictureLoader bounded{cache, worker, small};
    struct Case {
        const char* path;
        bool pictured;
        const char* reason;
    };
    const Case cases[] = {{"/verse.png", true, ""},
                          {"/gone.png", false, "status 404"},
                          {"/page.png", false, "not a PNG or JPEG"},
                          {"/huge.png", false, "larger than the limit"},
                          {"/drip.png", false, "timed out"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const common::String at = common::String::fromUtf8(server.url(c.path));
        bool answered = false;
        std::shared_ptr<platform::Image> got;
        std::string error;
        bounded.load(at, [&](std::shared_ptr<platform::Image> p, const std::string& e) {
            got = p;
            error = e;
            answered = true;
        });
        ASSERT_TRUE(waitForAnswer(answered));
        EXPECT_EQ(got != nullptr, c.pictured);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(cache.get(at) != nullptr, c.pictured);
    }
    EXPECT_EQ(cache.get(common::String::fromUtf8(server.url("/verse.png")))->width(), 5);
}

TEST_F(PictureLoaderTest, ACancelledDownloadStopsAndStaysSilent) {
    LocalHttpServer server;
    LocalHttpServer::Timing stall;
    stall.stall = true;
    server.set("/slow.png", {200, "\x89PNG", {}, -1, false}, stall);
    bool called = false;
    auto ticket = loader.load(common::String::fromUtf8(server.url("/slow.png")),
                              [&](std::shared_ptr<platform::Image>, const std::string&) { called = true; });
    ASSERT_TRUE(server.waitForRequests(1));
    ticket.cancel();
    EXPECT_TRUE(server.waitUntilClosed()) << "the connection is given up at once";
    for (int i = 0; i < 4; ++i) main.waitAndRun(std::chrono::milliseconds(50));
    EXPECT_FALSE(called);
}

}  // namespace

/*
 * Checks the presence tests of a video, the visiting of videos with its two levels of failure, and
 * the empty start of some other definition lists. In the visiting test a video hands itself and a
 * path resolver to a visitor; an I/O error thrown there goes to the visitor's failure method,
 * whose answer becomes the result. An exception from the failure method itself ends up in the log,
 * which the test captures through a temporary sink.
 */
#include "common/appdef/OnboardingScreens.h"
#include "common/lang/Log.h"
#include "common/media/Documents.h"
#include "common/media/Feeds.h"
#include "common/media/Videos.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using common::String;
using common::Video;

TEST(VideoTest, HasTestsTreatBlankAsAbsent) {
    Video video;
    EXPECT_FALSE(video.hasSourceId());
    EXPECT_FALSE(video.hasVideoFilename());
    EXPECT_FALSE(video.hasOnlineVideoUrl());
    // Space, tab and the empty text are each used once, so any kind of blank must count as absent
    // just like a field never set.
    video.setSourceId(String(u" "));
    video.setVideoFilename(String(u"\t"));
    video.setOnlineVideoUrl(String(u""));
    EXPECT_FALSE(video.hasSourceId());
    EXPECT_FALSE(video.hasVideoFilename());
    EXPECT_FALSE(video.hasOnlineVideoUrl());
    video.setSourceId(String(u"d1"));
    video.setVideoFilename(String(u"media/clip.mp4"));
    video.setOnlineVideoUrl(String(u"https://example.org/v.mp4"));
    EXPECT_TRUE(video.hasSourceId());
    EXPECT_EQ(video.getSourceId(), u"d1");
    EXPECT_TRUE(video.hasVideoFilename());
    EXPECT_TRUE(video.hasOnlineVideoUrl());
}

namespace {

class Resolver : public common::FilePathResolver {
public:
    String getFullFilename(const String& filename) override { return String(u"/media/") + filename; }
};

class PathCollector : public common::FileVisitor<Video> {
public:
    common::FileVisitResult visitFile(Video& video, common::FilePathResolver& resolver) override {
        // A video without a file name stands in for an unreadable file. IOException is the type
        // that is routed to visitFileFailed below.
        if (!video.hasVideoFilename()) throw common::IOException("no file");
        paths.push_back(resolver.getFullFilename(video.getVideoFilename()));
        return common::FileVisitResult::CONTINUE;
    }
    common::FileVisitResult visitFileFailed(Video&, common::FilePathResolver&, const common::IOException&) override {
        ++failures;
        // The first failure is answered with TERMINATE; from the second on the handler itself
        // throws, which visit must not let out.
        if (failures > 1) throw std::runtime_error("gave up");
        return common::FileVisitResult::TERMINATE;
    }
    std::vector<String> paths;
    int failures = 0;
};

} // namespace

TEST(VideoTest, VisitOverAListOfVideos) {
    common::Videos videos;
    EXPECT_TRUE(videos.isEmpty());
    // The names produce success, handled failure, success, then a failure whose handler throws,
    // matching the four expected results in order.
    const char16_t* const names[] = {u"a.mp4", nullptr, u"b.mp4", nullptr};
    for (const char16_t* name : names) {
        auto video = std::make_shared<Video>();
        video->setVideoFilename(String(name));
        videos.add(video);
    }
    std::vector<std::string> lines;
    // The sink writes to a local vector by reference, so it has to be removed before the test
    // ends; a later log line would otherwise reach a destroyed object.
    common::Log::setSink([&](common::LogLevel, const std::string& line) { lines.push_back(line); });
    PathCollector visitor;
    Resolver resolver;
    std::vector<common::FileVisitResult> results;
    // The loop visits every video whatever the results are. TERMINATE for the second video is only
    // recorded, which is why the third still adds its path.
    for (const auto& video : videos) results.push_back(video->visit(visitor, resolver));
    common::Log::setSink(nullptr);

    EXPECT_EQ(visitor.paths, (std::vector<String>{String(u"/media/a.mp4"), String(u"/media/b.mp4")}));
    const std::vector<common::FileVisitResult> expected{
        common::FileVisitResult::CONTINUE, common::FileVisitResult::TERMINATE, common::FileVisitResult::CONTINUE,
        common::FileVisitResult::CONTINUE}; // the second failure is logged, not passed on
    EXPECT_EQ(results, expected);
    // Only the throwing handler is logged. The first failure was answered by the visitor and
    // leaves no line, so exactly one is expected; the assertion also guards the access to
    // lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Video::visit"), std::string::npos);
    EXPECT_NE(lines[0].find("gave up"), std::string::npos);
    videos.clear();
    EXPECT_TRUE(videos.isEmpty());
}

TEST(MediaListsTest, DefinitionListsStartEmpty) {
    common::Documents documents;
    common::Feeds feeds;
    common::OnboardingScreens screens;
    EXPECT_TRUE(documents.isEmpty());
    EXPECT_TRUE(feeds.isEmpty());
    // Clearing a list that is already empty must be harmless.
    screens.clear();
    EXPECT_TRUE(screens.isEmpty());
}

/*
 * Exercises the media side of an app definition: walking its audio and video files with a visitor,
 * renaming the source id that videos refer to, finding a file's audio source and choosing between
 * streaming and downloading. The definitions are built in memory and walked by scripted visitors,
 * whose answers depend on a file name or source id; the tests then compare the walk's result with
 * what the visitor recorded. No definition is shared between tests. The log sink is shared, so the
 * test that replaces it also resets it.
 */
#include "common/appdef/AppDefinition.h"

#include "AppDefinitionTestSupport.h"

#include "common/lang/Log.h"
#include "common/media/AudioSource.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using common::AudioFileInfo;
using common::FilePathResolver;
using common::FileVisitResult;
using common::IOException;
using common::String;
using common::Video;
using common::test::TestAppDefinition;

namespace {

// The visitors here ignore their resolver, so handing the name back unchanged is enough to make
// the call.
class NoResolver : public FilePathResolver {
public:
    String getFullFilename(const String& filename) override { return filename; }
};

/// Answers per file name: "stop" terminates, "io" fails with an input/output error, "bad"
/// fails otherwise; anything else continues. Records every call.
class ScriptedVisitor : public common::FileVisitor<AudioFileInfo> {
public:
    FileVisitResult visitFile(AudioFileInfo& file, FilePathResolver&) override {
        // Recorded before any answer is chosen, so a file that then terminates or throws still
        // counts as visited. The size checks in the tests depend on this.
        visited.push_back(file.getFilename());
        if (file.getFilename() == u"stop") return FileVisitResult::TERMINATE;
        // Only this exception type leads the walk to visitFileFailed; the runtime_error below ends
        // up in the log instead.
        if (file.getFilename() == u"io") throw IOException("cannot read");
        if (file.getFilename() == u"bad") throw std::runtime_error("broken visitor");
        return FileVisitResult::CONTINUE;
    }
    FileVisitResult visitFileFailed(AudioFileInfo& file, FilePathResolver&, const IOException&) override {
        failed.push_back(file.getFilename());
        return failedAnswer;
    }
    std::vector<String> visited;
    std::vector<String> failed;
    // Answer given after an input/output failure. Changing it shows that the handler, not the
    // failure itself, decides whether the walk goes on.
    FileVisitResult failedAnswer = FileVisitResult::CONTINUE;
};

// Adds the clips in the order given, and the tests rely on the walk keeping that order.
std::shared_ptr<TestAppDefinition> withClips(std::initializer_list<const char16_t*> names) {
    auto app = common::create<TestAppDefinition>();
    for (const char16_t* name : names) app->getAudioClips().addAudioClip(name);
    return app;
}

} // namespace

TEST(AppDefinitionMediaTest, EmptyWalkContinuesWithoutVisiting) {
    auto app = common::create<TestAppDefinition>();
    ScriptedVisitor visitor;
    NoResolver resolver;
    EXPECT_EQ(app->walkAudioFiles(visitor, resolver), FileVisitResult::CONTINUE);
    EXPECT_TRUE(visitor.visited.empty());
}

TEST(AppDefinitionMediaTest, WalkStopsWhenTheVisitorTerminates) {
    auto app = withClips({u"stop", u"b", u"c"});
    ScriptedVisitor visitor;
    NoResolver resolver;
    EXPECT_EQ(app->walkAudioFiles(visitor, resolver), FileVisitResult::TERMINATE);
    // Comparing the whole list shows that nothing is handed out after TERMINATE: b and c never
    // reach the visitor.
    EXPECT_EQ(visitor.visited, std::vector<String>{String(u"stop")});

    auto later = withClips({u"a", u"b", u"stop", u"d"});
    ScriptedVisitor second;
    EXPECT_EQ(later->walkAudioFiles(second, resolver), FileVisitResult::TERMINATE);
    // a and b continue, and stop is recorded before it terminates, which makes 3; d is not
    // reached.
    EXPECT_EQ(second.visited.size(), 3u);
}

TEST(AppDefinitionMediaTest, FailuresCountAsTheFilesAnswer) {
    NoResolver resolver;
    auto app = withClips({u"a", u"io", u"c"});
    ScriptedVisitor visitor;
    EXPECT_EQ(app->walkAudioFiles(visitor, resolver), FileVisitResult::CONTINUE);
    // "io" is recorded before it throws and the handler answers CONTINUE, so c follows and the
    // count is 3.
    EXPECT_EQ(visitor.visited.size(), 3u);
    EXPECT_EQ(visitor.failed, std::vector<String>{String(u"io")});

    // The failure handler's TERMINATE ends the walk like any other answer.
    ScriptedVisitor stopping;
    stopping.failedAnswer = FileVisitResult::TERMINATE;
    EXPECT_EQ(app->walkAudioFiles(stopping, resolver), FileVisitResult::TERMINATE);
    // The walk sees a and io, then the handler's answer ends it before c.
    EXPECT_EQ(stopping.visited.size(), 2u);

    // Any other failure is logged and the walk goes on.
    auto broken = withClips({u"bad", u"b"});
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it must be removed before the vector goes
    // out of scope; a later log call would otherwise write to a dead object.
    common::Log::setSink([&](common::LogLevel, const std::string& line) { lines.push_back(line); });
    ScriptedVisitor third;
    // The result is kept in a variable so that the sink can be reset before the checks run.
    FileVisitResult result = broken->walkAudioFiles(third, resolver);
    common::Log::setSink(nullptr);
    EXPECT_EQ(result, FileVisitResult::CONTINUE);
    EXPECT_EQ(third.visited.size(), 2u);
    EXPECT_EQ(lines.size(), 1u);
}

namespace {

class VideoCounter : public common::FileVisitor<Video> {
public:
    FileVisitResult visitFile(Video& video, FilePathResolver&) override {
        // Counted before answering, so the video that stops the walk is part of the count.
        ++count;
        return video.getSourceId() == u"stop" ? FileVisitResult::TERMINATE : FileVisitResult::CONTINUE;
    }
    FileVisitResult visitFileFailed(Video&, FilePathResolver&, const IOException&) override {
        return FileVisitResult::CONTINUE;
    }
    int count = 0;
};

// Passing String() gives a video whose source id is null, which the renaming test expects to stay
// null.
std::shared_ptr<Video> videoFrom(const String& sourceId) {
    auto video = std::make_shared<Video>();
    video->setSourceId(sourceId);
    return video;
}

} // namespace

TEST(AppDefinitionMediaTest, VideoWalkAndSourceRenaming) {
    auto app = common::create<TestAppDefinition>();
    app->getVideos().add(videoFrom(u"d1"));
    app->getVideos().add(videoFrom(String()));
    app->getVideos().add(videoFrom(u"D1"));
    app->getVideos().add(videoFrom(u"d1"));

    app->updateAudioSourceId(u"d9", u"x"); // no video uses it
    EXPECT_EQ(app->getVideos().get(0)->getSourceId(), u"d1");
    // Both videos with d1 must change, at positions 0 and 3, so renaming may not stop at the first
    // match. The null id at 1 must survive the comparison untouched.
    app->updateAudioSourceId(u"d1", u"d2");
    EXPECT_EQ(app->getVideos().get(0)->getSourceId(), u"d2");
    EXPECT_TRUE(app->getVideos().get(1)->getSourceId().isNull());
    EXPECT_EQ(app->getVideos().get(2)->getSourceId(), u"D1"); // exact comparison
    EXPECT_EQ(app->getVideos().get(3)->getSourceId(), u"d2");

    NoResolver resolver;
    VideoCounter counter;
    EXPECT_EQ(app->walkVideoFiles(counter, resolver), FileVisitResult::CONTINUE);
    EXPECT_EQ(counter.count, 4);
    // The second video now answers TERMINATE, so a new counter ends at 2 although there are four
    // videos.
    app->getVideos().get(1)->setSourceId(u"stop");
    VideoCounter stopping;
    EXPECT_EQ(app->walkVideoFiles(stopping, resolver), FileVisitResult::TERMINATE);
    EXPECT_EQ(stopping.count, 2);

    // Two videos carry d2 at this point, yet the audio source is still reported as unused: a
    // video's source id does not count here.
    EXPECT_FALSE(app->isAudioSourceUsed(u"d2"));
    EXPECT_FALSE(app->hasContentAudio());
    EXPECT_FALSE(app->hasWebmAudio());
}

TEST(AppDefinitionMediaTest, ListTests) {
    auto app = common::create<TestAppDefinition>();
    EXPECT_FALSE(app->hasAudioClip());
    EXPECT_FALSE(app->hasDocument());
    EXPECT_FALSE(app->hasFeed());
    EXPECT_FALSE(app->hasVideo());
    EXPECT_FALSE(app->hasOnboardingScreen());
    app->getAudioClips().addAudioClip(u"a.mp3");
    // Nothing is set on this video; its presence in the list is enough for hasVideo.
    app->getVideos().add(std::make_shared<Video>());
    EXPECT_TRUE(app->hasAudioClip());
    EXPECT_TRUE(app->hasVideo());
}

TEST(AppDefinitionMediaTest, AudioSourceOfAFile) {
    auto app = common::create<TestAppDefinition>();
    EXPECT_EQ(app->getAudioSource(nullptr), nullptr);
    // The add call returns the stored object itself, so the lookup below can be checked by pointer
    // identity.
    auto source = app->config().getAudioSources().add(u"d1");
    AudioFileInfo file;
    EXPECT_EQ(app->getAudioSource(&file), nullptr);
    file.setAudioSourceId(u"d1");
    EXPECT_EQ(app->getAudioSource(&file), source);
    // An id that matches no source gives null; the one source that exists is not used as a
    // substitute.
    file.setAudioSourceId(u"d2");
    EXPECT_EQ(app->getAudioSource(&file), nullptr);
}

TEST(AppDefinitionMediaTest, StreamingSelection) {
    using common::AudioSourceType;
    using common::AudioVideoType;
    using common::MediaAccessMethod;
    const common::MediaAccessMethods both{MediaAccessMethod::DOWNLOAD, MediaAccessMethod::STREAM};
    const common::MediaAccessMethods streamOnly{MediaAccessMethod::STREAM};
    const common::MediaAccessMethods downloadOnly{MediaAccessMethod::DOWNLOAD};

    // One row for each mix of source type, allowed methods and feature text. With a single method
    // allowed the feature is ignored: stream only gives true even for "download", and download
    // only gives false even for "stream". With both allowed, the feature must say "stream". ASSETS
    // and FOLDER rows are false whatever the rest says.
    struct Case {
        AudioSourceType type;
        common::MediaAccessMethods methods;
        const char16_t* audioFeature; // null: missing
        bool expected;
    };
    const Case cases[] = {
        {AudioSourceType::DOWNLOAD, both, u"stream", true},
        {AudioSourceType::DOWNLOAD, both, nullptr, false}, // downloading unless chosen otherwise
        {AudioSourceType::DOWNLOAD, both, u"Stream", false}, // texts compare exactly
        {AudioSourceType::DOWNLOAD, both, u"", false},
        {AudioSourceType::VOZO, both, u"stream", true},
        {AudioSourceType::DOWNLOAD, streamOnly, nullptr, true},
        {AudioSourceType::DOWNLOAD, streamOnly, u"download", true},
        {AudioSourceType::DOWNLOAD, downloadOnly, u"stream", false},
        {AudioSourceType::ASSETS, streamOnly, u"stream", false},
        {AudioSourceType::FOLDER, both, u"stream", false},
    };
    for (const Case& c : cases) {
        // Each row gets a new definition, so a feature set by one row cannot reach a later row
        // that needs it missing.
        auto app = common::create<TestAppDefinition>();
        // A null text must leave the feature out altogether; the table has a separate row for a
        // feature that is present but has no text.
        if (c.audioFeature != nullptr) app->config().getFeatures().addOrModify(u"audio-access-method", c.audioFeature);
        common::AudioSource source(u"s1");
        source.setType(c.type);
        source.setAccessMethods(c.methods);
        EXPECT_EQ(app->isAudioStreamingSelected(&source), c.expected)
            << String(c.type.getText()) << " " << String(c.audioFeature);
    }

    // Video reads its own feature.
    auto app = common::create<TestAppDefinition>();
    common::AudioSource source(u"s1");
    source.setType(AudioSourceType::DOWNLOAD);
    source.setAccessMethods(both);
    app->config().getFeatures().addOrModify(u"audio-access-method", u"stream");
    // Only the audio feature says stream so far, so a true answer here would mean that the wrong
    // feature was read.
    EXPECT_FALSE(app->isStreamingSelected(&source, AudioVideoType::VIDEO));
    app->config().getFeatures().addOrModify(u"video-access-method", u"stream");
    EXPECT_TRUE(app->isStreamingSelected(&source, AudioVideoType::VIDEO));
    // Both features say stream now, but without a source there is nothing to stream from and the
    // answer is false.
    EXPECT_FALSE(app->isStreamingSelected(nullptr, AudioVideoType::AUDIO));
}

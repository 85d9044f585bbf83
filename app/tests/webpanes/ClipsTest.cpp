// Videos and audio clips a page links to: where a video comes from (assets, the download
// folder, a stream, or a download the reader is asked about) and how the page is asked to play
// it, with its element id and address as data; clips found by name among the app's clips.
#include "../support/LinkPaneFixture.h"

#include "WebServer/LocalFileSchemeHandler.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSourceType.h"
#include "common/media/AudioSources.h"
#include "common/media/MediaAccessMethod.h"
#include "common/media/Video.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Links.h"

#include <fstream>

namespace {

using common::String;
using Strings = std::vector<std::string>;
using Type = common::AudioSourceType;
using Method = common::MediaAccessMethod;

class ClipsTest : public testsupport::LinkPaneFixture {
protected:
    void SetUp() override {
        LinkPaneFixture::SetUp();
        if (IsSkipped()) return;
        addSource(u"clipsAssets", Type::ASSETS, {});
        addSource(u"clipsDownload", Type::DOWNLOAD, {Method::DOWNLOAD});
        addSource(u"clipsStream", Type::DOWNLOAD, {Method::STREAM});
        addSource(u"clipsFolder", Type::FOLDER, {});
        folder = *app::VideoDownloadItem::getApplicationSupportUrl();
    }
    void TearDown() override {
        if (chapter) {
            for (const auto& video : videos) chapter->getLinks().getVideos().remove(video.get());
            for (const auto& source : sources) context()->getConfig().getAudioSources().remove(*source);
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
        LinkPaneFixture::TearDown();
    }
    void addSource(const String& id, const Type& type, const common::MediaAccessMethods& methods) {
        auto source = context()->getConfig().getAudioSources().add(id);
        source->setType(type);
        source->setAccessMethods(methods);
        sources.push_back(source);
    }
    /// A video of the chapter's page (its element "VIDEO" and its index).
    std::shared_ptr<common::Video> pageVideo(const String& source, const String& file, const String& online) {
        auto video = std::make_shared<common::Video>();
        video->setSourceId(source);
        if (!file.isEmpty()) video->setVideoFilename(file);
        if (!online.isEmpty()) video->setOnlineVideoUrl(online);
        chapter->getLinks().getVideos().add(video);
        videos.push_back(video);
        return video;
    }
    std::string elementId(const std::shared_ptr<common::Video>& video) {
        return "VIDEO" + std::to_string(chapter->getLinks().getVideos().indexOf(video.get()));
    }
    void download(const std::string& name) { std::ofstream(folder / name) << "video"; }
    std::shared_ptr<rizezivor::Links> pageLinks() { return {chapter, &chapter->getLinks()}; }
    /// The page functions called since the last look.
    Strings newPageCalls() {
        Strings all = pageCalls();
        Strings fresh(all.begin() + static_cast<std::ptrdiff_t>(seenCalls), all.end());
        seenCalls = all.size();
        return fresh;
    }

    std::vector<std::shared_ptr<common::AudioSource>> sources;
    std::vector<std::shared_ptr<common::Video>> videos;
    std::filesystem::path folder;
    std::size_t seenCalls = 0;
};

TEST_F(ClipsTest, AVideoPlaysFromWhereItsSourceKeepsIt) {
    struct Case {
        const char* name;
        const char16_t* source;
        const char16_t* file;
        const char16_t* online;
        const char* downloaded;
        std::string call;  // the page function and its arguments after the element id
        bool prompt;
    };
    const Case cases[] = {
        {"from the assets", u"clipsAssets", u"clips/a.mp4", u"", nullptr, "playVideoFile \"clips/a.mp4\"", false},
        {"assets without a file", u"clipsAssets", u"", u"https://h/v.mp4", nullptr, "", false},
        {"assets name leaving them", u"clipsAssets", u"../../secret.mp4", u"", nullptr, "", false},
        {"downloaded", u"clipsDownload", u"b.mp4", u"", "clipsDownload_b.mp4",
         "playVideoFile \"localfile://clipsDownload_b.mp4\"", false},
        {"downloaded, though streamed", u"clipsStream", u"c d.mp4", u"https://h/v.mp4", "clipsStream_c d.mp4",
         "playVideoFile \"localfile://clipsStream_c%20d.mp4\"", false},
        {"streamed file", u"clipsStream", u"e.mp4", u"https://h/v.mp4", nullptr, "playVideoFile \"https://h/v.mp4\"", false},
        {"streamed player", u"clipsStream", u"f.mp4", u"https://www.youtube.com/watch?v=abc", nullptr,
         "playOnlineVideo \"https://www.youtube.com/embed/abc", false},
        {"streamed without an address", u"clipsStream", u"g.mp4", u"", nullptr, "playOnlineVideo \"\\u0026playsinline=1\"",
         false},
        {"to be downloaded", u"clipsDownload", u"h.mp4", u"", nullptr, "", true},
        {"from a folder", u"clipsFolder", u"i.mp4", u"", nullptr, "", false},
        {"from no source", u"noSuchSource", u"j.mp4", u"", nullptr, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->calls.clear();
        newPageCalls();
        auto video = pageVideo(c.source, c.file, c.online);
        if (c.downloaded) download(c.downloaded);
        const std::size_t allowedBefore = view().mediaAddresses().size();
        pane->playMp4Video(video, pageLinks());
        const Strings calls = newPageCalls();
        // A stream's address is allowed for the page before it is played, and nothing else is.
        const auto& allowed = view().mediaAddresses();
        const std::vector<String> fresh(allowed.begin() + static_cast<std::ptrdiff_t>(allowedBefore), allowed.end());
        const bool streamed = c.call.find("\"https://") != std::string::npos;
        if (streamed) {
            ASSERT_FALSE(fresh.empty());
            EXPECT_EQ(fresh.front(), String(c.online));
        } else {
            EXPECT_TRUE(fresh.empty()) << fresh.front().toUtf8();
        }
        if (c.call.empty()) {
            EXPECT_TRUE(calls.empty()) << calls.front();
        } else {
            ASSERT_EQ(calls.size(), 1u);
            const std::string function = c.call.substr(0, c.call.find(' '));
            const std::string expected = function + " [\"" + elementId(video) + "\"," + c.call.substr(function.size() + 1);
            EXPECT_EQ(calls[0].substr(0, expected.size()), expected);
        }
        EXPECT_EQ(page->calls, c.prompt ? Strings{"download prompt"} : Strings{});
    }
}

// The reader agreed to the download and it has finished: the reading screen hands the same item
// back, and the pane now plays the file the scheme's handler serves.
TEST_F(ClipsTest, AVideoDownloadedAfterThePromptPlaysFromItsFile) {
    auto video = pageVideo(u"clipsDownload", u"k.mp4", u"");
    pane->playMp4Video(video, pageLinks());
    ASSERT_TRUE(page->promptedItem);
    download(page->promptedItem->getDownloadFilename().toUtf8());
    newPageCalls();
    pane->downloadPlayVideoClip(page->promptedItem, pageLinks());
    const Strings calls = newPageCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "playVideoFile [\"" + elementId(video) + "\",\"localfile://clipsDownload_k.mp4\"]");
    EXPECT_EQ(app::LocalFileSchemeHandler::resolve(u"localfile://clipsDownload_k.mp4", folder),
              std::filesystem::canonical(folder / "clipsDownload_k.mp4"));
}

// Video codes of the page: a file through the source rule, an online player through the page's
// function with its data (not a script made of its name).
TEST_F(ClipsTest, TappedVideoCodesPlayInThePage) {
    auto file = pageVideo(u"clipsAssets", u"l.mp4", u"");
    auto online = pageVideo(u"", u"", u"https://www.youtube.com/watch?v=xyz");
    newPageCalls();
    tap(u"VIDEO-" + String::number(chapter->getLinks().getVideos().indexOf(file.get())));
    tap(u"VIDEO-" + String::number(chapter->getLinks().getVideos().indexOf(online.get())));
    const Strings calls = newPageCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "playVideoFile [\"" + elementId(file) + "\",\"l.mp4\"]");
    EXPECT_EQ(calls[1].rfind("playOnlineVideo [\"" + elementId(online) + "\",\"https://www.youtube.com/embed/xyz", 0), 0u)
        << calls[1];
    EXPECT_TRUE(view().scripts().empty() || view().scripts().back() != u"playOnlineVideo");
}

TEST_F(ClipsTest, AClipTappedInThePagePlaysWhenTheAppHasIt) {
    auto& clips = context()->getLibrary()->getAudioClips();
    auto bell = clips.addAudioClip(u"bell.mp3");
    tap(u"A-Bell.mp3");
    tap(u"A-missing.mp3");
    clips.remove(bell.get());
    clips.clearCache();
    EXPECT_EQ(page->calls, (Strings{"info audioclip", "clip bell.mp3 book", "info audioclip"}));
}

}  // namespace

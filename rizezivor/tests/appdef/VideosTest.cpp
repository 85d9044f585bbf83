// Videos in the app definition: ids, sizes, titles, files, thumbnails, online addresses and
// placements.

#include "rizezivor/tests/appdef/MediaTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/media/AudioSources.h"
#include "common/media/Placements.h"
#include "common/media/Video.h"
#include "common/media/Videos.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using common::Video;
using namespace appdeftest;
using namespace mediatest;

// Four entries cover a full video, one with a few values, one whose address sits deeper, and an
// empty one. The ids missing from the XML are filled in while reading: V1 and V2 for the first
// two, then V4, because the third already carries V3.
TEST(VideosTest, VideosAreReadWithTheirChildren) {
    Read read = readWithProblems(wrap(
        "<videos>"
        "<video src=\"a1\" width=\"1280\" height=\"720\">"
        "<title>The Jesus film</title><filename>videos/jesus.mp4</filename>"
        "<thumbnail frame=\"f-240\">thumbs/jesus.jpg</thumbnail>"
        "<placement pos=\"before\" ref=\"LUK 2:1\" caption=\"Birth\"/>"
        "</video>"
        "<video width=\"640\"><thumbnail>t.jpg</thumbnail><online-url>https://example.org/v/1</online-url></video>"
        "<video id=\"V3\"><extra><online-url>https://example.org/nested</online-url></extra></video>"
        "<video/>"
        "</videos>"));
    ASSERT_TRUE(read.ok);
    const common::Videos& videos = read.library->getVideos();
    // The size is asserted, not just expected, because the index lookups below are dereferenced
    // straight away.
    ASSERT_EQ(videos.size(), 4);
    const Video& first = *videos.get(0);
    EXPECT_EQ(first.getId(), u"V1");
    EXPECT_EQ(first.getSourceId(), u"a1");
    EXPECT_EQ(first.getWidth(), 1280);
    EXPECT_EQ(first.getHeight(), 720);
    EXPECT_EQ(first.getTitle(), u"The Jesus film");
    EXPECT_EQ(first.getVideoFilename(), u"videos/jesus.mp4");
    EXPECT_EQ(first.getThumbnailFilename(), u"thumbs/jesus.jpg");
    // The attribute "f-240" yields 240, so its prefix is not part of the number. A thumbnail
    // without a frame attribute gives -1, as the second video shows.
    EXPECT_EQ(first.getThumbnailFrameNumber(), 240);
    ASSERT_EQ(first.getPlacements().size(), 1);
    EXPECT_EQ(first.getPlacements().get(0)->getCaption(), u"Birth");

    const Video& second = *videos.get(1);
    EXPECT_EQ(second.getId(), u"V2");
    EXPECT_EQ(second.getWidth(), 640) << "a single known dimension is kept";
    EXPECT_EQ(second.getThumbnailFrameNumber(), -1);
    EXPECT_EQ(second.getOnlineVideoUrl(), u"https://example.org/v/1");
    // The address is found although `extra` stands between it and its video, so it goes to the
    // enclosing video and not only to a direct parent.
    EXPECT_EQ(videos.get(2)->getOnlineVideoUrl(), u"https://example.org/nested");
    EXPECT_EQ(videos.get(3)->getId(), u"V4") << "the next free id after V3";
    // A missing height, a missing frame, the `extra` element and an empty video all pass without a
    // report.
    EXPECT_TRUE(read.problems.empty());
}

// Each bad value is dropped on its own: the width fails while the height beside it is kept, and
// two rejected paths do not stop the title after them from loading.
TEST(VideosTest, BadValuesAreReportedAndTheRestLoads) {
    Read read = readWithProblems(wrap(
        "<videos><video width=\"wide\" height=\"480\"><filename>../secret.mp4</filename>"
        "<thumbnail>/etc/thumb.jpg</thumbnail><title>Still read</title></video></videos>"));
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.library->getVideos().size(), 1);
    const Video& video = *read.library->getVideos().get(0);
    // A width that is not a number reads as 0, the same value the writer leaves out for a video
    // without a width.
    EXPECT_EQ(video.getWidth(), 0);
    EXPECT_EQ(video.getHeight(), 480);
    // A path that climbs with ".." and one that starts at the root are both refused, and the field
    // stays unset instead of holding a shortened name.
    EXPECT_FALSE(video.hasVideoFilename());
    EXPECT_FALSE(video.hasThumbnailFilename());
    EXPECT_EQ(video.getTitle(), u"Still read");
    EXPECT_TRUE(hasProblem(read.problems, "Not a whole number in attribute width of video: \"wide\""));
    EXPECT_TRUE(hasProblem(read.problems, "Unsafe file name in filename, skipped: \"../secret.mp4\""));
    EXPECT_TRUE(hasProblem(read.problems, "Unsafe file name in thumbnail, skipped: \"/etc/thumb.jpg\""));
}

TEST(VideosTest, VideosAreWrittenInBothForms) {
    auto library = newLibrary();
    // The source type decides which file name the app form writes. With ASSETS the packaged name
    // x1.mp4 goes out, with FOLDER the original ruth.mp4 stays although x2.mp4 is set, so the ids
    // here must match the source ids of the videos.
    library->getAppConfig().getAudioSources().add(u"a1")->setType(common::AudioSourceType::ASSETS);
    library->getAppConfig().getAudioSources().add(u"f1")->setType(common::AudioSourceType::FOLDER);
    auto packaged = library->getVideos().add();
    packaged->setSourceId(u"a1");
    packaged->setWidth(1280);
    packaged->setTitle(u"Jonah & the <fish>");
    packaged->setVideoFilename(u"jonah.mp4");
    // With `true` this stores a second name beside the first instead of replacing it: the builder
    // form still writes jonah.mp4.
    packaged->setVideoFilename(u"x1.mp4", true);
    packaged->setThumbnailFilename(u"jonah.jpg");
    // Frame 0 is a real frame and must be written as frame="0"; only -1 means that none is set.
    packaged->setThumbnailFrameNumber(0);
    packaged->setOnlineVideoUrl(u"https://Videos.Example.org/Jonah?a=1&b=2");
    packaged->getPlacements().add(common::PlacementPosition::BOTTOM, u"JON 1:17");
    auto folder = library->getVideos().add();
    folder->setId(u"My \"video\"");
    folder->setSourceId(u"f1");
    folder->setVideoFilename(u"ruth.mp4");
    folder->setVideoFilename(u"x2.mp4", true);

    EXPECT_EQ(section(writeBuilder(library, true), "videos"),
              "<videos>\r\n"
              "    <video id=\"V1\" src=\"a1\" width=\"1280\">\r\n"
              "      <title>Jonah &amp; the &lt;fish&gt;</title>\r\n"
              "      <filename>jonah.mp4</filename>\r\n"
              "      <thumbnail frame=\"0\">jonah.jpg</thumbnail>\r\n"
              "      <online-url>https://Videos.Example.org/Jonah?a=1&amp;b=2</online-url>\r\n"
              "      <placement pos=\"bottom\" ref=\"JON 1:17\"/>\r\n"
              "    </video>\r\n"
              "    <video id=\"My &quot;video&quot;\" src=\"f1\">\r\n"
              "      <filename>ruth.mp4</filename>\r\n"
              "    </video>\r\n"
              "  </videos>");
    // The app form lowercases the host of the address but keeps the case of the path, so /Jonah
    // survives. The builder form above leaves the address as entered.
    EXPECT_EQ(section(writeApp(library, true), "videos"),
              "<videos><video id=\"V1\" src=\"a1\" width=\"1280\"><title>Jonah &amp; the &lt;fish&gt;</title>"
              "<filename>x1.mp4</filename><thumbnail frame=\"0\">jonah.jpg</thumbnail>"
              "<online-url>https://videos.example.org/Jonah?a=1&amp;b=2</online-url>"
              "<placement pos=\"bottom\" ref=\"JON 1:17\"/></video>"
              "<video id=\"My &quot;video&quot;\" src=\"f1\"><filename>ruth.mp4</filename></video></videos>");
    // With the flag off, even the video from the ASSETS source goes out under its original name.
    EXPECT_NE(writeApp(library, false).find("<filename>jonah.mp4</filename>"), std::string::npos);

    auto back = readLibrary(writeBuilder(library));
    ASSERT_EQ(back->getVideos().size(), 2);
    EXPECT_EQ(back->getVideos().get(0)->getTitle(), u"Jonah & the <fish>");
    EXPECT_EQ(back->getVideos().get(0)->getThumbnailFrameNumber(), 0);
    EXPECT_EQ(back->getVideos().get(1)->getId(), u"My \"video\"");
    // A library without videos writes no `videos` element at all, not an empty one.
    EXPECT_EQ(section(writeApp(newLibrary()), "videos"), "");
}

// Neither a file name, a title nor a size is set, so no empty elements or zero sizes may appear.
// The src value is kept although the test adds no source called d1.
TEST(VideosTest, AVideoWithOnlyAnAddressKeepsItsThreeValues) {
    std::string xml = wrap("<videos><video id=\"yt\" src=\"d1\"><online-url>https://youtu.be/abc</online-url></video>"
                           "</videos>");
    EXPECT_EQ(section(writeApp(readLibrary(xml)), "videos"),
              "<videos><video id=\"yt\" src=\"d1\"><online-url>https://youtu.be/abc</online-url></video></videos>");
}

TEST(VideosTest, SampleFragmentSurvivesTheRoundTrip) {
    std::string fragment = readFragment("42-videos.xml");
    ASSERT_FALSE(fragment.empty());
    Read read = readWithProblems(wrap(readFragment("40-audio-sources.xml") + fragment));
    ASSERT_TRUE(read.ok);
    // The streamed message is evaluated only when the check fails, so the first problem is read
    // only if there is one.
    EXPECT_TRUE(read.problems.empty()) << read.problems[0].toUtf8();
    EXPECT_EQ(read.library->getVideos().size(), 2);
    expectStableRoundTrip(wrap(readFragment("40-audio-sources.xml") + fragment));
}

} // namespace
} // namespace rizezivor

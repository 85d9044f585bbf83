#include "reelwright/src/slideshow/Slideshow.h"

#include "reelwright/src/ffmpeg/Tool.h"
#include "reelwright/src/helper/Console.h"
#include "reelwright/src/helper/RunStop.h"
#include "reelwright/src/slideshow/TemplateReader.h"
#include "reelwright/tests/FakeRunner.h"
#include "reelwright/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>

namespace reelwright::slideshow {
namespace {

using common::String;

struct Prepared {
    testing::FakeRunner runner;
    std::ostringstream out, err;
    helper::Console console{out, err};
    ffmpeg::Tool tool{runner, console};

    Slideshow read(const std::string& slides, const String& folder = u"/pub/") {
        SlideshowTemplate records = TemplateReader::readText("<show>" + slides + "</show>");
        return Slideshow::fromTemplate(records, folder, u"story.slideshow", false, u"/t", tool);
    }
};

/// A template of the one slide in the folder (beside the named folders) is accepted when `refused`
/// is null, else stopped as a checked error of slide 1 that holds those words, before anything is read.
void expectOneSlide(const std::string& slide, const String& folder, const char* refused,
                    const std::vector<String>& namedFolders = {}) {
    Prepared p;
    SlideshowTemplate records = TemplateReader::readText("<show><slide>" + slide + "</slide></show>");
    try {
        Slideshow show =
            Slideshow::fromTemplate(records, folder, u"story.slideshow", false, u"/t", p.tool, namedFolders);
        EXPECT_EQ(refused, nullptr) << "accepted: " << show.images[0].toUtf8();
    } catch (const helper::RunStop& stop) {
        ASSERT_NE(refused, nullptr) << stop.text().toUtf8();
        EXPECT_EQ(stop.kind(), helper::RunStop::Kind::Checked);
        EXPECT_NE(stop.text().toUtf8().find(std::string("slide 1: ") + refused), std::string::npos)
            << stop.text().toUtf8();
        EXPECT_TRUE(p.runner.runs().empty()) << "nothing was read";
    }
}

TEST(SlideshowTest, TransitionNameFromTheAttributeThenTheText) {
    Prepared p;
    Slideshow show = p.read(R"(<slide><image>a.jpg</image><timing duration="1000"/><transition type="wipeleft" duration="500"/></slide>
        <slide><image>b.jpg</image><timing duration="1000"/><transition duration="700">slideup</transition></slide>
        <slide><image>c.jpg</image><timing duration="1000"/><transition/></slide>
        <slide><image>d.jpg</image></slide>)");
    EXPECT_EQ(show.transitions, (std::vector<String>{u"wipeleft", u"slideup", u"fade", u"fade"}));
    EXPECT_EQ(show.transitionDurations, (std::vector<String>{u"500", u"700", u"1000", u"1000"}));
    EXPECT_EQ(show.transitionMs, (std::vector<std::int64_t>{500, 700, 1000, 1000}));
    // No timing: the text stays empty, the picture video lasts 5000 ms.
    EXPECT_EQ(show.timings[3], u"");
    EXPECT_EQ(show.timingMs[3], 5000);
    EXPECT_EQ(show.images[0], u"/pub/a.jpg");
    EXPECT_EQ(show.templateName, u"story.slideshow");
    EXPECT_EQ(show.tempPath, u"/t");
}

TEST(SlideshowTest, MotionsAndTheirDefaults) {
    Prepared p;
    Slideshow show = p.read(R"(<slide><image>a.jpg</image><motion start="0  0.1 1  0.9" end="0.25 0.25 0.5 0.5"/></slide>
        <slide><image>b.jpg</image></slide>)");
    EXPECT_EQ(show.motions[0].start, (helper::Rect{0, 0.1, 1, 0.9}));
    EXPECT_EQ(show.motions[0].end, (helper::Rect{0.25, 0.25, 0.5, 0.5}));
    EXPECT_EQ(show.motions[1].start, (helper::Rect{0, 0, 1, 1}));
    EXPECT_EQ(show.motions[1].end, (helper::Rect{0, 0, 1, 1}));
}

TEST(SlideshowTest, EachMergedNarrationHasItsOwnFileAndStartsAfterTheEarlierSlides) {
    Prepared p;
    Slideshow show = p.read(R"(<slide><audio><background-filename volume="0.3">bg.mp3</background-filename><filename>n1.mp3</filename></audio><image>a.jpg</image><timing duration="1000"/></slide>
        <slide><audio><filename>n2.mp3</filename></audio><image>b.jpg</image><timing duration="2000"/></slide>
        <slide><audio><background-filename>bg.mp3</background-filename><filename>n3.mp3</filename></audio><image>c.jpg</image><timing duration="1500"/></slide>
        <slide><audio><background-filename>bg.mp3</background-filename></audio><image>d.jpg</image><timing duration="500"/></slide>)");
    EXPECT_EQ(show.audios, (std::vector<String>{u"/t/mergedAudio-0.mp3", u"/pub/n2.mp3", u"/t/mergedAudio-2.mp3",
                                                u"/pub/bg.mp3"}));
    auto merges = p.runner.runsWith("amix");
    ASSERT_EQ(merges.size(), 2u);
    EXPECT_EQ(merges[0].arguments[9], "[0:a]atrim=start=0ms:duration=1000ms[a1];[1:a]atrim=start=0:duration="
                                      "1000ms,asetpts=expr=PTS+0[a2];[a1][a2]amix=inputs=2[a]");
    EXPECT_EQ(merges[1].arguments[9], "[0:a]atrim=start=3000ms:duration=1500ms[a1];[1:a]atrim=start=0:duration="
                                      "1500ms,asetpts=expr=PTS+0[a2];[a1][a2]amix=inputs=2[a]");
    EXPECT_EQ(merges[1].arguments.back(), "/t/mergedAudio-2.mp3");
}

TEST(SlideshowTest, TemplatesThatCannotBeRenderedSafelyAreRefused) {
    struct Case {
        const char* slides;
        const char* error;
    };
    const Case cases[] = {
        {"", "has no slides"},
        {R"(<other><image>a.jpg</image></other>)", "has no slides"},
        {R"(<slide><image>a.jpg</image><timing duration="-5"/></slide>)", "not a whole number"},
        {R"(<slide><image>a.jpg</image><timing duration="1.5"/></slide>)", "not a whole number"},
        {R"(<slide><image>a.jpg</image><timing duration="1000ms,movie=x"/></slide>)", "not a whole number"},
        {R"(<slide><image>a.jpg</image><transition duration="1e3"/></slide>)", "not a whole number"},
        {R"(<slide><image>a.jpg</image><transition type="fade:offset=0,movie=/etc/passwd"/></slide>)",
         "is not a transition"},
        {R"(<slide><image>a.jpg</image><transition>custom</transition></slide>)", "is not a transition"},
        {R"(<slide><image>a.jpg</image><motion start="0 0 1" end="0 0 1 1"/></slide>)", "four numbers"},
        {R"(<slide><image>a.jpg</image><motion start="0 0 1 1"/></slide>)", "four numbers"},
        {R"(<slide><image>a.jpg</image><motion start="0&#9;0 1 1" end="0 0 1 1"/></slide>)", "invalid syntax"},
        {R"(<slide><image>a.jpg</image><motion start="0 0 0 1" end="0 0 1 1"/></slide>)", "is empty"},
        {R"(<slide><image>a.jpg</image><motion start="0 0 1 1" end="0 0 1 -1"/></slide>)", "is empty"},
        {R"(<slide><audio><filename>n.mp3</filename></audio><image>a.jpg</image></slide>)", "no timing"},
        {R"(<slide><timing duration="1000"/></slide>)", "has no picture"},
    };
    for (const auto& c : cases) {
        Prepared p;
        try {
            p.read(c.slides);
            ADD_FAILURE() << "accepted: " << c.slides;
        } catch (const helper::RunStop& stop) {
            EXPECT_EQ(stop.kind(), helper::RunStop::Kind::Checked);
            EXPECT_NE(stop.text().toUtf8().find(c.error), std::string::npos) << c.slides << "\n" << stop.text().toUtf8();
        }
        EXPECT_TRUE(p.runner.runs().empty()) << c.slides;
    }
}

TEST(SlideshowTest, PicturesAndSoundsStayInsideTheTemplateFolderOrANamedOne) {
    testing::TempFolder root;
    const String folder = String::fromUtf8(root / "pub/");
    root.write("pub/a.jpg", "");
    root.write("secret/x.jpg", "");
    root.write("shared/music.mp3", "");
    std::filesystem::create_symlink(root / "secret", root / "pub/linked");
    const struct {
        std::string slide;
        const char* refused;  // the refusal's words; null: accepted
    } cases[] = {
        {"<image>../../x.jpg</image>", "the picture \"../../x.jpg\" is outside the template's folder"},
        {"<image>../secret/x.jpg</image>", "the picture \"../secret/x.jpg\""},
        {"<image>sub/../../secret/x.jpg</image>", "the picture"},
        {"<image>linked/x.jpg</image>", "the picture \"linked/x.jpg\""},
        {"<image>a.jpg</image><audio><filename>../n.mp3</filename></audio><timing duration=\"1\"/>", "the narration"},
        {"<image>a.jpg</image><audio><background-filename>../bg.mp3</background-filename><filename>n.mp3</filename>"
         "</audio><timing duration=\"1\"/>",
         "the background track \"../bg.mp3\""},
        {"<image>a.jpg</image>", nullptr},
        {"<image>sub/../a.jpg</image>", nullptr},
        {"<image>/a.jpg</image>", nullptr},  // joined to the folder, as every text is
        {"<image>a.jpg</image><audio><background-filename>../shared/music.mp3</background-filename></audio>"
         "<timing duration=\"1\"/>",
         nullptr},  // a folder named on the command line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slide);
        expectOneSlide(c.slide, folder, c.refused, {String::fromUtf8(root / "shared")});
    }
}

TEST(SlideshowTest, OnlyRegularFilesAreTakenAsPicturesAndSounds) {
    // A named pipe passes for a picture or a sound, and whoever opens it waits for ever.
    testing::TempFolder root;
    const String folder = String::fromUtf8(root / "pub/");
    root.write("pub/a.jpg", "");
    ASSERT_EQ(::mkfifo((root / "pub/pipe").c_str(), 0600), 0);
    std::filesystem::create_directories(root / "pub/folder.jpg");
    std::filesystem::create_symlink(root / "pub/pipe", root / "pub/linked.jpg");
    const struct {
        std::string slide;
        const char* refused;  // the refusal's words; null: accepted
    } cases[] = {
        {"<image>pipe</image>", "the picture \"pipe\" is not a regular file"},
        {"<image>linked.jpg</image>", "the picture \"linked.jpg\" is not a regular file"},
        {"<image>folder.jpg</image>", "the picture \"folder.jpg\" is not a regular file"},
        {"<image>a.jpg</image><audio><filename>pipe</filename></audio><timing duration=\"1\"/>",
         "the narration \"pipe\" is not a regular file"},
        {"<image>a.jpg</image><audio><background-filename>pipe</background-filename></audio><timing duration=\"1\"/>",
         "the background track \"pipe\" is not a regular file"},
        {"<image>a.jpg</image>", nullptr},
        // A missing file is told by the step that reads it.
        {"<image>missing.jpg</image>", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slide);
        expectOneSlide(c.slide, folder, c.refused);
    }
    // Nor is a template that is a named pipe read.
    try {
        TemplateReader::readFile(String::fromUtf8(root / "pub/pipe"));
        ADD_FAILURE() << "a named pipe was read as a template";
    } catch (const helper::RunStop& stop) {
        EXPECT_EQ(stop.text().toUtf8(), "read " + root / "pub/pipe" + ": is not a regular file");
    }
}

TEST(SlideshowTest, TheSlidesATemplateMayHoldAreBounded) {
    auto slides = [](std::size_t count, const std::string& slide) {
        std::string xml = "<show>";
        for (std::size_t i = 0; i < count; ++i) xml += slide;
        return xml + "</show>";
    };
    const std::string refusal = "the template holds more than 2000 slides, more than one video can join";
    const struct {
        const char* name;
        std::string xml;
        bool refused;
    } cases[] = {
        {"as many slides as one video can join, and more", slides(TemplateReader::MaxSlides, "<slide><image>a.jpg</image></slide>"),
         false},
        {"one slide more", slides(TemplateReader::MaxSlides + 1, "<slide><image>a.jpg</image></slide>"), true},
        // 8 MB of the smallest slide, which built some 900 MB of records before the first was checked.
        {"a million empty slides", slides(1000000, "<slide/>"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SlideshowTemplate records = TemplateReader::readText(c.xml);
            EXPECT_FALSE(c.refused) << records.slides.size() << " slides read";
            EXPECT_EQ(records.slides.size(), TemplateReader::MaxSlides);
        } catch (const helper::RunStop& stop) {
            EXPECT_TRUE(c.refused) << stop.text().toUtf8();
            EXPECT_EQ(stop.kind(), helper::RunStop::Kind::Checked);
            EXPECT_EQ(stop.text().toUtf8(), refusal);
        }
    }
}

TEST(SlideshowTest, MalformedXmlIsACheckedError) {
    for (const char* text : {"", "not xml", "<show><slide></show>", "<show><slide><image>a</image></slide>"}) {
        EXPECT_THROW(TemplateReader::readText(text), helper::RunStop) << text;
    }
}

TEST(SlideshowTest, PicturePerLanguageTakesTheOneWithoutLanguage) {
    Prepared p;
    Slideshow show = p.read(R"(<slide><image lang="fr">fr.jpg</image><image>own.jpg</image><image lang="de">de.jpg</image></slide>
        <slide><image lang="fr">only.jpg</image></slide>)");
    EXPECT_EQ(show.images, (std::vector<String>{u"/pub/own.jpg", u"/pub/only.jpg"}));
}

TEST(SlideshowTest, TemplatePathSplitsIntoFolderAndName) {
    struct Case {
        const char16_t* path;
        const char16_t* folder;
        const char16_t* name;
    };
    const Case cases[] = {
        {u"story.slideshow", u"", u"story.slideshow"},
        {u"a/b/story.slideshow", u"a/b/", u"story.slideshow"},
        {u"/abs//b\\story.slideshow", u"/abs/b/", u"story.slideshow"},
        {u"a\\\\b/", u"a/b/", u""},
        {u"", u"", u""},
    };
    for (const auto& c : cases) {
        auto [folder, name] = Slideshow::splitFileNameFromDirectory(c.path);
        EXPECT_EQ(folder, String(c.folder)) << String(c.path).toUtf8();
        EXPECT_EQ(name, String(c.name)) << String(c.path).toUtf8();
    }
}

} // namespace
} // namespace reelwright::slideshow

// Audio sources, audio files and web addresses in the app definition, and the file names
// that the `filename` element gives to pictures.

#include "rizezivor/tests/appdef/MediaTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/media/AudioClips.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "common/media/BorderImages.h"
#include "common/media/ImageCollections.h"
#include "common/media/Images.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::AudioSourceType;
using common::MediaAccessMethod;
using common::MediaAccessMethods;
using common::String;
using namespace appdeftest;
using namespace mediatest;

// Hands out the list held by the library's own config by reference, so sources added through it
// turn up when that library is written.
common::AudioSources& sourcesOf(const std::shared_ptr<AppLibrary>& library) {
    return library->getAppConfig().getAudioSources();
}

// Four sources, one of each type, show which values come from children and which are filled in. A
// missing name becomes "Source N", with N the place in the whole list counted from 1: index 0
// gives "Source 1", and index 2 gives "Source 3" although the source between them has a name of
// its own.
TEST(FilenamesTest, AudioSourcesAreReadWithTheirChildren) {
    Read read = readWithProblems(wrap(
        "<audio-sources>"
        "<audio-source type=\"assets\"/>"
        "<audio-source id=\"d1\" type=\"download\"><name>Web recordings</name>"
        "<address>https://Audio.Example.org/Bible/</address></audio-source>"
        "<audio-source id=\"h1\" type=\"vozo\"><access-methods value=\"download|stream\"/>"
        "<key>k-123</key><dam-id>ENGESVN2DA</dam-id></audio-source>"
        "<audio-source id=\"f1\" type=\"folder\" default=\"TRUE\"><access-methods value=\"streaming\"/>"
        "<folder>Audio Bible</folder></audio-source>"
        "</audio-sources>"));
    // The second claim to be the default is a problem, not a failure, so the read still succeeds
    // and the source that made the claim stays in the list.
    ASSERT_TRUE(read.ok);
    common::AudioSources& sources = sourcesOf(read.library);
    ASSERT_EQ(sources.size(), 4);

    // This element has no id and no default attribute, yet it is expected to get the id a1 and to
    // be the default.
    auto assets = sources.get(0);
    EXPECT_EQ(assets->getId(), u"a1");
    EXPECT_TRUE(assets->isDefault());
    EXPECT_EQ(assets->getName(), u"Source 1");
    EXPECT_TRUE(assets->getAccessMethods().empty());

    auto download = sources.get(1);
    EXPECT_EQ(download->getName(), u"Web recordings");
    EXPECT_FALSE(download->isDefault());
    // Without an access-methods element the methods follow from the type: a download source gets
    // DOWNLOAD, while the assets source above gets an empty set.
    EXPECT_EQ(download->getAccessMethods(), (MediaAccessMethods{MediaAccessMethod::DOWNLOAD}));
    // Reading keeps the capitals of the host. Lower-casing belongs to writing the app form.
    EXPECT_EQ(download->getHttpAddress(), u"https://Audio.Example.org/Bible/");

    auto vozo = sources.get(2);
    EXPECT_EQ(vozo->getName(), u"Source 3");
    EXPECT_EQ(vozo->getAccessMethods(), (MediaAccessMethods{MediaAccessMethod::DOWNLOAD, MediaAccessMethod::STREAM}));
    EXPECT_EQ(vozo->getDbtKey(), u"k-123");
    EXPECT_EQ(vozo->getDamId(), u"ENGESVN2DA");

    auto folder = sources.get(3);
    // The value "streaming" is taken for the same method as "stream".
    EXPECT_EQ(folder->getAccessMethods(), (MediaAccessMethods{MediaAccessMethod::STREAM}));
    EXPECT_EQ(folder->getFolderName(), u"Audio Bible");
    // The assets source was the default first; the folder source's claim is reported.
    EXPECT_FALSE(folder->isDefault());
    EXPECT_TRUE(hasProblem(read.problems, "More than one default audio source"));
    EXPECT_EQ(sources.getDefault(), assets);
}

// In these rows a source without an id claims the default even with no default attribute, and a
// source with an id claims it through default="true". Row one has two claims, so a1 wins and the
// second is reported. In row two a1 has an id and makes no claim, so d1 becomes the default with
// no report. In row three the folder source has no id and its claim comes too late. In row four
// nobody claims it.
TEST(FilenamesTest, OnlyTheFirstDefaultAudioSourceStaysDefault) {
    struct Case {
        const char* sources;
        const char* defaultId;
        bool reported;
    } cases[] = {
        {"<audio-source type=\"assets\"/><audio-source type=\"assets\"/>", "a1", true},
        {"<audio-source id=\"a1\" type=\"assets\"/><audio-source id=\"d1\" type=\"download\" default=\"true\"/>", "d1",
         false},
        {"<audio-source id=\"a1\" type=\"assets\" default=\"true\"/><audio-source type=\"folder\"/>", "a1", true},
        {"<audio-source id=\"a1\" type=\"assets\" default=\"false\"/><audio-source id=\"f1\" type=\"folder\"/>", "", false},
    };
    for (const Case& c : cases) {
        Read read = readWithProblems(wrap(std::string("<audio-sources>") + c.sources + "</audio-sources>"));
        int defaults = 0;
        for (const auto& source : sourcesOf(read.library)) defaults += source->isDefault() ? 1 : 0;
        // The result is null when no source is the default, as in the last row, so it is mapped to
        // an empty id before the comparison.
        auto chosen = sourcesOf(read.library).getDefault();
        EXPECT_EQ(chosen ? chosen->getId().toUtf8() : "", c.defaultId) << c.sources;
        // Counted over the whole list, because getDefault returns a single source and would not
        // show that a second one is flagged as well.
        EXPECT_LE(defaults, 1) << c.sources;
        EXPECT_EQ(hasProblem(read.problems, "More than one default audio source"), c.reported) << c.sources;
    }
}

// A type must match exactly: none at all, "Assets" with a capital and "a" each make the source
// drop out. The children of a dropped source must not land on a neighbour, and the folder and
// access-methods elements outside any source must not change the last one read.
TEST(FilenamesTest, SourcesWithoutAKnownTypeAreSkipped) {
    Read read = readWithProblems(wrap(
        "<audio-sources>"
        "<audio-source id=\"x1\"><name>No type</name><folder>ignored</folder></audio-source>"
        "<audio-source id=\"x2\" type=\"Assets\"><key>secret-key-value</key></audio-source>"
        "<audio-source id=\"x3\" type=\"a\"/>"
        "<audio-source id=\"a1\" type=\"assets\"/>"
        "</audio-sources>"
        "<folder>outside</folder><access-methods value=\"stream\"/>"));
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(sourcesOf(read.library).size(), 1);
    EXPECT_EQ(sourcesOf(read.library).get(0)->getId(), u"a1");
    EXPECT_TRUE(sourcesOf(read.library).get(0)->getAccessMethods().empty());
    EXPECT_TRUE(hasProblem(read.problems, "Unknown audio source type in audio-source, skipped: \"Assets\""));
    EXPECT_TRUE(hasProblem(read.problems, "\"a\""));
    // A problem may quote the bad type, but it must not repeat the key of the skipped source,
    // since problem texts can be shown or logged.
    for (const auto& problem : read.problems) EXPECT_FALSE(problem.contains(u"secret-key-value"));
}

// Names and keys are trimmed when written, and a name of blanks gives no name element. The
// children come out in a fixed order whatever the order of the setters: the dam-id is set before
// the folder here but written last. A source that is not the default gets no default attribute.
TEST(FilenamesTest, AudioSourcesAreWrittenInBothForms) {
    auto library = newLibrary();
    auto& sources = sourcesOf(library);
    auto assets = sources.add(AudioSourceType::ASSETS);
    assets->setDefault(true);
    assets->setName(u"  Packaged  ");
    // This overload of add takes an id and not a type, so the type has to be set in a separate
    // step.
    auto vozo = sources.add(u"h1");
    vozo->setType(AudioSourceType::VOZO);
    vozo->setName(u"   ");
    vozo->setAccessMethods({MediaAccessMethod::DOWNLOAD, MediaAccessMethod::STREAM});
    vozo->setDbtKey(u" k&1 ");
    vozo->setDamId(u"ENG<1>");
    vozo->setFolderName(u"Tom's \"audio\"");
    vozo->setHttpAddress(u"https://Example.ORG/Q?a=1&b=2");

    EXPECT_EQ(section(writeBuilder(library), "audio-sources"),
              "<audio-sources>\r\n"
              "    <audio-source id=\"a1\" type=\"assets\" default=\"true\">\r\n"
              "      <name>Packaged</name>\r\n"
              "    </audio-source>\r\n"
              "    <audio-source id=\"h1\" type=\"vozo\">\r\n"
              "      <access-methods value=\"download|stream\" />\r\n"
              "      <folder>Tom&apos;s &quot;audio&quot;</folder>\r\n"
              "      <address>https://Example.ORG/Q?a=1&amp;b=2</address>\r\n"
              "      <key>k&amp;1</key>\r\n"
              "      <dam-id>ENG&lt;1&gt;</dam-id>\r\n"
              "    </audio-source>\r\n"
              "  </audio-sources>");
    // The same model in the app form has the host in lower case, keeps the capital Q of the path
    // and holds no line breaks.
    std::string app = writeApp(library);
    EXPECT_NE(app.find("<address>https://example.org/Q?a=1&amp;b=2</address>"), std::string::npos) << app;
    EXPECT_EQ(app.find("\r\n"), std::string::npos);

    auto back = readLibrary(writeBuilder(library));
    auto readVozo = sourcesOf(back).getFromId(u"h1");
    ASSERT_NE(readVozo, nullptr);
    EXPECT_EQ(readVozo->getDbtKey(), u"k&1");
    EXPECT_EQ(readVozo->getDamId(), u"ENG<1>");
    EXPECT_EQ(readVozo->getFolderName(), u"Tom's \"audio\"");
    EXPECT_EQ(readVozo->getName(), u"Source 2"); // a blank name is not written back
    EXPECT_TRUE(sourcesOf(back).get(0)->isDefault());
    EXPECT_FALSE(readVozo->isDefault());
}

TEST(FilenamesTest, OnlyTheHostOfAnAddressIsLowerCasedAndOnlyForTheApp) {
    struct Case {
        const char16_t* address;
        const char16_t* forApp;
    } cases[] = {
        {u"https://Example.COM/Path/Example.COM?Q=Example.COM", u"https://example.com/Path/Example.COM?Q=Example.COM"},
        {u"https://WWW.Example.com/A", u"https://WWW.example.com/A"},
        {u"http://User@Host.Name:8080/X#Host.Name", u"http://User@host.name:8080/X#Host.Name"},
        {u"HTTPS://A.B", u"HTTPS://a.b"},
        {u"Example.COM/path", u"Example.COM/path"},
        {u"https://a.b/?x=<y>&z", u"https://a.b/?x=&lt;y&gt;&amp;z"},
        {u"", u""},
    };
    // One writer serves all rows, so the form has to be set again before each call:
    // encodeUrlForXml goes by the last setForApp.
    RizezivorConfigWriter writer(newLibrary(), u"", nullptr);
    for (const auto& c : cases) {
        writer.setForApp(true);
        EXPECT_EQ(writer.encodeUrlForXml(c.address), String(c.forApp)) << String(c.address).toUtf8();
        writer.setForApp(false);
        EXPECT_EQ(writer.encodeUrlForXml(c.address), common::ConfigWriter::encodeForXml(c.address));
    }
}

TEST(FilenamesTest, AudioFilesAreWrittenWithTheirAttributes) {
    auto library = newLibrary();
    auto& sources = sourcesOf(library);
    sources.add(u"a1")->setType(AudioSourceType::ASSETS);
    sources.add(u"f1")->setType(AudioSourceType::FOLDER);
    common::AudioClips& clips = library->getAudioClips();
    auto plain = clips.addAudioClip(u"clips\\sub/bell & whistle.mp3");
    auto packaged = clips.addAudioClip(u"gong.mp3");
    packaged->setId(u"c2");
    packaged->setAudioSourceId(u"a1");
    packaged->setDuration(1500);
    packaged->setAudioFileSize(20480);
    packaged->setVolume(80);
    packaged->setFilename(u"x7f3.mp3", true);
    auto folder = clips.addAudioClip(u"drum.mp3");
    folder->setAudioSourceId(u"f1");
    folder->setFilename(u"q9.mp3", true);
    clips.addAudioClip(u"  ");

    RizezivorConfigWriter writer(library, u"", nullptr);
    std::string builder = writer.getConfigXml(true, common::ConfigWriter::FOR_TOMEWRIGHT).toUtf8();
    EXPECT_EQ(section(builder, "audio-files"),
              "<audio-files>\r\n"
              "    <audio>\r\n"
              "      <filename>clips\\sub/bell &amp; whistle.mp3</filename>\r\n"
              "    </audio>\r\n"
              "    <audio>\r\n"
              "      <filename id=\"c2\" src=\"a1\" len=\"1500\" size=\"20480\" volume=\"80\" obf=\"x7f3.mp3\">gong.mp3</filename>\r\n"
              "    </audio>\r\n"
              "    <audio>\r\n"
              "      <filename src=\"f1\">drum.mp3</filename>\r\n"
              "    </audio>\r\n"
              "  </audio-files>");
    // The app form drops the obf attribute and cuts the path: clips\sub/bell & whistle.mp3 is
    // written as bell & whistle.mp3.
    std::string app = writer.getConfigXml(false, common::ConfigWriter::FOR_APP).toUtf8();
    EXPECT_EQ(section(app, "audio-files"),
              "<audio-files><audio><filename>bell &amp; whistle.mp3</filename></audio>"
              "<audio><filename id=\"c2\" src=\"a1\" len=\"1500\" size=\"20480\" volume=\"80\">gong.mp3</filename></audio>"
              "<audio><filename src=\"f1\">drum.mp3</filename></audio></audio-files>");
}

// A list whose clips are all nameless still writes its element, with nothing in it, while a
// library without clips writes no element at all.
TEST(FilenamesTest, AudioClipsWithoutAFileNameLeaveAnEmptyList) {
    auto library = newLibrary();
    library->getAudioClips().addAudioClip(u"");
    EXPECT_EQ(section(writeApp(library), "audio-files"), "<audio-files></audio-files>");
    EXPECT_EQ(section(writeApp(newLibrary()), "audio-files"), "");
}

// Of three images two remain. The first has its backslash turned into a slash. The second loses
// its name because it climbs out of the folder, has no text to fall back on and is dropped. The
// third has an absolute path, which is refused, so its element text is used.
TEST(FilenamesTest, FileNamesGoToTheCurrentPicture) {
    Read read = readWithProblems(wrap(
        "<images type=\"illustration\">"
        "<image><filename>maps\\Israel.png</filename></image>"
        "<image><f>../../etc/passwd</f></image>"
        "<image><filename>/abs/x.png</filename>fallback.png</image>"
        "</images>"
        "<border-images><border-image pos=\"north\" orient=\"portrait\"><filename>b.png</filename></border-image>"
        "</border-images>"));
    ASSERT_TRUE(read.ok);
    auto illustrations = read.library->getAppConfig().getImageCollections().getImages(u"illustration");
    ASSERT_EQ(illustrations->size(), 2);
    EXPECT_EQ(illustrations->get(0)->getFilename(), u"maps/Israel.png");
    // An unsafe name is skipped; the element text is used when it is safe.
    EXPECT_EQ(illustrations->get(1)->getFilename(), u"fallback.png");
    EXPECT_TRUE(hasProblem(read.problems, "Unsafe file name in f, skipped: \"../../etc/passwd\""));
    EXPECT_TRUE(hasProblem(read.problems, "Unsafe file name in filename, skipped: \"/abs/x.png\""));
    // The position "north" is unknown, so the border picture is skipped and its file name must not
    // create one.
    EXPECT_FALSE(read.library->getAppConfig().hasBorderImages());
}

TEST(FilenamesTest, SampleFragmentSurvivesTheRoundTrip) {
    std::string fragment = readFragment("40-audio-sources.xml");
    ASSERT_FALSE(fragment.empty());
    Read read = readWithProblems(wrap(fragment));
    ASSERT_TRUE(read.ok);
    // The message after the check is evaluated only when the check fails, so problems[0] is not
    // touched while the list is empty.
    EXPECT_TRUE(read.problems.empty()) << read.problems[0].toUtf8();
    EXPECT_EQ(sourcesOf(read.library).size(), 4);
    ASSERT_EQ(read.library->getAudioClips().size(), 1);
    EXPECT_EQ(read.library->getAudioClips().get(0)->getFilename(), u"clips/shofar.mp3");
    expectStableRoundTrip(wrap(fragment));
}

} // namespace
} // namespace rizezivor

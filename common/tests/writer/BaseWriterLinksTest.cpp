/*
 * Turns literal markdown and video entries into HTML through a TestWriter and compares the result
 * with expected text. Link tests check the returned String, while the video tests pass an output
 * String to writeVideo and read what was appended to it. The export type given to the writer
 * decides folders, link targets and scripts. Two pieces of state carry over between calls: the
 * writer's audio clips, which last until startHtml, and the CommonLinks list, whose positions
 * number the videos.
 */
#include "WriterTestSupport.h"

#include "common/features/Features.h"
#include "common/media/CommonLinks.h"
#include "common/media/Video.h"
#include "common/media/Videos.h"

#include <gtest/gtest.h>

namespace common::test {
namespace {

// Both fields are plain UTF-16 literals, so a table of cases can be written as a braced list;
// expectLinks wraps them in String to compare by content.
struct LinkCase {
    const char16_t* text;
    const char16_t* html;
};

// Runs the rows in order on the caller's writer, so state gathered by one row is still there for
// the next. The prefix goes in front of the class names in the output. A mismatch doesn't stop the
// loop, and the streamed markdown tells which row failed.
void expectLinks(TestWriter& writer, std::initializer_list<LinkCase> cases, const String& prefix = u"") {
    for (const LinkCase& c : cases) {
        EXPECT_EQ(writer.processMarkdownLinks(c.text, prefix), String(c.html)) << String(c.text);
    }
}

TEST(BaseWriterLinksTest, TargetsBecomeTheLinkOfTheirKind) {
    TestWriter writer;
    writer.setBaseUrl(u"file:///p");
    // The later rows fix the edges of the match. A label can't hold an opening bracket, so in
    // [a[b](c) the link starts at the inner one. A label may run over a line end but a target may
    // not. The $1 and the backslash must come out as typed, not be taken as parts of a regex
    // replacement.
    expectLinks(writer, {
        {u"see [this]() now", u"see this now"},
        {u"[Site](https://example.org/a?b=1&amp;c=2)",
         u"<a href=\"https://example.org/a?b=1&amp;c=2\" class=\"web-link\">Site</a>"},
        {u"[Mail](MAILTO:a@b.org)", u"<a href=\"MAILTO:a@b.org\" class=\"email-link\">Mail</a>"},
        {u"[Call](tel:+123)", u"<a href=\"tel:+123\" class=\"tel-link\">Call</a>"},
        {u"[Song](clips/song.MP3)", u"<a href=\"A-song.MP3\" class=\"audio-link\">Song</a>"},
        {u"[Stream](HTTP://h/a.mp3)", u"<a href=\"HTTP://h/a.mp3\" class=\"web-link\">Stream</a>"},
        {u"![Pic](p.png)",
         u"<div class=\"image-block\"><img class=\"image\" src=\"file:///p/illustrations/p.png\"/></div>"},
        {u"![Pic](x/p.png)", u"<div class=\"image-block\"><img class=\"image\" src=\"x/p.png\"/></div>"},
        {u"[Pic](p.png)", u"<a href=\"p.png\" class=\"link\">Pic</a>"},
        {u"[a[b](c)", u"[a<a href=\"c\" class=\"link\">b</a>"},
        {u"[two\nlines](page.html)", u"<a href=\"page.html\" class=\"link\">two\nlines</a>"},
        {u"[no](cross\nline)", u"[no](cross\nline)"},
        {u"[$1](a\\b)", u"<a href=\"a\\b\" class=\"link\">$1</a>"},
    });
    // With the prefix about- both image-block and image change their class, while the address is
    // built just as without a prefix.
    expectLinks(writer, {{u"![P](p.png)",
                          u"<div class=\"about-image-block\"><img class=\"about-image\" "
                          u"src=\"file:///p/illustrations/p.png\"/></div>"}},
                u"about-");
}

// A target with a scheme that isn't accepted loses the link and keeps the label, even for an
// image. Other targets stay links, with quotes and angle brackets turned into entities so they
// can't end the href attribute.
TEST(BaseWriterLinksTest, HostileTargetsAreEscapedOrLeftAsText) {
    TestWriter writer;
    // Backticks stand in for parentheses because the target ends at the first closing one. The
    // scheme must be recognised despite mixed case, a leading space, a tab inside the word or a
    // colon written as an entity. The httpx row shows that starting with http isn't enough.
    expectLinks(writer, {
        {u"[x](javascript:alert(1)", u"x"},
        {u"[x](JavaScript:alert`1`)", u"x"},
        {u"[x]( java\tscript:alert`1`)", u"x"},
        {u"[x](javascript&#58;alert`1`)", u"x"},
        {u"[x](data:text/html;base64,PHNjcmlwdD4=)", u"x"},
        {u"[x](vbscript:msgbox)", u"x"},
        {u"[x](httpx:evil)", u"x"},
        {u"![x](javascript:a/b.png)", u"x"},
        {u"[x](https://h/\"onmouseover=\"alert`1`)",
         u"<a href=\"https://h/&quot;onmouseover=&quot;alert`1`\" class=\"web-link\">x</a>"},
        {u"[x](page.html'><script>)", u"<a href=\"page.html&#39;&gt;&lt;script&gt;\" class=\"link\">x</a>"},
        {u"[x](a\"b.mp3)", u"<a href=\"A-a&quot;b.mp3\" class=\"audio-link\">x</a>"},
    });
}

TEST(BaseWriterLinksTest, PlainTextIsEscapedBeforeItsLinksAreMade) {
    // The whole text is escaped first, so the target reaches the link step as
    // a=1&amp;b=&quot;2&quot;. The link step must leave those entities alone; escaping again would
    // give &amp;amp; in the address.
    TestWriter writer;
    EXPECT_EQ(writer.processMarkdownLinksInPlainText(u"<b> & [x](https://h/?a=1&b=\"2\")", u""),
              u"&lt;b&gt; &amp; <a href=\"https://h/?a=1&amp;b=&quot;2&quot;\" class=\"web-link\">x</a>");
}

// EPUB pages are XHTML, whose attribute names are case-sensitive: the handler is "onclick".
TEST(BaseWriterLinksTest, AudioOutsideTheAppGetsNumberedClipsPerPage) {
    TestWriter writer(ExportType::EPUB);
    writer.startHtml();
    // Clips are numbered in order of appearance with three digits, and the same id ties the audio
    // element to its onclick handler. The src keeps just the last part of the path, and a
    // backslash counts as a separator, so dir\two.ogg becomes audio/two.ogg.
    String html = writer.processMarkdownLinks(u"[a](one.mp3) [b](dir\\two.ogg)", u"");
    EXPECT_EQ(html,
              u"<audio id=\"audio001\" src=\"audio/one.mp3\" preload=\"auto\"></audio><a href=\"#\" "
              u"onclick=\"document.getElementById('audio001').play();\" class=\"audio-link\">a</a> "
              u"<audio id=\"audio002\" src=\"audio/two.ogg\" preload=\"auto\"></audio><a href=\"#\" "
              u"onclick=\"document.getElementById('audio002').play();\" class=\"audio-link\">b</a>");
    EXPECT_EQ(writer.getAudioClipFilenames(), (std::vector<String>{u"one.mp3", u"two.ogg"}));
    // Starting a page empties the clip list and sets the numbering back, so the next clip is
    // audio001 again. The list therefore has to be read before the next startHtml.
    writer.startHtml();
    EXPECT_FALSE(writer.hasAudioClipFilenames());
    EXPECT_TRUE(writer.processMarkdownLinks(u"[c](one.mp3)", u"").contains(u"audio001"));
}

TEST(BaseWriterLinksTest, HiddenLinksKeepTheirTextOnly) {
    TestWriter writer;
    // Hiding drops the target and also the exclamation mark of an image, so ![Pic](p.png) leaves
    // Pic.
    writer.setShowMarkdownLinks(false);
    EXPECT_EQ(writer.processMarkdownLinks(u"![Pic](p.png) and [Site](https://h)", u""), u"Pic and Site");
    // A null String counts as having no links. The setting above is still off here, so the true
    // result for [b](c) shows that detection doesn't depend on whether links are shown.
    EXPECT_FALSE(writer.containsMarkdownLinks(String()));
    EXPECT_FALSE(writer.containsMarkdownLinks(u"no links"));
    EXPECT_TRUE(writer.containsMarkdownLinks(u"a [b](c)"));
}

TEST(BaseWriterLinksTest, PatternFollowsTheExportTypeWhenItChanges) {
    TestWriter writer;
    const Regex& appPattern = writer.getMarkdownLinkPattern();
    // Compares addresses, not contents: two calls must return the same Regex object, which shows
    // that it isn't compiled again for the second call.
    EXPECT_EQ(&appPattern, &writer.getMarkdownLinkPattern()) << "compiled once per export type";
    // The source is copied so that the last check doesn't read through appPattern after the export
    // type has changed.
    const String appSource = appPattern.pattern();
    writer.setExportType(ExportType::EPUB);
    // The groups are the optional exclamation mark, a label without an opening bracket, and a
    // target that runs lazily to the first closing parenthesis. The link text is the same for both
    // export types, although the pattern is fetched again after the change.
    EXPECT_EQ(writer.getMarkdownLinkPattern().pattern(), u"(!?)\\[([^\\[]*?)\\]\\((.*?)\\)");
    EXPECT_TRUE(writer.containsMarkdownLinks(u"[x](y)"));
    EXPECT_EQ(appSource, u"(!?)\\[([^\\[]*?)\\]\\((.*?)\\)");
}

TEST(BaseWriterLinksTest, IllustrationAndPlayImagePathsFollowTheExportType) {
    struct Case {
        ExportType type;
        const char16_t* illustration;
        const char16_t* play;
    };
    // The folder of an illustration and that of the play image are chosen separately: EPUB moves
    // illustrations to ../Images but leaves the play image beside the base, while HTML puts both
    // in images. PARTIAL_HTML gives the same paths as APP. The base b has no slash, so the writer
    // has to add it.
    const Case cases[] = {
        {ExportType::APP, u"b/illustrations/p.png", u"b/video_play_01.png"},
        {ExportType::EPUB, u"b/../Images/p.png", u"b/video_play_01.png"},
        {ExportType::HTML, u"b/images/p.png", u"b/images/video_play_01.png"},
        {ExportType::PARTIAL_HTML, u"b/illustrations/p.png", u"b/video_play_01.png"},
    };
    for (const Case& c : cases) {
        TestWriter writer(c.type);
        writer.setBaseUrl(u"b");
        EXPECT_EQ(writer.getIllustrationFullPathAndFilename(u"p.png"), String(c.illustration)) << c.type.name();
        EXPECT_EQ(writer.getPlayImageFilename(), String(c.play)) << c.type.name();
    }
}

// Holds the two places a video can be found: the app definition, where writeVideo looks up an id,
// and links, which gathers the videos of the page. GoogleTest builds a new fixture for each test,
// so both start afresh and numbering isn't carried from one test to another.
class VideoBlockTest : public ::testing::Test {
protected:
    // The returned pointer is the same Video the app holds, so a test may go on changing it after
    // the call, as the title is set on V2. The thumbnail is fixed to thumb.jpg, which is why that
    // name turns up in the expected style.
    std::shared_ptr<Video> addVideo(const String& id, const String& url, const String& file = String()) {
        auto video = std::make_shared<Video>();
        video->setId(id);
        video->setOnlineVideoUrl(url);
        video->setVideoFilename(file);
        video->setThumbnailFilename(u"thumb.jpg");
        app->getVideos().add(video);
        return video;
    }

    std::shared_ptr<TestAppDefinition> app = makeAppDefinition();
    CommonLinks links;
};

TEST_F(VideoBlockTest, AppVideoBlockLinksToTheVideoByIndex) {
    addVideo(u"V1", u"https://www.youtube.com/watch?v=abc");
    auto video = addVideo(u"V2", u"https://h/film.mp4");
    video->setTitle(u"A <b>title</b>");
    // The title line depends on this feature, so it has to be set before the video is written.
    app->getAppConfig().getFeatures().setValue(u"video-show-titles", u"true");
    // Takes position 0 in the list, so the next video gets position 1 and the expected output
    // holds VIDEO1 as the element id and VIDEO-1 as the link target.
    links.addVideo(std::make_shared<Video>());
    TestWriter writer(app, ExportType::APP);
    String html;
    // The id is given in lower case although the video was added as V2, so the lookup has to
    // ignore case.
    writer.writeVideo(html, links, u"v2");
    EXPECT_EQ(html,
              u"\n\n<div class=\"video-block\">\n"
              u"<div class=\"video-container video-mp4 video-16-9\" id=\"VIDEO1\" "
              u"style=\"background-image:url('thumb.jpg');\">\n"
              u"<a href=\"VIDEO-1\"><img src=\"video_play_01.png\"/></a>\n"
              u"</div>\n"
              u"<div class=\"video-title\"><span class=\"video-title\">A &lt;b&gt;title&lt;/b&gt;</span></div>\n"
              u"</div>\n");
    // The placeholder plus V2. V1 is known to the app but wasn't written, so it must not be
    // counted among the links of the page.
    EXPECT_EQ(links.getVideos().size(), 2);
}

TEST_F(VideoBlockTest, ContainerClassesFollowTheOnlineType) {
    struct Case {
        const char16_t* url;
        const char16_t* classes;
    };
    // The needles include both quotes of the class attribute, so an extra or missing class fails
    // the row. An empty address gives no type class, and the arclight address gets video-jesus in
    // place of the 16-9 ratio class.
    const Case cases[] = {
        {u"", u"\"video-container video-16-9\""},
        {u"https://api.arclight.org/videoPlayerUrl?refId=1", u"\"video-container video-jesus\""},
        {u"https://youtu.be/xyz", u"\"video-container video-youtube video-16-9\""},
        {u"https://h/list.m3u8", u"\"video-container video-hls video-16-9\""},
    };
    // The writer and the fixture's links are shared by the rows, so the needles leave out the
    // video number.
    TestWriter writer(app, ExportType::APP);
    for (const Case& c : cases) {
        auto video = std::make_shared<Video>();
        video->setOnlineVideoUrl(c.url);
        String html;
        writer.writeVideo(html, video, links);
        EXPECT_TRUE(html.contains(c.classes)) << html;
    }
}

TEST_F(VideoBlockTest, PlayScriptsOutsideTheAppQuoteTheirAddresses) {
    struct Case {
        const char16_t* url;
        const char16_t* file;
        const char16_t* onClick;
    };
    const Case cases[] = {
        {u"https://h/a.mp4", u"", u"onClick=\"playVideoFile('VIDEO0', 'https://h/a.mp4'); return false;\""},
        {u"https://www.youtube.com/watch?v=abc", u"",
         u"onClick=\"playOnlineVideo('VIDEO0', 'https://www.youtube.com/embed/abc?autoplay=1'); return false;\""},
        {u"", u"clips/f.mp4", u"onClick=\"playVideoFile('VIDEO0', 'video/clips/f.mp4'); return false;\""},
        {u"https://h/x');alert(1);('.mp4", u"",
         u"onClick=\"playVideoFile('VIDEO0', 'https://h/x\\&#39;);alert(1);(\\&#39;.mp4'); return false;\""},
        {u"https://h/\"><script>.mp4", u"",
         u"onClick=\"playVideoFile('VIDEO0', 'https://h/\\&quot;\\x3E\\x3Cscript\\x3E.mp4'); return false;\""},
        {u"https://h/a\u2028b\\.mp4", u"", u"'https://h/a\\u2028b\\\\.mp4'"},
        // An online address that is not a web address is not played; the file is.
        {u"javascript:alert(1)//.mp4", u"f.mp4", u"onClick=\"playVideoFile('VIDEO0', 'video/f.mp4'); return false;\""},
    };
    for (const Case& c : cases) {
        // A new writer and a new link list for each row keep the video at position 0, so the
        // expected scripts can name VIDEO0.
        TestWriter writer(app, ExportType::HTML);
        CommonLinks pageLinks;
        auto video = std::make_shared<Video>();
        video->setOnlineVideoUrl(c.url);
        video->setVideoFilename(c.file);
        String html;
        writer.writeVideo(html, video, pageLinks);
        EXPECT_TRUE(html.contains(c.onClick)) << html;
        EXPECT_FALSE(html.contains(u"<script>")) << html;
    }
}

TEST_F(VideoBlockTest, ThumbnailStaysInsideItsCssString) {
    struct Case {
        const char16_t* thumbnail;
        const char16_t* style;
    };
    // Special characters become a backslash, their hex code and a space. The space ends the code:
    // in \3B background, leaving it out would let CSS read the letters b, a and c as further hex
    // digits.
    const Case cases[] = {
        {u"", u"style=\"background-image:url('');\""},
        {u"t.jpg", u"style=\"background-image:url('t.jpg');\""},
        {u"a');background:url(//evil", u"style=\"background-image:url('a\\27 \\29 \\3B background:url\\28 //evil');\""},
        {u"a\"><script>", u"style=\"background-image:url('a\\22 \\3E \\3C script\\3E ');\""},
    };
    TestWriter writer(app, ExportType::APP);
    for (const Case& c : cases) {
        auto video = std::make_shared<Video>();
        video->setThumbnailFilename(c.thumbnail);
        String html;
        writer.writeVideo(html, video, links);
        EXPECT_TRUE(html.contains(c.style)) << html;
    }
}

TEST_F(VideoBlockTest, UnknownIdsBecomeAFrameOnlyForWebAddresses) {
    struct Case {
        const char16_t* id;
        const char16_t* html;
    };
    // An id the app doesn't know is treated as an address. Known https players are turned into
    // their embed address in a frame, other web addresses become a plain link, and the rest writes
    // nothing. The host has to match, as youtube in the path of another host gives a link, and so
    // does plain http.
    const Case cases[] = {
        {u"https://vimeo.com/123",
         u"\n\n<div class=\"video-block\"><div class=\"video-container video-16-9\">\n"
         u"  <iframe width=\"420\" src=\"https://player.vimeo.com/video/123\" frameborder=\"0\" "
         u"webkitallowfullscreen mozallowfullscreen allowfullscreen></iframe>\n</div></div>\n"},
        {u"https://h/v?a=1&b=\"x\"", u"<a href=\"https://h/v?a=1&amp;b=&quot;x&quot;\">"},
        {u"https://www.youtube.com/watch?v=abc_1", u"<iframe width=\"420\" src=\"https://www.youtube.com/embed/abc_1"},
        {u"http://www.youtube.com/watch?v=abc", u"<a href=\"http://www.youtube.com/watch?v=abc\">"},
        {u"https://evil.example/youtube/watch?v=abc", u"<a href=\"https://evil.example/youtube/watch?v=abc\">"},
        {u"javascript:alert(1)", u""},
        {u"nothing-known", u""},
        {u"data:text/html,<script>", u""},
    };
    TestWriter writer(app, ExportType::APP);
    for (const Case& c : cases) {
        String html;
        writer.writeVideo(html, links, c.id);
        // An empty expectation needs its own branch, because contains with an empty string would
        // hold for whatever was written.
        if (String(c.html).isEmpty()) {
            EXPECT_TRUE(html.isEmpty()) << html;
        } else {
            EXPECT_TRUE(html.contains(c.html)) << html;
        }
    }
    // Videos shown straight from an address aren't registered, so they don't shift the numbers of
    // the app's own videos.
    EXPECT_TRUE(links.getVideos().isEmpty());
}

TEST_F(VideoBlockTest, NoVideoWritesNothing) {
    TestWriter writer(app, ExportType::APP);
    String html;
    // A null pointer must leave the output untouched, without even an empty video-block around it.
    writer.writeVideo(html, std::shared_ptr<Video>(), links);
    EXPECT_TRUE(html.isEmpty());
}

} // namespace
} // namespace common::test

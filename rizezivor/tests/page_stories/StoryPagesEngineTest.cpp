// An illustrated book's chapter page in the real web engine. Cleaning alone leaves nothing of
// the book that runs (the page is loaded here without its policy, so that the test can look
// inside), an SVG animation that sets a script address included, and it keeps the rest as the
// engine reads the book's own text; the page's own policy stops a script even where one got in.

#include "rizezivor/parser/petal/PetalBookParser.h"
#include "rizezivor/parser/petal/PetalPageCleaner.h"

#include "common/tests/writer/engine/EngineTestBase.h"
#include "platform/tests/support/LocalHttpServer.h"
#include "common/files/FileInfo.h"
#include "common/files/FileInfoList.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookContentFormat.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gmock/gmock.h>

#include <set>

namespace rizezivor::storytest {
namespace {

using common::String;
using common::testing::PageProbe;
using common::testing::PageProbeRun;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Eq;
using ::testing::IsEmpty;

class StoryPagesEngineTest : public common::testing::EngineTestBase {
protected:
    static std::string chapterPage(const String& html) {
        auto book = std::make_shared<Book>();
        PetalBookParser(book).addChaptersFromPetalBook(html, nullptr);
        return book->getChapter(1) ? book->getChapter(1)->getContentHtml().toUtf8() : std::string();
    }
    static std::string withoutPolicy(std::string page) {
        const auto start = page.find("<meta http-equiv=\"Content-Security-Policy\"");
        if (start != std::string::npos) page.erase(start, page.find('>', start) + 1 - start);
        return page;
    }
};

TEST_F(StoryPagesEngineTest, NothingOfTheBookRunsAndItsPicturesShow) {
    const std::string page = chapterPage(
        u"<html><head><title>T</title><script>document.title='head ran'</script></head><body>"
        u"<div class=\"petal-page\"><img id=\"pic\" src=\"pic.svg\"><img src=\"missing.png\" "
        u"onerror=\"document.title='handler ran'\"><a id=\"link\" href=\"javascript:document.title='link ran'\">tap</a>"
        u"<object data=\"x.html\"></object><p>Page</p></div></body></html>");
    ASSERT_THAT(page, testing::HasSubstr("Content-Security-Policy"));
    PageProbe probe;
    probe.addFile("pic.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\"/>");
    const int loaded = probe.load(withoutPolicy(page));
    probe.waitFor("document.getElementById('pic').complete");
    probe.tap("#link");
    const int title = probe.eval("document.title");
    const int picture = probe.eval("String(document.getElementById('pic').naturalWidth)");
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_EQ(run.getValue(title), "T");
    EXPECT_EQ(run.getValue(picture), "20");
    EXPECT_THAT(run.getCodesOfPage(loaded), IsEmpty()) << run.describe();
}

// An SVG animation that sets a link's address to a script: in the engine, once the book's page
// is cleaned, nothing of it runs, with the animations' time past and the link tapped (the page is
// loaded without its policy, so that cleaning alone is what holds).
TEST_F(StoryPagesEngineTest, AnSvgAnimationThatSetsAScriptAddressRunsNothing) {
    const std::string page = chapterPage(
        u"<html><head><title>T</title></head><body><div class=\"petal-page\">"
        u"<svg id=\"art\" viewBox=\"0 0 2 2\" width=\"200\" height=\"200\"><a id=\"link\" xlink:href=\"#a\">"
        u"<rect width=\"2\" height=\"2\"/>"
        u"<animate attributeName=\"href\" values=\"#a;javascript:document.title='animate ran'\" dur=\"0.1s\" "
        u"fill=\"freeze\"/><set attributeName=\"xlink:href\" to=\"javascript:document.title='set ran'\"/></a></svg>"
        u"<p>Page</p></div></body></html>");
    ASSERT_THAT(page, testing::HasSubstr("<svg"));
    PageProbe probe;
    const int loaded = probe.load(withoutPolicy(page));
    probe.waitFor("document.getElementById('art').getCurrentTime() > 0.3");
    probe.tap("#link");
    probe.idle(200);
    const int title = probe.eval("document.title");
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_EQ(run.getValue(title), "T");
    // The link kept its own address, which the tap followed.
    EXPECT_THAT(run.getCodesOfPage(loaded), Each(Eq("#a"))) << run.describe();
}

TEST_F(StoryPagesEngineTest, PagePolicyStopsScriptsThatGotIn) {
    std::string page = chapterPage(u"<div class=\"petal-page\"><p>Page</p></div>");
    // What a cleaning fault would let through, and a refresh (no script) that ends the wait.
    const std::string slipped =
        "<script>window.location.href = 'SCRIPT-RAN';</script><img src=\"none.png\" "
        "onerror=\"window.location.href = 'HANDLER-RAN'\"><meta http-equiv=\"refresh\" content=\"0;url=DONE\">";
    page.insert(page.find("<p>Page</p>"), slipped);
    PageProbe probe;
    const int loaded = probe.load(page);
    probe.waitForNavigations(1);
    probe.idle(200);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(loaded), ElementsAre("DONE")) << run.describe();
}

// The page's own policy lets it ask no other host for anything, even for what a cleaning fault
// would let through; a refresh to the page's own folder ends the wait once the page has loaded.
TEST_F(StoryPagesEngineTest, PagePolicyAsksNoOtherHostForAnything) {
    LocalHttpServer other;
    const std::string at = "http://127.0.0.1:" + std::to_string(other.port());
    std::string page = chapterPage(u"<div class=\"petal-page\"><p>Page</p></div>");
    const std::string slipped = "<style>@import url(" + at + "/import.css); @font-face { font-family: F; src: url(" + at +
                                "/font.woff) } p { font-family: F; background: url(" + at + "/bg.png) }</style>"
                                "<link rel=\"stylesheet\" href=\"" + at + "/a.css\"><img src=\"" + at +
                                "/a.png\"><img srcset=\"" + at + "/b.png 1x\"><video poster=\"" + at +
                                "/p.png\" src=\"" + at + "/v.mp4\" preload=\"auto\"></video><svg><image href=\"" + at +
                                "/c.png\" width=\"9\" height=\"9\"/></svg><base href=\"" + at +
                                "/\"><img src=\"relative.png\"><meta http-equiv=\"refresh\" content=\"0;url=DONE\">";
    page.insert(page.find("<p>Page</p>"), slipped);
    PageProbe probe;
    const int loaded = probe.load(page);
    probe.waitForNavigations(1);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(loaded), ElementsAre("DONE")) << run.describe();
    EXPECT_TRUE(other.requests().empty()) << other.requests().size() << " requests, the first "
                                          << other.requests().front().path;
}

/// Ways a style names another host that a reader of CSS misses when it takes "/*" inside an
/// address or a string for a comment, or keeps an escaped white space or a continued line as
/// characters: in a style attribute, a style element, an import, a font and an SVG style. Each
/// is written for the host and a path of its own ("HOST" and "PATH" in the markup).
const char* const kStylesNamingAnotherHost[] = {
    "<p style=\"background:url(/*),url(http://HOST/PATH/a.png)\">x</p>",
    "<p style='background:url(\"/*\"),url(\"http://HOST/PATH/b.png\")'>x</p>",
    "<p style=\"background:url('ht\\\ntp:/\\\n/HOST/PATH/c.png')\">x</p>",
    "<p style=\"background:url(http\\9:/\\9/HOST/PATH/d.png)\">x</p>",
    "<style>p{background:url(/*),url(http://HOST/PATH/e.png)}</style><p>x</p>",
    "<style>p{background:url(\"/*\"),url(\"http://HOST/PATH/f.png\")}</style><p>x</p>",
    "<style>p{background:url('ht\\\ntp:/\\\n/HOST/PATH/g.png')}</style><p>x</p>",
    "<style>p{background:url(http\\9:/\\9/HOST/PATH/h.png)}</style><p>x</p>",
    "<style>@import url(/*);@import url(http://HOST/PATH/i.css);</style><p>x</p>",
    "<style>@import 'ht\\\ntp://HOST/PATH/j.css';</style><p>x</p>",
    "<style>@font-face{font-family:F;src:url(/*),url(http://HOST/PATH/k.woff)}p{font-family:F}</style><p>x</p>",
    "<svg width=\"9\" height=\"9\"><style>p{background:url(\"/*\"),url(http\\9://HOST/PATH/l.png)}</style></svg><p>x</p>",
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Read as CSS reads it (comments only outside strings and addresses, escapes decoded, lines
// continued), every style of the book that names another host goes: the engine, left without
// the page's policy, asks that host for nothing, where the book's own markup asks it for all.
TEST_F(StoryPagesEngineTest, CleaningLeavesNoStyleThatNamesAnotherHost) {
    LocalHttpServer other;
    const std::string host = "127.0.0.1:" + std::to_string(other.port());
    const std::string done = "<meta http-equiv=\"refresh\" content=\"0;url=DONE\">";
    PageProbe probe;
    const std::size_t count = std::size(kStylesNamingAnotherHost);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string markup = replaced(kStylesNamingAnotherHost[i], "HOST", host);
        probe.load("<html><head>" + done + "</head><body>" + replaced(markup, "PATH", "raw" + std::to_string(i)) +
                   "</body></html>");
        probe.waitForNavigations(1);
        std::string page = withoutPolicy(chapterPage(String::fromUtf8(
            "<div class=\"petal-page\">" + replaced(markup, "PATH", "cleaned" + std::to_string(i)) + "</div>")));
        ASSERT_NE(page.find("</head>"), std::string::npos) << page;
        page.insert(page.find("</head>"), done);
        probe.load(page);
        probe.waitForNavigations(1);
    }
    PageProbeRun run = probe.run();
    ASSERT_TRUE(run.isDone()) << run.describe();

    const auto asked = [&](const std::string& folder) {
        for (const auto& request : other.requests()) {
            if (request.path.rfind("/" + folder + "/", 0) == 0) return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(kStylesNamingAnotherHost[i]);
        EXPECT_TRUE(asked("raw" + std::to_string(i))) << "the book's own markup asks the host";
        EXPECT_FALSE(asked("cleaned" + std::to_string(i))) << "the cleaned page asks it nothing";
    }
}

// The book's own files that its page has the engine load (a sheet its head links to, one its
// style imports, an SVG document its <use> draws from) are checked as the page is, through the
// whole chapter page the app shows: the engine, without the page's policy and with those files
// beside the page, asks the other host for nothing, where the book's own page asks it for each.
TEST_F(StoryPagesEngineTest, TheBooksOwnFilesAskNoOtherHost) {
    LocalHttpServer other;
    const std::string at = "http://127.0.0.1:" + std::to_string(other.port());
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"><symbol id=\"a\"><image href=\"" + at +
                            "/FOLDER/svg.png\" width=\"9\" height=\"9\"/></symbol></svg>";
    const std::string linked = "p { background: url(/*), url(" + at + "/FOLDER/linked.png) }";
    const std::string imported = "@import url(" + at + "/FOLDER/imported.css); q { background: url(/*), url(" + at +
                                 "/FOLDER/imported.png) }";
    const std::string book = "<html><head><meta name=\"PetalFormatVersion\" content=\"2.1\"><link rel=\"stylesheet\" "
                             "href=\"linked.css\"><style>@import url(imported.css);"
                             "</style></head><body><div class=\"petal-page\"><svg width=\"9\" height=\"9\"><use "
                             "href=\"shapes.svg#a\"></use></svg><p>x</p><q>y</q></div></body></html>";
    const std::string done = "<meta http-equiv=\"refresh\" content=\"0;url=DONE\">";
    const auto withFolder = [](std::string text, const std::string& folder) { return replaced(text, "FOLDER", folder); };

    rizezivor::pagetest::PageFixture fixture = rizezivor::pagetest::PageFixture::make();
    auto story = std::make_shared<Book>();
    story->setContentFormat(BookContentFormat::HTML);
    auto& files = story->getAssociatedHtmlFiles();
    files.add(String(u"story.html"), 1)->setContents(String::fromUtf8(book));
    files.add(String(u"linked.css"))->setContents(String::fromUtf8(withFolder(linked, "cleaned")));
    files.add(String(u"imported.css"))->setContents(String::fromUtf8(withFolder(imported, "cleaned")));
    files.add(String(u"shapes.svg"))->setContents(String::fromUtf8(withFolder(svg, "cleaned")));
    story->assignContentToChapters();
    ASSERT_TRUE(story->isPetalBook());
    fixture.collection->addBook(story);
    std::string page = withoutPolicy(
        fixture.writer()->getHtmlForChapter(fixture.collection, story, story->getChapter(1)).toUtf8());
    page.insert(page.find("</head>"), done);

    PageProbe raw;
    raw.addFile("linked.css", withFolder(linked, "raw"));
    raw.addFile("imported.css", withFolder(imported, "raw"));
    raw.addFile("shapes.svg", withFolder(svg, "raw"));
    raw.load(replaced(book, "</head>", done + "</head>"));
    raw.waitForNavigations(1);
    PageProbeRun rawRun = raw.run();
    ASSERT_TRUE(rawRun.isDone()) << rawRun.describe();
    PageProbe cleaned;
    cleaned.addFile("linked.css", withFolder(linked, "cleaned"));
    cleaned.addFile("imported.css", withFolder(imported, "cleaned"));
    cleaned.addFile("shapes.svg", withFolder(svg, "cleaned"));
    cleaned.load(page);
    cleaned.waitForNavigations(1);
    PageProbeRun cleanedRun = cleaned.run();
    ASSERT_TRUE(cleanedRun.isDone()) << cleanedRun.describe();

    std::set<std::string> asked;
    for (const auto& request : other.requests()) asked.insert(request.path);
    for (const char* path : {"/raw/linked.png", "/raw/imported.css", "/raw/imported.png", "/raw/svg.png"}) {
        EXPECT_TRUE(asked.count(path)) << path << ": the book's own page asks the host";
    }
    for (const auto& path : asked) EXPECT_EQ(path.rfind("/cleaned/", 0), std::string::npos) << path;
    EXPECT_NE(page.find("<use></use>"), std::string::npos) << page;
}

/// In the page, of the body or the head: takes out the policy, then the script, frame and
/// plug-in elements, comments, event attributes and script addresses, and gives how many active
/// parts it took out, the page's title and what is left as the engine writes it.
std::string readingOf(const char* part) {
    return std::string("(function (root) {"
                       "  let removed = 0;"
                       "  root.querySelectorAll('meta[http-equiv]').forEach((e) => e.remove());"
                       "  root.querySelectorAll('script,noscript,iframe,frame,frameset,object,embed,applet,noembed,"
                       "noframes').forEach((e) => { e.remove(); removed++; });"
                       "  const comments = document.createNodeIterator(root, NodeFilter.SHOW_COMMENT), found = [];"
                       "  for (let c = comments.nextNode(); c; c = comments.nextNode()) found.push(c);"
                       "  found.forEach((c) => c.remove());"
                       "  const bad = (v) => /^(javascript:|vbscript:|data:text\\/html)/i.test("
                       "    v.replace(/[\\t\\n\\r]/g, '').replace(/^[\\x00-\\x20'\"]+/, ''));"
                       "  root.querySelectorAll('*').forEach((e) => { for (const a of Array.from(e.attributes)) {"
                       "    const n = a.name.toLowerCase();"
                       "    if (n.startsWith('on') || bad(a.value) || (n === 'values' && a.value.split(';').some(bad))"
                       "        || (n === 'content' && /url=/i.test(a.value) && bad(a.value.replace(/^.*?url=/i, ''))))"
                       "      { e.removeAttributeNode(a); removed++; } } });"
                       "  return removed + '|' + document.title + '|' + root.innerHTML;"
                       "})(document.") +
           part + ")";
}

TEST_F(StoryPagesEngineTest, CleaningKeepsWhatTheEngineReadsOfTheBookButWhatRuns) {
    // The book's own text is read with its scripts stopped; the test's steps still run.
    const std::string policy = "<meta http-equiv=\"Content-Security-Policy\" content=\"script-src 'unsafe-eval'\">";
    // Each case: where it stands and the book's text; a text of the body ends the book.
    const struct {
        bool head;
        const char* markup;
    } cases[] = {
        {false, "<p title=\"a>b\" onclick=\"document.title='ran'\">x</p><p>kept</p>"},
        {false, "<p title='a>b' onmouseover=document.title='ran'>x</p>"},
        {false, "<a id=\"l\" title=\"x>y\" href=\"javascript:document.title='ran'\">l</a>"},
        {false, "<a href=\"java&#x09;script:document.title='ran'\">l</a> and &amp; &nbsp;text"},
        {false, "<div title=\"</div><script>document.title='ran'</script>\">t</div><!-- c -->"},
        {false, "<svg viewBox=\"0 0 2 2\"><a xlink:href=\"javascript:document.title='ran'\"><rect width=\"1\" "
                "height=\"1\"/></a></svg>"},
        {false, "<table><p>moved<td>cell</table><b>a<i>b</b>c</i><style>p > i { color: red }</style>"},
        {false, "<p>end</p><img src=x onerror=document.title='ran'"},
        {false, "<p>end</p><a href=javascript:"},
        {false, "<p>end</p><script>document.title='ran'"},
        {true, "<title>T</title><a title=\"x>y\" href=\"javascript:document.title='ran'\">l</a>"},
        {true, "<title>T</title><link rel=\"stylesheet\" href=\"book.css\" onload=\"x()\"><style>b{}</style><noscript>n</noscript>"},
    };
    PageProbe probe;
    std::vector<std::pair<int, int>> steps;
    for (const auto& c : cases) {
        const std::string markup = c.markup;
        const char* part = c.head ? "head" : "body";
        if (c.head) {
            probe.load("<html><head>" + policy + markup + "</head><body><p>b</p></body></html>");
        } else {
            probe.load("<html><head>" + policy + "<title>T</title></head><body>" + markup);
        }
        const int raw = probe.eval(readingOf(part));
        if (c.head) {
            probe.load("<html>" + PetalBookParser::getHtmlHead(String::fromUtf8("<head>" + markup + "</head>")).toUtf8() +
                       "<body><p>b</p></body></html>");
        } else {
            probe.load("<html><head><title>T</title></head><body>" +
                       PetalPageCleaner::removeActiveContent(String::fromUtf8(markup)).toUtf8());
        }
        steps.emplace_back(raw, probe.eval(readingOf(part)));
    }
    PageProbeRun run = probe.run();
    ASSERT_TRUE(run.isDone()) << run.describe();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(cases[i].markup);
        const std::string raw = run.getValue(steps[i].first);
        const std::string cleaned = run.getValue(steps[i].second);
        ASSERT_NE(raw.find('|'), std::string::npos) << run.getScriptError(steps[i].first);
        const std::string left = raw.substr(raw.find('|') + 1);
        EXPECT_EQ(cleaned, "0|" + left) << "nothing left to take out, nothing ran, and the rest as the engine read it";
    }
}

} // namespace
} // namespace rizezivor::storytest

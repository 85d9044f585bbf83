// An illustrated book's chapter page in the real web engine. Cleaning alone leaves nothing of
// the book that runs (the page is loaded here without its policy, so that the test can look
// inside); and the page's own policy stops a script even where one got in.

#include "rizezivor/parser/petal/PetalBookParser.h"

#include "common/tests/writer/engine/EngineTestBase.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"

#include <gmock/gmock.h>

namespace rizezivor::storytest {
namespace {

using common::String;
using common::testing::PageProbe;
using common::testing::PageProbeRun;
using ::testing::ElementsAre;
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

} // namespace
} // namespace rizezivor::storytest

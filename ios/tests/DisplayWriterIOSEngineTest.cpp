// A chapter page of the platform writer in the real web engine: taps on verses and the
// visibility check reach the app only as script messages, never as navigations.

#include "common/tests/writer/engine/EngineTestBase.h"
#include "ios/DisplayWriterIOS.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using common::testing::PageProbe;
using ios::DisplayWriterIOS;
using rizezivor::pagetest::PageFixture;

class DisplayWriterIOSEngineTest : public common::testing::EngineTestBase {};

TEST_F(DisplayWriterIOSEngineTest, VerseTapsAndVisibilityAreScriptMessages) {
    auto fixture = PageFixture::make();
    auto book = fixture.addBook(rizezivor::pagetest::usfm(
        {u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 In the beginning.", u"\\v 2 The earth was empty.", u"\\c 2",
         u"\\p", u"\\v 1 Finished."}));
    DisplayWriterIOS writer(fixture.library, common::ExportType::APP);
    // Only chapter 1 is written to the page, although the book has two.
    const std::string page = writer.getHtmlForChapter(fixture.collection, book, book->getChapter(1)).toUtf8();

    const std::string verse = "document.querySelector('div.seltxt[id]')";
    PageProbe probe;
    // The three handlers are registered before the page is loaded, so that its scripts find them
    // when they post.
    for (const char* name : {"addSelectedText", "removeSelectedText", "returnElementBottom"}) {
        probe.addMessageHandler(name);
    }
    const int load = probe.load(page);
    // The probe's steps are put in order first and carried out by run(). What eval returns is a
    // handle for reading the value from the finished run, not the value itself.
    const int id = probe.eval("removeIdSuffixes(" + verse + ".id)");
    probe.click("div.seltxt[id]");
    // The test adds the class itself, in place of the app marking the verse, so that the second
    // tap on the same element takes the removing branch.
    probe.eval(verse + ".className += ' selected'");
    probe.click("div.seltxt[id]");
    const int bottom = probe.eval("String(posYBottom(" + verse + "))");
    const int visible = probe.eval("String(checkvisible(" + verse + ")) + ' ' + String(topcheckvisible(" + verse + "))");
    const int idle = probe.idle(200);
    (void)idle;
    const auto run = probe.run();
    ASSERT_TRUE(run.isDone()) << run.describe();

    const std::string verseId = run.getValue(id);
    // An empty id would let the comparisons below succeed with empty messages, so it is ruled out
    // first.
    ASSERT_FALSE(verseId.empty()) << run.describe();
    // Messages are recorded with a text in quotes and a number bare. The verse id is therefore
    // quoted here, while the bottom position below is compared as it stands.
    const std::string quoted = "\"" + verseId + "\"";
    EXPECT_EQ(run.getMessages("addSelectedText"), std::vector<std::string>{quoted}) << run.describe();
    EXPECT_EQ(run.getMessages("removeSelectedText"), std::vector<std::string>{quoted}) << run.describe();
    // Expecting a single entry also shows that only one of the calls to posYBottom, checkvisible
    // and topcheckvisible posts the position.
    EXPECT_EQ(run.getMessages("returnElementBottom"), std::vector<std::string>{run.getValue(bottom)}) << run.describe();
    EXPECT_EQ(run.getValue(visible), "true true") << run.describe();
    EXPECT_EQ(run.getCodesOfPage(load), std::vector<std::string>{});
    EXPECT_EQ(run.getPageErrors(), std::vector<std::string>{});
}

TEST_F(DisplayWriterIOSEngineTest, ImagePageShowsTheAssetPictureAcrossTheWholeWidth) {
    auto fixture = PageFixture::make();
    DisplayWriterIOS writer(fixture.library, common::ExportType::APP);
    PageProbe probe;
    // The picture is 20 wide, so it can match the width of its parent only if the page stretches
    // it.
    probe.addFile("a.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                           "<rect width=\"20\" height=\"10\" fill=\"red\"/></svg>");
    const int load = probe.load(writer.getHtmlForImage(u"a.svg", fixture.collection));
    // An image counts as complete even when loading it failed, which is why the next step also
    // asks for a natural width above 0.
    probe.waitFor("document.querySelector('img').complete");
    // The value of the step is that of its last expression, the three results joined by spaces.
    const int shown = probe.eval(
        "var img = document.querySelector('div.image > img');"
        "String(img.naturalWidth > 0) + ' ' + String(img.clientWidth === img.parentNode.clientWidth) + ' ' +"
        "getComputedStyle(document.body).backgroundColor");
    const auto run = probe.run();
    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_EQ(run.getValue(shown), "true true rgb(0, 0, 0)") << run.describe();
    EXPECT_EQ(run.getCodesOfPage(load), std::vector<std::string>{});
}

} // namespace

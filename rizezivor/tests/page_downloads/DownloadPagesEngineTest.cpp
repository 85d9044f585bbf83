// The audio download page in the real web engine: each tap leaves the page as one link code,
// and on the page of every level each update script of the writer leaves the marks the
// downloads screen relies on.

#include "rizezivor/tests/page_downloads/DownloadPageFixture.h"
#include "rizezivor/tests/page_downloads/UpdateScriptSteps.h"

#include "common/tests/writer/engine/EngineTestBase.h"

#include <gmock/gmock.h>

#include <optional>

namespace rizezivor::downloadtest {
namespace {

using common::testing::PageProbe;
using common::testing::PageProbeRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives each test its own library with the 66-book collection, built only once the base class has
// decided that the test will run.
class DownloadPagesEngineTest : public common::testing::EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        fixture.emplace();
        const auto download = fixture->downloadSource();
        const auto assets = fixture->source(AudioSourceType::ASSETS);
        bible = addBible(*fixture, download->getId());
        // The first book's chapter 1 comes with the app: a row without a checkbox.
        bible->getBook(String(u"B1"))->getAudioForChapter(1)->getAudioFile()->setAudioSourceId(assets->getId());
    }

    // Being optional, it delays the change of default locale until emplace; the previous locale
    // returns when the test object is destroyed.
    std::optional<DownloadPageFixture> fixture;
    std::shared_ptr<BookCollection> bible;
};

TEST_F(DownloadPagesEngineTest, EachTapSendsOneLinkCode) {
    PageProbe probe;
    DownloadDisplayWriter writer = fixture->writer();
    writer.buildDownloadPageItems(String(u"C01"));
    ASSERT_EQ(writer.getDownloadPageItems()->size(), 66);
    // load returns the page's number, by which the codes are fetched from the finished run.
    const int books = probe.load(writer.getHtmlForDownloads());
    probe.tap("#SELECT-ALL");
    probe.waitForNavigations(1);
    probe.tap("#IMG-CHECKBOX-2");
    probe.waitForNavigations(2);
    probe.tap("#INFO-65");
    probe.waitForNavigations(3);
    // Waiting past the last expected navigation gives a surplus code time to arrive, which the
    // exact lists below would then reject.
    probe.idle(200);

    // The longer path moves the same writer down to the chapters of B1. Row 0 is the chapter that
    // comes with the app, so a click where its checkbox would be must send ITEM-0 and no checkbox
    // code.
    writer.buildDownloadPageItems(String(u"C01|B1"));
    const int chapters = probe.load(writer.getHtmlForDownloads());
    probe.click("#ITEM-0 .download-checkbox-invisible");
    probe.waitForNavigations(1);
    probe.tap("#IMG-CHECKBOX-1");
    probe.waitForNavigations(2);
    probe.idle(200);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(books), ElementsAre("SELECT-ALL", "CHECKBOX-2", "ITEM-65")) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(chapters), ElementsAre("ITEM-0", "CHECKBOX-1")) << run.describe();
}

TEST_F(DownloadPagesEngineTest, UpdateScriptsLeaveTheirMarksOnEveryLevel) {
    // Building the cases changes rows and found flags, but each page and script is already stored
    // as text, so they can be replayed afterwards.
    const std::vector<PageCase> cases = updateScriptCases(*fixture, fixture->downloadSource()->getId());
    PageProbe probe;
    std::vector<std::vector<int>> marks;
    for (const PageCase& page : cases) {
        probe.load(page.page);
        marks.emplace_back();
        for (const ScriptStep& step : page.steps) {
            // An empty script means the marks are read from the page as written. The trailing true
            // gives the evaluation a plain result, whatever the script ends with.
            if (!step.script.empty()) probe.eval(step.script + "; true");
            marks.back().push_back(probe.eval(step.marks));
        }
    }
    // A chevron is never hidden by the download-done functions.
    DownloadDisplayWriter writer = fixture->writer();
    writer.buildDownloadPageItems(String(u"C01"));
    probe.load(writer.getHtmlForDownloads());
    const int chevron = probe.eval("hideItemDownloadDoneIcon(0); document.getElementById('IMG-ICON-0').className");
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    for (std::size_t c = 0; c < cases.size(); ++c) {
        for (std::size_t i = 0; i < cases[c].steps.size(); ++i) {
            EXPECT_EQ(run.getValue(marks[c][i]), cases[c].steps[i].expected)
                << "page of " << cases[c].name << ": " << cases[c].steps[i].script;
        }
    }
    // A hidden icon would have the class hidden, as the chapter rows do before their download is
    // done.
    EXPECT_EQ(run.getValue(chevron), "");
}

TEST_F(DownloadPagesEngineTest, InfoLineWithQuotesAndBackslashesReachesThePageAsText) {
    const String hostile(u"Wait \"here\" \\ '</script><img src=x onerror=alert(1)>'\nnow");
    fixture->library->getConfig().getTranslationMappings().addOrModifyTranslation(
        String(u"en"), String(u"Download_Waiting_To_Download"), hostile);
    // The fixture installed its strings before this translation changed, so they are installed
    // again before the writer produces any text.
    pagetest::InstalledStrings strings{*fixture->library};
    DownloadDisplayWriter writer = fixture->writer();
    writer.buildDownloadPageItems(String(u"C01|B2"));
    PageProbe probe;
    probe.load(writer.getHtmlForDownloads());
    // Index 1 is the second row. No semicolon is added before true, so the writer's script has to
    // end its own statement.
    probe.eval(writer.getJsItemsDownloadPending({1}).toUtf8() + " true");
    const int info = probe.eval("document.getElementById('INFO-1').textContent");
    // Had the info line been parsed as markup, its img element would be counted here. String makes
    // the count comparable with the text 0.
    const int images = probe.eval("String(document.querySelectorAll('img[src=\"x\"]').length)");
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    EXPECT_EQ(run.getValue(info), hostile.toUtf8());
    EXPECT_EQ(run.getValue(images), "0");
}

} // namespace
} // namespace rizezivor::downloadtest

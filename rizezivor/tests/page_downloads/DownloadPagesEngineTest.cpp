// The audio download page in the real web engine: each tap leaves the page as one link code,
// and every update script of the writer leaves the marks the downloads screen relies on.

#include "rizezivor/tests/page_downloads/DownloadPageFixture.h"

#include "common/tests/writer/engine/EngineTestBase.h"

#include <gmock/gmock.h>

#include <optional>

namespace rizezivor::downloadtest {
namespace {

using common::testing::PageProbe;
using common::testing::PageProbeRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DownloadPagesEngineTest : public common::testing::EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        if (IsSkipped()) return;
        fixture.emplace();
        const auto download = fixture->downloadSource();
        const auto assets = fixture->source(AudioSourceType::ASSETS);
        bible = addBible(*fixture, download->getId());
        // The first book's chapter 1 comes with the app: a row without a checkbox.
        bible->getBook(String(u"B1"))->getAudioForChapter(1)->getAudioFile()->setAudioSourceId(assets->getId());
    }

    static std::string marks(int index) {
        const std::string n = std::to_string(index);
        return "[document.getElementById('ITEM-" + n + "').className, document.getElementById('INFO-" + n +
               "').textContent, document.getElementById('PROGRESS-" + n + "').style.width, " +
               "document.getElementById('IMG-ICON-" + n + "').className, " +
               "document.getElementById('IMG-ICON-" + n + "').getAttribute('src')].join('|')";
    }

    std::optional<DownloadPageFixture> fixture;
    std::shared_ptr<BookCollection> bible;
};

TEST_F(DownloadPagesEngineTest, EachTapSendsOneLinkCode) {
    PageProbe probe;
    DownloadDisplayWriter writer = fixture->writer();
    writer.buildDownloadPageItems(String(u"C01"));
    ASSERT_EQ(writer.getDownloadPageItems()->size(), 66);
    const int books = probe.load(writer.getHtmlForDownloads());
    probe.tap("#SELECT-ALL");
    probe.waitForNavigations(1);
    probe.tap("#IMG-CHECKBOX-2");
    probe.waitForNavigations(2);
    probe.tap("#INFO-65");
    probe.waitForNavigations(3);
    probe.idle(200);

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

TEST_F(DownloadPagesEngineTest, UpdateScriptsLeaveTheirMarks) {
    DownloadDisplayWriter writer = fixture->writer();
    const auto rows = writer.buildDownloadPageItems(String(u"C01|B3"));
    ASSERT_GE(rows->size(), 4);
    rows->get(3)->setDownloadState(DownloadPageItemState::DOWNLOAD_PENDING);
    PageProbe probe;
    probe.load(writer.getHtmlForDownloads());
    const int initial = probe.eval(marks(3));

    probe.eval(writer.getJsChangeCheckbox(2, true, false).toUtf8() + " true");
    const int ticked = probe.eval("[document.getElementById('ITEM-2').className, "
                                  "document.getElementById('IMG-CHECKBOX-2').getAttribute('src'), "
                                  "document.getElementById('IMG-SELECT-ALL').getAttribute('src')].join('|')");
    probe.eval(writer.getJsSelectAllCheckboxes().toUtf8() + " true");
    const int allTicked = probe.eval("document.querySelectorAll('.download-item-selected').length + '|' + "
                                     "document.querySelectorAll('[src=\"ic_checkbox_24_black.png\"]').length + '|' + "
                                     "document.getElementById('ITEM-0').className");
    probe.eval(writer.getJsItemsDownloadPending({0, 4}).toUtf8() + " true");
    const int pending = probe.eval(marks(4) + " + '#' + document.querySelectorAll('.download-item-selected').length");

    auto& running = *rows->get(4);
    running.setDownloadState(DownloadPageItemState::DOWNLOADING);
    running.setProgress(40);
    probe.eval(writer.getJsUpdateProgress(running, 4).toUtf8() + "; true");
    const int progress = probe.eval(marks(4));
    probe.eval(writer.getJsItemDownloaded(running, 4).toUtf8() + " true");
    const int downloaded = probe.eval(marks(4));
    running.setDownloadState(DownloadPageItemState::NOT_DOWNLOADED_YET);
    probe.eval(writer.getJsItemNotDownloaded(running).toUtf8() + " true");
    const int removed = probe.eval(marks(4));
    // A row that is not on the page: the script changes nothing and raises nothing.
    DownloadPageItem stranger;
    stranger.setDownloadState(DownloadPageItemState::NOT_DOWNLOADED_YET);
    const int strangerResult = probe.eval(writer.getJsItemNotDownloaded(stranger).toUtf8() + " 'ok'");
    probe.eval(writer.getJsDeselectAllCheckboxes().toUtf8() + " true");
    const int cleared = probe.eval("document.querySelectorAll('.download-item-selected').length + '|' + "
                                   "document.getElementById('IMG-SELECT-ALL').getAttribute('src')");
    // A chevron is never hidden by the download-done functions.
    writer.buildDownloadPageItems(String(u"C01"));
    probe.load(writer.getHtmlForDownloads());
    const int chevron = probe.eval("hideItemDownloadDoneIcon(0); document.getElementById('IMG-ICON-0').className");
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    EXPECT_EQ(run.getValue(initial),
              "download-item selectable download-item-pending|Waiting to download...|0%|hidden|"
              "ic_download_done_black_24.png");
    EXPECT_EQ(run.getValue(ticked),
              "download-item selectable download-item-selected|ic_checkbox_24_black.png|"
              "ic_checkbox_outline_24_black.png");
    const int count = rows->size();
    EXPECT_EQ(run.getValue(allTicked), std::to_string(count) + "|" + std::to_string(count + 1) +
                                           "|download-item selectable download-item-selected");
    EXPECT_EQ(run.getValue(pending),
              "download-item selectable download-item-pending|Waiting to download...|0%|hidden|"
              "ic_download_done_black_24.png#0");
    EXPECT_EQ(run.getValue(progress),
              "download-item selectable download-item-downloading|Downloading 40%...|40%|hidden|"
              "ic_download_done_black_24.png");
    EXPECT_EQ(run.getValue(downloaded), "download-item selectable|Downloaded|100%||ic_download_done_black_24.png");
    EXPECT_EQ(run.getValue(removed),
              "download-item selectable|Not downloaded yet|0%|hidden|ic_download_done_black_24.png");
    EXPECT_EQ(run.getValue(strangerResult), "ok");
    EXPECT_EQ(run.getValue(cleared), "0|ic_checkbox_outline_24_black.png");
    EXPECT_EQ(run.getValue(chevron), "");
}

TEST_F(DownloadPagesEngineTest, InfoLineWithQuotesAndBackslashesReachesThePageAsText) {
    const String hostile(u"Wait \"here\" \\ '</script><img src=x onerror=alert(1)>'\nnow");
    fixture->library->getConfig().getTranslationMappings().addOrModifyTranslation(
        String(u"en"), String(u"Download_Waiting_To_Download"), hostile);
    pagetest::InstalledStrings strings{*fixture->library};
    DownloadDisplayWriter writer = fixture->writer();
    writer.buildDownloadPageItems(String(u"C01|B2"));
    PageProbe probe;
    probe.load(writer.getHtmlForDownloads());
    probe.eval(writer.getJsItemsDownloadPending({1}).toUtf8() + " true");
    const int info = probe.eval("document.getElementById('INFO-1').textContent");
    const int images = probe.eval("String(document.querySelectorAll('img[src=\"x\"]').length)");
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    EXPECT_EQ(run.getValue(info), hostile.toUtf8());
    EXPECT_EQ(run.getValue(images), "0");
}

} // namespace
} // namespace rizezivor::downloadtest

// Chapter pages of the WEB in the real web engine: their scripts run without errors, taps send
// the link codes the app acts on, and the light and dark themes are pictured for a look by eye
// (KAV_UPDATE_SCREENSHOTS=1 writes the pictures beside this test).

#include "common/tests/writer/engine/EngineTestBase.h"
#include "rizezivor/tests/pagesupport/WebBible.h"
#include "common/tests/support/TestEnvironment.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace rizezivor {
namespace {

using common::testing::PageProbe;
using common::testing::PageProbeRun;
using ::testing::Contains;
using ::testing::IsEmpty;

class ChapterPageEngineTest : public common::testing::EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        if (IsSkipped()) return;
        mFixture = pagetest::PageFixture::make();
        mBooks = pagetest::loadWebBible(mFixture, {"GEN", "PSA", "JHN", "REV"});
        if (mBooks.size() != 4) GTEST_SKIP() << "the WEB books of the shared test data are missing";
    }

    std::string page(const char* bookId, int chapter, DisplayWriter& writer) {
        auto book = mFixture.collection->getBook(common::String::fromUtf8(bookId));
        return writer.getHtmlForChapter(mFixture.collection, book, book->getChapter(chapter)).toUtf8();
    }

    static std::filesystem::path pictureFolder() {
        std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
        if (here.is_relative()) {
            if (const auto source = testenv::sourceDirIfSet()) here = *source / here;
        }
        return here / "data";
    }

    pagetest::PageFixture mFixture;
    std::vector<std::shared_ptr<Book>> mBooks;
};

TEST_F(ChapterPageEngineTest, ScriptsRunWithoutErrorsAndTapsSendLinkCodes) {
    auto writer = mFixture.writer();
    PageProbe probe;
    int john = probe.load(page("JHN", 3, *writer));
    probe.tap("[id='16']");
    probe.tap("a[href='F-0']");
    probe.tap("a[href='V-3']");
    probe.waitForNavigations(3);
    int selected = probe.eval("selectElements('16'); document.getElementById('16').className");
    int pages[] = {probe.load(page("GEN", 1, *writer)), probe.load(page("PSA", 119, *writer)),
                   probe.load(page("REV", 22, *writer))};
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    auto codes = run.getCodesOfPage(john);
    EXPECT_THAT(codes, Contains("SELECT-16")) << run.describe();
    EXPECT_THAT(codes, Contains("F-0")) << run.describe();
    EXPECT_THAT(codes, Contains("V-3")) << run.describe();
    EXPECT_THAT(run.getValue(selected), ::testing::HasSubstr("selected"));
    for (int other : pages) EXPECT_THAT(run.getCodesOfPage(other), IsEmpty());
}

TEST_F(ChapterPageEngineTest, LightAndDarkThemesArePictured) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "kav-chapter-pictures";
    std::filesystem::create_directories(folder);
    PageProbe probe;
    probe.setSize(360, 480);
    int background[2];
    const char* themes[] = {"Normal", "Dark"};
    for (int i = 0; i < 2; ++i) {
        auto& config = mFixture.library->getConfig();
        config.setCurrentColorTheme(common::String::fromUtf8(themes[i]));
        auto writer = mFixture.writer();
        writer->setBackgroundColor(config.getViewerBackgroundColor());
        probe.load(page("JHN", 3, *writer));
        background[i] = probe.eval("getComputedStyle(document.body).backgroundColor");
        probe.snapshot((folder / (std::string("web-chapter-") + (i ? "dark" : "light") + ".png")).string());
    }
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_NE(run.getValue(background[0]), run.getValue(background[1]));
    for (const char* name : {"web-chapter-light.png", "web-chapter-dark.png"}) {
        ASSERT_TRUE(std::filesystem::exists(folder / name));
        if (std::getenv("KAV_UPDATE_SCREENSHOTS")) {
            std::filesystem::copy_file(folder / name, pictureFolder() / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
}

} // namespace
} // namespace rizezivor

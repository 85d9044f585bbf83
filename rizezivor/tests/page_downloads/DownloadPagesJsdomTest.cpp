// The download page's scripts in jsdom, a DOM independent of the web engine: on the page of
// every level the page script loads without errors and every update script leaves the same
// marks as in the engine, and an info line with quotes, backslashes and markup stays text. All
// pages run in one node process, started once for the suite.

#include "rizezivor/tests/page_downloads/DownloadPageFixture.h"
#include "rizezivor/tests/page_downloads/UpdateScriptSteps.h"

#include "common/tests/node/NodeOracles.h"
#include "common/writer/PageEscapes.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace rizezivor::downloadtest {
namespace {

namespace fs = std::filesystem;

fs::path jsdomModules() { return nodeoracles::modulesOf("jsdom"); }

std::string json(const std::string& text) {
    return common::PageEscapes::jsonString(common::String::fromUtf8(text)).toUtf8();
}

/// The runner's output lines, for each case its page's errors and then a line a step; the
/// whole output in one line when it failed.
std::vector<std::string> runInJsdom(const std::vector<PageCase>& cases) {
    const fs::path folder = fs::path(::testing::TempDir()) / "download-jsdom";
    fs::create_directories(folder);
    std::string input = "[";
    for (std::size_t c = 0; c < cases.size(); ++c) {
        input += std::string(c > 0 ? "," : "") + "{\"page\":" + json(cases[c].page) + ",\"steps\":[";
        for (std::size_t i = 0; i < cases[c].steps.size(); ++i) {
            const ScriptStep& step = cases[c].steps[i];
            input += std::string(i > 0 ? "," : "") + "{\"script\":" + json(step.script) +
                     ",\"marks\":" + json(step.marks) + "}";
        }
        input += "]}";
    }
    std::ofstream(folder / "cases.json") << input << "]";
    const fs::path runner = fs::path(__FILE__).parent_path() / "jsdomRunner.js";
    const std::string output =
        nodeoracles::run(jsdomModules(), runner, "'" + (folder / "cases.json").string() + "' 2>&1").output;
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    std::size_t expected = 0;
    for (const PageCase& page : cases) expected += 1 + page.steps.size();
    if (lines.size() != expected) return {output};
    return lines;
}

/// A step's expected marks as the runner writes them: jsonString escapes "&" as a \u escape,
/// which node's JSON writer does not.
std::string expectedLine(const std::string& marks) {
    return std::regex_replace(json(marks), std::regex("\\\\u0026"), "&");
}

class DownloadPagesJsdomTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!nodeoracles::installed(jsdomModules(), {"jsdom"})) {
            return;
        }
        DownloadPageFixture fixture;
        const auto download = fixture.downloadSource();
        addBible(fixture, download->getId());
        cases = updateScriptCases(fixture, download->getId());

        fixture.library->getConfig().getTranslationMappings().addOrModifyTranslation(
            common::String(u"en"), common::String(u"Download_Waiting_To_Download"), hostile);
        pagetest::InstalledStrings strings{*fixture.library};
        DownloadDisplayWriter writer = fixture.writer();
        writer.buildDownloadPageItems(common::String(u"C01|B2"));
        cases.push_back({"hostile info line", writer.getHtmlForDownloads().toUtf8(),
                         {{writer.getJsItemsDownloadPending({1}).toUtf8(),
                           "document.getElementById('INFO-1').textContent === " +
                               common::PageEscapes::jsonString(hostile).toUtf8() +
                               " && document.querySelectorAll('img[src=\"x\"]').length === 0",
                           "true"}}});
        lines = runInJsdom(cases);
    }

    static void TearDownTestSuite() {
        cases.clear();
        lines.clear();
    }

    void SetUp() override {
        if (cases.empty()) GTEST_SKIP() << "jsdom is not installed (scripts/install-deps installs it)";
        ASSERT_GT(lines.size(), cases.size()) << "the jsdom run failed: " << lines.front();
    }

    /// Checks the case of that name and says which it was.
    static void expectCase(const std::string& name) {
        std::size_t line = 0;
        for (const PageCase& page : cases) {
            if (page.name != name) {
                line += 1 + page.steps.size();
                continue;
            }
            EXPECT_EQ(lines[line], "[]") << "errors on the page of " << name;
            for (const ScriptStep& step : page.steps) {
                EXPECT_EQ(lines[++line], expectedLine(step.expected)) << "page of " << name << ": " << step.script;
            }
            return;
        }
        ADD_FAILURE() << "no case " << name;
    }

    static inline const common::String hostile{u"Wait \"here\" \\ '</script><img src=x onerror=alert(1)>'\nnow"};
    static inline std::vector<PageCase> cases;
    static inline std::vector<std::string> lines;
};

TEST_F(DownloadPagesJsdomTest, UpdateScriptsLeaveTheSameMarksOnEveryLevel) {
    for (const char* name : {"collections", "books", "chapters"}) expectCase(name);
}

TEST_F(DownloadPagesJsdomTest, HostileInfoLineStaysText) { expectCase("hostile info line"); }

} // namespace
} // namespace rizezivor::downloadtest

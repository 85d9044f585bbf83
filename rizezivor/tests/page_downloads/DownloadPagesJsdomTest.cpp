// The download page's scripts in jsdom, a DOM independent of the web engine: the page script
// loads without errors and every update script leaves the same marks as in the engine, and an
// info line with quotes, backslashes and markup stays text.

#include "rizezivor/tests/page_downloads/DownloadPageFixture.h"
#include "rizezivor/tests/page_downloads/UpdateScriptSteps.h"

#include "common/writer/PageEscapes.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace rizezivor::downloadtest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

fs::path jsdomModules() {
    const char* deps = std::getenv("KAV_DEPS_DIR");
    const char* home = std::getenv("HOME");
    const fs::path root = deps ? fs::path(deps) : fs::path(home ? home : "") / ".cache" / "kav-deps";
    return root / "jsdom" / "node_modules";
}

/// The runner's JSON output for the page and steps; "" when it could not run.
std::string runInJsdom(const std::string& page, const std::vector<ScriptStep>& steps) {
    const fs::path folder = fs::path(::testing::TempDir()) / "download-jsdom";
    fs::create_directories(folder);
    std::ofstream(folder / "page.html") << page;
    std::string json = "[";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) json += ",";
        json += "{\"script\":" + common::PageEscapes::jsonString(common::String::fromUtf8(steps[i].script)).toUtf8() +
                ",\"marks\":" + common::PageEscapes::jsonString(common::String::fromUtf8(steps[i].marks)).toUtf8() + "}";
    }
    std::ofstream(folder / "steps.json") << json << "]";
    const fs::path runner = fs::path(__FILE__).parent_path() / "jsdomRunner.js";
    const std::string command = "NODE_PATH='" + jsdomModules().string() + "' node '" + runner.string() + "' '" +
                                (folder / "page.html").string() + "' '" + (folder / "steps.json").string() + "' 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
        pclose(pipe);
    }
    return output;
}

class DownloadPagesJsdomTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(jsdomModules() / "jsdom" / "package.json") || std::system("command -v node >/dev/null") != 0) {
            GTEST_SKIP() << "jsdom is not installed (scripts/install-deps installs it)";
        }
        const auto download = fixture.downloadSource();
        addBible(fixture, download->getId());
    }

    DownloadPageFixture fixture;
};

TEST_F(DownloadPagesJsdomTest, UpdateScriptsLeaveTheSameMarks) {
    DownloadDisplayWriter writer = fixture.writer();
    const auto rows = writer.buildDownloadPageItems(common::String(u"C01|B3"));
    rows->get(3)->setDownloadState(DownloadPageItemState::DOWNLOAD_PENDING);
    const std::string page = writer.getHtmlForDownloads().toUtf8();
    const std::vector<ScriptStep> steps = updateScriptSteps(writer, *rows);
    std::string expected = "{\"results\":[";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) expected += ",";
        expected += common::PageEscapes::jsonString(common::String::fromUtf8(steps[i].expected)).toUtf8();
    }
    expected += "],\"errors\":[]}\n";
    // jsonString escapes "<", ">" and "&" as \u escapes, which node's JSON writer does not.
    const std::string output = runInJsdom(page, steps);
    EXPECT_EQ(std::regex_replace(expected, std::regex("\\\\u0026"), "&"), output);
}

TEST_F(DownloadPagesJsdomTest, HostileInfoLineStaysText) {
    const common::String hostile(u"Wait \"here\" \\ '</script><img src=x onerror=alert(1)>'\nnow");
    fixture.library->getConfig().getTranslationMappings().addOrModifyTranslation(
        common::String(u"en"), common::String(u"Download_Waiting_To_Download"), hostile);
    pagetest::InstalledStrings strings{*fixture.library};
    DownloadDisplayWriter writer = fixture.writer();
    writer.buildDownloadPageItems(common::String(u"C01|B2"));
    const std::string output =
        runInJsdom(writer.getHtmlForDownloads().toUtf8(),
                   {{writer.getJsItemsDownloadPending({1}).toUtf8(),
                     "document.getElementById('INFO-1').textContent === " +
                         common::PageEscapes::jsonString(hostile).toUtf8() +
                         " && document.querySelectorAll('img[src=\"x\"]').length === 0",
                     ""}});
    EXPECT_EQ(output, "{\"results\":[\"true\"],\"errors\":[]}\n");
}

} // namespace
} // namespace rizezivor::downloadtest

// In the real web engine: a page of another site (here a file the reader opened, as a web page
// would be) can neither show, run nor probe the page server's files, while the server's own page
// loads the same ones.
#include "WebServer/SimpleLocalWebServer.h"

#include "PageServerClient.h"
#include "../support/TempFolder.h"
#include "common/tests/writer/engine/PageProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using common::testing::PageProbe;
using common::testing::PageProbeRun;

/// A page that embeds a picture, a script and a missing picture of `base` and records, for each,
/// whether it loaded ("load") or failed ("error"), and whether the script ran.
std::string embeddingPage(const std::string& base) {
    return "<html><body><script>window.seen = {}; window.ran = false;"
           "function mark(id, what) { seen[id] = what; }</script>"
           "<img src='" + base + "pic.svg' onload=\"mark('pic', 'load')\" onerror=\"mark('pic', 'error')\">"
           "<img src='" + base + "missing.svg' onload=\"mark('missing', 'load')\" onerror=\"mark('missing', 'error')\">"
           "<script src='" + base + "app.js' onload=\"mark('script', 'load')\" onerror=\"mark('script', 'error')\">"
           "</script></body></html>";
}

TEST(PageServerSiteTest, OnlyTheServersOwnPagesEmbedItsFiles) {
    if (std::string reason = PageProbe::unavailableReason(); !reason.empty()) {
        GTEST_SKIP() << "page engine tests skipped: " << reason;
    }
    testsupport::TempFolder folder{"kav-page-site"};
    const fs::path assets = folder.path / "assets";
    fs::create_directories(assets);
    std::ofstream(assets / "pic.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
    std::ofstream(assets / "app.js") << "window.ran = true;";
    std::ofstream(assets / "page.html") << embeddingPage("");
    std::atomic<int> refused{0};
    app::SimpleLocalWebServer::Services services;
    services.logFolder = folder.path / "log";
    services.answered = [&refused](int status) { refused += status == 403; };
    app::SimpleLocalWebServer server(common::String::fromUtf8(assets.string()), pageserver::unusedPort(),
                                     std::move(services));
    const auto port = pageserver::startAndWait(server);
    ASSERT_TRUE(port);
    const std::string base = "http://127.0.0.1:" + std::to_string(*port) + "/";

    PageProbe probe;
    probe.load(embeddingPage(base));
    const std::string settled = "seen.pic !== undefined && seen.missing !== undefined && seen.script !== undefined";
    probe.waitFor(settled);
    const int foreign = probe.eval("JSON.stringify([seen.pic, seen.missing, seen.script, ran])");
    probe.open(base + "page.html");
    probe.waitFor(settled);
    const int own = probe.eval("JSON.stringify([seen.pic, seen.missing, seen.script, ran])");
    const PageProbeRun run = probe.run();
    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_EQ(run.getValue(foreign), R"(["error","error","error",false])")
        << "another site's page neither shows, runs nor tells a present file from a missing one";
    EXPECT_EQ(run.getValue(own), R"(["load","error","load",true])");
    EXPECT_GE(refused.load(), 3);
    server.stop();
}

}  // namespace

// The pane's error forwarding script in the real web engine (under `xvfb-run -a`; skips
// without a display): what it sends for a picture that does not load and for a script error.
#include "webpanes/WebPaneViewController.h"

#include "common/tests/writer/engine/PageProbe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using common::testing::PageProbe;
using common::testing::PageProbeRun;

// A picture the page names but cannot load is reported by its address (not as an error with
// no message, file or line); a thrown error keeps its message and place.
TEST(ErrorForwardingEngineTest, AFailedPictureIsNamedAndAScriptErrorKeepsItsMessage) {
    if (std::string reason = PageProbe::unavailableReason(); !reason.empty()) {
        GTEST_SKIP() << "page engine tests skipped: " << reason;
    }
    PageProbe probe;
    probe.addMessageHandler("receiveMessage");
    // The page counts what the script sends, so the test waits for both reports.
    const std::string page =
        "<!DOCTYPE html><html><head><script>"
        "var sent = 0; var handler = window.webkit.messageHandlers.receiveMessage;"
        "var postMessage = handler.postMessage.bind(handler);"
        "handler.postMessage = function (m) { sent++; postMessage(m); };</script><script>" +
        app::WebPaneViewController::errorForwardingScript().toUtf8() +
        "</script></head><body><img id=\"mark\" src=\"ic_missing_24.png\">"
        "<script>setTimeout(function () { throw new Error('late fault'); }, 0);</script></body></html>";
    probe.load(page);
    probe.waitFor("sent >= 2");
    PageProbeRun run = probe.run();
    ASSERT_TRUE(run.isDone()) << run.describe();
    const auto messages = run.getMessages("receiveMessage");
    ASSERT_EQ(messages.size(), 2u) << run.describe();
    const std::string all = messages[0] + "\n" + messages[1];
    // Each message is the JSON text of a "logError" report.
    for (const std::string& message : messages) EXPECT_NE(message.find("logError"), std::string::npos) << message;
    EXPECT_NE(all.find("The page could not load the img " + probe.getBaseUrl()), std::string::npos) << all;
    EXPECT_NE(all.find("ic_missing_24.png"), std::string::npos) << all;
    EXPECT_NE(all.find("late fault at "), std::string::npos) << all;
    EXPECT_EQ(all.find("undefined at undefined"), std::string::npos) << all;
}

}  // namespace

// Fragments from outside (feed items, popups, footers) in the real engine: a style the cleaner
// keeps asks no other host for anything, also where CSS reads an address without "url(".

#include "common/tests/writer/engine/EngineTestBase.h"

#include "common/utils/HtmlUtils.h"
#include "platform/tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace common::testing {
namespace {

/// Styles that name another host ("HOST", and "PATH" for a path of each case's own).
const char* const kStylesNamingAnotherHost[] = {
    "<p style=\"background-image:image-set('http://HOST/PATH/a.png' 1x)\">x</p>",
    "<p style=\"background-image:-webkit-image-set('HTTP://HOST/PATH/b.png' 1x)\">x</p>",
    "<p style=\"background:url(/*),url(http://HOST/PATH/c.png)\">x</p>",
    "<p style=\"background:url(http\\9:/\\9/HOST/PATH/d.png)\">x</p>",
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class SanitizedFragmentEngineTest : public EngineTestBase {};

TEST_F(SanitizedFragmentEngineTest, AKeptStyleAsksNoOtherHost) {
    LocalHttpServer other;
    const std::string host = "127.0.0.1:" + std::to_string(other.port());
    const std::string head = "<html><head><meta http-equiv=\"refresh\" content=\"0;url=DONE\"></head><body>";
    PageProbe probe;
    const std::size_t count = std::size(kStylesNamingAnotherHost);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string markup = replaced(kStylesNamingAnotherHost[i], "HOST", host);
        const std::string raw = replaced(markup, "PATH", "raw" + std::to_string(i));
        const std::string cleaned = replaced(markup, "PATH", "cleaned" + std::to_string(i));
        probe.load(head + raw + "</body></html>");
        probe.waitForNavigations(1);
        probe.load(head + HtmlUtils::sanitizeHtmlFragment(String::fromUtf8(cleaned)).toUtf8() + "</body></html>");
        probe.waitForNavigations(1);
        probe.load(head + HtmlUtils::sanitizeXhtmlFragment(String::fromUtf8(cleaned)).toUtf8() + "</body></html>");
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
        EXPECT_TRUE(asked("raw" + std::to_string(i))) << "the fragment as written asks the host";
        EXPECT_FALSE(asked("cleaned" + std::to_string(i))) << "the cleaned fragment asks it nothing";
    }
}

} // namespace
} // namespace common::testing

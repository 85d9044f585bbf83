// The engine view's remote loads and the kinds of navigation it reports: under `xvfb-run -a`;
// skips without a display. The engine takes read-only folders only before its first page, so
// this program's other engine tests (which register one) must run first: keep the file name
// sorting after theirs.
#include "platform/web/WebKitWebView.h"

#include "platform/testing/WindowTestDisplay.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <vector>

namespace platform {
namespace {

bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000) {
    gint64 deadline = g_get_monotonic_time() + gint64(timeoutMs) * 1000;
    guint tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    g_source_remove(tick);
    return done();
}

TEST(WebKitNavigationKindTest, ClickedLinksAndScriptLoadsAreToldApartAndUnsafeAddressesRefused) {
    if (!testsupport::prepareWindowTestDisplay()) {
        GTEST_SKIP() << "no display: run under xvfb-run -a";
    }
    WebKitWebView view;
    // Refused before anything reaches the engine.
    EXPECT_FALSE(view.loadUrl(u"http://example.org/list"));
    EXPECT_FALSE(view.loadUrl(u"javascript:alert(1)"));
    EXPECT_TRUE(view.currentUrl().isNull());

    std::vector<NavigationRequest> seen;
    view.setPolicyHandler([&](const NavigationRequest& request) {
        seen.push_back(request);
        return NavigationDecision::Cancel;
    });
    bool loaded = false;
    view.setLoadFinished([&] { loaded = true; });
    view.loadHtml(u"<html><body><a id='a' href='x-test:link'>a</a></body></html>", u"file:///kav-test/");
    ASSERT_TRUE(waitFor([&] { return loaded; }));
    EXPECT_TRUE(seen.empty()) << "our own load is not the page's request";

    bool ran = false;
    view.evaluateScript(u"document.getElementById('a').click()", [&](const ScriptResult&) { ran = true; });
    ASSERT_TRUE(waitFor([&] { return ran && !seen.empty(); }));
    EXPECT_EQ(seen.back().url, common::String(u"x-test:link"));
    EXPECT_EQ(seen.back().type, NavigationType::LinkActivated);

    ran = false;
    const std::size_t before = seen.size();
    view.evaluateScript(u"window.location.href = 'x-test:script'", [&](const ScriptResult&) { ran = true; });
    ASSERT_TRUE(waitFor([&] { return ran && seen.size() > before; }));
    EXPECT_EQ(seen.back().url, common::String(u"x-test:script"));
    EXPECT_EQ(seen.back().type, NavigationType::Other);
}

}  // namespace
}  // namespace platform

// Which web addresses a view loads, and the kind of navigation the policy handler is told.
#include "platform/web/FakeWebView.h"
#include "platform/web/WebAddress.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(WebAddressTest, OnlyHttpsOrLocalPlainHttpLoads) {
    struct Case {
        const char16_t* address;
        bool loads;
    };
    const Case cases[] = {
        {u"https://example.org/list.html", true},
        {u"HTTPS://Example.org/", true},                  // scheme and host without regard to case
        {u"http://127.0.0.1:8080/list", true},
        {u"http://localhost/list", true},
        {u"http://LOCALHOST:9/", true},
        {u"http://[::1]:8080/", true},
        {u"http://example.org/list", false},              // plain http elsewhere can be changed on the way
        {u"http://127.0.0.1.example.org/", false},        // a look-alike host
        {u"http://127.0.0.1@example.org/", false},        // user info before the real host
        {u"https://", false},                             // no host
        {u"file:///etc/passwd", false},
        {u"javascript:alert(1)", false},
        {u"data:text/html,<b>x</b>", false},
        {u"ftp://example.org/a", false},
        {u"//example.org/list", false},                   // relative
        {u"https://exa mple.org/", false},
        {u"", false},
        // Addresses the engine reads otherwise than GLib: refused whatever GLib's host.
        {u"http://evil.example\\@localhost/", false},  // engine: evil.example; GLib: localhost
        {u"http://localhost\\@evil.example/", false},
        {u"https:\\\\example.org/", false},
        {u"http://local%68ost/", false},                 // the engine decodes the host
        {u"http://0x7f.1/", false},                       // the engine reads 127.0.0.1
        {u"http://2130706433/", false},
        {u"http://127.1/", false},
        {u"http:localhost/", false},                      // the engine finds a host, GLib a path
        {u"http://localhost:/", false},                   // empty port
        {u"http://localhost:99999/", false},
        {u"http://[::1]:8080/list", true},
        {u"http://localhost./", false},                   // a trailing dot is another host
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(common::String(c.address).toUtf8());
        EXPECT_EQ(isLoadableWebAddress(c.address), c.loads);
    }
    EXPECT_FALSE(isLoadableWebAddress(common::String()));
}

TEST(WebAddressTest, OriginsCompareSchemeHostAndPortExactly) {
    struct Case {
        const char16_t* address;
        const char16_t* other;
        bool same;
    };
    const Case cases[] = {
        {u"http://localhost:8080/F-1", u"http://localhost:8080/", true},
        {u"HTTP://LocalHost:8080/x", u"http://localhost:8080", true},
        {u"http://localhost/", u"http://localhost:80/", true},         // the scheme's port filled in
        {u"https://example.org/", u"https://example.org:443/a", true},
        {u"http://localhost:8080.evil.example/F-1", u"http://localhost:8080/", false},  // no prefix match
        {u"http://localhost:8081/", u"http://localhost:8080/", false},
        {u"https://localhost:8080/", u"http://localhost:8080/", false},
        {u"http://evil.example\\@localhost:8080/", u"http://localhost:8080/", false},
        {u"file:///assets/F-1", u"file:///assets/", false},             // no web origin
        {u"mailto:a@example.org", u"http://localhost:8080/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(common::String(c.address).toUtf8());
        EXPECT_EQ(isSameWebOrigin(c.address, c.other), c.same);
    }
    const std::optional<WebOrigin> origin = webOriginOf(u"http://[::1]:9/");
    ASSERT_TRUE(origin);
    EXPECT_EQ(*origin, (WebOrigin{"http", "::1", 9}));
}

TEST(WebAddressTest, FakeViewRecordsOnlyAcceptedAddresses) {
    FakeWebView view;
    EXPECT_FALSE(view.loadUrl(u"http://example.org/"));
    EXPECT_TRUE(view.loads().empty());
    ASSERT_TRUE(view.loadUrl(u"https://example.org/list"));
    ASSERT_EQ(view.loads().size(), 1u);
    EXPECT_EQ(view.loads()[0].kind, FakeWebView::Load::Kind::Url);
    EXPECT_EQ(view.loads()[0].content, common::String(u"https://example.org/list"));
    EXPECT_TRUE(view.loads()[0].location.isNull());
    view.finishLoad();
    EXPECT_EQ(view.currentUrl(), common::String(u"https://example.org/list"));
}

TEST(WebAddressTest, NavigationKindReachesThePolicyHandler) {
    FakeWebView view;
    std::vector<std::optional<NavigationType>> seen;
    view.setPolicyHandler([&](const NavigationRequest& request) {
        seen.push_back(request.type);
        return request.type == NavigationType::LinkActivated ? NavigationDecision::Allow : NavigationDecision::Cancel;
    });
    NavigationRequest link{u"https://example.org/a", true, false, NavigationType::LinkActivated};
    NavigationRequest form{u"https://example.org/f", true, true, NavigationType::FormSubmitted};
    NavigationRequest unknown{u"https://example.org/u", true, true};
    EXPECT_EQ(view.navigate(link), NavigationDecision::Allow);
    EXPECT_EQ(view.navigate(form), NavigationDecision::Cancel);
    EXPECT_EQ(view.navigate(unknown), NavigationDecision::Cancel);
    EXPECT_EQ(seen, (std::vector<std::optional<NavigationType>>{NavigationType::LinkActivated,
                                                                 NavigationType::FormSubmitted, std::nullopt}));
}

}  // namespace
}  // namespace platform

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(common::String(c.address).toUtf8());
        EXPECT_EQ(isLoadableWebAddress(c.address), c.loads);
    }
    EXPECT_FALSE(isLoadableWebAddress(common::String()));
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

// The onboarding page's decisions: its background colour and what happens to links.
#include "onboarding/OnboardingScreenViewController.h"

#include "common/appdef/OnboardingScreen.h"
#include "../support/FakeExternalOpener.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::OnboardingScreenViewController;
using Decision = OnboardingScreenViewController::LinkDecision;

platform::Color rgb(int red, int green, int blue) { return {red / 255.0, green / 255.0, blue / 255.0, 1}; }

TEST(OnboardingPageTest, ColourTextsReadAsOpaqueRgb) {
    struct Case {
        const char16_t* text;
        platform::Color color;
    };
    const Case cases[] = {
        {u"", platform::Color::white()},
        {u"   ", platform::Color::white()},
        {u"#FF0000", rgb(255, 0, 0)},
        {u"FF0000", rgb(255, 0, 0)},
        {u"#0a0B0c", rgb(10, 11, 12)},
        {u"#80FF0000", rgb(255, 0, 0)},         // eight digits: only the last six count
        {u"#12zz", rgb(0, 0, 0x12)},            // reading stops at the first non-digit
        {u"zz", rgb(0, 0, 0)},                  // no digits at all
        {u"##FF0000", rgb(0, 0, 0)},            // only one "#" is dropped
        {u"#FFFFFFFFFFFFFFFFFFFF", rgb(255, 255, 255)},  // long texts cannot overflow
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnboardingScreenViewController::colorFromText(c.text), c.color) << common::String(c.text).toUtf8();
    }
}

TEST(OnboardingPageTest, TheBackgroundComesFromTheInstalledColourSource) {
    auto page = std::make_shared<OnboardingScreenViewController>();
    EXPECT_EQ(page->getBackgroundColor(), platform::Color::white());  // no screen, no source
    page->onboardingScreen = std::make_shared<common::OnboardingScreen>();
    EXPECT_EQ(page->getBackgroundColor(), platform::Color::white());
    OnboardingScreenViewController::setBackgroundColorWriter([](const auto&) { return common::String(u"#00FF00"); });
    EXPECT_EQ(page->getBackgroundColor(), rgb(0, 255, 0));
    OnboardingScreenViewController::setBackgroundColorWriter({});
}

// Which addresses may leave the app is the outside-address rule's own test; here, that the page
// follows it and only for links the reader tapped.
TEST(OnboardingPageTest, OnlyTappedLinksTheOutsideRuleAllowsOpenOutside) {
    struct Case {
        common::String url;
        bool tapped;
        Decision decision;
    };
    const std::vector<Case> cases = {
        {u"https://example.org/more", true, Decision::CancelAndOpenOutside},
        {u"mailto:team@example.org", true, Decision::CancelAndOpenOutside},
        {u"https://example.org/more", false, Decision::Cancel},  // script-driven, not the reader
        {u"file:///etc/passwd", true, Decision::Cancel},
        {u"page2.html", true, Decision::Cancel},                 // relative: would navigate the page
        {common::String::null(), true, Decision::Cancel},
    };
    for (const Case& c : cases) {
        platform::NavigationRequest request;
        request.url = c.url;
        request.userGesture = c.tapped;
        EXPECT_EQ(OnboardingScreenViewController::decideNavigation(request), c.decision)
            << (c.url.isNull() ? std::string("null") : c.url.toUtf8());
    }
}

TEST(OnboardingPageTest, TheWebViewIsNeverLetNavigateAndAllowedLinksAreOpenedOnce) {
    FakeExternalOpener opener;
    platform::NavigationRequest link{u"https://example.org/more", true, true};
    platform::NavigationRequest script{u"https://example.org/elsewhere", true, false};
    platform::NavigationRequest local{u"file:///tmp/x.html", true, true};
    EXPECT_EQ(OnboardingScreenViewController::handleNavigation(link), platform::NavigationDecision::Cancel);
    EXPECT_EQ(OnboardingScreenViewController::handleNavigation(script), platform::NavigationDecision::Cancel);
    EXPECT_EQ(OnboardingScreenViewController::handleNavigation(local), platform::NavigationDecision::Cancel);
    ASSERT_EQ(opener.launched.size(), 1u);
    EXPECT_EQ(opener.launched[0], u"https://example.org/more");
}

}  // namespace

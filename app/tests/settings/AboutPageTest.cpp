// The about page's link rule, as one table: its own load stays, followed web, mail and
// telephone links go to the desktop, every other scheme, redirect and frame goes nowhere.
#include "settings/AboutViewController.h"

#include <gtest/gtest.h>

namespace {

using Action = app::AboutViewController::LinkAction;
using platform::NavigationRequest;
using platform::NavigationType;

TEST(AboutPageTest, OnlyFollowedWebMailAndTelephoneLinksLeaveAndOnlyTheOwnLoadStays) {
    struct Case {
        const char16_t* url;
        bool mainFrame;
        bool gesture;
        std::optional<NavigationType> type;
        bool loaded;
        Action action;
    };
    const Case cases[] = {
        {u"file:///assets/", true, false, NavigationType::Other, false, Action::LoadHere},
        {u"about:blank", true, false, std::nullopt, false, Action::LoadHere},
        {u"https://example.org/", true, true, NavigationType::LinkActivated, true, Action::OpenOutside},
        {u"http://127.0.0.1:8080/page", true, true, NavigationType::LinkActivated, true, Action::OpenOutside},
        {u"mailto:someone@example.org", true, true, NavigationType::LinkActivated, true, Action::OpenOutside},
        {u"tel:+15550100", true, false, NavigationType::LinkActivated, true, Action::OpenOutside},
        {u"file:///etc/passwd", true, true, NavigationType::LinkActivated, true, Action::Drop},
        {u"javascript:alert(1)", true, true, NavigationType::LinkActivated, true, Action::Drop},
        {u"x-custom://open", true, true, NavigationType::LinkActivated, true, Action::Drop},
        // A script's redirect after the page loaded, a form, an embedded frame: nowhere.
        {u"https://example.org/", true, false, NavigationType::Other, true, Action::Drop},
        {u"https://example.org/form", true, false, NavigationType::FormSubmitted, true, Action::Drop},
        {u"https://example.org/frame", false, false, NavigationType::Other, false, Action::Drop},
        {u"https://example.org/reload", true, false, NavigationType::Reload, true, Action::Drop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(common::String(c.url).toUtf8());
        NavigationRequest request;
        request.url = c.url;
        request.mainFrame = c.mainFrame;
        request.userGesture = c.gesture;
        request.type = c.type;
        EXPECT_EQ(app::AboutViewController::linkAction(request, c.loaded), c.action);
    }
}

}  // namespace

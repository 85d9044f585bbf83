// The about page's link rule, as one table: its own load stays, followed web, mail and
// telephone links go to the desktop, every other scheme, redirect and frame goes nowhere.
#include "../support/PresentedFixture.h"

#include "settings/AboutViewController.h"

#include "common/services/FirebaseConfig.h"
#include "rizezivor/config/Config.h"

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

class AboutCrashButtonTest : public presentedtest::PresentedFixture {
protected:
    void TearDown() override {
        if (!IsSkipped()) context().getConfig().getFirebaseConfig().getFeatures().setValue(kCrashReports, u"false");
        PresentedFixture::TearDown();
    }
    const common::String kCrashReports = common::FirebaseConfig::FIREBASE_CRASHLYTICS;
};

// The test button shows only after the version line, by a long press on it, and only with
// crash reporting on; pressing it records the report and the app goes on.
TEST_F(AboutCrashButtonTest, ALongPressOnTheShownVersionRevealsAButtonThatOnlyRecords) {
    auto& features = context().getConfig().getFirebaseConfig().getFeatures();
    struct Case {
        bool crashReports;
        bool versionShown;
        bool buttonShown;
    };
    const Case cases[] = {{true, false, false}, {false, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.crashReports ? "reports on" : "reports off") + (c.versionShown ? ", version shown" : ""));
        features.setValue(kCrashReports, c.crashReports ? u"true" : u"false");
        app::AboutViewController about;
        if (c.versionShown) about.revealVersion();
        about.longPressVersion();
        EXPECT_EQ(about.crashButtonShown(), c.buttonShown);
        const auto before = app::AboutViewController::recordedCrashReports().size();
        about.crashButtonPressed();
        const auto& reports = app::AboutViewController::recordedCrashReports();
        ASSERT_EQ(reports.size(), before + (c.buttonShown ? 1 : 0)) << "a hidden button records nothing";
        if (c.buttonShown) { EXPECT_EQ(reports.back(), u"Crashlytics Test Button Pressed"); }
    }
}

}  // namespace

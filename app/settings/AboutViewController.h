#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "screenkit/HtmlContentView.h"

#include "platform/web/WebView.h"

#include <memory>
#include <vector>

namespace app {

/// The about page of the publication: its about text as a web page, and the app's version,
/// hidden until the reader asks for it (Ctrl+I; the phones' three-finger tap). The page loads
/// only its own text: a link the reader follows goes to the desktop's handler when it is a web,
/// mail or telephone address, and nowhere otherwise; nothing else navigates the page once it
/// has loaded. Main thread only.
class AboutViewController : public CommonViewController {
public:
    enum class LinkAction { LoadHere, OpenOutside, Drop };

    AboutViewController();
    ~AboutViewController() override;

    /// What a navigation of the page leads to: its own load (before the page has loaded) stays,
    /// a followed link or a new window of an address the opener allows goes outside, anything
    /// else (another scheme, a script's redirect, an embedded frame) is dropped.
    static LinkAction linkAction(const platform::NavigationRequest& request, bool pageLoaded);
    /// "1.0 (1)": the publication's version name and code.
    common::String versionText() const;

    void viewDidLoad() override;
    void* nativeContentWidget() override;

    bool versionShown() const { return mVersionShown; }
    void revealVersion();
    /// A long press on the shown version line: reveals the crash-report test button when the
    /// publication turns crash reporting on; otherwise (or with the line hidden) nothing.
    void longPressVersion();
    bool crashButtonShown() const { return mCrashButtonShown; }
    /// The crash-report test button: the report is recorded (there is no crash reporting on the
    /// desktop) and the app goes on; it never stops the program.
    void crashButtonPressed();
    /// The test reports recorded in this run, oldest first.
    static const std::vector<common::String>& recordedCrashReports();
    /// The policy handler of the page's view.
    platform::NavigationDecision decide(const platform::NavigationRequest& request);
    bool pageLoaded() const { return mLoaded; }

private:
    void syncNative();
    /// Tells the window tests what the page shows ("about" status lines), once it is drawn.
    void reportShown();

    HtmlContentView mContent;
    bool mLoaded = false;
    bool mVersionShown = false;
    bool mCrashButtonShown = false;
    void* mNative = nullptr;
};

}  // namespace app

#pragma once

#include "screenkit/NavigationGuard.h"
#include "platform/web/WebView.h"

#include <functional>
#include <memory>

namespace app {

/// The web view of one page of the layout chooser (a layout page or the collection list) and
/// the closed navigation rule it keeps: the page's own load and moves within it are allowed;
/// the rest is sorted (a tapped link, a page script's move to a link code) for the page to act
/// on, and cancelled. Main thread only.
class LayoutPageView {
public:
    /// Decides a navigation the guard sorted as a link tap, a page code or a refused one.
    using Decide = std::function<platform::NavigationDecision(const platform::NavigationRequest&,
                                                              NavigationGuard::Verdict)>;

    LayoutPageView() = default;
    LayoutPageView(const LayoutPageView&) = delete;
    LayoutPageView& operator=(const LayoutPageView&) = delete;
    ~LayoutPageView();

    /// Makes the view (none without a display or a test factory); the handler decides every
    /// navigation the guard does not allow by itself.
    void make(Decide decide);
    /// Loads the page straight into the view (never through a page file, also in a container
    /// app) with the run-time assets folder as base address, or none when that is not set.
    /// Nothing for an empty page or without a view.
    void load(const common::String& html);
    platform::WebView* view() const { return mView.get(); }
    /// The view's widget, for the screen's content.
    void* widget() const;

private:
    NavigationGuard::Verdict classify(const platform::NavigationRequest& request);

    std::unique_ptr<platform::WebView> mView;
    NavigationGuard mGuard;
};

}  // namespace app

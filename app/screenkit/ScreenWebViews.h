#pragma once

#include <functional>
#include <memory>

namespace platform {
class WebView;
}

namespace app {

/// The web views of the screens that show one generated page of their own (the compare and
/// verse-by-verse pages): made by one factory that tests replace with fakes.
class ScreenWebViews {
public:
    using Factory = std::function<std::unique_ptr<platform::WebView>()>;
    /// Replaces what makes the views; empty: WebKit once GTK is up, else none.
    static void setFactory(Factory factory);
    /// A new view; none when none can be made (no display).
    static std::unique_ptr<platform::WebView> make();
    /// The GtkWidget* of a WebKit view, expanding both ways; nullptr for any other view.
    static void* widgetOf(platform::WebView* view);

private:
    static std::unique_ptr<platform::WebView> makeEngineView();
};

}  // namespace app

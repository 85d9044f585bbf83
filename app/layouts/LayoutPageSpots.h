#pragma once

namespace platform {
class WebView;
}

namespace app {

/// For the tests that drive the built program: while widget reports are on, a layout page
/// reports each collection block in view ("layout-page" lines, window coordinates): its name,
/// whether it is marked, its middle, its menu button and, while its menu is open, the menu's
/// links; again after every click, scroll or change of size. Nothing happens while reports are
/// off. Main thread only.
void reportLayoutItems(platform::WebView* view);

}  // namespace app

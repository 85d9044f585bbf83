#pragma once

namespace platform {
class WebView;
}

namespace app {

/// For the tests that drive the built program: while status lines are on, the history page in
/// that view reports its items once it has loaded ("history-page" lines: each item's index,
/// its place as shown and the middle of its block in window coordinates). Nothing happens while
/// status lines are off. Main thread only.
void reportHistoryItems(platform::WebView* view);

}  // namespace app

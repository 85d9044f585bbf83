#pragma once

namespace app {

class WebPaneViewController;

/// For the tests that drive the built program: while status lines are on, a pane that shows a
/// page of an illustrated book's own HTML tells what the page holds once it has loaded ("story"
/// lines): its text, its title, the pictures it names and how many scripts, frames, plug-ins,
/// event handlers and script addresses reached it. Nothing happens while status lines are off
/// or for other books. Main thread only.
void reportStoryPage(const WebPaneViewController& pane);

}  // namespace app

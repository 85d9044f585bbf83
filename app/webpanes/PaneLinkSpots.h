#pragma once

namespace app {

class WebPaneViewController;

/// For the tests that drive the built program: while status lines are on, the pane's page
/// reports where it shows its first footnote caller, cross reference, glossary word and
/// scripture reference ("links" lines, window coordinates), once now and again whenever it has
/// scrolled or changed size. Nothing happens while status lines are off. Main thread only.
void reportLinkSpots(const WebPaneViewController& pane);

}  // namespace app

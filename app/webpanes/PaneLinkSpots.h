#pragma once

namespace app {

class WebPaneViewController;

/// For the tests that drive the built program: while status lines are on, the pane's page
/// reports where it shows its first footnote caller, cross reference, glossary word, scripture
/// reference, note and bookmark mark, picture link and audio link ("links" lines, window
/// coordinates), and which link has the keyboard, where, and the name assistive technology reads
/// for it ("focused", "focused-at", "focused-name"), once now and again whenever it has scrolled,
/// changed size or the keyboard moved in it. Nothing happens while status lines are off. Main
/// thread only.
void reportLinkSpots(const WebPaneViewController& pane);

}  // namespace app

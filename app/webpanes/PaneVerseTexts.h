#pragma once

namespace app {

class WebPaneViewController;

/// For the tests that drive the built program and ask for it (KAV_REPORT_VERSES set): while
/// status lines are on, the pane's page reports its verses as the reader sees them ("verses"
/// lines: the pane, its collection, book and chapter, their number and the first forty verses'
/// words after their numbers, notes left out). Nothing happens otherwise. Main thread only.
void reportVerseTexts(const WebPaneViewController& pane);

}  // namespace app

#pragma once

#include <string>

namespace app {

/// For the tests that drive the built program: once the page of the web view `view` (a
/// WebKitWebView) has stopped scrolling, tells where each verse number wholly in view lies in the
/// window ("verse-links" line: the book, the chapter, and "V-3=x,y ..." in the page's order).
/// Nothing happens while no reporter of named widgets is installed. Main thread only.
void reportVerseLinks(void* view, std::string book, std::string chapter);

}  // namespace app

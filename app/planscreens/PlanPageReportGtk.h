#pragma once

#include <memory>
#include <string>

namespace app {

class HtmlContentView;

/// For the window tests: while status lines are on, each page the view loads reports "plan-page"
/// lines with the screen's name, the text, the pictures that did not load and the window point of
/// each tappable element. `alive` ends the reports with its screen.
void reportPlanPages(HtmlContentView& content, const std::weak_ptr<void>& alive, const std::string& screen);

}  // namespace app

// The colour bar's choices: a colour highlights the selected verses of the selected tab's page
// with that colour, the clear button takes their highlight away; either closes the bar.

#include "reading/RizezivorViewController.h"

#include "tabs/TabVCDelegate.h"

namespace app {

void RizezivorViewController::colorButtonPressed(const common::String& colorIndex) {
    hideColorBar(true);
    if (auto tab = selectedTab()) tab->highlightSelectedText(colorIndex);
}

void RizezivorViewController::clearHighlightingPressed() {
    hideColorBar(true);
    if (auto tab = selectedTab()) tab->removeHighlightingFromSelectedText();
}

}  // namespace app

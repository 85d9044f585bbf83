#pragma once

namespace app {

class AnnotationBaseViewController;

/// For the tests that drive the built program: while status lines are on, a popup's page
/// reports where it shows the first link of each code ("popup-links" lines, window coordinates, with whether the popup is
/// nested, how much text it shows and how far it is scrolled). Nothing happens while status lines are off. Main thread only.
void reportPopupLinks(const AnnotationBaseViewController& popup);

}  // namespace app

/*
 * Gives a new bar its clipping and its divider's width.
 */
#include "CustomNavBar/SideNavigationBarView.h"

namespace app {

SideNavigationBarView::SideNavigationBarView() {
    clipsToBounds = true;
    dividerView->frame.width = dividerWidth;
}

}  // namespace app

#include "drawer/SlideMenuTableCell.h"

#include "context/Vedodurod.h"

namespace app {

void SlideMenuTableCell::applyTheme() {
    if (auto context = Vedodurod::sharedInstance()) backgroundColor = context->getDrawerBackgroundColor();
}

}  // namespace app

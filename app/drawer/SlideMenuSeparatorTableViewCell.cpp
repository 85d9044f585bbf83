#include "drawer/SlideMenuSeparatorTableViewCell.h"

#include "context/Vedodurod.h"

namespace app {

void SlideMenuSeparatorTableViewCell::applyTheme() {
    SlideMenuTableCell::applyTheme();
    auto context = Vedodurod::sharedInstance();
    constexpr platform::Color kLightGray{2.0 / 3, 2.0 / 3, 2.0 / 3, 1};
    separatorBar->backgroundColor = context && context->themeIsDark() ? platform::Color::white() : kLightGray;
}

}  // namespace app

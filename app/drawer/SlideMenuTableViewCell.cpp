#include "drawer/SlideMenuTableViewCell.h"

#include "context/Vedodurod.h"
#include "screenkit/FontManager.h"

namespace app {

void SlideMenuTableViewCell::setLabelText(std::optional<common::String> text) {
    mLabelText = std::move(text);
    updateUI();
}

void SlideMenuTableViewCell::updateUI() {
    slideCellLabel->text = mLabelText ? *mLabelText : common::String(u"");
    slideCellImage->image = icon ? icon->asTemplate() : nullptr;
    auto context = Vedodurod::sharedInstance();
    const common::String name = context ? context->getFontManager().getUIDrawerFontName() : common::String(u"");
    if (name.isEmpty()) {
        slideCellLabel->font = platform::Font::systemFont(17);
    } else if (auto font = platform::Font::make(name, 15)) {
        slideCellLabel->font = font;
    }
}

void SlideMenuTableViewCell::applyTheme() {
    SlideMenuTableCell::applyTheme();
    auto context = Vedodurod::sharedInstance();
    if (!context) return;
    textColor = context->getDrawerTextColor();
    slideCellImage->tintColor = context->getDrawerIconColor();
}

}  // namespace app

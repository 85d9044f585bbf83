#pragma once

#include "drawer/SlideMenuTableCell.h"
#include "common/text/String.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace app {

/// A menu item row of the drawer ("SlideMenuCell"): an icon and a caption in the drawer's font
/// and colours. Setting the caption refreshes the row; the icon and the menu index do not.
class SlideMenuTableViewCell : public SlideMenuTableCell {
public:
    inline static const common::String reuseIdentifier{u"SlideMenuCell"};

    /// The caption; setting it (none included) runs updateUI.
    void setLabelText(std::optional<common::String> text);
    const std::optional<common::String>& labelText() const { return mLabelText; }
    /// The item's position in the app definition's drawer menu, -1 for a built-in row.
    std::int64_t menuIndex = -1;
    /// The icon, drawn as a template in the icon colour; none for no icon.
    std::shared_ptr<platform::Image> icon;
    /// The app's picture name of a built-in icon (such as "ic_search"); the desktop draws its
    /// own icon for it when the app has no such picture.
    std::string iconName;

    /// The caption's label (text, font and, in textColor, its colour) and the icon's view.
    const std::shared_ptr<platform::Label> slideCellLabel = std::make_shared<platform::Label>();
    const std::shared_ptr<platform::ImageView> slideCellImage = std::make_shared<platform::ImageView>();
    std::optional<platform::Color> textColor;

    /// The label shows the caption in the drawer font at 15 points (the 17-point system font
    /// when there is none; its font as it was for a name no installed font has), the icon view
    /// the icon as a template.
    void updateUI();
    /// The row's background, then the caption's and the icon's colours.
    void applyTheme() override;

private:
    std::optional<common::String> mLabelText;
};

}  // namespace app

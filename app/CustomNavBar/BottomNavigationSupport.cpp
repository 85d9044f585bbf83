#include "CustomNavBar/BottomNavigationSupport.h"

#include "CustomNavBar/SideNavigationBarView.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/config/CommonStyleName.h"
#include "common/config/menuitem/NavigationMenuItem.h"
#include "common/config/menuitem/NavigationMenuItems.h"
#include "common/writingsystem/WritingSystem.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/Config.h"

namespace app {

namespace {

constexpr double kBottomButtonWidth = 55;
constexpr double kBottomButtonHeight = 45;
constexpr int kBottomIconSide = 20;
constexpr double kSideButtonSide = 55;
constexpr int kSideIconSide = 39;
constexpr double kCaptionSize = 12;
/// Gray at half white for an unselected button, black for the selected one, when no style says.
constexpr platform::Color kUnselectedDefault{0.5, 0.5, 0.5, 1};

std::vector<std::shared_ptr<common::NavigationMenuItem>> bottomItems() {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return {};
    return context->getConfig().getBottomNavigationItems().items();
}

}  // namespace

BottomNavigationSupport::BottomNavigationSupport() = default;

bool BottomNavigationSupport::hasBottomNavigationBar() const {
    auto context = Vedodurod::sharedInstance();
    return context && context->getLibrary() && context->getConfig().hasBottomNavigationItem();
}

bool BottomNavigationSupport::isBottomButtonTypeDisplayed(const std::optional<common::NavigationMenuItemType>& type) const {
    auto context = Vedodurod::sharedInstance();
    if (!type || !context || !context->getLibrary()) return true;
    if (*type == common::NavigationMenuItemType::CONTENTS) return context->getLibrary()->hasContentsScreen();
    if (*type == common::NavigationMenuItemType::PLANS) return context->getLibrary()->hasPlan();
    return true;
}

std::string BottomNavigationSupport::accessibilityIdentifierFor(const char* prefix, const common::NavigationMenuItem& item) {
    const auto& type = item.getType();
    return std::string(prefix) + std::string(type ? type->name() : std::string_view("DEFAULT"));
}

common::String BottomNavigationSupport::titleOf(const common::NavigationMenuItem& item) const {
    auto context = Vedodurod::sharedInstance();
    auto language = context && context->getLibrary() ? context->getConfig().getCurrentInterfaceLanguage() : nullptr;
    common::String title = item.getTitle(language ? language->getCode() : common::String(u""));
    return title.isNull() ? common::String(u"") : title;
}

std::shared_ptr<platform::Image> BottomNavigationSupport::iconOf(const common::NavigationMenuItem& item,
                                                                 int placeholderSide) const {
    auto context = Vedodurod::sharedInstance();
    if (item.hasImage() && context) {
        if (auto biggest = item.getImages().getBiggest()) {
            if (auto picture = context->loadImageFromAssets_filename(biggest->getFilename())) return picture->asTemplate();
        }
    }
    // A clear picture keeps every caption at the same height.
    return std::make_shared<platform::Image>(placeholderSide, placeholderSide);
}

std::optional<BottomNavigationSupport::BottomNavBarButton> BottomNavigationSupport::buildBottomNavigationBarButton(
    const std::shared_ptr<common::NavigationMenuItem>& item, const Action& action) {
    if (!item || !isBottomButtonTypeDisplayed(item->getType())) return std::nullopt;
    BottomNavBarButton made;
    made.item = item;
    made.button = std::make_shared<ButtonView>();
    ButtonView& view = *made.button;
    view.width = kBottomButtonWidth;
    view.height = kBottomButtonHeight;
    const common::String title = titleOf(*item);
    view.isAccessibilityElement = true;
    view.accessibilityLabel = title;
    view.accessibilityIdentifier = accessibilityIdentifierFor("bottomNav_", *item);
    view.imageView->image = iconOf(*item, kBottomIconSide);
    view.imageSide = kBottomIconSide;
    view.label = std::make_shared<platform::Label>();
    view.label->text = title;
    view.label->font = platform::Font::systemFont(kCaptionSize);
    made.handler = std::make_shared<TapHandler>(TapHandler{action, 1});
    return made;
}

void BottomNavigationSupport::buildBottomNavigationBar(const Action& action, Toolbar& toolbar) {
    if (!hasBottomNavigationBar()) {
        toolbar.heightConstraint = 0;
        return;
    }
    for (const auto& item : bottomItems()) {
        auto button = buildBottomNavigationBarButton(item, action);
        if (!button) continue;
        bottomNavBarButtons.push_back(*button);
        toolbar.items.push_back({true, nullptr});
        toolbar.items.push_back({false, button->button});
    }
    toolbar.items.push_back({true, nullptr});
    updateBottomNavigationBarSelection(common::NavigationMenuItemType::BOOK, true);
}

void BottomNavigationSupport::markSelection(std::vector<BottomNavBarButton>& buttons,
                                            const common::NavigationMenuItemType& type, bool update) {
    auto context = Vedodurod::sharedInstance();
    auto collection = context ? context->getBookManager().getCurrentBookCollection() : nullptr;
    bool found = false;
    for (auto& button : buttons) {
        if (update) {
            button.selected = !found && button.item->getType() == type;
            found = found || button.selected;
        }
        const platform::Color fallback = button.selected ? platform::Color::black() : kUnselectedDefault;
        using Style = common::CommonStyleName;
        const auto& textStyle = button.selected ? Style::UI_BOTTOM_NAVIGATION_ITEM_TEXT_SELECTED : Style::UI_BOTTOM_NAVIGATION_ITEM_TEXT;
        const auto& iconStyle = button.selected ? Style::UI_BOTTOM_NAVIGATION_ITEM_ICON_SELECTED : Style::UI_BOTTOM_NAVIGATION_ITEM_ICON;
        ButtonView& view = *button.button;
        if (context && context->getLibrary()) {
            view.imageView->tintColor = context->getColorFromStyle(iconStyle, collection, false, fallback);
            if (view.label) view.labelColor = context->getColorFromStyle(textStyle, collection, false, fallback);
        }
        if (view.label) view.labelBold = button.selected;
    }
}

void BottomNavigationSupport::updateBottomNavigationBarSelection(const common::NavigationMenuItemType& selectedType,
                                                                 bool update) {
    markSelection(bottomNavBarButtons, selectedType, update);
    if (!sideNavBarButtons.empty()) updateSideNavigationBarSelection(selectedType, update);
}

void BottomNavigationSupport::updateSideNavigationBarSelection(const common::NavigationMenuItemType& selectedType,
                                                               bool update) {
    markSelection(sideNavBarButtons, selectedType, update);
}

void BottomNavigationSupport::updateBottomNavigationBarCaptions() {
    for (auto& button : bottomNavBarButtons) {
        if (button.button->label) button.button->label->text = titleOf(*button.item);
    }
}

std::shared_ptr<common::NavigationMenuItem> BottomNavigationSupport::getMenuItemPressed(const TapHandler& handler) const {
    for (const auto& button : bottomNavBarButtons) {
        if (button.handler.get() == &handler) return button.item;
    }
    return nullptr;
}

std::optional<BottomNavigationSupport::BottomNavBarButton> BottomNavigationSupport::buildSideNavigationBarButton(
    const std::shared_ptr<common::NavigationMenuItem>& item, const Action& action) {
    if (!item || !isBottomButtonTypeDisplayed(item->getType())) return std::nullopt;
    BottomNavBarButton made;
    made.item = item;
    made.button = std::make_shared<ButtonView>();
    ButtonView& view = *made.button;
    view.width = kSideButtonSide;
    view.height = kSideButtonSide;
    view.isAccessibilityElement = true;
    view.accessibilityLabel = titleOf(*item);
    view.accessibilityIdentifier = accessibilityIdentifierFor("sideNav_", *item);
    view.userInteractionEnabled = true;
    view.imageView->image = iconOf(*item, kSideIconSide);
    view.imageSide = kSideIconSide;
    made.handler = std::make_shared<TapHandler>(TapHandler{action, 1});
    return made;
}

void BottomNavigationSupport::buildSideNavigationBar(const Action& action, SideNavigationBarView& bar) {
    if (!hasBottomNavigationBar()) return;
    for (const auto& item : bottomItems()) {
        auto button = buildSideNavigationBarButton(item, action);
        if (!button) continue;
        sideNavBarButtons.push_back(*button);
        bar.stackView.push_back(button->button);
    }
    updateSideNavigationBarSelection(common::NavigationMenuItemType::BOOK, true);
}

std::shared_ptr<common::NavigationMenuItem> BottomNavigationSupport::getSideMenuItemPressed(const TapHandler& handler) const {
    for (const auto& button : sideNavBarButtons) {
        if (button.handler.get() == &handler) return button.item;
    }
    return nullptr;
}

}  // namespace app

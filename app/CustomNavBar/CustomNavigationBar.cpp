/*
 * Holds the state of a bar with two item groups and tells a renderer when it changes. The setters
 * compare the request with what is held and, on a difference, store it and end in changed(), which
 * raises the version and calls onChange. Both group setters run through rebuild(), which gives the
 * buttons their width limits and then the bar's tint, so a button's own tint lasts only until it
 * is placed. The renderer feeds the left group's drawn width back, and maxNumberRightButtons()
 * counts with it, so the answer is as fresh as the last layout. The static helpers make or restyle
 * single buttons and touch no bar.
 */
#include "CustomNavBar/CustomNavigationBar.h"

#include "context/Vedodurod.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

/// The width each right-hand button is counted with, and the room kept at the two edges.
constexpr double kNavRightButtonBudget = 50;
constexpr double kNavBudgetEdges = 16;

}  // namespace

CustomNavigationBar::CustomNavigationBar() {
    accessibilityIdentifier = "customNavBar";
    // Assigned directly and not through the setter, so a new bar starts at version 0 with nothing
    // reported.
    backgroundColor = mBarBackgroundColor;
}

void CustomNavigationBar::setBarBackgroundColor(const platform::Color& colour) {
    // The colour is held twice, in the member and in the view's own background. Both must match
    // before the call is skipped, so a background set directly on the view is put back.
    if (colour == mBarBackgroundColor && backgroundColor == colour) return;
    mBarBackgroundColor = colour;
    backgroundColor = colour;
    changed();
}

void CustomNavigationBar::setButtonTintColor(const platform::Color& colour) {
    // The colour alone is not enough to skip: setNavTitleButtonTitle() may have given a placed
    // button another title colour, and setting the same tint again must then still repaint it.
    if (colour == mButtonTintColor && tintApplied()) return;
    mButtonTintColor = colour;
    applyTintColor();
    changed();
}

void CustomNavigationBar::setRightItemSpacing(double spacing) {
    if (spacing == mRightItemSpacing) return;
    mRightItemSpacing = spacing;
    changed();
}

// Each setter reports for itself, so a new theme can call onChange twice, the first time with the
// new background and the old tint.
void CustomNavigationBar::applyTheme(const Vedodurod& context) {
    setBarBackgroundColor(context.getBarBackgroundColor());
    setButtonTintColor(context.getColorFromName_name(u"ActionBarIconColor"));
}

void CustomNavigationBar::setLeftItems(const std::vector<std::shared_ptr<platform::View>>& views,
                                       const std::map<const platform::View*, double>& maxWidthFractions) {
    rebuild(mLeftItems, views, maxWidthFractions);
}

void CustomNavigationBar::setRightItems(const std::vector<std::shared_ptr<platform::View>>& views) {
    // The empty map means no share limits on this side; rebuild() then clears one that a button
    // brought along from the left group.
    rebuild(mRightItems, views, {});
}

void CustomNavigationBar::rebuild(std::vector<std::shared_ptr<platform::View>>& stack,
                                  const std::vector<std::shared_ptr<platform::View>>& views,
                                  const std::map<const platform::View*, double>& fractions) {
    // The same items with the same limits: nothing to lay out again.
    if (sameItems(stack, views, fractions)) return;
    stack.clear();
    for (const auto& view : views) {
        if (!view) continue;
        stack.push_back(view);
        auto button = std::dynamic_pointer_cast<NavBarButton>(view);
        if (!button) continue;
        // Only buttons get a minimum width; a limited one needs room for a shortened title.
        auto fraction = fractions.find(view.get());
        // Cleared before the lookup, so a button that had a share earlier and is not named now
        // loses it.
        button->maxWidthFraction.reset();
        button->minimumWidth = minimumItemWidth;
        if (fraction != fractions.end()) {
            button->maxWidthFraction = fraction->second;
            button->minimumWidth = minimumLimitedItemWidth;
        }
        button->horizontalCompressionResistance = 1000;
        button->horizontalHuggingPriority = 1000;
    }
    // Runs after the stack is filled, because it reaches placed views only. It goes over both
    // groups, which is harmless for the one that did not change.
    applyTintColor();
    changed();
}

void CustomNavigationBar::applyTintColor() {
    for (auto* stack : {&mLeftItems, &mRightItems}) {
        for (const auto& view : *stack) {
            auto button = std::dynamic_pointer_cast<platform::Button>(view);
            if (!button) continue;
            button->tintColor = mButtonTintColor;
            button->titleColor = mButtonTintColor;
        }
    }
}

bool CustomNavigationBar::sameItems(const std::vector<std::shared_ptr<platform::View>>& stack,
                                    const std::vector<std::shared_ptr<platform::View>>& views,
                                    const std::map<const platform::View*, double>& fractions) const {
    // Nulls are dropped here just as rebuild() drops them; otherwise a list with a null in it
    // would never equal the stack and every call would lay out again.
    std::vector<std::shared_ptr<platform::View>> wanted;
    for (const auto& view : views) {
        if (view) wanted.push_back(view);
    }
    // Compares pointers in order: the same buttons in another order count as a change, and so does
    // a new button that looks like the old one.
    if (wanted != stack) return false;
    for (const auto& view : wanted) {
        auto button = std::dynamic_pointer_cast<NavBarButton>(view);
        if (!button) continue;
        auto fraction = fractions.find(view.get());
        // A view missing from the map must match a button without a limit, so adding, altering and
        // removing a share each lead to a rebuild.
        const std::optional<double> limit =
            fraction != fractions.end() ? std::optional<double>(fraction->second) : std::nullopt;
        if (button->maxWidthFraction != limit) return false;
        if (button->tintColor != mButtonTintColor) return false;
    }
    return true;
}

bool CustomNavigationBar::tintApplied() const {
    for (const auto* stack : {&mLeftItems, &mRightItems}) {
        for (const auto& view : *stack) {
            auto button = std::dynamic_pointer_cast<platform::Button>(view);
            if (button && (button->tintColor != mButtonTintColor || button->titleColor != mButtonTintColor)) return false;
        }
    }
    return true;
}

int CustomNavigationBar::maxNumberRightButtons(double viewWidth) const {
    if (!std::isfinite(viewWidth)) return 1;
    // For example, 360 wide with a left group of 100: (360 - 100 - 16) / 50 = 4.88, so 4 buttons.
    // Before the first layout the left width is 0 and the same bar gives 6.
    const double fitting = std::trunc((viewWidth - mLeftStackWidth - kNavBudgetEdges) / kNavRightButtonBudget);
    // Compared as a floating-point number first: a huge width must not overflow the count.
    if (fitting < 1) return 1;
    return fitting > 1000 ? 1000 : static_cast<int>(fitting);
}

void CustomNavigationBar::setLeftStackLeadingConstant(double constant) {
    if (constant == mLeftStackLeading) return;
    mLeftStackLeading = constant;
    changed();
}

void CustomNavigationBar::setSemanticContent(Direction direction) {
    if (direction == mDirection) return;
    mDirection = direction;
    changed();
}

void CustomNavigationBar::setHidden(bool hide, bool animated) {
    const double fade = animated ? fadeSeconds : 0;
    // The fade length is part of the comparison, so asking for the same visibility with the other
    // animation choice still counts as a change.
    if (hide == hidden && mAlpha == (hide ? 0 : 1) && mFadeDuration == fade) return;
    mAlpha = hide ? 0 : 1;
    mFadeDuration = fade;
    hidden = hide;
    changed();
}

std::shared_ptr<NavBarButton> CustomNavigationBar::makeBarButton(const common::String& imageName,
                                                                 const common::String& title,
                                                                 const std::optional<platform::Font>& font,
                                                                 const platform::Color& tintColor,
                                                                 std::function<void()> action) {
    auto button = std::make_shared<NavBarButton>();
    button->tintColor = tintColor;
    // With neither a picture nor a title the button stays bare and carries only its tint and
    // action.
    if (!imageName.isEmpty()) {
        button->imageName = imageName;
    } else if (!title.isNull() && !title.isEmpty()) {
        button->title = title;
        button->titleColor = tintColor;
        button->font = font;
        button->plainInsets = true;
    }
    if (action) button->addAction(std::move(action));
    return button;
}

std::shared_ptr<NavBarButton> CustomNavigationBar::makeNavTitleButton(const common::String& title,
                                                                      std::function<void()> action,
                                                                      const platform::Color& colour) {
    auto button = std::make_shared<NavBarButton>();
    button->titleButton = true;
    button->title = title;
    button->titleColor = colour;
    button->minimumWidth = minimumLimitedItemWidth;
    button->horizontalCompressionResistance = 1000;
    button->horizontalHuggingPriority = 1000;
    if (action) button->addAction(std::move(action));
    return button;
}

void CustomNavigationBar::setNavTitleButtonTitle(const std::shared_ptr<NavBarButton>& button,
                                                 const common::String& title, const platform::Color& colour,
                                                 const std::optional<platform::Font>& font) {
    if (!button) return;
    button->plainInsets = false;
    // A null title is stored as an empty one. This function is static and reports no change, so a
    // drawn bar shows the new look at its next refresh.
    button->title = title.isNull() ? common::String(u"") : title;
    button->titleColor = colour;
    button->font = font;
    button->horizontalCompressionResistance = 1000;
    button->horizontalHuggingPriority = 1000;
}

void CustomNavigationBar::changed() {
    // Counted before the call, so that a renderer asking for the version inside onChange sees the
    // new one.
    ++mVersion;
    if (onChange) onChange();
}

}  // namespace app

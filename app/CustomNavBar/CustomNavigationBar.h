#pragma once

#include "CustomNavBar/NavBarButton.h"
#include "common/text/String.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace app {

class Vedodurod;

/// The reading screen's own top bar: a left and a right group of items on one row of
/// `contentHeight` points, with a flexible gap between them, over a background of its own
/// colour. The model keeps the groups, the colours, the leading inset, the width limits of the
/// items and its visibility; the GTK part (CustomNavigationBarGtk) draws it and reports the left
/// group's drawn width back (`setLeftStackWidth`), from which `maxNumberRightButtons` counts the
/// right-hand buttons that fit. Main thread only.
class CustomNavigationBar : public platform::View {
public:
    static constexpr double contentHeight = 44;
    static constexpr double leftSpacing = 4;
    static constexpr double edgeInset = 8;
    static constexpr double minimumItemWidth = 40;
    static constexpr double minimumLimitedItemWidth = 60;
    /// The right group takes at most this share of the row while the row is short of room.
    static constexpr double rightStackMaxShare = 0.4;
    static constexpr double fadeSeconds = 0.2;

    enum class Direction { LeftToRight, RightToLeft };

    CustomNavigationBar();

    // ---- Colours ----
    const platform::Color& barBackgroundColor() const { return mBarBackgroundColor; }
    void setBarBackgroundColor(const platform::Color& colour);
    const platform::Color& buttonTintColor() const { return mButtonTintColor; }
    /// Tints every button of both groups (and their normal-state titles) at once.
    void setButtonTintColor(const platform::Color& colour);
    double rightItemSpacing() const { return mRightItemSpacing; }
    void setRightItemSpacing(double spacing);
    /// Both colours from the colour theme: the "ui.bar.action" background and the theme colour
    /// "ActionBarIconColor".
    void applyTheme(const Vedodurod& context);

    // ---- The groups ----
    /// Replaces the left items; a view named in the map may be at most that share of the bar's
    /// width wide.
    void setLeftItems(const std::vector<std::shared_ptr<platform::View>>& views,
                      const std::map<const platform::View*, double>& maxWidthFractions = {});
    void setRightItems(const std::vector<std::shared_ptr<platform::View>>& views);
    const std::vector<std::shared_ptr<platform::View>>& leftItems() const { return mLeftItems; }
    const std::vector<std::shared_ptr<platform::View>>& rightItems() const { return mRightItems; }
    /// How many right-hand buttons of 50 points fit beside the left group in that width: at
    /// least 1. A width that is not a finite number counts as none.
    int maxNumberRightButtons(double viewWidth) const;
    /// The left group's width as last laid out.
    void setLeftStackWidth(double width) { mLeftStackWidth = width; }
    double leftStackWidth() const { return mLeftStackWidth; }
    void setLeftStackLeadingConstant(double constant);
    double leftStackLeadingConstant() const { return mLeftStackLeading; }

    // ---- Direction and visibility ----
    /// The row and both groups follow the direction: right to left puts the left group at the
    /// right-hand edge and reverses the order inside both groups.
    void setSemanticContent(Direction direction);
    Direction semanticContent() const { return mDirection; }
    /// Hidden at once in both cases; an animated show fades in over 0.2 s from the alpha left.
    void setHidden(bool hide, bool animated);
    double alpha() const { return mAlpha; }
    /// The fade the renderer is to draw for the last change; 0 for none.
    double fadeDuration() const { return mFadeDuration; }

    // ---- Buttons ----
    /// An icon button (the picture wins over the title), or a title button of the plain look;
    /// the action runs on a tap.
    static std::shared_ptr<NavBarButton> makeBarButton(const common::String& imageName, const common::String& title,
                                                       const std::optional<platform::Font>& font,
                                                       const platform::Color& tintColor, std::function<void()> action);
    /// A title button: one line, cut in the middle, at least 60 points wide and 44 tall. Every
    /// touch re-asserts the one-line title before the action runs on the release.
    static std::shared_ptr<NavBarButton> makeNavTitleButton(const common::String& title, std::function<void()> action,
                                                            const platform::Color& colour);
    /// Restyles a title button; nothing without one. A null title clears it.
    static void setNavTitleButtonTitle(const std::shared_ptr<NavBarButton>& button, const common::String& title,
                                       const platform::Color& colour, const std::optional<platform::Font>& font);

    /// Called after every change of the model, for the renderer; a setter given what the model
    /// holds already changes nothing and calls nothing.
    std::function<void()> onChange;
    /// Counts the changes, so that a renderer can skip a model it drew already.
    unsigned long version() const { return mVersion; }

private:
    void rebuild(std::vector<std::shared_ptr<platform::View>>& stack, const std::vector<std::shared_ptr<platform::View>>& views,
                 const std::map<const platform::View*, double>& fractions);
    void applyTintColor();
    /// The stack holds just these views, each with that width limit and the bar's tint.
    bool sameItems(const std::vector<std::shared_ptr<platform::View>>& stack,
                   const std::vector<std::shared_ptr<platform::View>>& views,
                   const std::map<const platform::View*, double>& fractions) const;
    /// Every button of both groups has the bar's tint.
    bool tintApplied() const;
    void changed();

    platform::Color mBarBackgroundColor{0, 0, 0, 1};
    platform::Color mButtonTintColor{1, 1, 1, 1};
    double mRightItemSpacing = 2;
    double mLeftStackLeading = edgeInset;
    double mLeftStackWidth = 0;
    double mAlpha = 1;
    double mFadeDuration = 0;
    Direction mDirection = Direction::LeftToRight;
    std::vector<std::shared_ptr<platform::View>> mLeftItems;
    std::vector<std::shared_ptr<platform::View>> mRightItems;
    unsigned long mVersion = 0;
};

}  // namespace app

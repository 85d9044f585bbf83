#pragma once

#include "actionbar/ActionBarActions.h"
#include "actionbar/ActionBarButtonView.h"
#include "actionbar/ActionBarHintView.h"
#include "actionbar/ActionBarScrollView.h"
#include "actionbar/ActionBarStackView.h"
#include "actionbar/ActionBarView.h"
#include "common/text/String.h"

#include <functional>
#include <memory>
#include <vector>

namespace rizezivor {
class Config;
}

namespace app {

class ActionBarDelegate;
class BookCollection;
class Vedodurod;

/// The selection action bar: builds the strip of action buttons inside the view the reading
/// screen hands it, decides from the configuration and the reading screen's answers which
/// actions it offers and in which order ("text-select-toolbar-order"), lays them out in one of
/// two looks ("text-select-toolbar-style": icons only, spread evenly; or icons with labels in a
/// scrolling strip with fading hints at both ends) and maps a tapped button back to its action.
/// The configuration is read afresh at every call. The reading screen (its delegate, held
/// weakly) owns one for its whole life. Main thread only.
class ActionBarSupport {
public:
    /// One button of the bar: its action, the button and its title.
    struct ActionBarButton {
        ActionBarActions item;
        std::shared_ptr<ActionBarButtonView> button;
        common::String text;
    };
    /// What a tapped button runs: the target's handler, given the button.
    using ButtonHandler = std::function<void(const ActionBarButtonView& button)>;

    static constexpr double CornerRadius = 8;
    static constexpr double LabelsSpacing = 60;
    static constexpr double LabelsInset = 30;
    /// How far from an end the strip must be scrolled for that end's hint to show.
    static constexpr double HintThreshold = 2;

    /// Takes the shared application context and its configuration; throws std::logic_error
    /// without a context.
    ActionBarSupport();
    explicit ActionBarSupport(std::shared_ptr<Vedodurod> context);

    const std::shared_ptr<Vedodurod> rizezivor;
    rizezivor::Config& config;
    std::weak_ptr<ActionBarDelegate> delegate;
    std::shared_ptr<ActionBarScrollView> scrollView;
    std::shared_ptr<ActionBarStackView> stackView;
    std::vector<ActionBarButton> actionBarButtons;
    const std::shared_ptr<ActionBarHintView>& leftArrowView() const { return mLeftArrowView; }
    const std::shared_ptr<ActionBarHintView>& rightArrowView() const { return mRightArrowView; }

    /// Rebuilds the whole bar in the parent for the collection's selection.
    void refreshActionBar(const ButtonHandler& handler, ActionBarView& parent,
                          const std::shared_ptr<BookCollection>& collection);
    /// Recolours what the last build made for the current theme.
    void updateButtonColors();
    /// Sizes the hints' gradients to their bands.
    void updateScrollArrowFrames();
    /// Shows or hides the hints for the strip's scroll position.
    void updateScrollArrowVisibility();
    void scrollViewDidScroll(const ActionBarScrollView& scroll) { updateArrowVisibility(scroll); }

    /// The action of a tapped button (by its tag); none for a tag outside the bar.
    std::optional<ActionBarActions> getMenuItemPressed(const ActionBarButtonView& button) const;
    /// The anchors of the share choice and of the overflow menu: the share (more) button, else
    /// the first button; none for an empty bar.
    std::shared_ptr<ActionBarButtonView> getShareButton() const;
    std::shared_ptr<ActionBarButtonView> getOverflowButton() const;

    bool addCompareAction() const;
    bool addAssistantAction() const;
    bool iconsOnlyView() const;
    /// The ten orderable actions in the configured order.
    std::vector<ActionBarActions> getButtonOrder() const;
    /// The actions to show for the collection, in bar order.
    std::vector<ActionBarActions> getButtonList(const std::shared_ptr<BookCollection>& collection) const;
    ActionBarButton makeActionButton(ActionBarActions action, const ButtonHandler& handler, int index) const;
    void addButtonToBar(ActionBarActions action, const ButtonHandler& handler, int index);
    /// Removes the previous strip and makes the containers of the configured look.
    void initStackView(ActionBarView& parent);

private:
    bool addMoreAction() const;
    std::shared_ptr<ActionBarButtonView> firstButtonOrAction(ActionBarActions action) const;
    void setupScrollArrows(ActionBarView& parent);
    void updateArrowVisibility(const ActionBarScrollView& scroll);
    void updateScrollArrowColors(const platform::Color& iconColour, const platform::Color& background);
    std::shared_ptr<ActionBarHintView> makeHint(bool left, const platform::Color& iconColour,
                                                const platform::Color& background) const;

    std::weak_ptr<ActionBarView> mParent;
    std::shared_ptr<ActionBarHintView> mLeftArrowView;
    std::shared_ptr<ActionBarHintView> mRightArrowView;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace app

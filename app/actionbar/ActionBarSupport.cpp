// The selection action bar's decisions: the look, the order, the actions offered for a
// collection, the action of a tapped button and the anchors of the popovers.

#include "actionbar/ActionBarSupport.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "container/ContainerAppSupport.h"
#include "context/Vedodurod.h"
#include "webpanes/ActionBarDelegate.h"
#include "common/features/Features.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/DefaultFeatures.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/SelectedTextToolbarButton.h"
#include "rizezivor/config/TextSelectionToolbarStyle.h"

#include <stdexcept>
#include <utility>

namespace app {

using common::String;
using rizezivor::RizezivorFeatureName;
using rizezivor::SelectedTextToolbarButton;

namespace {

std::shared_ptr<Vedodurod> requiredContext(std::shared_ptr<Vedodurod> context) {
    if (!context) throw std::logic_error("ActionBarSupport: no application context");
    return context;
}

ActionBarActions actionOfToolbarButton(const SelectedTextToolbarButton& button) {
    static const std::pair<SelectedTextToolbarButton, ActionBarActions> kActionsOfButtons[] = {
        {SelectedTextToolbarButton::PLAY_AUDIO, ActionBarActions::play},
        {SelectedTextToolbarButton::REPEAT_AUDIO, ActionBarActions::playRepeat},
        {SelectedTextToolbarButton::IMAGE, ActionBarActions::verseOnImage},
        {SelectedTextToolbarButton::SHARE, ActionBarActions::share},
        {SelectedTextToolbarButton::HIGHLIGHT, ActionBarActions::highlight},
        {SelectedTextToolbarButton::NOTE, ActionBarActions::note},
        {SelectedTextToolbarButton::BOOKMARK, ActionBarActions::bookmark},
        {SelectedTextToolbarButton::COPY, ActionBarActions::copy},
        {SelectedTextToolbarButton::COMPARE_VERSIONS, ActionBarActions::compareVersions},
        {SelectedTextToolbarButton::ASK_ASSISTANT, ActionBarActions::askAssistant},
    };
    for (const auto& [known, action] : kActionsOfButtons) {
        if (known == button) return action;
    }
    return ActionBarActions::copy;
}

}  // namespace

ActionBarSupport::ActionBarSupport() : ActionBarSupport(Vedodurod::sharedInstance()) {}

ActionBarSupport::ActionBarSupport(std::shared_ptr<Vedodurod> context)
    : rizezivor(requiredContext(std::move(context))), config(rizezivor->getConfig()) {}

bool ActionBarSupport::iconsOnlyView() const {
    const String value = config.getFeatures().getValueOrDefault(
        RizezivorFeatureName::TEXT_SELECT_TOOLBAR_STYLE, rizezivor::TextSelectionToolbarStyle::ICONS_WITH_LABELS.getText());
    // Exactly "icons-only"; any other text (capitals too) gives icons with labels.
    auto style = rizezivor::TextSelectionToolbarStyle::fromString(value);
    return style && *style == rizezivor::TextSelectionToolbarStyle::ICONS_ONLY;
}

std::vector<ActionBarActions> ActionBarSupport::getButtonOrder() const {
    const String value = config.getFeatures().getValueOrDefault(
        RizezivorFeatureName::TEXT_SELECT_TOOLBAR_ORDER, rizezivor::DefaultFeatures::DEFAULT_TEXT_SELECT_TOOLBAR_ORDER);
    std::vector<ActionBarActions> order;
    for (const SelectedTextToolbarButton& button : SelectedTextToolbarButton::parseOrder(value)) {
        order.push_back(actionOfToolbarButton(button));
    }
    return order;
}

std::vector<ActionBarActions> ActionBarSupport::getButtonList(const std::shared_ptr<BookCollection>& collection) const {
    const common::Features& app = config.getFeatures();
    const common::Features* own = collection ? &collection->getFeatures() : nullptr;
    auto collectionHas = [own](const String& name) { return own && own->hasFeature(name); };
    auto screen = delegate.lock();
    const bool showPlay = screen && screen->actionShowPlay();
    const bool mainTab = screen && screen->actionSelectedTabNumber() == 0;
    const bool labels = !iconsOnlyView();

    std::vector<ActionBarActions> list;
    for (ActionBarActions action : getButtonOrder()) {
        bool keep = false;
        switch (action) {
            case ActionBarActions::play: keep = showPlay; break;
            case ActionBarActions::playRepeat:
                keep = showPlay && app.hasFeature(RizezivorFeatureName::AUDIO_REPEAT_SELECTION_BUTTON);
                break;
            case ActionBarActions::verseOnImage:
                keep = config.isQelmo() && app.hasFeature(RizezivorFeatureName::TEXT_ON_IMAGE) &&
                       collectionHas(RizezivorFeatureName::BC_ALLOW_TEXT_ON_IMAGE) &&
                       ContainerAppSupport::sharedInstance().containerAppTextOnImageAllowed();
                break;
            case ActionBarActions::highlight:
                keep = mainTab && app.hasFeature(RizezivorFeatureName::ANNOTATION_HIGHLIGHTS);
                break;
            case ActionBarActions::note: keep = mainTab && app.hasFeature(RizezivorFeatureName::ANNOTATION_NOTES); break;
            case ActionBarActions::bookmark:
                keep = mainTab && app.hasFeature(RizezivorFeatureName::ANNOTATION_BOOKMARKS);
                break;
            case ActionBarActions::copy: keep = collectionHas(RizezivorFeatureName::BC_ALLOW_COPY_TEXT); break;
            case ActionBarActions::share: keep = collectionHas(RizezivorFeatureName::BC_ALLOW_SHARE_TEXT); break;
            case ActionBarActions::compareVersions: keep = labels && addCompareAction(); break;
            case ActionBarActions::askAssistant: keep = labels && addAssistantAction(); break;
            case ActionBarActions::more: break;
        }
        if (keep) list.push_back(action);
    }
    // In the icons-only look comparing and the assistant are reached through the overflow button.
    if (!labels && addMoreAction()) list.push_back(ActionBarActions::more);
    return list;
}

bool ActionBarSupport::addCompareAction() const {
    if (!config.getFeatures().hasFeature(RizezivorFeatureName::COMPARE_VERSIONS) ||
        rizezivor->getBookManager().getBookCollections().size() < 2) {
        return false;
    }
    // Offered only where the page would have another version to show beside the one read.
    auto screen = delegate.lock();
    return !screen || screen->actionSelectionInOtherVersions();
}

bool ActionBarSupport::addAssistantAction() const {
    auto screen = delegate.lock();
    return screen && screen->actionDisplayingAssistantTab();
}

bool ActionBarSupport::addMoreAction() const { return addCompareAction() || addAssistantAction(); }

std::optional<ActionBarActions> ActionBarSupport::getMenuItemPressed(const ActionBarButtonView& button) const {
    if (button.tag < 0 || button.tag >= static_cast<int>(actionBarButtons.size())) return std::nullopt;
    return actionBarButtons[static_cast<std::size_t>(button.tag)].item;
}

std::shared_ptr<ActionBarButtonView> ActionBarSupport::firstButtonOrAction(ActionBarActions action) const {
    for (const ActionBarButton& entry : actionBarButtons) {
        if (entry.item == action) return entry.button;
    }
    return actionBarButtons.empty() ? nullptr : actionBarButtons.front().button;
}

std::shared_ptr<ActionBarButtonView> ActionBarSupport::getShareButton() const {
    return firstButtonOrAction(ActionBarActions::share);
}

std::shared_ptr<ActionBarButtonView> ActionBarSupport::getOverflowButton() const {
    return firstButtonOrAction(ActionBarActions::more);
}

}  // namespace app

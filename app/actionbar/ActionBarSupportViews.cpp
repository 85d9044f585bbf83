// The selection action bar's views: its buttons, the strip of either look, the scroll hints of
// the icons-with-labels look and their colours.

#include "actionbar/ActionBarSupport.h"

#include "actionbar/ActionBarItemView.h"
#include "context/Vedodurod.h"
#include "webpanes/ActionBarDelegate.h"
#include "common/config/CommonStringId.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/config/RizezivorStringId.h"

namespace app {

using common::String;

namespace {

/// What a button shows: its picture, accessibility identifier and title string (none for more).
struct ActionBarButtonLook {
    ActionBarActions action;
    const char16_t* icon;
    const char* identifier;
    const String* title;
};

const ActionBarButtonLook& lookOfAction(ActionBarActions action) {
    using common::CommonStringId;
    using rizezivor::RizezivorStringId;
    static const ActionBarButtonLook kLooks[] = {
        {ActionBarActions::play, u"ic_action_play", "ActionPlay", &CommonStringId::BUTTON_AUDIO_PLAY},
        {ActionBarActions::playRepeat, u"ic_play_repeat", "ActionRepeat", &RizezivorStringId::AUDIO_REPEAT_SELECTION},
        {ActionBarActions::verseOnImage, u"ic_image", "ActionVerseOnText", &CommonStringId::MENU_ITEM_IMAGE},
        {ActionBarActions::highlight, u"ic_highlight", "ActionHighlight", &RizezivorStringId::ANNOTATION_HIGHLIGHT},
        {ActionBarActions::note, u"ic_note_add", "ActionNote", &RizezivorStringId::ANNOTATION_NOTE},
        {ActionBarActions::bookmark, u"ic_action_bookmark", "ActionBookmark", &RizezivorStringId::ANNOTATION_BOOKMARK},
        {ActionBarActions::copy, u"ic_copy", "ActionCopy", &CommonStringId::MENU_ITEM_COPY},
        {ActionBarActions::share, u"square.and.arrow.up", "ActionShare", &CommonStringId::MENU_ITEM_SHARE},
        {ActionBarActions::more, u"ic_more", "ActionMore", nullptr},
        {ActionBarActions::askAssistant, u"ic_wand_shine", "ActionAskAssistant", &RizezivorStringId::MENU_ASK_ASSISTANT},
        {ActionBarActions::compareVersions, u"ic_compare_versions", "ActionCompareVersions",
         &RizezivorStringId::MENU_COMPARE_VERSIONS},
    };
    return kLooks[static_cast<int>(action)];
}

platform::Color withAlpha(platform::Color colour, double alpha) {
    colour.alpha = alpha;
    return colour;
}

}  // namespace

ActionBarSupport::ActionBarButton ActionBarSupport::makeActionButton(ActionBarActions action,
                                                                     const ButtonHandler& handler, int index) const {
    const ActionBarButtonLook& look = lookOfAction(action);
    auto button = std::make_shared<ActionBarButtonView>();
    button->iconName = look.icon;
    button->systemSymbol = action == ActionBarActions::share;
    button->symbolPointSize = button->systemSymbol ? 17 : 0;
    button->tintColor = rizezivor->getActionBarButtonColor();
    button->accessibilityIdentifier = look.identifier;
    button->cornerRadius = CornerRadius;
    std::weak_ptr<ActionBarButtonView> weak = button;
    button->addAction([weak, handler] {
        auto tapped = weak.lock();
        if (tapped && handler) handler(*tapped);
    });
    button->tag = index;
    auto screen = delegate.lock();
    const bool removes = action == ActionBarActions::bookmark && screen && screen->actionSelectionBookmarked();
    const String* titleId = removes ? &rizezivor::RizezivorStringId::ANNOTATION_BOOKMARK_REMOVE : look.title;
    const String title = titleId ? rizezivor->getString(*titleId) : String(u"");
    button->title = title;
    return {action, button, title};
}

void ActionBarSupport::addButtonToBar(ActionBarActions action, const ButtonHandler& handler, int index) {
    ActionBarButton entry = makeActionButton(action, handler, index);
    if (stackView) {
        if (iconsOnlyView()) {
            stackView->arrangedSubviews.push_back(entry.button);
        } else {
            auto item = std::make_shared<ActionBarItemView>();
            item->button = entry.button;
            item->label = std::make_shared<platform::Label>();
            item->label->text = entry.text;
            item->label->tintColor = rizezivor->getActionBarButtonColor();
            stackView->arrangedSubviews.push_back(item);
        }
    }
    actionBarButtons.push_back(std::move(entry));
}

void ActionBarSupport::refreshActionBar(const ButtonHandler& handler, ActionBarView& parent,
                                        const std::shared_ptr<BookCollection>& collection) {
    initStackView(parent);
    actionBarButtons.clear();
    const std::vector<ActionBarActions> list = getButtonList(collection);
    for (std::size_t i = 0; i < list.size(); ++i) addButtonToBar(list[i], handler, static_cast<int>(i));
    parent.setNeedsDisplay();
    if (iconsOnlyView()) return;
    parent.layoutIfNeeded();
    updateScrollArrowFrames();
    updateScrollArrowVisibility();
    // Once more when the new strip has been laid out.
    std::weak_ptr<bool> alive = mAlive;
    platform::mainQueue().post([this, alive] {
        if (alive.expired()) return;
        updateScrollArrowFrames();
        updateScrollArrowVisibility();
    });
}

void ActionBarSupport::initStackView(ActionBarView& parent) {
    auto previous = mParent.lock();
    for (ActionBarView* holder : {&parent, previous.get()}) {
        if (!holder) continue;
        if (scrollView) holder->removeSubview(scrollView.get());
        if (stackView) holder->removeSubview(stackView.get());
    }
    scrollView.reset();
    stackView.reset();
    mParent = std::static_pointer_cast<ActionBarView>(parent.weak_from_this().lock());
    const platform::Color background = rizezivor->getActionBarBackgroundColor();
    auto stack = std::make_shared<ActionBarStackView>();
    stack->backgroundColor = background;
    stack->accessibilityIdentifier = "ActionBarStackView";
    stackView = stack;
    if (iconsOnlyView()) {
        stack->distribution = ActionBarStackView::Distribution::FillEqually;
        parent.addSubview(stack);
        return;
    }
    auto scroll = std::make_shared<ActionBarScrollView>();
    scroll->backgroundColor = background;
    scroll->accessibilityIdentifier = "ActionBarScrollView";
    scroll->content = stack;
    std::weak_ptr<bool> alive = mAlive;
    scroll->didScroll = [this, alive](ActionBarScrollView& moved) {
        if (!alive.expired()) scrollViewDidScroll(moved);
    };
    stack->distribution = ActionBarStackView::Distribution::Fill;
    stack->spacing = LabelsSpacing;
    stack->inset = LabelsInset;
    scrollView = scroll;
    parent.addSubview(scroll);
    setupScrollArrows(parent);
}

std::shared_ptr<ActionBarHintView> ActionBarSupport::makeHint(bool left, const platform::Color& iconColour,
                                                              const platform::Color& background) const {
    auto hint = std::make_shared<ActionBarHintView>();
    hint->alpha = 0;
    hint->userInteractionEnabled = false;
    hint->gradient.startX = 0;
    hint->gradient.endX = 1;
    hint->gradient.startColor = withAlpha(background, left ? 0.9 : 0);
    hint->gradient.endColor = withAlpha(background, left ? 0 : 0.9);
    hint->chevronSymbol = left ? u"chevron.left" : u"chevron.right";
    hint->chevronTint = iconColour;
    hint->frame.width = ActionBarHintView::Width;
    return hint;
}

void ActionBarSupport::setupScrollArrows(ActionBarView& parent) {
    for (const auto& hint : {mLeftArrowView, mRightArrowView}) {
        if (!hint) continue;
        parent.removeSubview(hint.get());
        if (auto previous = mParent.lock()) previous->removeSubview(hint.get());
    }
    const platform::Color background = rizezivor->getActionBarBackgroundColor();
    const platform::Color icon = rizezivor->getActionBarButtonColor();
    mLeftArrowView = makeHint(true, icon, background);
    mRightArrowView = makeHint(false, icon, background);
    // Above the strip, at its two ends.
    parent.addSubview(mLeftArrowView);
    parent.addSubview(mRightArrowView);
}

void ActionBarSupport::updateScrollArrowFrames() {
    for (const auto& hint : {mLeftArrowView, mRightArrowView}) {
        if (hint) hint->gradient.frame = {0, 0, hint->frame.width, hint->frame.height};
    }
}

void ActionBarSupport::updateScrollArrowVisibility() {
    if (scrollView) updateArrowVisibility(*scrollView);
}

void ActionBarSupport::updateArrowVisibility(const ActionBarScrollView& scroll) {
    const bool showLeft = scroll.contentOffsetX > HintThreshold;
    const bool showRight = scroll.contentWidth - scroll.contentOffsetX - scroll.frame.width > HintThreshold;
    if (mLeftArrowView) mLeftArrowView->alpha = showLeft ? 1 : 0;
    if (mRightArrowView) mRightArrowView->alpha = showRight ? 1 : 0;
    if (auto parent = mParent.lock()) parent->setNeedsDisplay();
}

void ActionBarSupport::updateButtonColors() {
    const platform::Color icon = rizezivor->getActionBarButtonColor();
    const platform::Color background = rizezivor->getActionBarBackgroundColor();
    if (scrollView) scrollView->backgroundColor = background;
    if (stackView) {
        stackView->tintColor = icon;
        stackView->backgroundColor = background;
        for (const auto& arranged : stackView->arrangedSubviews) {
            auto item = std::dynamic_pointer_cast<ActionBarItemView>(arranged);
            if (item && item->label) item->label->tintColor = icon;
        }
    }
    for (const ActionBarButton& entry : actionBarButtons) entry.button->tintColor = icon;
    updateScrollArrowColors(icon, background);
    if (auto parent = mParent.lock()) parent->setNeedsDisplay();
}

void ActionBarSupport::updateScrollArrowColors(const platform::Color& iconColour, const platform::Color& background) {
    if (mLeftArrowView) {
        mLeftArrowView->gradient.startColor = withAlpha(background, 0.9);
        mLeftArrowView->gradient.endColor = withAlpha(background, 0);
        mLeftArrowView->chevronTint = iconColour;
    }
    if (mRightArrowView) {
        mRightArrowView->gradient.startColor = withAlpha(background, 0);
        mRightArrowView->gradient.endColor = withAlpha(background, 0.9);
        mRightArrowView->chevronTint = iconColour;
    }
}

}  // namespace app

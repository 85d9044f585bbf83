/*
 * Loads the shared text and reference into one editable string, and on Done splits that string and
 * writes both parts back. The page is then refreshed from the configuration, so storing has to
 * come before the refresh.
 */
#include "imprint/editing/EditTextBaseViewController.h"

#include "imprint/config/IMRConfig.h"
#include "imprint/editing/TextReferenceSplit.h"
#include "imprint/editor/EditorScripts.h"

#include "platform/ui/NavigationController.h"
#include "platform/web/WebView.h"

namespace imprint {

EditTextBaseViewController::EditTextBaseViewController() = default;

void EditTextBaseViewController::viewDidLoad() {
    platform::Screen::viewDidLoad();
    const IMRConfig& config = IMRConfig::instance();
    // An absent title text leaves the screen untitled; an empty one titles it with nothing.
    navigationItem().title = config.locale.editText().value_or(common::String());
    auto done = std::make_shared<platform::BarButtonItem>();
    // Only an absent text falls back to "Done"; an empty one stays empty.
    done->title = config.locale.done().value_or(u"Done");
    done->iconName = "object-select-symbolic";
    done->toolTip = done->title;
    done->accessibilityIdentifier = "imprintEditTextDone";
    // The button's action is kept by this screen's own navigation item, so a strong capture would
    // form a cycle and keep the screen alive.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    done->action = [weak] {
        if (auto screen = std::dynamic_pointer_cast<EditTextBaseViewController>(weak.lock())) screen->onDoneButtonPressed();
    };
    navigationItem().rightBarButtonItem = done;
    // Remembered from loading time: without a reference then, a last line typed later stays part
    // of the text.
    mReferencePresent = !config.reference.isEmpty();
    mEditedText = TextReferenceSplit::shownText(config.text, mReferencePresent ? config.reference : common::String(u""));
}

void EditTextBaseViewController::onDoneButtonPressed() {
    IMRConfig& config = IMRConfig::instance();
    // The split needs the old reference to recognise its line, so it runs before the configuration
    // is overwritten.
    const auto parts = TextReferenceSplit::split(mEditedText, config.reference, mReferencePresent);
    config.text = parts.text;
    config.reference = parts.reference;
    // The temporary from lock() keeps the page alive for the whole call; if the page is gone, the
    // edit is still stored.
    setTextAndReference(webView.lock().get());
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void EditTextBaseViewController::setTextAndReference(platform::WebView* view) {
    if (!view) return;
    const IMRConfig& config = IMRConfig::instance();
    const PageCall call = EditorScripts::reset(config.text, config.reference);
    view->callFunction(call.function, call.arguments);
}

}  // namespace imprint

#pragma once

#include "imprint/config/Orientation.h"
#include "common/text/String.h"
#include "platform/core/Value.h"

#include <functional>
#include <optional>

namespace platform {
class WebView;
}

namespace app {

/// The screen orientations, as bits of a mask, and one orientation of the device: the
/// text-over-image library's, which its host protocol speaks.
using InterfaceOrientationMask = imprint::InterfaceOrientationMask;
using imprint::OrientationAll;
using imprint::OrientationLandscapeLeft;
using imprint::OrientationLandscapeRight;
using imprint::OrientationPortrait;
using imprint::OrientationPortraitUpsideDown;
using InterfaceOrientation = imprint::InterfaceOrientation;

/// Shared static helpers of the screens: page scripts, orientation, JSON messages, single
/// settings in the standard user-defaults store, and digits-and-hyphens text.
class Utils {
public:
    /// What a script evaluation came to.
    struct ScriptOutcome {
        enum class Status { Value, NoValue, Failed, TimedOut };
        Status status = Status::Failed;
        /// The script's result for Status::Value (null and undefined give NoValue).
        std::optional<platform::Value> value;
    };
    using ScriptOutcomeHandler = std::function<void(const ScriptOutcome&)>;

    /// How long evaluateJavaScript waits for a page before it gives up.
    static constexpr int SCRIPT_TIMEOUT_MS = 3000;

    /// Runs the script and hands its result to the completion, exactly once, later on the main
    /// queue; nothing waits for the page. Without a web view the outcome is Failed; a script
    /// that throws gives Failed; one that has not answered after SCRIPT_TIMEOUT_MS gives
    /// TimedOut (logged once), and its late answer is dropped. Results that JSON cannot carry
    /// as a value (null) give NoValue.
    static void evaluateJavaScript(const common::String& script, platform::WebView* webView,
                                   ScriptOutcomeHandler completion);

    /// Runs the script without waiting; a failure is logged by the script's length and hash.
    static void playJavaScript(const common::String& script, platform::WebView* webView);

    /// Sets the orientations the app allows (when the application's delegate is the app's).
    static void lockOrientation(unsigned mask);
    /// As above; a desktop window does not rotate, so the rotation target is ignored.
    static void lockOrientation(unsigned mask, std::optional<InterfaceOrientation> rotateTo);

    /// The JSON text's top-level object; none (the parse error printed) for anything else.
    static std::optional<platform::ValueDictionary> convertToDictionary(const common::String& text);

    static std::optional<platform::Value> getSetting(const common::String& key);
    /// The text stored under the key; the default when nothing, or no text, is stored.
    static common::String getSettingString(const common::String& key, const common::String& defaultValue);
    static void setSetting(const common::String& key, const platform::Value& value);
    /// Stores the default text only when nothing of any kind is stored under the key.
    static void setDefault(const common::String& key, const common::String& defaultValue);

    /// The ASCII digits and hyphen-minus signs of the text, in order; a digit carrying a
    /// combining mark counts as another character and is dropped.
    static common::String stripAllExceptDigitsAndHyphens(const common::String& text);
};

}  // namespace app

#pragma once

#include "common/text/String.h"

#include <unicode/uscript.h>

#include <unordered_set>

namespace common {

/// Which web view an Android build uses to show text: the platform's own or the GeckoView
/// library, with the fixed figures that go with that choice.
class FontHandling {
public:
    static constexpr bool GECKOVIEW_AVAILABLE = true;
    static constexpr int GECKOVIEW_TOTAL_LIBRARY_SIZE_MB = 500;
    static constexpr int GECKOVIEW_EACH_LIBRARY_SIZE_MB = 150;
    /// The lowest Android SDK level with which a build that uses GeckoView runs.
    static constexpr int GECKOVIEW_MIN_SDK_VERSION = 26;
    /// The lowest Android SDK level that the on-screen keyboard engine needs.
    static constexpr int GLOSSBOARD_MIN_SDK_VERSION = 16;

    /// The long names of the Unicode scripts (upper case, words joined by "_") whose text the
    /// platform web view is likely to shape poorly.
    static const std::unordered_set<String> SCRIPTS_LIKELY_TO_NEED_GECKOVIEW;

    FontHandling() = default;

    bool isGeckoViewUsed() const noexcept { return mGeckoViewUsed; }
    void setGeckoViewUsed(bool used) noexcept { mGeckoViewUsed = used; }
    bool isAndroidWebViewUsed() const noexcept { return !mGeckoViewUsed; }

    /// True when the script is in SCRIPTS_LIKELY_TO_NEED_GECKOVIEW; false for no script
    /// (USCRIPT_INVALID_CODE).
    static bool isGeckoViewLikelyNeededForScript(UScriptCode script);

private:
    bool mGeckoViewUsed = false;
};

} // namespace common

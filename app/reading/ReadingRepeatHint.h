#pragma once

#include "common/text/String.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <functional>
#include <memory>
#include <optional>

namespace rizezivor {
class AudioRepeatMode;
}

namespace app {

/// The short hint that names a new repeat mode of the audio, shown for 1.5 s over the page area's
/// bottom edge when the publication's feature asks for it; a later hint replaces it and stays its
/// own full time. Its GTK part is ReadingRepeatHintGtk.cpp. Main thread only.
class ReadingRepeatHint {
public:
    /// The hint's text and colours, and whether it shows.
    struct Shown {
        common::String text{u""};
        platform::Color background{0, 0, 0, 1};
        platform::Color textColour{1, 1, 1, 1};
        std::optional<platform::Font> font;
        bool shown = false;
    };

    /// `shownChanged` runs when the hint comes or goes (the screen's views follow it).
    explicit ReadingRepeatHint(std::function<void(bool shown)> shownChanged);
    ~ReadingRepeatHint();
    ReadingRepeatHint(const ReadingRepeatHint&) = delete;
    ReadingRepeatHint& operator=(const ReadingRepeatHint&) = delete;

    /// The hint of the mode, for 1.5 s, when the feature asks for it; else nothing.
    void show(const rizezivor::AudioRepeatMode& mode);
    const Shown& shown() const { return mShown; }

    /// The drawn hint (a GtkWidget*), made with its first use.
    void* widget();

private:
    void updateView();

    std::function<void(bool)> mShownChanged;
    Shown mShown;
    unsigned long mGeneration = 0;
    /// Kept by the hint's timers weakly: a timer that outlives the hint does nothing.
    std::shared_ptr<ReadingRepeatHint*> mAlive = std::make_shared<ReadingRepeatHint*>(this);
    struct Native;
    std::unique_ptr<Native> mNative;
};

}  // namespace app

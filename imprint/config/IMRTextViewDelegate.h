#pragma once

#include "imprint/config/Orientation.h"

#include <memory>
#include <optional>

namespace platform {
class Screen;
}

namespace imprint {

/// The host of the editor while it is open: it supplies the text-editing screen and fixes the
/// screen orientations. Main thread only.
class IMRTextViewDelegate {
public:
    virtual ~IMRTextViewDelegate() = default;

    /// A new text-editing screen for the editor.
    virtual std::shared_ptr<platform::Screen> getTextViewController() = 0;
    /// Restricts the orientations to the mask and, with an orientation, turns the screen to it.
    virtual void lockOrientation(unsigned mask, std::optional<InterfaceOrientation> orientation) = 0;
};

}  // namespace imprint

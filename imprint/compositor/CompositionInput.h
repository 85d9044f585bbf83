#pragma once

#include "imprint/config/IMRWatermark.h"

#include "common/text/String.h"

#include <optional>

namespace imprint {

class IMRConfig;

/// What the headless compositor draws: the picture's address, the text and reference, the
/// watermark and the font family. Taken from the configuration, or made by a host that must not
/// disturb the editor's configuration while it composes a picture of its own.
struct CompositionInput {
    /// None when no picture is configured.
    std::optional<common::String> pictureAddress;
    common::String text{u""};
    common::String reference{u""};
    std::optional<IMRWatermark> watermark;
    /// defaultFont when not empty, else the first font's family, else "Helvetica".
    common::String fontFamily{u"Helvetica"};

    static CompositionInput fromConfig(const IMRConfig& config);
};

}  // namespace imprint

#pragma once

#include "common/text/String.h"

#include <optional>

namespace imprint {

/// Where a watermark sits on the picture, each case with its text value.
enum class IMRWatermarkAlignment { TOP_LEFT, TOP_CENTRE, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_CENTRE, BOTTOM_RIGHT };

/// The case whose text value is exactly the text ("top-centre"; letter case counts), or none.
std::optional<IMRWatermarkAlignment> watermarkAlignmentFromText(const common::String& text);
/// The text value ("top-left", "top-centre", ... "bottom-right").
common::String watermarkAlignmentText(IMRWatermarkAlignment alignment);

}  // namespace imprint

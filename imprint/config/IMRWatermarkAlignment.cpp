/*
 * Translates between alignments and their texts through one table, searched in one direction and
 * indexed in the other.
 */
#include "imprint/config/IMRWatermarkAlignment.h"

#include <array>
#include <utility>

namespace imprint {

namespace {

// The rows must keep the enum's order, because watermarkAlignmentText uses the enum value as the
// index.
constexpr std::array<std::pair<IMRWatermarkAlignment, const char16_t*>, 6> kAlignmentTexts{{
    {IMRWatermarkAlignment::TOP_LEFT, u"top-left"},
    {IMRWatermarkAlignment::TOP_CENTRE, u"top-centre"},
    {IMRWatermarkAlignment::TOP_RIGHT, u"top-right"},
    {IMRWatermarkAlignment::BOTTOM_LEFT, u"bottom-left"},
    {IMRWatermarkAlignment::BOTTOM_CENTRE, u"bottom-centre"},
    {IMRWatermarkAlignment::BOTTOM_RIGHT, u"bottom-right"},
}};

}  // namespace

std::optional<IMRWatermarkAlignment> watermarkAlignmentFromText(const common::String& text) {
    for (const auto& [alignment, value] : kAlignmentTexts) {
        if (text.view() == value) return alignment;
    }
    return std::nullopt;
}

common::String watermarkAlignmentText(IMRWatermarkAlignment alignment) {
    // Only the six named cases are valid here, as the index is not bounds-checked.
    return kAlignmentTexts[static_cast<std::size_t>(alignment)].second;
}

}  // namespace imprint

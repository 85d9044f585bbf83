/*
 * Copies what the compositor draws out of the configuration, with null texts made empty.
 */
#include "imprint/compositor/CompositionInput.h"

#include "imprint/config/IMRConfig.h"

namespace imprint {

CompositionInput CompositionInput::fromConfig(const IMRConfig& config) {
    CompositionInput input;
    if (!config.images.empty()) input.pictureAddress = config.images.front().imageURL();
    input.text = config.text.isNull() ? common::String(u"") : config.text;
    input.reference = config.reference.isNull() ? common::String(u"") : config.reference;
    input.watermark = config.watermarkImage;
    // A non-empty defaultFont wins over the font list; when neither names a family, the member's
    // initial "Helvetica" stays.
    if (!config.defaultFont.isEmpty()) {
        input.fontFamily = config.defaultFont;
    } else if (!config.fonts.empty() && !config.fonts.front().fontFamily().isEmpty()) {
        input.fontFamily = config.fonts.front().fontFamily();
    }
    return input;
}

}  // namespace imprint

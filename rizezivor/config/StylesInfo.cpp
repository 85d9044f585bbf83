/*
 * Creates and owns the style list of a text settings record, and applies the record's numeral
 * system to text.
 */
#include "rizezivor/config/StylesInfo.h"

#include "common/config/style/Styles.h"
#include "common/numbers/NumeralUtils.h"
#include "common/text/StringUtils.h"

namespace rizezivor {

// The list is made at once, so hasStyles() is true from construction on.
StylesInfo::StylesInfo() : mStyles(std::make_unique<common::Styles>()) {}

StylesInfo::~StylesInfo() = default;

bool StylesInfo::hasLanguageCode() const noexcept {
    return common::StringUtils::isNotBlank(mLanguageCode);
}

bool StylesInfo::hasKeyboardId() const noexcept {
    return common::StringUtils::isNotBlank(mKeyboardId);
}

common::Styles& StylesInfo::getStyles() {
    if (!mStyles) mStyles = std::make_unique<common::Styles>();
    return *mStyles;
}

common::String StylesInfo::convertNumerals(const common::String& text) const {
    // An unset system and DEFAULT both return the text unchanged.
    if (!mNumeralSystem || *mNumeralSystem == common::NumeralSystem::DEFAULT) return text;
    return common::NumeralUtils::convertNumerals(text, *mNumeralSystem);
}

} // namespace rizezivor

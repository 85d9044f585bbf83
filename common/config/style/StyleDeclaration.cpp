/*
 * Stores a declaration's texts and advances StyleGeneration when they are set.
 */
#include "common/config/style/StyleDeclaration.h"

#include "common/config/style/StyleGeneration.h"
#include "common/text/StringUtils.h"

namespace common {

void StyleDeclaration::setProperty(const String& property) {
    mProperty = property;
    StyleGeneration::advance();
}

void StyleDeclaration::setValue(const String& value) {
    String stored = value.isNull() ? String(u"") : value.trim();
    // The null test lets a new declaration store an empty value. Setting " 12px " over "12px"
    // changes nothing, as trimming comes first.
    if (!mValue.isNull() && stored == mValue) return;
    mValue = std::move(stored);
    StyleGeneration::advance();
}

int StyleDeclaration::getIntegerValue() const { return StringUtils::getIntFromString(mValue); }

} // namespace common

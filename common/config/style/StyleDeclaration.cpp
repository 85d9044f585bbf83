#include "common/config/style/StyleDeclaration.h"

#include "common/text/StringUtils.h"

namespace common {

void StyleDeclaration::setValue(const String& value) {
    mValue = value.isNull() ? String(u"") : value.trim();
}

int StyleDeclaration::getIntegerValue() const { return StringUtils::getIntFromString(mValue); }

} // namespace common
